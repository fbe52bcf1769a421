/*
 * Checks that a conversion plan gives the same result when Slurm spreads its items over array
 * tasks as when one local command does all the work. The setup writes a private key and
 * slurm.conf, starts the daemons in order of dependence and waits for the node before it makes the
 * clips. The test then writes the plan, submits one script for all items, waits for the queue to
 * empty and reads the state file of each item. Everything meets in one temporary folder, and the
 * environment that names its slurm.conf goes to each program started through the shared helper.
 */
#include "CliRun.h"
#include "TestSupport.h"

#include <QDir>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

using namespace CliTest;

// One plan run as a Slurm job array on a one-node cluster the test starts itself (munged,
// slurmctld and slurmd on this machine, in a folder of the test's own), with the array script of
// the README: one item per task, at most two at once. The outputs equal a local korimbo-cli
// convert of the same inputs. Needs root (the daemons run as root) and Debian's slurm-wlm and
// munge, which scripts/setup.sh installs.
class TestCliPlanSlurm : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_ffmpeg;
    // Starts as a copy of the caller's environment and gains SLURM_CONF during setup, which steers
    // the Slurm clients to this cluster rather than one configured on the machine.
    QProcessEnvironment m_env = QProcessEnvironment::systemEnvironment();

    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

    static QByteArray randomKey()
    {
        QByteArray key(1024, '\0');
        for (char &c : key)
            c = char(QRandomGenerator::system()->bounded(256));
        return key;
    }
    // Listening on port 0 lets the system pick a free port. The probe closes on return, so a
    // daemon can bind the number afterwards; 0 means that listening failed.
    static int freePort()
    {
        QTcpServer probe;
        return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
    }
    // Runs a Slurm or munge program to its end; its standard output, or a null array on failure.
    QByteArray tool(const QString &program, const QStringList &arguments)
    {
        QProcess p;
        p.setProcessEnvironment(m_env);
        p.start(program, arguments);
        // The daemons detach into the background, so for them this waits only for the launching
        // process, and exit code 0 means the launch succeeded.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning() << program << arguments << p.readAllStandardError();
            return {};
        }
        const QByteArray out = p.readAllStandardOutput();
        // A program that succeeds without printing could leave a null array, which callers take as
        // failure, so it is swapped for an empty array that is not null.
        return out.isNull() ? QByteArray("") : out;
    }
    void stopDaemon(const QString &pidFile)
    {
        bool ok = false;
        const qint64 pid = TestSupport::readFile(path(pidFile)).trimmed().toLongLong(&ok);
        // The check for a positive number matters: kill() with 0 or a negative pid signals whole
        // process groups, the test's own among them.
        if (ok && pid > 0)
            ::kill(pid_t(pid), SIGTERM);
    }

private slots:
    void initTestCase()
    {
        m_ffmpeg = TestSupport::realFfmpeg();
        if (m_ffmpeg.isEmpty())
            QSKIP("FFmpeg is not installed");
        if (::geteuid() != 0)
            QSKIP("the test's Slurm daemons run as root: run the tests as root, as CI does");
        for (const char *program : {"/usr/sbin/munged", "/usr/sbin/slurmctld", "/usr/sbin/slurmd"}) {
            if (!QFileInfo(QString::fromLatin1(program)).isExecutable())
                QSKIP("needs Debian's slurm-wlm and munge (scripts/setup.sh installs them)");
        }
        QVERIFY(m_dir.isValid());
        for (const char *folder : {"state", "spool", "log", "logs", "in/sub"})
            QVERIFY(QDir().mkpath(path(QString::fromLatin1(folder))));
        QVERIFY(TestSupport::writeFile(path("munge.key"), randomKey()));
        QVERIFY(QFile::setPermissions(path("munge.key"), QFile::ReadOwner | QFile::WriteOwner));

        const QString host = QSysInfo::machineHostName();
        // The first arg() call fills %1 to %6 in one pass, and later calls take the lowest markers
        // left: the ports become %7 and %8, the logs %9 and %10. %1 appears three times because
        // controller, node and partition must agree on the host name. CR_Core hands out single
        // cores, so two one-CPU tasks fit on the two-CPU node together.
        const QString config =
            QStringLiteral(
                "ClusterName=korimbo\nSlurmctldHost=%1(127.0.0.1)\nSlurmUser=root\nSlurmdUser=root\n"
                "AuthType=auth/munge\nAuthInfo=socket=%2\nCredType=cred/munge\n"
                "StateSaveLocation=%3\nSlurmdSpoolDir=%4\nSlurmctldPidFile=%5\nSlurmdPidFile=%6\n"
                "SlurmctldPort=%7\nSlurmdPort=%8\nProctrackType=proctrack/linuxproc\n"
                "TaskPlugin=task/none\nSchedulerType=sched/builtin\nSelectType=select/cons_tres\n"
                "SelectTypeParameters=CR_Core\nReturnToService=2\nJobCompType=jobcomp/none\n"
                "AccountingStorageType=accounting_storage/none\nMpiDefault=none\n"
                "SlurmctldLogFile=%9\nSlurmdLogFile=%10\n"
                "NodeName=%1 NodeAddr=127.0.0.1 CPUs=2 State=UNKNOWN\n"
                "PartitionName=test Nodes=%1 Default=YES MaxTime=INFINITE State=UP\n")
                .arg(host, path("munge.sock"), path("state"), path("spool"), path("ctld.pid"), path("d.pid"))
                .arg(freePort())
                .arg(freePort())
                .arg(path("log/ctld.log"), path("log/d.log"));
        QVERIFY(TestSupport::writeFile(path("slurm.conf"), config.toUtf8()));
        // Must come before the first client call: sinfo, sbatch and squeue get no -f option here
        // and find the cluster through this variable.
        m_env.insert("SLURM_CONF", path("slurm.conf"));

        // munged goes first because both Slurm daemons authenticate through its socket.
        QVERIFY(!tool("/usr/sbin/munged",
                      {"--key-file=" + path("munge.key"), "--socket=" + path("munge.sock"),
                       "--pid-file=" + path("munged.pid"), "--log-file=" + path("log/munged.log"),
                       "--seed-file=" + path("munge.seed"), "--force"})
                     .isNull());
        QVERIFY(!tool("/usr/sbin/slurmctld", {"-f", path("slurm.conf")}).isNull());
        QVERIFY(!tool("/usr/sbin/slurmd", {"-f", path("slurm.conf")}).isNull());
        // A started daemon is not yet a registered node, so the state is polled. A failed sinfo
        // counts as not ready, and so does "idle*", where the star marks a node that does not
        // respond.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return tool("sinfo", {"-h", "-o", "%t"}).trimmed() == "idle";
                     },
                     30000),
                 "the test's Slurm node did not come up");

        for (const char *name : {"in/c1.mp4", "in/旅行 2.mp4", "in/sub/c1.mp4"})
            QVERIFY(TestSupport::makeClip(path(QString::fromUtf8(name)), 1.0));
    }

    // Stops in the reverse order of the start, so munged is the last to be signalled, after the
    // daemons that authenticate through it.
    void cleanupTestCase()
    {
        stopDaemon("d.pid");
        stopDaemon("ctld.pid");
        stopDaemon("munged.pid");
    }

    void jobArray()
    {
        CliRun plan;
        plan.start(
            {"plan", "convert", "-f", "mkv", "-o", path("out"), "--root", "MEDIA=" + path("in"), path("in")},
            m_dir.path());
        QCOMPARE(plan.finish(), 0);
        QVERIFY(TestSupport::writeFile(path("plan.jsonl"), plan.out));
        // One line of the plan is not an item: four line ends give three items, numbered 0 to 2.
        const int items = plan.out.count('\n') - 1;
        QCOMPARE(items, 3);

        // The README's script, with this test's paths.
        const auto quoted = [](const QString &text) { return QLatin1Char('\'') + text + QLatin1Char('\''); };
        // Joined with + rather than arg(), which would take the "%2" of the array limit for a
        // marker. Three items give "--array=0-2%2". Slurm sends TERM to the batch shell alone, 60
        // seconds before the time limit, so the script passes it on. The command runs in the
        // background because bash holds back a trap until a foreground command ends, while wait is
        // interrupted at once. An interrupted wait returns 143 (128 + 15), so the second wait
        // fetches the command's own status.
        const QString script =
            QStringLiteral("#!/bin/bash\n#SBATCH --job-name=korimbo\n#SBATCH --array=0-") +
            QString::number(items - 1) +
            QStringLiteral("%2\n#SBATCH --requeue\n#SBATCH --time=01:00:00\n#SBATCH --signal=B:TERM@60\n"
                           "#SBATCH --output=") +
            path("logs") + QStringLiteral("/%A_%a.out\n") + quoted(qEnvironmentVariable("KORIMBO_CLI")) +
            QStringLiteral(" run ") + quoted(path("plan.jsonl")) +
            QStringLiteral(" --item \"$SLURM_ARRAY_TASK_ID\" --root ") + quoted("MEDIA=" + path("in")) +
            QStringLiteral(" --json --encoder ") + quoted(m_ffmpeg) +
            QStringLiteral(" &\npid=$!\ntrap 'kill -TERM $pid' TERM\nwait $pid; status=$?\n"
                           "[ $status -le 128 ] || { wait $pid; status=$?; }\nexit $status\n");
        QVERIFY(TestSupport::writeFile(path("plan.sbatch"), script.toUtf8()));
        QVERIFY(!tool("sbatch", {path("plan.sbatch")}).isNull());
        QVERIFY2(QTest::qWaitFor([&] { return tool("squeue", {"-h"}).trimmed().isEmpty(); }, 180000),
                 "the job array did not end");

        // An empty queue shows that the tasks ended, not that they succeeded; the item records
        // settle that. Content that is not valid JSON gives an empty object, whose missing result
        // fails the comparison.
        for (int i = 0; i < items; ++i) {
            const QJsonObject r =
                QJsonDocument::fromJson(
                    TestSupport::readFile(path(QStringLiteral("plan.jsonl.state/items/%1.json").arg(i))))
                    .object();
            QCOMPARE(r.value("result").toString(), QStringLiteral("done"));
        }
        CliRun local;
        local.start({"convert", "-f", "mkv", "-o", path("local"), "--encoder", m_ffmpeg, path("in")},
                    m_dir.path());
        QCOMPARE(local.finish(), 0);
        // The lists of names must match first, since the loop pairs files by name. Codecs are
        // compared rather than bytes.
        QCOMPARE(filesIn(path("out")), filesIn(path("local")));
        for (const QString &name : filesIn(path("out")))
            QCOMPARE(TestSupport::streamCodecs(path("out/" + name)),
                     TestSupport::streamCodecs(path("local/" + name)));
    }
};

QTEST_GUILESS_MAIN(TestCliPlanSlurm)
#include "tst_cli_plan_slurm.moc"
