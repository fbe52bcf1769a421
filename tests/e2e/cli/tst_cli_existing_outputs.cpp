#include "CliRun.h"
#include "TestSupport.h"
#include "core/jobs/batch/JobTexts.h"

#include <QDir>
#include <QJsonObject>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace CliTest;

// What korimbo-cli does about files under its outputs' names, with the real FFmpeg, for convert,
// clip, merge and a plan's run alike: a file that takes a planned name while the item runs is never
// replaced, a file there before is skipped only when it is a whole file of the item's kind, and
// merge leaves what is there unless told otherwise.
class TestCliExistingOutputs : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_ffmpeg;

    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

    // A fresh, empty folder.
    QString fresh(const QString &name) const
    {
        const QString folder = path(name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }

    // The arguments of `job` making an output of each of `sources` into `out` (a merge: c1 + c2);
    // "plan" plans a conversion, run afterwards.
    QStringList jobArguments(const QString &job, const QString &format, const QString &out,
                             const QString &rule, const QStringList &sources = {"clips/c1.mp4"}) const
    {
        QStringList arguments;
        if (job == "merge")
            arguments = {"merge", "--first", "clips/c1.mp4", "--second", "clips/c2.mp4"};
        else if (job == "clip")
            arguments = QStringList{"clip", "--options", path("clip.ini")} + sources;
        else if (job == "plan")
            arguments = QStringList{"plan", "convert"} + sources;
        else
            arguments = QStringList{"convert"} + sources;
        arguments += {"-f", format, "-o", out};
        if (!rule.isEmpty())
            arguments += {"--existing", rule};
        return arguments;
    }

    // Runs `job` (a plan is made first, then run) with `encoder`; the run is started, not waited for.
    void startJob(CliRun &run, const QString &job, const QString &format, const QString &out,
                  const QString &rule, const QString &encoder, const QStringList &sources = {"clips/c1.mp4"})
    {
        QStringList arguments = jobArguments(job, format, out, rule, sources);
        if (job == "plan") {
            CliRun planning;
            planning.start(arguments, m_dir.path());
            QCOMPARE(planning.finish(), 0);
            QVERIFY(TestSupport::writeFile(out + ".jsonl", planning.out));
            arguments = {"run", out + ".jsonl"};
        }
        run.start(arguments + QStringList{"--json", "--encoder", encoder}, m_dir.path());
    }

private slots:
    void initTestCase()
    {
        m_ffmpeg = TestSupport::realFfmpeg();
        if (m_ffmpeg.isEmpty())
            QSKIP("FFmpeg is not installed");
        QVERIFY(!qEnvironmentVariable("KORIMBO_CLI").isEmpty());
        QVERIFY(m_dir.isValid());
        for (const char *folder : {"clips", "valid"})
            QVERIFY(QDir().mkpath(path(folder)));
        QVERIFY(TestSupport::makeClip(path("clips/c1.mp4"), 1.0));
        QVERIFY(TestSupport::makeClip(path("clips/c2.mp4"), 1.0));
        QVERIFY(TestSupport::makeClip(path("valid/video.mkv"), 1.0));
        QVERIFY(TestSupport::makeClip(path("valid/sound.mp3"), 1.0, {"-vn", "-c:a", "libmp3lame"}));
        TestSupport::ClipOptions silent;
        silent.seconds = 1.0;
        silent.audio = false;
        QVERIFY(TestSupport::makeClip(path("valid/silent.mp4"), silent));
        QVERIFY(TestSupport::writeFile(path("valid/cut.mp4"),
                                       TestSupport::readFile(path("clips/c1.mp4")).left(1000)));
        // The clip options: the start trimmed by a quarter second, in the window's encoding.
        QStringEncoder gbk("GBK");
        QVERIFY(TestSupport::writeFile(path("clip.ini"),
                                       gbk.encode(QStringLiteral("[批量剪辑视频]\r\nx4=y\r\ny4=0.25\r\n"))));
    }

    void newcomerUnderThePlannedName_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("whileItRuns"); // else before its item starts, after the planning
        for (const QString rule : {"number", "skip"}) {
            for (const QString job : {"convert", "clip", "plan"}) {
                QTest::addRow("%s, %s, before its item", qPrintable(job), qPrintable(rule))
                    << job << rule << false;
                QTest::addRow("%s, %s, while its item runs", qPrintable(job), qPrintable(rule))
                    << job << rule << true;
            }
        }
    }

    // Another program writes a whole video under an item's planned output after the batch was
    // planned, while the first item runs: that file stays as the other program left it. The item
    // whose name it took fails with its reason; under skip, an item that had not begun finds it
    // and leaves it as done.
    void newcomerUnderThePlannedName()
    {
        QFETCH(QString, job);
        QFETCH(QString, rule);
        QFETCH(bool, whileItRuns);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(", ", "-").replace(' ', '-');
        const QString out = fresh("newcomer-" + tag);
        const TestSupport::GatedEncoder gate(fresh("gate-" + tag));
        QVERIFY(gate.isValid());
        const QByteArray theirs = TestSupport::readFile(path("valid/video.mkv"));
        const QString taken = whileItRuns ? "c1.mkv" : "c2.mkv";

        CliRun run;
        startJob(run, job, "mkv", out, rule, gate.program(),
                 whileItRuns ? QStringList{"clips/c1.mp4"} : QStringList{"clips/c1.mp4", "clips/c2.mp4"});
        QVERIFY(run.pump([&] { return gate.hasStarted(); }, 60000));
        QVERIFY(TestSupport::writeFile(out + "/" + taken, theirs));
        QVERIFY(gate.release());
        const bool leftAsDone = !whileItRuns && rule == "skip";
        QCOMPARE(run.finish(), leftAsDone ? 0 : 1);

        QCOMPARE(TestSupport::readFile(out + "/" + taken), theirs);
        QCOMPARE(filesIn(out), whileItRuns ? QStringList{"c1.mkv"} : (QStringList{"c1.mkv", "c2.mkv"}));
        const QList<QJsonObject> items = run.items();
        QCOMPARE(items.size(), whileItRuns ? 1 : 2);
        const QJsonObject item = items.last();
        QCOMPARE(item.value("result").toString(), leftAsDone ? "skipped" : "failed");
        QCOMPARE(item.value("reason").toString(), leftAsDone ? QString() : JobTexts::ReasonNameTaken);
        if (!whileItRuns) {
            QCOMPARE(items.first().value("result").toString(), QStringLiteral("done"));
            QVERIFY(TestSupport::ffprobeDuration(out + "/c1.mkv") > 0.5);
        }
    }

    void standingOutput_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("standing"); // the file's bytes, or "@file" for a file in valid/
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("reason");
        const QString notVideo = JobTexts::ReasonExistingNotVideo;
        QTest::newRow("convert, eight bytes of junk")
            << "convert"
            << "mkv" << QByteArray("junk!!!\n") << "failed" << notVideo;
        QTest::newRow("convert, a cut video") << "convert"
                                              << "mp4" << QByteArray("@cut.mp4") << "failed" << notVideo;
        QTest::newRow("convert, an empty file") << "convert"
                                                << "mkv" << QByteArray() << "failed" << notVideo;
        QTest::newRow("convert, a whole video")
            << "convert"
            << "mkv" << QByteArray("@video.mkv") << "skipped" << QString();
        QTest::newRow("convert to MP3, whole sound")
            << "convert"
            << "mp3" << QByteArray("@sound.mp3") << "skipped" << QString();
        QTest::newRow("convert to MP3, a picture without sound")
            << "convert"
            << "mp3" << QByteArray("@silent.mp4") << "failed" << JobTexts::ReasonExistingNotSound;
        QTest::newRow("convert to video, sound alone")
            << "convert"
            << "mkv" << QByteArray("@sound.mp3") << "failed" << notVideo;
        QTest::newRow("clip, junk") << "clip"
                                    << "mp4" << QByteArray("junk!!!\n") << "failed" << notVideo;
        QTest::newRow("clip, a whole video") << "clip"
                                             << "mp4" << QByteArray("@video.mkv") << "skipped" << QString();
        QTest::newRow("merge, junk") << "merge"
                                     << "mp4" << QByteArray("junk!!!\n") << "failed" << notVideo;
        QTest::newRow("merge, a whole video") << "merge"
                                              << "mp4" << QByteArray("@video.mkv") << "skipped" << QString();
        QTest::newRow("plan, junk") << "plan"
                                    << "mkv" << QByteArray("junk!!!\n") << "failed" << notVideo;
        QTest::newRow("plan, a whole video") << "plan"
                                             << "mkv" << QByteArray("@video.mkv") << "skipped" << QString();
    }

    // A file under the output's name before the batch, under the default rule (skip): counted
    // done only when it is a whole file of the item's kind; else the item fails with its reason.
    // Either way the file is left exactly as it was.
    void standingOutput()
    {
        QFETCH(QString, job);
        QFETCH(QString, format);
        QFETCH(QByteArray, standing);
        QFETCH(QString, result);
        QFETCH(QString, reason);
        const QString out = fresh(QStringLiteral("standing-%1").arg(QTest::currentDataTag()));
        const QString name = (job == "merge" ? "1_1_c1." : "c1.") + format;
        const QByteArray bytes =
            standing.startsWith('@') ? TestSupport::readFile(path("valid/" + standing.mid(1))) : standing;
        QVERIFY(standing.isEmpty() || !bytes.isEmpty());
        QVERIFY(TestSupport::writeFile(out + "/" + name, bytes));

        CliRun run;
        startJob(run, job, format, out, {}, m_ffmpeg);
        QCOMPARE(run.finish(), result == "skipped" ? 0 : 1);
        const QList<QJsonObject> items = run.items();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().value("result").toString(), result);
        QCOMPARE(items.first().value("success").toBool(), result == "skipped");
        QCOMPARE(items.first().value("reason").toString(), reason);
        QCOMPARE(TestSupport::readFile(out + "/" + name), bytes);
        QCOMPARE(filesIn(out), QStringList{name});
    }

    void mergeExistingRule_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("keptAsItWas");
        QTest::newRow("skip by default") << QString() << QStringList{"1_1_c1.mp4"} << true;
        QTest::newRow("number") << "number" << QStringList{"1_1_c1.mp4", "1_1_c1_2.mp4"} << true;
        QTest::newRow("replace") << "replace" << QStringList{"1_1_c1.mp4"} << false;
    }

    // merge, like convert and clip, leaves a new video's file that is there already by default,
    // numbers past it or replaces it after a verified success, and its dry run says the same.
    void mergeExistingRule()
    {
        QFETCH(QString, rule);
        QFETCH(QStringList, files);
        QFETCH(bool, keptAsItWas);
        const QString out = fresh("merge-" + (rule.isEmpty() ? QStringLiteral("default") : rule));
        const QByteArray before = TestSupport::readFile(path("valid/video.mkv"));
        QVERIFY(TestSupport::writeFile(out + "/1_1_c1.mp4", before));

        CliRun dry;
        dry.start(jobArguments("merge", "mp4", out, rule) + QStringList{"--json", "--dry-run"}, m_dir.path());
        QCOMPARE(dry.finish(), 0);
        QCOMPARE(dry.items().value(0).value("result").toString(), rule.isEmpty() ? "skipped" : "planned");
        QCOMPARE(dry.items().value(0).value("output").toString(), out + "/" + files.last());

        CliRun run;
        startJob(run, "merge", "mp4", out, rule, m_ffmpeg);
        QCOMPARE(run.finish(), 0);
        QCOMPARE(filesIn(out), files);
        QCOMPARE(TestSupport::readFile(out + "/1_1_c1.mp4") == before, keptAsItWas);
        QCOMPARE(run.items().value(0).value("result").toString(), rule.isEmpty() ? "skipped" : "done");
        for (const QString &name : files)
            QVERIFY2(TestSupport::ffprobeDuration(out + "/" + name) > 0.5, qPrintable(name));
    }
};

QTEST_GUILESS_MAIN(TestCliExistingOutputs)
#include "tst_cli_existing_outputs.moc"
