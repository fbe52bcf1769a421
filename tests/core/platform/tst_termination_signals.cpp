#include "core/platform/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

// The signals that ask the program to end arrive as a Qt signal in the event loop, and the
// program goes on living until it acts on them.
class TestTerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    void arrivesInTheEventLoop_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void arrivesInTheEventLoop()
    {
        QFETCH(int, number);
        TerminationSignals listener;
        QVERIFY(listener.isActive());
        QSignalSpy spy(&listener, &TerminationSignals::received);
        QCOMPARE(::raise(number), 0);
        // Nothing happens inside the handler: the signal waits for the event loop.
        QCOMPARE(spy.count(), 0);
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toInt(), number);
    }

    void oneListenerAtATime()
    {
        TerminationSignals first;
        TerminationSignals second;
        QVERIFY(first.isActive());
        QVERIFY(!second.isActive());
    }
};

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_termination_signals.moc"
