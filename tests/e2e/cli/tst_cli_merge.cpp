#include "CliRun.h"
#include "TestSupport.h"
#include "cli/CliTexts.h"
#include "core/jobs/merge/MergeTexts.h"
#include "core/jobs/merge/Transitions.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace CliTest;

namespace
{

QStringList strings(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &v : value.toArray())
        list << v.toString();
    return list;
}

} // namespace

// korimbo-cli merge end to end with the real FFmpeg: new videos made from parts that differ in
// size, frame rate and sound, with and without a transition; a broken part among good ones; a
// stop in the middle. The job's work folders stay out of the run directory and are gone after.
class TestCliMerge : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_ffmpeg;

    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

    // A run whose temporary folders go under the test's own "tmp", so the test can tell none is
    // left behind.
    void start(CliRun &run, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), path("tmp"));
        run.process.setProcessEnvironment(environment);
        run.start(QStringList{"merge", "--encoder", m_ffmpeg, "--json"} + arguments, m_dir.path());
    }

    // The program's work area beside korimbo-cli.
    static QString workArea()
    {
        return QFileInfo(qEnvironmentVariable("KORIMBO_CLI")).dir().filePath("work");
    }

    // Nothing left in the temporary folder, no merge work folder in the work area, none in the
    // run directory.
    void noWorkFoldersLeft()
    {
        QCOMPARE(QDir(path("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{});
        QCOMPARE(QDir(workArea()).entryList({"korimbo-merge-*"}, QDir::AllEntries | QDir::Hidden),
                 QStringList{});
        const QDir runDir = QFileInfo(qEnvironmentVariable("KORIMBO_CLI")).dir();
        QVERIFY(!runDir.exists("v_temp1") && !runDir.exists("v_temp2"));
    }

private slots:
    void initTestCase()
    {
        m_ffmpeg = TestSupport::realFfmpeg();
        if (m_ffmpeg.isEmpty())
            QSKIP("FFmpeg is not installed");
        QVERIFY(!qEnvironmentVariable("KORIMBO_CLI").isEmpty());
        QVERIFY(m_dir.isValid());
        for (const char *folder : {"tmp", "first", "second", "program"})
            QVERIFY(QDir().mkpath(path(folder)));
        // A copy of the program, whose work area beside it no other test's merge shares: the
        // checks that none of its folders is left see only this test's runs.
        QVERIFY(QFile::copy(qEnvironmentVariable("KORIMBO_CLI"), path("program/korimbo-cli")));
        qputenv("KORIMBO_CLI", QFile::encodeName(path("program/korimbo-cli")));
        QVERIFY(TestSupport::makeClip(path("first/a1.mp4"), 2.0));
        TestSupport::ClipOptions silent;
        silent.audio = false;
        QVERIFY(TestSupport::makeClip(path("first/旅行 2.mp4"), silent));
        TestSupport::ClipOptions other;
        other.size = QStringLiteral("320x240");
        other.rate = 15;
        QVERIFY(TestSupport::makeClip(path("second/b1.mp4"), other));
        QVERIFY(TestSupport::writeFile(path("broken.mp4"), "not a video\n"));
        // Long enough that its parts take seconds to make, so a signal finds an encoder running.
        TestSupport::ClipOptions slow;
        slow.seconds = 900;
        slow.size = QStringLiteral("16x16");
        slow.rate = 1;
        QVERIFY(TestSupport::makeClip(path("long.mp4"), slow));
    }

    void everyPairMade_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<QString>("transition");
        QTest::newRow("mp4, plain join")
            << QStringList{"-f", "mp4"} << QStringList{"1_1_a1.mp4", "2_1_旅行 2.mp4"} << QString();
        QTest::newRow("flv, transition, titles from the second")
            << QStringList{"-f", "FLV", "--transition", "slideleft", "--title", "second"}
            << QStringList{"1_1_b1.flv", "2_1_b1.flv"} << "slideleft";
    }

    void everyPairMade()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, outputs);
        QFETCH(QString, transition);
        const QString out = path("out-pairs");
        QDir(out).removeRecursively(); // made by the run
        CliRun run;
        start(run, QStringList{"--first", "first/a1.mp4", "first/旅行 2.mp4", "--second", "second", "-o",
                               "out-pairs"} +
                       options);
        QCOMPARE(run.finish(), 0);

        const QList<QJsonObject> items = run.items();
        QCOMPARE(items.size(), 2);
        const QStringList firsts{path("first/a1.mp4"), path("first/旅行 2.mp4")};
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(strings(items[k].value("first")), QStringList{firsts[k]});
            QCOMPARE(strings(items[k].value("second")), QStringList{path("second/b1.mp4")});
            QCOMPARE(items[k].value("status").toString(), MergeTexts::StatusDone);
            QVERIFY(items[k].value("success").toBool());
            QCOMPARE(items[k].value("transition").toString(), transition);
            const QString output = items[k].value("output").toString();
            QCOMPARE(output, QDir(out).filePath(outputs[k]));
            // Both parts, each with its sound (silence for the part that has none).
            const double seconds = TestSupport::ffprobeDuration(output);
            QVERIFY2(seconds > 3.0 && seconds < 4.6, qPrintable(QString::number(seconds)));
            QCOMPARE(TestSupport::ffprobeValue(output, "stream=codec_type"), QStringLiteral("video,audio"));
        }
        QCOMPARE(filesIn(out), QStringList(outputs));
        QVERIFY(!run.err.contains('\r'));
        QVERIFY(run.err.contains(QStringLiteral("[2/2] 旅行 2.mp4 + b1.mp4  ").toUtf8()));
        noWorkFoldersLeft();
        QVERIFY(noEncoderLeft(run, m_dir.path()));
    }

    void brokenPartAmongGoodOnes()
    {
        const QString out = path("out-broken");
        const QStringList arguments{"--first", "broken.mp4", "first/a1.mp4", "missing.mp4", "--second",
                                    "second",  "-f",         "mkv",          "-o",          out};
        // A dry run cannot tell the broken part, but tells the missing one, and ends as the run does.
        CliRun dry;
        start(dry, arguments + QStringList{"--dry-run"});
        QCOMPARE(dry.finish(), 1);
        QStringList planned;
        for (const QJsonObject &item : dry.items())
            planned << item.value("result").toString();
        QCOMPARE(planned, (QStringList{"planned", "planned", "missing"}));
        QCOMPARE(dry.items().last().value("output").toString(), QString());
        QVERIFY(!QFileInfo::exists(out));

        CliRun run;
        start(run, arguments);
        QCOMPARE(run.finish(), 1);

        const QList<QJsonObject> items = run.items();
        QCOMPARE(items.size(), 3);
        const QList<bool> made{false, true, false};
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(items[k].value("success").toBool(), made[k]);
            QCOMPARE(items[k].value("status").toString(),
                     made[k] ? MergeTexts::StatusDone : MergeTexts::StatusFailed);
            QCOMPARE(items[k].value("output").toString().isEmpty(), !made[k]);
        }
        // No broken or partial file beside the one new video.
        QCOMPARE(filesIn(out), QStringList{"2_1_a1.mkv"});
        QCOMPARE(TestSupport::readFile(path("broken.mp4")), QByteArray("not a video\n"));
        noWorkFoldersLeft();
        QVERIFY(noEncoderLeft(run, m_dir.path()));
    }

    void stopInTheMiddle()
    {
        // The first Ctrl+C lets the new video in progress finish; the second ends its encoder.
        const QString out = path("out-stop");
        CliRun run;
        start(run,
              {"--first", "long.mp4", "first/a1.mp4", "--second", "second/b1.mp4", "-f", "mp4", "-o", out});
        QVERIFY(run.pump([&] { return !run.encoders.isEmpty(); }));
        run.signal(SIGINT);
        QVERIFY(run.waitForError(CliTexts::Stopping()));
        run.signal(SIGINT);
        QCOMPARE(run.finish(), 1);

        const QList<QJsonObject> items = run.items();
        QCOMPARE(items.size(), 2);
        // Ended by the user: told apart from a new video that failed.
        QCOMPARE(items[0].value("status").toString(), CliTexts::StatusStopped());
        QCOMPARE(items[0].value("result").toString(), QStringLiteral("stopped"));
        QCOMPARE(items[1].value("status").toString(), CliTexts::StatusNotStarted());
        QCOMPARE(items[1].value("result").toString(), QStringLiteral("not-started"));
        QVERIFY(run.err.contains(CliTexts::Ending().toUtf8()));
        QCOMPARE(filesIn(out), QStringList{});
        noWorkFoldersLeft();
        QVERIFY(noEncoderLeft(run, m_dir.path()));
    }

    // A dry run names the new videos as the job's own planner does and starts nothing; the run
    // then writes exactly those.
    void dryRunNamesWhatTheRunWrites()
    {
        const QString out = path("out-dry");
        const QString standIn = recordingEncoder(path("stand-in"));
        QVERIFY(!standIn.isEmpty());
        const QStringList arguments{"--first", "first/a1.mp4", "first/a1.mp4", "--second",
                                    "second",  "-f",           "mkv",          "-o",
                                    out,       "--transition", "random"};
        CliRun dry;
        dry.start(QStringList{"merge", "--dry-run", "--json", "--encoder", standIn} + arguments,
                  m_dir.path());
        QCOMPARE(dry.finish(), 0);
        QVERIFY(!QFileInfo::exists(path("stand-in/calls.log")));
        QVERIFY(!QFileInfo::exists(out));
        const QList<QJsonObject> planned = dry.items();
        QCOMPARE(planned.size(), 2);
        for (const QJsonObject &item : planned) {
            QCOMPARE(strings(item.value("first")), QStringList{path("first/a1.mp4")});
            QCOMPARE(strings(item.value("second")), QStringList{path("second/b1.mp4")});
            QCOMPARE(item.value("result").toString(), QStringLiteral("planned"));
        }
        const QStringList outputs = outputsOf(planned);
        QCOMPARE(outputs, (QStringList{out + "/1_1_a1.mkv", out + "/2_1_a1.mkv"}));

        CliRun real;
        start(real, arguments);
        QCOMPARE(real.finish(), 0);
        QCOMPARE(outputsOf(real.items()), outputs);
        // Each new video says which of the transitions it drew, on its line and in its JSON.
        for (int k = 0; k < 2; ++k) {
            const QString drawn = real.items()[k].value("transition").toString();
            QVERIFY2(Transitions::filterNames().contains(drawn), qPrintable(drawn));
            QVERIFY(real.err.contains(
                QStringLiteral("[%1/2] a1.mp4 + b1.mp4  %2  %3  %4")
                    .arg(k + 1)
                    .arg(MergeTexts::StatusDone, outputs[k], CliTexts::TransitionUsed().arg(drawn))
                    .toUtf8()));
        }
        QCOMPARE(filesIn(out), (QStringList{"1_1_a1.mkv", "2_1_a1.mkv"}));
        noWorkFoldersLeft();
    }

    // The work area's folders are removed whole after every batch: no new video is saved there.
    void outputFolderInTheWorkAreaIsRefused()
    {
        const QString out = QDir(workArea()).filePath("mine");
        CliRun run;
        start(run, {"--first", "first/a1.mp4", "--second", "second", "-f", "mp4", "-o", out});
        QCOMPARE(run.finish(), 1);
        QVERIFY(run.err.contains(CliTexts::OutputInWorkArea().arg(out, workArea()).toUtf8()));
        QCOMPARE(run.items().size(), 1);
        QVERIFY(!run.items().first().value("success").toBool());
        QVERIFY(!QFileInfo::exists(out));
        QVERIFY(run.encoders.isEmpty());

        // A dry run says so too, instead of planning names there.
        CliRun dry;
        start(dry, {"--first", "first/a1.mp4", "--second", "second", "-f", "mp4", "-o", out, "--dry-run"});
        QCOMPARE(dry.finish(), 1);
        QVERIFY(dry.err.contains(CliTexts::OutputInWorkArea().arg(out, workArea()).toUtf8()));
        QVERIFY(dry.out.isEmpty());
        QVERIFY(!QFileInfo::exists(out));
    }
};

QTEST_GUILESS_MAIN(TestCliMerge)
#include "tst_cli_merge.moc"
