#include "CliRun.h"
#include "TestSupport.h"
#include "cli/CliOptions.h"
#include "core/jobs/watch/WatchJobTexts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace CliTest;

namespace
{

// A running watch, read as its JSON lines come.
struct WatchRun : CliRun {
    // The JSON lines about the file `name` (its source's file name), in the order printed.
    QList<QJsonObject> linesOf(const QString &name) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject &line : items()) {
            if (QFileInfo(line.value("source").toString()).fileName() == name)
                found << line;
        }
        return found;
    }
    // How many lines about `name` say `result`.
    int count(const QString &name, const QString &result) const
    {
        int n = 0;
        for (const QJsonObject &line : linesOf(name))
            n += line.value("result").toString() == result ? 1 : 0;
        return n;
    }
    // Reads on until `times` lines about `name` say `result` (a minute at most: the clips are tiny).
    bool waitFor(const QString &name, const QString &result, int times = 1)
    {
        return pump([&] { return count(name, result) >= times; }, 60000);
    }
    // The last verdict about `name`.
    QJsonObject verdict(const QString &name) const
    {
        QJsonObject last;
        for (const QJsonObject &line : linesOf(name)) {
            const QString result = line.value("result").toString();
            if (result != QLatin1String("waiting") && result != QLatin1String("running"))
                last = line;
        }
        return last;
    }
    // Reads for `ms` (the test's pause between two writes).
    void idle(int ms)
    {
        pump([] { return false; }, ms);
    }
};

} // namespace

// korimbo-cli watch end to end with the real FFmpeg: only complete files are taken (written slowly,
// kept open, moved in, under a download's name), each version once across restarts, a source
// changed while it converts taken again, a stop in the middle, what happens to the sources after a
// verified output, and the service unit.
class TestCliWatch : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_ffmpeg;

    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

    // A fresh, empty folder.
    QString fresh(const QString &name)
    {
        const QString folder = path(name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }

    void start(CliRun &run, const QString &in, const QString &out, const QStringList &more = {})
    {
        run.start(QStringList{"watch", in, "-o", out, "--json", "--encoder", m_ffmpeg} + more, m_dir.path());
    }

    static bool writePiece(const QString &file, const QByteArray &bytes)
    {
        QFile out(file);
        return out.open(QIODevice::Append) && out.write(bytes) == bytes.size();
    }

private slots:
    void initTestCase()
    {
        m_ffmpeg = TestSupport::realFfmpeg();
        if (m_ffmpeg.isEmpty())
            QSKIP("FFmpeg is not installed");
        QVERIFY(!qEnvironmentVariable("KORIMBO_CLI").isEmpty());
        QVERIFY(m_dir.isValid());
        // A copy of the program: its state files and journal stay in this test's folder.
        QVERIFY(QDir().mkpath(path("program")));
        QVERIFY(QFile::copy(qEnvironmentVariable("KORIMBO_CLI"), path("program/korimbo-cli")));
        qputenv("KORIMBO_CLI", QFile::encodeName(path("program/korimbo-cli")));
        QVERIFY(QDir().mkpath(path("clips")));
        QVERIFY(TestSupport::makeClip(path("clips/clip.mp4"), 2.0));
        QVERIFY(TestSupport::makeClip(path("clips/short.mp4"), 1.0));
        // Long enough that its MP3 takes a while to encode, so a change or a signal finds it running.
        TestSupport::ClipOptions slow;
        slow.seconds = 150;
        slow.size = QStringLiteral("16x16");
        slow.rate = 1;
        QVERIFY(TestSupport::makeClip(path("clips/long.mp4"), slow));
    }

    void slowCopiesAreTakenWhole()
    {
        // Two copies at once, each in pieces: one keeps its file open through pauses longer than
        // the settle time (only its close says it is complete), the other opens and closes it for
        // every piece, with pauses shorter than the settle time.
        const QString in = fresh("slow/in");
        const QString out = fresh("slow/out");
        WatchRun run;
        start(run, in, out, {"-f", "mkv", "-j", "2", "--settle", "0.8"});
        // A file being written when the watch starts is found, not seen written: it gets no close.
        QVERIFY(run.waitForError(QStringLiteral("正在监视")));
        const QByteArray clip = TestSupport::readFile(path("clips/clip.mp4"));
        QVERIFY(clip.size() > 3000);
        QFile open(in + "/open.mp4");
        QVERIFY(open.open(QIODevice::WriteOnly));
        // A piece every 120 ms; the open file gets a third of the clip at pieces 0, 9 and 18 only.
        const int pieces = 19;
        const qsizetype piece = clip.size() / pieces + 1;
        const qsizetype third = clip.size() / 3 + 1;
        bool statusSeen = false;
        for (int k = 0; k < pieces; ++k) {
            QVERIFY(writePiece(in + "/pieces.mp4", clip.mid(k * piece, piece)));
            if (k % 9 == 0) {
                const QByteArray chunk = clip.mid(k / 9 * third, third);
                QVERIFY(open.write(chunk) == chunk.size() && open.flush());
            }
            if (k == pieces / 2) {
                // Meanwhile the status names both as waiting to settle.
                CliRun status;
                status.start({"watch", "--status", "--json", "-f", "mkv", "-o", out}, m_dir.path());
                QCOMPARE(status.finish(), 0);
                statusSeen = status.out.count("\"state\":\"waiting\"") == 2;
            }
            if (k == pieces - 1)
                break;
            run.idle(120);
            QCOMPARE(run.count("open.mp4", "running"), 0);
            QCOMPARE(run.count("pieces.mp4", "running"), 0);
        }
        QCOMPARE(run.count("open.mp4", "running"), 0);
        open.close();
        QVERIFY(statusSeen);
        QVERIFY(run.waitFor("open.mp4", "done"));
        QVERIFY(run.waitFor("pieces.mp4", "done"));
        for (const char *name : {"open", "pieces"}) {
            const QString output = out + "/" + name + ".mkv";
            QVERIFY2(qAbs(TestSupport::ffprobeDuration(output) - 2.0) < 0.3, name);
            QCOMPARE(run.count(QString::fromLatin1(name) + ".mp4", "running"), 1);
        }
        run.signal(SIGINT);
        QCOMPARE(run.finish(), 0);
        QVERIFY(noEncoderLeft(run, m_dir.path()));
    }

    void arrivalsAreTakenOnceComplete()
    {
        const QString in = fresh("arrive/in");
        const QString out = fresh("arrive/out");
        WatchRun run;
        start(run, in, out, {"-f", "mkv", "--settle", "0.5"});
        QVERIFY(run.waitForError(QStringLiteral("正在监视")));
        // Downloads and copies still on their way, complete but under names of their own.
        const QByteArray clip = TestSupport::readFile(path("clips/clip.mp4"));
        for (const char *name : {"download.mp4.part", "page.mp4.crdownload", "._resource.mp4", ".rsync.mp4.Ab12Cd"})
            QVERIFY(TestSupport::writeFile(in + "/" + QLatin1String(name), clip));
        // A file moved in whole is taken after the settle time, not at once.
        QVERIFY(QFile::copy(path("clips/clip.mp4"), path("arrive/moved.mp4")));
        QElapsedTimer sinceMove;
        QVERIFY(QFile::rename(path("arrive/moved.mp4"), in + "/moved.mp4"));
        sinceMove.start();
        QVERIFY(run.waitFor("moved.mp4", "running"));
        QVERIFY2(sinceMove.elapsed() >= 450, qPrintable(QString::number(sinceMove.elapsed())));
        QVERIFY(run.waitFor("moved.mp4", "done"));
        // Longer than the settle time has passed for them too.
        QCOMPARE(filesIn(out), QStringList{"moved.mkv"});
        QVERIFY(QFile::rename(in + "/download.mp4.part", in + "/download.mp4"));
        QVERIFY(run.waitFor("download.mp4", "done"));
        QCOMPARE(filesIn(out), (QStringList{"download.mkv", "moved.mkv"}));
        for (const QJsonObject &line : run.items())
            QVERIFY2(!line.value("source").toString().contains(QLatin1Char('.') + QLatin1String("part")) &&
                         !line.value("source").toString().contains("crdownload") &&
                         !QFileInfo(line.value("source").toString()).fileName().startsWith('.'),
                     qPrintable(line.value("source").toString()));
        run.signal(SIGTERM);
        QCOMPARE(run.finish(), 0);
    }

    void aReadFolderTakesWholeFilesToo()
    {
        // Where the system reports nothing (a share), the folder is read again now and then, and the
        // settle time alone says a file is complete.
        const QString in = fresh("polled/in");
        const QString out = fresh("polled/out");
        WatchRun run;
        start(run, in, out, {"-f", "mkv", "-j", "2", "--settle", "0.6", "--poll"});
        QVERIFY(run.waitForError(QStringLiteral("每 1 秒重新读取一次 ") + in));
        const QByteArray clip = TestSupport::readFile(path("clips/clip.mp4"));
        const int pieces = 12;
        const qsizetype piece = clip.size() / pieces + 1;
        QVERIFY(QFile::copy(path("clips/clip.mp4"), path("polled/moved.mp4")));
        QVERIFY(QFile::rename(path("polled/moved.mp4"), in + "/moved.mp4"));
        for (int k = 0; k < pieces; ++k) {
            QVERIFY(writePiece(in + "/pieces.mp4", clip.mid(k * piece, piece)));
            run.idle(120);
            QCOMPARE(run.count("pieces.mp4", "running"), 0);
        }
        QVERIFY(run.waitFor("pieces.mp4", "done"));
        QVERIFY(run.waitFor("moved.mp4", "done"));
        QCOMPARE(run.count("pieces.mp4", "running"), 1);
        QVERIFY(qAbs(TestSupport::ffprobeDuration(out + "/pieces.mkv") - 2.0) < 0.3);
        run.signal(SIGINT);
        QCOMPARE(run.finish(), 0);
    }

    void eachVersionOnceAcrossRestarts()
    {
        const QString in = fresh("again/in");
        const QString out = fresh("again/out");
        QVERIFY(QFile::copy(path("clips/clip.mp4"), in + "/a.mp4"));
        QVERIFY(QDir().mkpath(in + "/sub"));
        QVERIFY(QFile::copy(path("clips/clip.mp4"), in + "/sub/b.mp4"));
        QVERIFY(TestSupport::writeFile(in + "/broken.mp4", "not a video\n"));
        const QStringList options{"-f", "mkv", "-j", "2", "--settle", "0.5"};
        {
            WatchRun first;
            start(first, in, out, options);
            QVERIFY(first.waitFor("a.mp4", "done"));
            QVERIFY(first.waitFor("b.mp4", "done"));
            QVERIFY(first.waitFor("broken.mp4", "failed"));
            // A second watch of the same output folder and format would convert the same files again.
            CliRun second;
            start(second, in, out, options);
            QCOMPARE(second.finish(), 1);
            QVERIFY(second.err.contains("另一个监视"));
            first.signal(SIGINT);
            QCOMPARE(first.finish(), 0);
        }
        CliRun status;
        status.start({"watch", "--status", "-f", "mkv", "-o", out}, m_dir.path());
        QCOMPARE(status.finish(), 0);
        QVERIFY(status.out.contains(QStringLiteral("没有在监视").toUtf8()));
        QVERIFY(status.out.contains(QStringLiteral("已完成：2 个").toUtf8()));

        const QByteArray b = TestSupport::readFile(out + "/b.mkv");
        WatchRun run;
        start(run, in, out, options);
        // A new version of a (written beside it, then renamed over it) and a new file c; whatever
        // the start would take again it takes before c, which arrives later.
        QVERIFY(QFile::copy(path("clips/short.mp4"), in + "/a.mp4.tmp"));
        QVERIFY(std::rename(QFile::encodeName(in + "/a.mp4.tmp"), QFile::encodeName(in + "/a.mp4")) == 0);
        QVERIFY(run.waitFor("a.mp4", "done"));
        QVERIFY(QFile::copy(path("clips/clip.mp4"), in + "/c.mp4"));
        QVERIFY(run.waitFor("c.mp4", "done"));
        // Neither what was done nor what failed and has not changed since.
        QVERIFY(run.linesOf("b.mp4").isEmpty());
        QVERIFY(run.linesOf("broken.mp4").isEmpty());
        QCOMPARE(run.count("a.mp4", "running"), 1);
        // The new version's output replaced the watch's own earlier one.
        QCOMPARE(filesIn(out), (QStringList{"a.mkv", "b.mkv", "c.mkv"}));
        QVERIFY(qAbs(TestSupport::ffprobeDuration(out + "/a.mkv") - 1.0) < 0.3);
        QCOMPARE(TestSupport::readFile(out + "/b.mkv"), b);
        run.signal(SIGINT);
        QCOMPARE(run.finish(), 0);

        // Asked to, it tries the failed one again, and that one alone.
        WatchRun retry;
        start(retry, in, out, options + QStringList{"--retry-failed"});
        QVERIFY(retry.waitFor("broken.mp4", "failed"));
        QCOMPARE(retry.count("broken.mp4", "running"), 1);
        retry.signal(SIGINT);
        QCOMPARE(retry.finish(), 0);
        QCOMPARE(retry.items().size(), 3); // waiting, running, failed
    }

    void sourceChangedWhileConvertingIsTakenAgain()
    {
        const QString in = fresh("changed/in");
        const QString out = fresh("changed/out");
        WatchRun run;
        start(run, in, out, {"-f", "mp3", "--settle", "0.5"});
        QVERIFY(QFile::copy(path("clips/long.mp4"), in + "/take.mp4"));
        QVERIFY(run.waitFor("take.mp4", "running"));
        // Written over in place while the encoder reads it.
        QFile source(in + "/take.mp4");
        QVERIFY(source.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray other = TestSupport::readFile(path("clips/short.mp4"));
        QVERIFY(source.write(other) == other.size());
        source.close();
        QVERIFY(run.waitFor("take.mp4", "done"));
        const QList<QJsonObject> lines = run.linesOf("take.mp4");
        QStringList results;
        for (const QJsonObject &line : lines)
            results << line.value("result").toString();
        QCOMPARE(results.count("running"), 2);
        // The first verdict (the rewrite's own "waiting" may come before it).
        QJsonObject firstTry;
        for (qsizetype k = results.indexOf("running") + 1; k < results.size() && firstTry.isEmpty(); ++k) {
            if (results.at(k) != QLatin1String("waiting"))
                firstTry = lines.at(k);
        }
        QCOMPARE(firstTry.value("success").toBool(), false);
        QCOMPARE(firstTry.value("reason").toString(), WatchJobTexts::ReasonSourceChanged);
        QCOMPARE(filesIn(out), QStringList{"take.mp3"});
        QVERIFY(qAbs(TestSupport::ffprobeDuration(out + "/take.mp3") - 1.0) < 0.3);
        run.signal(SIGTERM);
        QCOMPARE(run.finish(), 0);
        QVERIFY(noEncoderLeft(run, m_dir.path()));
    }

    void stopInTheMiddleIsFinishedNextStart()
    {
        const QString in = fresh("stop/in");
        const QString out = fresh("stop/out");
        QVERIFY(QFile::copy(path("clips/long.mp4"), in + "/long.mp4"));
        {
            WatchRun run;
            start(run, in, out, {"-f", "mp3", "--settle", "0.5"});
            QVERIFY(run.waitFor("long.mp4", "running"));
            QVERIFY(run.pump([&] { return run.encodersWriting(out) > 0; }));
            run.signal(SIGTERM);
            QCOMPARE(run.finish(), 0);
            QCOMPARE(run.verdict("long.mp4").value("result").toString(), QStringLiteral("stopped"));
            QVERIFY(noEncoderLeft(run, m_dir.path()));
            // Nothing under the final name, nor under a temporary one.
            QCOMPARE(filesIn(out), QStringList());
        }
        WatchRun run;
        start(run, in, out, {"-f", "mp3", "--settle", "0.5"});
        QVERIFY(run.waitFor("long.mp4", "done"));
        QVERIFY(qAbs(TestSupport::ffprobeDuration(out + "/long.mp3") - 150) < 2);
        run.signal(SIGINT);
        QCOMPARE(run.finish(), 0);
    }

    void sourcesGoOnlyAfterAVerifiedOutput_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("move") << "move";
        QTest::newRow("delete") << "delete";
    }

    void sourcesGoOnlyAfterAVerifiedOutput()
    {
        QFETCH(QString, then);
        const QString in = fresh("then-" + then + "/in");
        const QString out = fresh("then-" + then + "/out");
        const QString done = path("then-" + then + "/done");
        QVERIFY(QDir().mkpath(in + "/sub"));
        QVERIFY(QFile::copy(path("clips/clip.mp4"), in + "/sub/good.mp4"));
        QVERIFY(TestSupport::writeFile(in + "/broken.mp4", "not a video\n"));
        // A file of someone else's under an output name: left alone, its source kept.
        QVERIFY(QFile::copy(path("clips/clip.mp4"), in + "/kept.mp4"));
        QVERIFY(QFile::copy(path("clips/short.mp4"), out + "/kept.mkv"));
        const QByteArray theirs = TestSupport::readFile(out + "/kept.mkv");
        QStringList options{"-f", "mkv", "--settle", "0.5", "--then", then};
        if (then == QLatin1String("move"))
            options << done;
        WatchRun run;
        start(run, in, out, options);
        for (const char *name : {"good.mp4", "broken.mp4", "kept.mp4"})
            QVERIFY2(run.pump([&] { return !run.verdict(QLatin1String(name)).isEmpty(); }), name);
        QCOMPARE(run.verdict("good.mp4").value("result").toString(), QStringLiteral("done"));
        QCOMPARE(run.verdict("broken.mp4").value("result").toString(), QStringLiteral("failed"));
        QCOMPARE(run.verdict("kept.mp4").value("result").toString(), QStringLiteral("skipped"));
        QVERIFY(!QFileInfo::exists(in + "/sub/good.mp4"));
        if (then == QLatin1String("move"))
            QCOMPARE(TestSupport::readFile(done + "/sub/good.mp4"), TestSupport::readFile(path("clips/clip.mp4")));
        QVERIFY(QFileInfo::exists(in + "/broken.mp4"));
        QVERIFY(QFileInfo::exists(in + "/kept.mp4"));
        QCOMPARE(TestSupport::readFile(out + "/kept.mkv"), theirs);
        QCOMPARE(filesIn(out), (QStringList{"good.mkv", "kept.mkv"}));
        run.signal(SIGINT);
        QCOMPARE(run.finish(), 0);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        const QStringList base{"korimbo-cli", "watch", "-f", "mkv", "-o", "out"};
        QTest::newRow("no folder") << base << "缺少要监视的文件夹";
        QTest::newRow("no output") << QStringList{"korimbo-cli", "watch", "-f", "mkv", "in"} << "缺少新视频的保存位置（-o）";
        QTest::newRow("settle below 0") << base + QStringList{"--settle", "-1", "in"} << "--settle 需要";
        QTest::newRow("settle not a number") << base + QStringList{"--settle", "soon", "in"} << "--settle 需要";
        QTest::newRow("then unknown") << base + QStringList{"--then", "archive", "in"} << "--then 只能是";
        QTest::newRow("move without its folder") << base + QStringList{"in", "--then", "move"} << "--then move 后面";
        QTest::newRow("delete-source and move")
            << base + QStringList{"--delete-source", "--then", "move", "done", "in"} << "--delete-source 不能";
        QTest::newRow("no dry run") << base + QStringList{"--dry-run", "in"} << "--dry-run";
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        const CliOptions::Parsed parsed = CliOptions::parse(arguments);
        QCOMPARE(parsed.action, CliOptions::Action::UsageError);
        QVERIFY2(parsed.text.contains(reason), qPrintable(parsed.text));
    }

    void theLineOfTheService()
    {
        // "--then move DIR" among the folders, and more arguments from a file, one a line, before
        // those of the line.
        const CliOptions::Parsed line = CliOptions::parse(
            {"korimbo-cli", "watch", "-f", "MKV", "-o", "out", "in 1", "--then", "move", "done", "in 2", "-j", "2"});
        QCOMPARE(line.action, CliOptions::Action::Watch);
        QCOMPARE(line.watch.inputs, (QStringList{"in 1", "in 2"}));
        QCOMPARE(line.watch.then, CliOptions::Watch::Then::Move);
        QCOMPARE(line.watch.moveFolder, QStringLiteral("done"));
        QCOMPARE(line.watch.format, QStringLiteral("mkv"));
        QCOMPARE(line.watch.jobs, 2);
        QCOMPARE(line.watch.settleSeconds, 10.0);

        const QString out = fresh("service/out");
        const QString file = path("service/args.conf");
        QVERIFY(TestSupport::writeFile(file, "# the watch of the service\n-f\nmkv\n\n-o\n" + out.toUtf8() + "\n"));
        CliRun status;
        status.start({"watch", "--arguments", file, "--status"}, m_dir.path());
        QCOMPARE(status.finish(), 0);
        QVERIFY2(status.out.contains(QStringLiteral("没有在监视").toUtf8()), status.err.constData());
        // A watched folder that is also the output folder would convert its own outputs.
        CliRun refused;
        refused.start({"watch", "--arguments", file, out}, m_dir.path());
        QCOMPARE(refused.finish(), 2);
        QVERIFY(refused.err.contains(QStringLiteral("保存位置不能是被监视的文件夹").toUtf8()));

        // The unit as installed, with the program found where this build keeps it; systemd reads
        // every line of it (unknown keys and bad values are warnings, so nothing may be printed).
        const QString analyze = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
        QVERIFY2(!analyze.isEmpty(), "systemd-analyze (package systemd) is missing");
        QByteArray unit = TestSupport::readFile(QStringLiteral(KORIMBO_SOURCE_DIR "/dist/systemd/korimbo-watch@.service"));
        QVERIFY(unit.contains("\nExecStart=korimbo-cli watch --arguments "));
        unit.replace("\nExecStart=korimbo-cli ", "\nExecStart=" + QFile::encodeName(path("program/korimbo-cli")) + ' ');
        const QString copy = path("service/korimbo-watch@photos.service");
        QVERIFY(TestSupport::writeFile(copy, unit));
        QProcess verify;
        verify.setProcessChannelMode(QProcess::MergedChannels);
        // The man page comes with the package, not with the build.
        verify.start(analyze, {"verify", "--man=no", copy});
        QVERIFY(verify.waitForFinished(60000));
        const QByteArray said = verify.readAll();
        QCOMPARE(verify.exitCode(), 0);
        QVERIFY2(said.trimmed().isEmpty(), said.constData());
    }
};

QTEST_GUILESS_MAIN(TestCliWatch)
#include "tst_cli_watch.moc"
