#include "core/jobs/AppContext.h"
#include "core/jobs/batch/BatchJob.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QWaitCondition>
#include <QtTest>
#include <functional>

namespace
{

// A job whose rows are whatever the test makes them: the runner around a stand-in row.
class StandInJob : public BatchJob
{
public:
    using Row = std::function<RowOutcome(int row, const RowReport &report)>;

    StandInJob(AppContext &context, int rows, Row row)
        : BatchJob(context, BatchOutcome::Job::Conversion), m_rows(rows), m_row(std::move(row))
    {
    }

    int rowCount() const override { return m_rows; }

    int plans = 0;
    int ends = 0;
    int rowsBeforePlan = 0;
    std::function<void()> onPlan; // called while the batch is planned

protected:
    void planBatch() override
    {
        ++plans;
        if (onPlan)
            onPlan();
    }
    RowOutcome runRow(int row, const RowReport &report) override
    {
        if (plans == 0)
            ++rowsBeforePlan;
        return m_row(row, report);
    }
    void endBatch() override { ++ends; }

private:
    const int m_rows;
    const Row m_row;
};

// What the rows did, seen from inside them (any worker thread).
struct Rows {
    QMutex mutex;
    QWaitCondition changed;
    QList<int> starts;
    int running = 0;
    int most = 0;
    bool released = false;

    void begin(int row)
    {
        QMutexLocker lock(&mutex);
        starts << row;
        most = qMax(most, ++running);
        changed.wakeAll();
    }
    // Waits (with a generous limit) until the condition holds.
    void waitFor(const std::function<bool()> &condition)
    {
        QMutexLocker lock(&mutex);
        QDeadlineTimer deadline(30000);
        while (!condition() && !deadline.hasExpired())
            changed.wait(&mutex, deadline);
    }
    void end()
    {
        QMutexLocker lock(&mutex);
        --running;
        changed.wakeAll();
    }
};

// Every signal of a run, collected as it is sent (from whichever thread sends it).
struct Seen {
    QMutex mutex;
    QList<int> startedRows; // in the order they were told
    QList<int> finishedRows;
    QList<QPair<int, int>> batch;
    QStringList items;
    QList<int> timeLeft;
    bool over = false;
    BatchOutcome outcome;

    void follow(BatchJob &job)
    {
        const auto locked = [this](auto record) {
            return [this, record](auto... values) {
                QMutexLocker lock(&mutex);
                record(values...);
            };
        };
        QObject::connect(&job, &BatchJob::rowStarted, &job, locked([this](int row) { startedRows << row; }),
                         Qt::DirectConnection);
        QObject::connect(&job, &BatchJob::rowFinished, &job,
                         locked([this](int row, const RowOutcome &) { finishedRows << row; }),
                         Qt::DirectConnection);
        QObject::connect(&job, &BatchJob::batchProgress, &job, locked([this](int item, int count) {
            batch.append({item, count});
        }),
                         Qt::DirectConnection);
        QObject::connect(&job, &BatchJob::itemProgress, &job,
                         locked([this](int, const QString &label) { items << label; }), Qt::DirectConnection);
        QObject::connect(&job, &BatchJob::timeLeft, &job,
                         locked([this](int seconds) { timeLeft << seconds; }), Qt::DirectConnection);
        QObject::connect(&job, &BatchJob::finished, &job, locked([this](const BatchOutcome &o) {
            over = true;
            outcome = o;
        }),
                         Qt::DirectConnection);
    }
};

// Rows 2 and 5 fail; the others succeed. A row reports a one-second length and moves through
// it in a few steps.
RowOutcome steppedRow(int row, const RowReport &report)
{
    report.setStatus(QStringLiteral("正在转换"));
    report.setLength(1.0);
    for (int step = 0; step <= 4; ++step) {
        report.setProgress(step * 25, QStringLiteral("%1 %").arg(step * 25));
        report.setPosition(step * 0.25);
        QThread::msleep(5);
    }
    RowOutcome outcome;
    outcome.success = row != 2 && row != 5;
    outcome.status = outcome.success ? QStringLiteral("任务完成") : QStringLiteral("转换失败");
    outcome.item = QStringLiteral("row%1.mp4").arg(row);
    report.setStatus(outcome.status);
    return outcome;
}

} // namespace

// The batch runner under a stand-in row: rows start in order on up to N workers, never more at
// once, a stop starts nothing new, the outcome counts every row and the time left never falls
// below zero once it is known.
class TestBatchJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_run.isValid()); }

    void rowsRunOnUpToNWorkers_data()
    {
        QTest::addColumn<int>("parallel");
        QTest::newRow("one at a time") << 1;
        QTest::newRow("two at a time") << 2;
        QTest::newRow("four at a time") << 4;
    }

    void rowsRunOnUpToNWorkers()
    {
        QFETCH(int, parallel);
        const int count = 8;
        AppContext context(m_run.path());
        Rows rows;
        StandInJob job(context, count, [&](int row, const RowReport &report) {
            rows.begin(row);
            // The first rows wait until as many run at once as the runner allows, so a runner
            // that runs fewer at a time shows here too.
            if (row < parallel)
                rows.waitFor([&] { return rows.most >= parallel; });
            const RowOutcome outcome = steppedRow(row, report);
            rows.end();
            return outcome;
        });
        job.setParallel(parallel);
        Seen seen;
        seen.follow(job);
        job.run();

        QList<int> inOrder;
        for (int row = 0; row < count; ++row)
            inOrder << row;
        // Rows are handed out in list order; workers may begin their work a moment apart.
        QCOMPARE(seen.startedRows, inOrder);
        std::sort(rows.starts.begin(), rows.starts.end());
        QCOMPARE(rows.starts, inOrder);
        QCOMPARE(rows.most, parallel);
        QCOMPARE(job.plans, 1);
        QCOMPARE(job.rowsBeforePlan, 0);
        QCOMPARE(job.ends, 1);

        QVERIFY(seen.over);
        QCOMPARE(seen.outcome.succeeded, 6);
        QCOMPARE(seen.outcome.failed, 2);
        QCOMPARE(seen.outcome.notRun, 0);
        QCOMPARE(seen.outcome.failures.size(), 2);
        QCOMPARE(seen.outcome.failures.at(0).row, 2);
        QCOMPARE(seen.outcome.failures.at(1).item, QStringLiteral("row5.mp4"));
        QCOMPARE(seen.outcome.endWord(), QStringLiteral("转换完成：成功 6 个，失败 2 个"));
        std::sort(seen.finishedRows.begin(), seen.finishedRows.end());
        QCOMPARE(seen.finishedRows, inOrder);

        // One at a time the counter names the row being worked on; several at a time it counts
        // the finished rows, up to all of them.
        QList<QPair<int, int>> counter;
        for (int item = parallel == 1 ? 1 : 0; item <= count; ++item)
            counter.append({item, count});
        QCOMPARE(seen.batch, counter);
        QVERIFY(seen.items.contains(QStringLiteral("100 %")));

        QVERIFY(!seen.timeLeft.isEmpty());
        const int known =
            int(std::find_if(seen.timeLeft.begin(), seen.timeLeft.end(), [](int s) { return s >= 0; }) -
                seen.timeLeft.begin());
        QVERIFY(known < seen.timeLeft.size());
        for (int i = known; i < seen.timeLeft.size(); ++i)
            QVERIFY2(seen.timeLeft.at(i) >= 0, qPrintable(QString::number(seen.timeLeft.at(i))));
        QCOMPARE(seen.timeLeft.last(), 0);
    }

    void stopStartsNothingNew_data() { rowsRunOnUpToNWorkers_data(); }

    // Row 0 asks for the stop once every worker has a row; the rows already running finish.
    void stopStartsNothingNew()
    {
        QFETCH(int, parallel);
        const int count = 10;
        AppContext context(m_run.path());
        Rows rows;
        StandInJob *self = nullptr;
        StandInJob job(context, count, [&](int row, const RowReport &report) {
            rows.begin(row);
            if (row == 0) {
                rows.waitFor([&] { return rows.most >= parallel; });
                self->requestStop();
                QMutexLocker lock(&rows.mutex);
                rows.released = true;
                rows.changed.wakeAll();
            } else {
                rows.waitFor([&] { return rows.released; });
            }
            const RowOutcome outcome = steppedRow(row, report);
            rows.end();
            return outcome;
        });
        self = &job;
        job.setParallel(parallel);
        Seen seen;
        seen.follow(job);
        job.run();

        std::sort(rows.starts.begin(), rows.starts.end());
        QList<int> firstRows;
        for (int row = 0; row < parallel; ++row)
            firstRows << row;
        QCOMPARE(rows.starts, firstRows);
        QVERIFY(seen.over);
        QCOMPARE(seen.outcome.succeeded + seen.outcome.failed, parallel);
        QCOMPARE(seen.outcome.notRun, count - parallel);
        QCOMPARE(job.ends, 1);
    }

    void stopAtEveryPointOfTheHandOff_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<int>("parallel");
        QTest::addColumn<QList<int>>("started");
        for (int parallel : {1, 2}) {
            const QByteArray n = QByteArray::number(parallel);
            QTest::newRow("before the run, " + n) << "before the run" << parallel << QList<int>{};
            QTest::newRow("while the batch is planned, " + n) << "planning" << parallel << QList<int>{};
        }
        QTest::newRow("as row 1 is started") << "row started" << 1 << QList<int>{0, 1};
        QTest::newRow("while row 1 runs") << "row runs" << 1 << QList<int>{0, 1};
        QTest::newRow("as row 1 ends, before its worker takes the next")
            << "row ended" << 1 << QList<int>{0, 1};
        // Row 1's worker waits at the hand-off, its row over, until row 0 has stopped the batch.
        QTest::newRow("while a worker is between two rows") << "between rows" << 2 << QList<int>{0, 1};
        QTest::newRow("while both workers run a row") << "row runs" << 2 << QList<int>{0, 1};
    }

    // A stop starts no row after it, wherever in the hand-off of rows to workers it comes; the
    // rows started before it finish and are counted, the rest are not run.
    void stopAtEveryPointOfTheHandOff()
    {
        QFETCH(QString, point);
        QFETCH(int, parallel);
        QFETCH(QList<int>, started);
        const int count = 6;
        AppContext context(m_run.path());
        Rows rows;
        bool stopped = false;
        StandInJob *self = nullptr;
        const auto stop = [&] {
            self->requestStop();
            QMutexLocker lock(&rows.mutex);
            stopped = true;
            rows.changed.wakeAll();
        };
        StandInJob job(context, count, [&](int row, const RowReport &report) {
            rows.begin(row);
            // With two workers both first rows run together before anything else happens.
            if (parallel == 2 && row < 2)
                rows.waitFor([&] { return rows.most >= 2; });
            if (point == "row runs" && row == 1) {
                stop();
            } else if (point == "between rows" && row == 0) {
                rows.waitFor([&] { return rows.running == 1; }); // row 1 is over
                stop();
            } else if (point == "row runs" && parallel == 2) {
                rows.waitFor([&] { return stopped; });
            }
            RowOutcome outcome;
            outcome.success = true;
            rows.end();
            return outcome;
        });
        self = &job;
        job.setParallel(parallel);
        job.onPlan = [&] {
            if (point == "planning")
                stop();
        };
        connect(
            &job, &BatchJob::rowStarted, this,
            [&](int row) {
                if (point == "row started" && row == 1)
                    stop();
            },
            Qt::DirectConnection);
        connect(
            &job, &BatchJob::rowFinished, this,
            [&](int row) {
                if (point == "row ended" && row == 1)
                    stop();
                // Row 1's worker holds here, its row over, until row 0 has asked for the stop.
                if (point == "between rows" && row == 1)
                    rows.waitFor([&] { return stopped; });
            },
            Qt::DirectConnection);
        if (point == "before the run")
            job.requestStop();
        Seen seen;
        seen.follow(job);
        job.run();

        std::sort(rows.starts.begin(), rows.starts.end());
        QCOMPARE(rows.starts, started);
        QVERIFY(seen.over);
        QCOMPARE(seen.outcome.succeeded, int(started.size()));
        QCOMPARE(seen.outcome.notRun, count - int(started.size()));
        QCOMPARE(job.ends, 1);
    }

    // Once shutdown has begun not a single row starts, and the batch still ends with its counts.
    void shutdownStartsNoRow()
    {
        AppContext context(m_run.path());
        context.children.shutdown();
        int ran = 0;
        StandInJob job(context, 3, [&](int row, const RowReport &report) {
            ++ran;
            return steppedRow(row, report);
        });
        Seen seen;
        seen.follow(job);
        job.run();
        QCOMPARE(ran, 0);
        QVERIFY(seen.over);
        QCOMPARE(seen.outcome.notRun, 3);
    }

    void skippedRowsAreLeftAlone_data() { rowsRunOnUpToNWorkers_data(); }

    // A resumed batch: the rows an earlier run did are planned with the rest but never run, send
    // nothing and count as skipped; the counter and the share still reach the whole batch.
    void skippedRowsAreLeftAlone()
    {
        QFETCH(int, parallel);
        AppContext context(m_run.path());
        QMutex mutex;
        QList<int> ran;
        StandInJob job(context, 6, [&](int row, const RowReport &report) {
            {
                QMutexLocker lock(&mutex);
                ran << row;
            }
            return steppedRow(row, report);
        });
        job.setParallel(parallel);
        job.setSkippedRows({0, 1, 3, 99});
        Seen seen;
        seen.follow(job);
        job.run();
        std::sort(ran.begin(), ran.end());
        QCOMPARE(ran, (QList<int>{2, 4, 5}));
        std::sort(seen.finishedRows.begin(), seen.finishedRows.end());
        QCOMPARE(seen.finishedRows, (QList<int>{2, 4, 5}));
        QCOMPARE(job.plans, 1);
        QCOMPARE(seen.outcome.skipped, 3);
        QCOMPARE(seen.outcome.succeeded, 1);
        QCOMPARE(seen.outcome.failed, 2);
        QCOMPARE(seen.outcome.notRun, 0);
        QCOMPARE(seen.outcome.planned(), 6);
        QCOMPARE(seen.batch.last(), (QPair<int, int>{6, 6}));
        QCOMPARE(seen.items.last(), QStringLiteral("100 %"));
    }

    // One planned row alone, as a machine of many runs it: planned as the whole batch, only that
    // row runs, and nothing about a batch is told.
    void singleRowRunsAlone()
    {
        AppContext context(m_run.path());
        QList<int> ran;
        StandInJob job(context, 6, [&](int row, const RowReport &report) {
            ran << row;
            return steppedRow(row, report);
        });
        Seen seen;
        seen.follow(job);
        QStringList statuses;
        connect(
            &job, &BatchJob::rowStatus, this,
            [&](int row, const QString &text) { statuses << QString::number(row) + text; },
            Qt::DirectConnection);
        const RowOutcome outcome = job.runSingle(5);
        QCOMPARE(ran, QList<int>{5});
        QCOMPARE(job.plans, 1);
        QCOMPARE(job.ends, 1);
        QCOMPARE(outcome.row, 5);
        QVERIFY(!outcome.success);
        QCOMPARE(statuses, (QStringList{"5正在转换", "5转换失败"}));
        QCOMPARE(seen.finishedRows, QList<int>{5});
        QVERIFY(seen.batch.isEmpty());
        QVERIFY(seen.items.isEmpty());
        QVERIFY(seen.timeLeft.isEmpty());
        QVERIFY(!seen.over);
    }

private:
    QTemporaryDir m_run;
};

QTEST_GUILESS_MAIN(TestBatchJob)
#include "tst_batch_job.moc"
