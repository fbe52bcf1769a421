/*
 * Runs a planned conversion through a private ssh server and compares the result with a direct
 * local one. The setup makes keys, a config, a running sshd and four small clips in one temporary
 * folder; each data row then writes a plan and lets parallel start the run command over ssh. What
 * happened is read back from files: parallel's job log for hosts and exit codes, the plan's state
 * folder for results and process ids, the output folder for the videos. The rows share the server,
 * the clips and a local reference output, which the first row to need it creates.
 */
#include "CliRun.h"
#include "TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace CliTest;

// One plan run by GNU parallel over ssh: the test starts its own sshd on two loopback addresses
// (127.0.0.2 and 127.0.0.3) with keys made for it, and parallel sends every item to one of them,
// each in a login session of its own. The outputs equal a local korimbo-cli convert of the same
// inputs. Needs root (sshd logs in as the test's user) and Debian's openssh-server and parallel,
// which scripts/setup.sh installs.
class TestCliPlanSsh : public QObject
{
    Q_OBJECT

private:
    // Declared before m_sshd, so it is destroyed after it: the server process is gone before its
    // keys and config are removed.
    QTemporaryDir m_dir;
    QString m_ffmpeg;
    QProcess m_sshd;
    int m_port = 0;

    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

    // False when the program can't start, runs past a minute, crashes or exits with anything but
    // 0; its error output is logged then, since the caller's QVERIFY shows only the expression.
    static bool runTool(const QString &program, const QStringList &arguments)
    {
        QProcess p;
        p.start(program, arguments);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning() << program << arguments << p.readAllStandardError();
            return false;
        }
        return true;
    }
    // Checks only that a TCP connection opens, without logging in, and blocks for at most half a
    // second.
    static bool answers(const QString &address, int port)
    {
        QTcpSocket socket;
        socket.connectToHost(address, quint16(port));
        return socket.waitForConnected(500);
    }
    // One string, as parallel's --ssh takes a whole command. The host key is new in each run, so
    // it is neither checked nor remembered, and BatchMode makes a failed login an error instead of
    // a prompt nobody answers.
    QString sshCommand() const
    {
        return QStringLiteral("ssh -i %1 -p %2 -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null "
                              "-o BatchMode=yes -o LogLevel=ERROR")
            .arg(path("id_key"))
            .arg(m_port);
    }

private slots:
    void initTestCase()
    {
        m_ffmpeg = TestSupport::realFfmpeg();
        if (m_ffmpeg.isEmpty())
            QSKIP("FFmpeg is not installed");
        if (::geteuid() != 0)
            QSKIP("the loopback sshd of this test logs in as root: run the tests as root, as CI does");
        // An absolute path, because sshd refuses to start without one: it executes itself again
        // for connections.
        const QString sshd = QStringLiteral("/usr/sbin/sshd");
        if (!QFileInfo(sshd).isExecutable() || QStandardPaths::findExecutable("ssh").isEmpty() ||
            QStandardPaths::findExecutable("parallel").isEmpty())
            QSKIP("needs Debian's openssh-server and parallel (scripts/setup.sh installs them)");
        QVERIFY(m_dir.isValid());

        QVERIFY(runTool("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", path("host_key")}));
        QVERIFY(runTool("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", path("id_key")}));
        QVERIFY(QFile::copy(path("id_key.pub"), path("authorized_keys")));
        {
            // Port 0 lets the system choose a free port. The block closes the probe before sshd
            // starts, which could not bind the port otherwise.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress("127.0.0.2"), 0));
            m_port = probe.serverPort();
        }
        // The first arg() fills both %1 with the port, the second fills the three paths in one
        // call. StrictModes is off because sshd would otherwise refuse an authorized_keys file
        // below a folder that others can write to, as /tmp is.
        const QString config = QStringLiteral("ListenAddress 127.0.0.2:%1\nListenAddress 127.0.0.3:%1\n"
                                              "HostKey %2\nPidFile %3\nAuthorizedKeysFile %4\n"
                                              "PasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                                              "PubkeyAuthentication yes\nPermitRootLogin prohibit-password\n"
                                              "StrictModes no\nUsePAM no\nMaxStartups 20\nLogLevel ERROR\n")
                                   .arg(m_port)
                                   .arg(path("host_key"), path("sshd.pid"), path("authorized_keys"));
        QVERIFY(TestSupport::writeFile(path("sshd_config"), config.toUtf8()));
        QDir().mkpath("/run/sshd"); // sshd's privilege separation folder
        m_sshd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // -D keeps sshd in the foreground, so m_sshd stays the server itself and terminate()
        // reaches it; -e sends its log to the error channel forwarded above.
        m_sshd.start(sshd, {"-D", "-e", "-f", path("sshd_config")});
        QVERIFY(m_sshd.waitForStarted(10000));
        // A started process may not be listening yet, so both addresses are polled before a test
        // connects.
        QVERIFY2(QTest::qWaitFor([&] { return answers("127.0.0.2", m_port) && answers("127.0.0.3", m_port); },
                                 15000),
                 "the test's sshd did not answer");

        QVERIFY(QDir().mkpath(path("in/sub")));
        // A space, Chinese characters and an apostrophe must survive the quoting on the way
        // through parallel, ssh and the remote shell; c1.mp4 occurs in two folders.
        for (const char *name : {"in/c1.mp4", "in/旅行 2.mp4", "in/sub/c1.mp4", "in/a'b.mp4"})
            QVERIFY(TestSupport::makeClip(path(QString::fromUtf8(name)), 1.0));
    }

    void cleanupTestCase()
    {
        // Also runs after a skipped setup, when sshd was never started.
        if (m_sshd.state() != QProcess::NotRunning) {
            m_sshd.terminate();
            m_sshd.waitForFinished(5000);
        }
    }

    // The README's two recipes: one worker per machine taking every other item, two at once
    // (--worker {}/2 -j 2), and one process per item (--item {}).
    void parallelOverSsh_data()
    {
        QTest::addColumn<QStringList>("selection"); // run's options that choose the items, {} for parallel's
        QTest::addColumn<int>("jobs");              // parallel's jobs, items or workers
        QTest::addColumn<int>("processes");         // the processes that ran items
        // Parallel replaces {} with 0 and 1, giving --worker 0/2 and --worker 1/2; the next row
        // gives --item 0 to --item 3.
        QTest::newRow("a worker per machine") << QStringList{"--worker", "{}/2", "-j", "2"} << 2 << 2;
        QTest::newRow("a process per item") << QStringList{"--item", "{}"} << 4 << 4;
    }
    void parallelOverSsh()
    {
        QFETCH(QStringList, selection);
        QFETCH(int, jobs);
        QFETCH(int, processes);
        const QString cli = qEnvironmentVariable("KORIMBO_CLI");
        // Spaces become dashes, and the tag keeps each row's output, plan, state and job log
        // apart.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        const QString out = path("out-" + tag), planFile = path("plan-" + tag + ".jsonl");
        CliRun plan;
        plan.start({"plan", "convert", "-f", "mkv", "-o", out, "--root", "MEDIA=" + path("in"), path("in")},
                   m_dir.path());
        QCOMPARE(plan.finish(), 0);
        QVERIFY(TestSupport::writeFile(planFile, plan.out));
        // One line of the plan is not an item: four clips give five lines, 5 - 1 = 4.
        const int items = plan.out.count('\n') - 1;
        QCOMPARE(items, 4);

        // The "1/" counts one CPU per address, so parallel's default is one job at a time on each,
        // which spreads the jobs over both. Parallel's own options end at the program's path; what
        // follows belongs to the command.
        QStringList arguments{
            "--will-cite",         "--ssh", sshCommand(), "--sshlogin", "1/127.0.0.2,1/127.0.0.3", "--joblog",
            path("joblog-" + tag), cli,     "run",        planFile};
        arguments << selection
                  << QStringList{"--root", "MEDIA=" + path("in"), "--json", "--encoder", m_ffmpeg, ":::"};
        for (int i = 0; i < jobs; ++i)
            arguments << QString::number(i);
        QProcess parallel;
        parallel.setProcessChannelMode(QProcess::SeparateChannels);
        parallel.start("parallel", arguments);
        QVERIFY(parallel.waitForFinished(180000));
        const QByteArray err = parallel.readAllStandardError();
        QVERIFY2(parallel.exitCode() == 0, err.constData());

        // Every item ran once, in a session on one of the two addresses, both addresses used.
        QSet<QString> hosts;
        const QList<QByteArray> log = TestSupport::readFile(path("joblog-" + tag)).split('\n');
        // Skips the header row. Field 1 is the host and field 6 the exit value; the empty piece
        // after the last newline has too few fields and is passed over.
        for (const QByteArray &line : log.mid(1)) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() < 7)
                continue;
            hosts << QString::fromUtf8(fields.at(1));
            QCOMPARE(fields.at(6), QByteArray("0"));
        }
        QCOMPARE(hosts, (QSet<QString>{"127.0.0.2", "127.0.0.3"}));
        // A set, so items run by the same process count once: four items give 2 ids with two
        // workers, 4 with a process each.
        QSet<qint64> pids;
        for (int i = 0; i < items; ++i) {
            const QJsonObject r =
                QJsonDocument::fromJson(
                    TestSupport::readFile(planFile + QStringLiteral(".state/items/%1.json").arg(i)))
                    .object();
            QCOMPARE(r.value("result").toString(), QStringLiteral("done"));
            QCOMPARE(r.value("generation").toInt(), 1);
            pids << qint64(r.value("pid").toDouble());
        }
        QCOMPARE(pids.size(), processes);

        // Made by whichever row gets here first and reused by the other, so a single row can also
        // be run alone.
        if (!QFileInfo::exists(path("local"))) {
            CliRun local;
            local.start({"convert", "-f", "mkv", "-o", path("local"), "--encoder", m_ffmpeg, path("in")},
                        m_dir.path());
            QCOMPARE(local.finish(), 0);
        }
        QCOMPARE(filesIn(out), filesIn(path("local")));
        QCOMPARE(filesIn(out).size(), items);
        // Container and codecs are compared, not bytes.
        for (const QString &name : filesIn(out)) {
            QCOMPARE(TestSupport::ffprobeValue(out + "/" + name, "format=format_name"),
                     QStringLiteral("matroska,webm"));
            QCOMPARE(TestSupport::streamCodecs(out + "/" + name),
                     TestSupport::streamCodecs(path("local/" + name)));
        }
    }
};

QTEST_GUILESS_MAIN(TestCliPlanSsh)
#include "tst_cli_plan_ssh.moc"
