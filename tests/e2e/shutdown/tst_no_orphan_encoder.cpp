#include "TestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <csignal>

// However the program ends, its encoder ends with it: a termination signal runs the orderly
// shutdown, and a program killed outright takes its encoder along (parent-death signal).
class TestNoOrphanEncoder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (TestSupport::realFfmpeg().isEmpty())
            QSKIP("FFmpeg is not installed");
    }

    void encoderEndsWithTheProgram_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("orderly");
        QTest::newRow("SIGTERM") << int(SIGTERM) << true;
        QTest::newRow("SIGINT") << int(SIGINT) << true;
        QTest::newRow("SIGHUP") << int(SIGHUP) << true;
        QTest::newRow("SIGKILL") << int(SIGKILL) << false;
    }

    void encoderEndsWithTheProgram()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, orderly);

        QProcess host;
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.start(QCoreApplication::applicationDirPath() + "/encode_host", {TestSupport::realFfmpeg()});
        QVERIFY(host.waitForStarted(30000));
        // Read with waitForReadyRead(): this test has no event loop of its own running.
        QByteArray said;
        while (!said.contains("running") && host.waitForReadyRead(30000))
            said += host.readAllStandardOutput();
        QVERIFY(said.contains("running"));
        const QList<qint64> encoders = TestSupport::childProcessesOf(host.processId(), "ffmpeg");
        QCOMPARE(encoders.size(), 1);
        // Should the check fail, the test itself must not leave an orphan behind.
        const auto reap = qScopeGuard([&] {
            if (TestSupport::isAlive(encoders.first()))
                ::kill(pid_t(encoders.first()), SIGKILL);
        });

        QCOMPARE(::kill(pid_t(host.processId()), signalNumber), 0);
        QVERIFY(host.waitForFinished(30000));
        if (orderly) {
            QCOMPARE(host.exitStatus(), QProcess::NormalExit);
            QCOMPARE(host.exitCode(), 0);
        } else {
            QCOMPARE(host.exitStatus(), QProcess::CrashExit);
        }
        // Counted from the program's end, not from the signal, so a slow machine cannot fail it.
        QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::isAlive(encoders.first()), 1000);
    }
};

QTEST_GUILESS_MAIN(TestNoOrphanEncoder)
#include "tst_no_orphan_encoder.moc"
