#include "core/encoder/EncoderRunner.h"
#include "core/encoder/RunningChildren.h"

#include "TestSupport.h"

#include <QtTest>

// Shutdown with the real FFmpeg: an endless encode on a worker thread is ended, and nothing
// starts afterwards.
class EncoderShutdownTest : public QObject
{
    Q_OBJECT
private slots:
    void endlessEncodeIsEnded();
};

void EncoderShutdownTest::endlessEncodeIsEnded()
{
    QVERIFY(!TestSupport::realFfmpeg().isEmpty());
    RunningChildren children;
    const EncoderRunner runner(TestSupport::realFfmpeg(), &children);
    EncoderCommand endless;
    // -re keeps the endless source at real-time speed, so the test costs almost no CPU.
    endless.addAll({"-re", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-f", "null", "-"});

    QAtomicInt positions = 0;
    RunResult result;
    QScopedPointer<QThread> worker(QThread::create([&] {
        result = runner.run(endless, [&](const QString &, const QString &position) {
            if (!position.isEmpty())
                positions.ref();
        });
    }));
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(positions.loadRelaxed() > 0, 10000);
    QCOMPARE(TestSupport::childProcesses(QStringLiteral("ffmpeg")).size(), 1);

    children.shutdown();
    QVERIFY(worker->wait(10000));
    QVERIFY(result.started);
    QVERIFY(!result.ok());
    QCOMPARE(children.count(), 0);
    QVERIFY(TestSupport::childProcesses().isEmpty());

    int calls = 0;
    const RunResult after = runner.run(endless, [&](const QString &, const QString &) { ++calls; });
    QVERIFY(!after.started);
    QCOMPARE(calls, 0);
    QVERIFY(TestSupport::childProcesses().isEmpty());
}

QTEST_GUILESS_MAIN(EncoderShutdownTest)
#include "tst_encoder_shutdown.moc"
