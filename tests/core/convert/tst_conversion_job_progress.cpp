// The item display of a conversion, driven by the scripted stand-in encoder: what the window's
// item label shows while a row runs and once its runs are over.
#include "core/jobs/AppContext.h"
#include "core/jobs/convert/ConversionJob.h"
#include "core/jobs/convert/ConversionSettings.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestConversionJobProgress : public QObject
{
    Q_OBJECT

private slots:
    void itemEndsAtHundredPercent_data()
    {
        QTest::addColumn<QString>("status"); // the status line printed after the input's report
        QTest::addColumn<QString>("exitStatus");
        QTest::addColumn<QStringList>("labels");

        // The last position (9 s of 10 s) is short of the end and no completion marker follows.
        QTest::newRow("clean exit")
            << "frame=    1 fps=0.0 q=-1.0 size=       0kB time=00:00:09.00 bitrate=N/A"
            << "0" << QStringList{"0 %", "90 %", "100 %"};
        // A failed row is over too; the label must not hang below 100 %.
        QTest::newRow("failed run")
            << "frame=    1 fps=0.0 q=-1.0 size=       0kB time=00:00:04.00 bitrate=N/A"
            << "1" << QStringList{"0 %", "40 %", "100 %"};
    }

    void itemEndsAtHundredPercent()
    {
        QFETCH(QString, status);
        QFETCH(QString, exitStatus);
        QFETCH(QStringList, labels);

        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("run/bin")));
        AppContext context(dir.filePath("run"));
        QVERIFY(QFile::link(TestSupport::fakeEncoder(), context.paths.encoder));
        // The stand-in's console is the probe's report too.
        context.factsFromProber = false;
        const QString source = dir.filePath("a.mp4");
        const QString chunks =
            QStringLiteral("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '%1':\n"
                           "  Duration: 00:00:10.00, start: 0.000000, bitrate: 1 kb/s\n|%2    \r")
                .arg(source, status);
        qputenv("FAKE_CHUNKS", chunks.toUtf8());
        qputenv("FAKE_EXIT", exitStatus.toUtf8());
        qputenv("FAKE_PAUSE_MS", "20");

        auto settings = std::make_shared<ConversionSettings>();
        settings->setValues({false, dir.filePath("out"), false});
        ConversionJob job(context, ConversionBatch{{source}, "mkv", {}, {}}, settings);
        QStringList shown;
        connect(&job, &ConversionJob::itemProgress, this, [&](int, const QString &label) { shown << label; });
        job.run();

        qunsetenv("FAKE_CHUNKS");
        qunsetenv("FAKE_EXIT");
        qunsetenv("FAKE_PAUSE_MS");
        QCOMPARE(shown, labels);
    }
};

QTEST_GUILESS_MAIN(TestConversionJobProgress)
#include "tst_conversion_job_progress.moc"
