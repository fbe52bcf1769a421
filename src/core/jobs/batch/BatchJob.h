#pragma once

#include "core/jobs/batch/BatchOutcome.h"
#include "core/jobs/batch/FinishedRow.h"
#include "core/jobs/batch/RowOutcome.h"
#include "core/jobs/batch/RowReport.h"

#include <QAtomicInt>
#include <QHash>
#include <QObject>
#include <QSet>

class AppContext;
class RowGuard;

// The batch runner every job is built on. A job supplies what is its own: how many rows its
// batch has, how to plan the batch (planBatch, before the first row) and how to run one row
// (runRow). The runner does the rest, for the window and the command line alike: rows started
// in list order on up to parallel() workers, each as soon as a worker is free; a stop that starts
// no new row (the running ones finish); the time-left estimate fed from every row; the verdicts
// counted into the batch's outcome.
//
// run() executes on the job's worker thread and blocks it until the batch is over; with more
// than one worker, the other rows run on threads of the runner's own. The job reports only
// through its signals (queued to the window) and never waits for the window. After shutdown has
// begun (the context's encoder children closed) no row starts.
//
// What the batch counter and the item display show: with one row at a time, batchProgress gives
// the row being worked on ("3 / 10") and itemProgress that row's own display; with several,
// batchProgress counts the finished rows and itemProgress shows the whole batch's share done,
// while each row's display comes with rowProgress.
class BatchJob : public QObject
{
    Q_OBJECT

public:
    BatchJob(AppContext &context, BatchOutcome::Job kind, QObject *parent = nullptr);

    // Rows at once for the next run(): at least 1, at most what the job allows (maxParallel).
    void setParallel(int rows);
    int parallel() const;
    // Rows the next run() works on at once: parallel(), but never more than the batch has.
    int workers() const;
    // Whether rows report their progress (display, expected length, positions); a front end that
    // shows none spares each row the work that serves only that. On by default.
    void setProgressReported(bool reported) { m_progressReported = reported; }

    // Rows an earlier run has done: the next run() leaves them alone (no signals, no files
    // touched) and counts them as skipped. Their outputs are still planned, so no other row
    // takes their names.
    void setSkippedRows(const QSet<int> &rows) { m_skipped = rows; }
    // Rows an earlier batch over the same list did, with what each left: the next run() skips
    // (as setSkippedRows) those whose work still stands for the batch it plans now
    // (FinishedRow::stillDone on the row's planned output); the others run again, their earlier
    // status cleared first (an empty rowStatus).
    void setResumedRows(const QHash<int, FinishedRow> &rows) { m_resumed = rows; }
    // Each row's log (ItemLog) of the next run(): written into `folder` when it is not empty, and
    // its text in the row's outcome when `text`. None by default, and then no row keeps one.
    void setItemLogs(const QString &folder, bool text)
    {
        m_logFolder = folder;
        m_logText = text;
    }
    // A guard around every row of the next run() (see RowGuard); not owned, outlives the run.
    void setRowGuard(RowGuard *guard) { m_guard = guard; }

    // No row starts after this call returns, whenever it comes (before the run too); the running
    // rows finish. Safe from any thread.
    void requestStop();
    bool isStopRequested() const;

    // The rows of the batch, known before it is planned.
    virtual int rowCount() const = 0;

    // Plans the batch and runs row `row` (0-based) alone, as the whole batch would run it; only
    // the row's own signals come. Blocks the calling thread.
    RowOutcome runSingle(int row);

public slots:
    void run();

signals:
    void rowStarted(int row);
    void rowStatus(int row, const QString &text);
    void rowProgress(int row, int bar, const QString &label);
    // After the row's last rowStatus and rowProgress.
    void rowFinished(int row, const RowOutcome &outcome);
    void batchProgress(int item, int count);
    void itemProgress(int bar, const QString &label);
    // The batch's estimated seconds left, whenever it changes; -1 while nothing tells yet.
    void timeLeft(int seconds);
    void finished(const BatchOutcome &outcome);

protected:
    // Plans the whole batch; runs on the job's thread before any row.
    virtual void planBatch() = 0;
    // The work of one row. Runs on a worker; rows of one batch may run at once unless
    // maxParallel() is 1. The report's callbacks may be called from that worker only.
    virtual RowOutcome runRow(int row, const RowReport &report) = 0;
    // After the last row, whatever the batch came to: the batch's own clean-up.
    virtual void endBatch() {}
    // Rows the job can run at once; a job whose rows share their work keeps 1.
    virtual int maxParallel() const;
    // The output planBatch gave the row; empty when the job cannot tell (its rows are then never
    // resumed as done).
    virtual QString plannedOutput(int /*row*/) const { return {}; }
    // The output an earlier batch wrote for each resumed row: a planBatch that plans names gives a
    // row that output again where it is one of the names it would give it (the wanted name or a
    // number of it), so its work still stands.
    QHash<int, QString> keptOutputs() const;

    AppContext &context() const { return m_context; }

private:
    class Progress;

    RowReport reportFor(int row, Progress *progress);
    // runRow, inside the guard when there is one, its failure explained where the row could not.
    RowOutcome guardedRow(int row, RowReport report);
    RowOutcome guardedWork(int row, RowReport report);
    // guardedRow with the row's log, when one is kept.
    RowOutcome loggedRow(int row, RowReport report);

    AppContext &m_context;
    const BatchOutcome::Job m_kind;
    int m_parallel = 1;
    bool m_progressReported = true;
    RowGuard *m_guard = nullptr;
    QAtomicInt m_stop;
    QSet<int> m_skipped;
    QHash<int, FinishedRow> m_resumed;
    QString m_logFolder;
    bool m_logText = false;
};
