#include "core/jobs/batch/RowPool.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>
#include <QtTest>

// The pool runs every row once, never more than its limit at a time, in ascending order, and
// starts nothing after a stop.
class TestRowPool : public QObject
{
    Q_OBJECT

private slots:
    void runsEveryRowWithinTheLimit_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("parallel");
        QTest::newRow("one at a time") << 4 << 1;
        QTest::newRow("two at a time") << 5 << 2;
        QTest::newRow("more workers than rows") << 2 << 8;
        QTest::newRow("no rows") << 0 << 3;
    }

    void runsEveryRowWithinTheLimit()
    {
        QFETCH(int, count);
        QFETCH(int, parallel);
        const int together = qMin(count, parallel);
        QMutex mutex;
        QWaitCondition changed;
        int running = 0;
        int most = 0;
        QList<int> order;
        QList<int> worked;
        RowPool pool(
            count, parallel,
            [&](int row) {
                QMutexLocker lock(&mutex);
                worked << row;
                most = qMax(most, ++running);
                changed.wakeAll();
                // The first rows wait until the pool has them all running at once, so a pool that
                // runs fewer at a time shows here too.
                QDeadlineTimer deadline(30000);
                while (row < together && most < together && !deadline.hasExpired())
                    changed.wait(&mutex, deadline);
                --running;
            },
            {}, [&](int row) { order << row; });
        pool.run();
        QCOMPARE(most, together);
        QList<int> expected;
        for (int row = 0; row < count; ++row)
            expected << row;
        // Handed out in order; the threads may begin their rows a moment apart.
        QCOMPARE(order, expected);
        std::sort(worked.begin(), worked.end());
        QCOMPARE(worked, expected);
    }

    void startsNothingAfterAStop()
    {
        QMutex mutex;
        QWaitCondition stopped;
        bool stopRequested = false;
        QList<int> ran;
        RowPool *poolPointer = nullptr;
        RowPool pool(10, 2, [&](int row) {
            QMutexLocker lock(&mutex);
            ran << row;
            if (row == 1) {
                poolPointer->stopStarting();
                stopRequested = true;
                stopped.wakeAll();
            } else {
                // Row 0 ends only after the stop, so its worker cannot take row 2 before it.
                QDeadlineTimer deadline(30000);
                while (!stopRequested && !deadline.hasExpired())
                    stopped.wait(&mutex, deadline);
            }
        });
        poolPointer = &pool;
        pool.run();
        std::sort(ran.begin(), ran.end());
        QCOMPARE(ran, (QList<int>{0, 1}));
    }

    // The start test is asked before every row: once it says no, no further row begins.
    void asksBeforeEveryRow()
    {
        QList<int> ran;
        RowPool pool(
            6, 1, [&](int row) { ran << row; }, [&] { return ran.size() < 3; });
        pool.run();
        QCOMPARE(ran, (QList<int>{0, 1, 2}));
    }
};

QTEST_GUILESS_MAIN(TestRowPool)
#include "tst_row_pool.moc"
