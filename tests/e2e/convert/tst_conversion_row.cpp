#include "TestSupport.h"

#include "core/encoder/EncoderRunner.h"
#include "core/encoder/EncoderTexts.h"
#include "core/encoder/RunLog.h"
#include "core/encoder/RunningChildren.h"
#include "core/jobs/convert/ConversionBatchPlan.h"
#include "core/jobs/convert/ConversionRow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// One conversion row without the window, as a command line runs it: the callbacks are optional.
// A local file is not probed: its first run reads it and goes on where the source holds what most
// do (a picture and a sound), else it is ended there for the commands made for what it holds. A
// playlist's duration probe runs only for a caller that shows the percentage.
class TestConversionRow : public QObject
{
    Q_OBJECT

private slots:
    void runsWhatTheSourceNeeds_data()
    {
        QTest::addColumn<QString>("source"); // "plain", "every track", "playlist"
        QTest::addColumn<bool>("showsProgress");
        QTest::addColumn<int>("encoderRuns");
        QTest::addColumn<bool>("firstEnded"); // the first run ended once it had read the source
        QTest::newRow("file with progress: the conversion alone") << "plain" << true << 1 << false;
        QTest::newRow("file without: the conversion alone") << "plain" << false << 1 << false;
        // Its cover is written out first, then attached.
        QTest::newRow("file of every track: ended once read, then its own commands")
            << "every track" << false << 3 << true;
        QTest::newRow("playlist with progress: probe and conversion") << "playlist" << true << 2 << false;
        QTest::newRow("playlist without: the conversion alone") << "playlist" << false << 1 << false;
    }

    void runsWhatTheSourceNeeds()
    {
        QFETCH(QString, source);
        QFETCH(bool, showsProgress);
        QFETCH(int, encoderRuns);
        QFETCH(bool, firstEnded);
        if (TestSupport::realFfmpeg().isEmpty())
            QSKIP("FFmpeg is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const bool playlist = source == "playlist";
        const QString clip = dir.filePath(playlist ? "a.m3u8" : source == "plain" ? "a.mp4" : "a.mkv");
        if (source == "every track")
            QVERIFY(TestSupport::makeClipWithEveryTrack(clip));
        else
            QVERIFY(TestSupport::makeClip(clip, 2.0,
                                          playlist
                                              ? QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-c:a",
                                                            "aac", "-f", "hls", "-hls_list_size", "0"}
                                              : QStringList()));
        // Counts its runs, then is the real FFmpeg.
        const QString encoder = dir.filePath("ffmpeg");
        QFile script(encoder);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho run >> '%1'\nexec '%2' \"$@\"\n")
                         .arg(dir.filePath("runs.log"), TestSupport::realFfmpeg())
                         .toUtf8());
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));

        ConversionBatch batch;
        batch.rows = {clip};
        batch.targetExtension = QStringLiteral("mkv");
        ConversionSettings live;
        live.setValues({false, dir.filePath("out"), false});
        ConversionBatchPlan plan(batch, live.values());
        RunningChildren children;
        EncoderRunner runner(encoder, &children);
        RunLog runLog;
        runner.setLog(&runLog);
        QStringList labels;
        double length = -1;
        ConversionRow::Report report;
        if (showsProgress) {
            report.progress = [&labels](int, const QString &label) { labels << label; };
            report.length = [&length](double seconds) { length = seconds; };
        }

        const ConversionRow::Outcome outcome =
            ConversionRow::convert(plan.row(0, live.values()), plan, live, runner, report);
        QVERIFY2(outcome.success, qPrintable(outcome.reason + " " + outcome.detail));
        QCOMPARE(outcome.output, QDir::toNativeSeparators(dir.filePath("out/a.mkv")));
        QCOMPARE(QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"a.mkv"});
        QVERIFY(TestSupport::ffprobeDuration(outcome.output) > (source == "every track" ? 0.4 : 1.5));
        QFile log(dir.filePath("runs.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll().count("run"), encoderRuns);
        QCOMPARE(runLog.entries().first().run.endedOnInput, firstEnded);
        if (source == "every track") {
            QCOMPARE(outcome.status, EncoderTexts::statusDone());
            QCOMPARE(TestSupport::ffprobeValue(outcome.output, "stream=codec_type", "a"),
                     QStringLiteral("audio,audio"));
        }
        if (showsProgress) {
            QCOMPARE(labels.last(), EncoderTexts::percentLabel(100));
            QCOMPARE(length, 2.0);
        }
    }
};

QTEST_GUILESS_MAIN(TestConversionRow)
#include "tst_conversion_row.moc"
