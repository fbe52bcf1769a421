#include "TestSupport.h"

#include "core/encoder/EncoderRunner.h"
#include "core/encoder/EncoderTexts.h"
#include "core/encoder/RunningChildren.h"
#include "core/jobs/convert/ConversionBatchPlan.h"
#include "core/jobs/convert/ConversionRow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// One conversion row without the window, as a command line runs it: the callbacks are optional.
// A local file is always probed (its tracks decide the command, and the same probe gives the
// duration); a playlist's duration probe runs only for a caller that shows the percentage.
class TestConversionRow : public QObject
{
    Q_OBJECT

private slots:
    void probesOnlyForProgress_data()
    {
        QTest::addColumn<bool>("playlist");
        QTest::addColumn<bool>("showsProgress");
        QTest::addColumn<int>("encoderRuns");
        QTest::newRow("file with progress: probe and conversion") << false << true << 2;
        QTest::newRow("file without: probe and conversion") << false << false << 2;
        QTest::newRow("playlist with progress: probe and conversion") << true << true << 2;
        QTest::newRow("playlist without: the conversion alone") << true << false << 1;
    }

    void probesOnlyForProgress()
    {
        QFETCH(bool, playlist);
        QFETCH(bool, showsProgress);
        QFETCH(int, encoderRuns);
        if (TestSupport::realFfmpeg().isEmpty())
            QSKIP("FFmpeg is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString clip = dir.filePath(playlist ? "a.m3u8" : "a.mp4");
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
        const EncoderRunner runner(encoder, &children);
        QStringList labels;
        ConversionRow::Report report;
        if (showsProgress)
            report.progress = [&labels](int, const QString &label) { labels << label; };

        const ConversionRow::Outcome outcome =
            ConversionRow::convert(plan.row(0, live.values()), plan, live, runner, report);
        QVERIFY(outcome.success);
        QCOMPARE(outcome.status, EncoderTexts::statusDone());
        QCOMPARE(outcome.output, QDir::toNativeSeparators(dir.filePath("out/a.mkv")));
        QVERIFY(TestSupport::ffprobeDuration(outcome.output) > 1.5);
        QFile log(dir.filePath("runs.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll().count("run"), encoderRuns);
        if (showsProgress)
            QCOMPARE(labels.last(), EncoderTexts::percentLabel(100));
    }
};

QTEST_GUILESS_MAIN(TestConversionRow)
#include "tst_conversion_row.moc"
