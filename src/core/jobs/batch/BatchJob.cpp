/*
 * Runs a batch's rows on a pool of workers and turns what they tell into signals and one outcome.
 * run() plans first, then settles which earlier rows still stand, and only then hands out rows;
 * those not skipped pass through loggedRow, guardedRow and guardedWork, which put the log, the
 * reason for an undecodable name and the guard around the job's own runRow. The workers share one
 * Progress on run()'s stack, whose mutex covers the counts, the estimate and the running bars.
 * endBatch comes before the finished signal.
 */
#include "core/jobs/batch/BatchJob.h"

#include "core/encoder/ItemProgress.h"
#include "core/encoder/RunLog.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/batch/BatchTimeEstimate.h"
#include "core/jobs/batch/ItemLog.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/batch/RowGuard.h"
#include "core/jobs/batch/RowPool.h"
#include "core/platform/Platform.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <limits>

// What the rows of one run tell, gathered from every worker: the counters, the item display,
// the time estimate and the outcome. The batch's own signals go out under the lock, so they
// arrive in the order of the counts they carry.
class BatchJob::Progress
{
public:
    // wholeBatch: false for a single row run alone, which tells nothing about a batch.
    Progress(BatchJob &job, int count, int workers, bool wholeBatch, int skipped = 0)
        : m_job(job), m_count(count), m_serial(workers == 1), m_wholeBatch(wholeBatch),
          m_estimate(count - skipped, workers)
    {
        // Skipped rows never pass through finished(), so they are counted here, or outcome() would
        // take them for rows not run.
        m_outcome.skipped = skipped;
        m_clock.start();
        if (m_wholeBatch && !m_serial)
            emit m_job.batchProgress(0, m_count);
    }

    void started(int row)
    {
        emit m_job.rowStarted(row);
        if (!m_wholeBatch)
            return;
        // The row's place in the list, not a count of work done: with row 0 skipped, the first
        // value sent is 2.
        if (m_serial)
            emit m_job.batchProgress(row + 1, m_count);
        QMutexLocker lock(&m_mutex);
        m_estimate.startItem(row, m_clock.elapsed());
    }

    void display(int row, int bar, const QString &label)
    {
        emit m_job.rowProgress(row, bar, label);
        if (!m_wholeBatch)
            return;
        if (m_serial) {
            emit m_job.itemProgress(bar, label);
            return;
        }
        QMutexLocker lock(&m_mutex);
        m_bars.insert(row, bar);
        showShare();
    }

    void length(int row, double seconds)
    {
        QMutexLocker lock(&m_mutex);
        m_estimate.setDuration(row, seconds);
        showTimeLeft();
    }

    void position(int row, double seconds)
    {
        QMutexLocker lock(&m_mutex);
        m_estimate.setPosition(row, seconds);
        showTimeLeft();
    }

    void finished(int row, const RowOutcome &outcome)
    {
        // Sent outside the lock, so two rows' rowFinished may come in another order than their
        // counts, but each comes before the batchProgress that includes it.
        emit m_job.rowFinished(row, outcome);
        QMutexLocker lock(&m_mutex);
        ++(outcome.success ? m_outcome.succeeded : m_outcome.failed);
        if (!outcome.success)
            m_outcome.failures.append(outcome);
        else if (m_job.m_kind == BatchOutcome::Job::Merge)
            m_outcome.made.append({outcome.item, outcome.transition});
        if (!m_wholeBatch)
            return;
        m_estimate.finishItem(row, m_clock.elapsed());
        if (!m_serial) {
            // The row now counts as a full 100 in the totals; its bar left here would count it
            // twice in showShare().
            m_bars.remove(row);
            emit m_job.batchProgress(m_outcome.succeeded + m_outcome.failed + m_outcome.skipped, m_count);
            showShare();
        }
        showTimeLeft();
    }

    BatchOutcome outcome(BatchOutcome::Job kind)
    {
        QMutexLocker lock(&m_mutex);
        BatchOutcome outcome = m_outcome;
        outcome.job = kind;
        // What a stop or a shutdown left over: of 10 rows with 2 skipped, 5 succeeded and 1
        // failed, 2 were not run.
        outcome.notRun = m_count - outcome.succeeded - outcome.failed - outcome.skipped;
        // Failures were appended as rows ended, which with several workers need not be list order.
        std::sort(outcome.failures.begin(), outcome.failures.end(),
                  [](const RowOutcome &a, const RowOutcome &b) { return a.row < b.row; });
        return outcome;
    }

private:
    // Both under the lock.
    void showTimeLeft()
    {
        if (!m_wholeBatch)
            return;
        const int left = m_estimate.secondsLeft(m_clock.elapsed());
        if (left == m_shownLeft)
            return;
        m_shownLeft = left;
        emit m_job.timeLeft(left);
    }

    // Several rows at once: the item display shows the share of the whole batch done, the
    // finished rows and the running ones' progress together.
    void showShare()
    {
        // Of 4 rows, one finished and two running at 50 and 30 give (100 + 50 + 30) / 4 = 45.
        // Summed in 64 bits, since rows times 100 could overflow an int in a huge batch.
        qint64 sum = qint64(m_outcome.succeeded + m_outcome.failed + m_outcome.skipped) * 100;
        for (int bar : std::as_const(m_bars))
            sum += bar;
        const int share = m_count > 0 ? int(sum / m_count) : 0;
        if (share == m_shownShare)
            return;
        m_shownShare = share;
        const ItemProgress::Display shown = ItemProgress::displayFor(share);
        emit m_job.itemProgress(shown.bar, shown.label);
    }

    BatchJob &m_job;
    const int m_count;
    const bool m_serial;
    const bool m_wholeBatch;
    QMutex m_mutex;
    QElapsedTimer m_clock;
    BatchTimeEstimate m_estimate;
    BatchOutcome m_outcome;
    QHash<int, int> m_bars; // running rows' bars, several rows at once only
    // Both start at -1: an estimate that tells nothing yet is not sent, while a first share of 0
    // is.
    int m_shownLeft = -1;
    int m_shownShare = -1;
};

BatchJob::BatchJob(AppContext &context, BatchOutcome::Job kind, QObject *parent)
    : QObject(parent), m_context(context), m_kind(kind)
{
    // Queued signals carry these types between threads, which needs them registered with Qt.
    qRegisterMetaType<RowOutcome>();
    qRegisterMetaType<BatchOutcome>();
}

void BatchJob::setParallel(int rows)
{
    m_parallel = std::max(1, rows);
}

int BatchJob::parallel() const
{
    // A job that allows less than one row still gets one.
    return std::min(m_parallel, std::max(1, maxParallel()));
}

int BatchJob::workers() const
{
    // An empty batch also counts one worker, so Progress takes it for a serial run.
    return std::min(parallel(), std::max(1, rowCount()));
}

int BatchJob::maxParallel() const
{
    return std::numeric_limits<int>::max();
}

void BatchJob::requestStop()
{
    // Nothing here clears the flag again, so a stop asked for before run() still holds when it
    // begins.
    m_stop.fetchAndStoreOrdered(1);
}

bool BatchJob::isStopRequested() const
{
    return m_stop.loadAcquire() != 0;
}

RowReport BatchJob::reportFor(int row, Progress *progress)
{
    RowReport report;
    report.status = [this, row](const QString &text) { emit rowStatus(row, text); };
    // Status goes straight to the signal, whatever setProgressReported says; the callbacks below
    // hold a bare pointer to Progress and must not be called once the run has returned.
    if (m_progressReported) {
        report.progress = [progress, row](int bar, const QString &label) {
            progress->display(row, bar, label);
        };
        report.length = [progress, row](double seconds) { progress->length(row, seconds); };
        report.position = [progress, row](double seconds) { progress->position(row, seconds); };
    }
    return report;
}

RowOutcome BatchJob::loggedRow(int row, RowReport report)
{
    if (m_logFolder.isEmpty() && !m_logText)
        return guardedRow(row, report);
    // Lives only for this call: the row must not keep report.log beyond its own work.
    RunLog log;
    report.log = &log;
    RowOutcome outcome = guardedRow(row, report);
    // Taken after the guard and the undecodable-name check, so the log tells the verdict the batch
    // counts.
    const QString text = ItemLog::text(outcome, log);
    if (!m_logFolder.isEmpty())
        outcome.logFile = ItemLog::write(m_logFolder, row, outcome.item, text);
    if (m_logText)
        outcome.log = text;
    return outcome;
}

RowOutcome BatchJob::guardedRow(int row, RowReport report)
{
    // A failure's reason is replaced below even where runRow or the guard gave one.
    RowOutcome outcome = guardedWork(row, report);
    // No path the program makes names such a source: say why instead of a bare "文件不存在".
    if (!outcome.success && Platform::isUndecodableName(outcome.source))
        outcome.reason = JobTexts::ReasonUndecodableName;
    return outcome;
}

RowOutcome BatchJob::guardedWork(int row, RowReport report)
{
    if (!m_guard)
        return runRow(row, report);
    // A verdict given beforehand ends the row: neither runRow nor the guard's after() is called,
    // so its status is shown from here.
    if (std::optional<RowOutcome> early = m_guard->before(row)) {
        report.setStatus(early->status);
        return *early;
    }
    report.commitAllowed = [this, row] { return m_guard->mayCommit(row); };
    // The guard has the last word: what after() returns is the row's outcome.
    return m_guard->after(row, runRow(row, report));
}

QHash<int, QString> BatchJob::keptOutputs() const
{
    QHash<int, QString> outputs;
    for (auto it = m_resumed.cbegin(); it != m_resumed.cend(); ++it)
        outputs.insert(it.key(), it.value().output);
    return outputs;
}

void BatchJob::run()
{
    const int count = rowCount();
    // Must come before the loop below, which compares each resumed row with the output planned for
    // it now.
    planBatch();
    for (auto it = m_resumed.cbegin(); it != m_resumed.cend(); ++it) {
        if (it.value().stillDone(plannedOutput(it.key())))
            m_skipped.insert(it.key());
        else
            emit rowStatus(it.key(), QString());
    }
    // Only rows within the batch count: with 5 rows and {1, 7} skipped this is 1. Counting 7 too
    // would make notRun one too low.
    int skipped = 0;
    for (int row : std::as_const(m_skipped))
        skipped += row >= 0 && row < count ? 1 : 0;
    Progress progress(*this, count, workers(), true, skipped);
    RowPool pool(
        count, workers(),
        [&](int row) {
            if (m_skipped.contains(row))
                return;
            RowOutcome outcome = loggedRow(row, reportFor(row, &progress));
            // Set here whatever the job filled in, as outcome() sorts the failures by it.
            outcome.row = row;
            progress.finished(row, outcome);
        },
        // Asked as each row is handed to a worker: a row is started before the stop or never, and
        // the running ones finish.
        [this] { return !isStopRequested() && !m_context.isShuttingDown(); },
        // Told in the same step, so rows are told started in list order.
        [&](int row) {
            if (!m_skipped.contains(row))
                progress.started(row);
        });
    // The callbacks refer to locals of this function, so no worker may outlast this call.
    pool.run();
    endBatch();
    emit finished(progress.outcome(m_kind));
}

RowOutcome BatchJob::runSingle(int row)
{
    // The whole batch is planned even for one row, so that it gets the output it would have among
    // the others. Neither a requested stop nor the skipped rows are looked at here, and finished
    // is not emitted: the caller gets the outcome back instead.
    planBatch();
    Progress progress(*this, rowCount(), 1, false);
    progress.started(row);
    RowOutcome outcome = loggedRow(row, reportFor(row, &progress));
    outcome.row = row;
    progress.finished(row, outcome);
    endBatch();
    return outcome;
}
