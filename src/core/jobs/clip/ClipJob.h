#pragma once

#include "core/jobs/BatchOutcome.h"
#include "core/jobs/clip/ClipBatchPlan.h"

#include <QAtomicInt>
#include <QObject>

class AppContext;

// Makes the new videos of a clip batch one after another, one encoder process at a time: plans
// the whole batch (ClipBatchPlan), writes the subtitle text to a file of its own for the
// batch, then hands each row to ClipRow.
// run() executes on a worker thread and blocks it until the batch is over; the job reports only
// through its signals (queued to the window) and never waits for the window. A stop request
// takes effect between rows; after shutdown has begun no further encoder run starts.
class ClipJob : public QObject
{
    Q_OBJECT

public:
    ClipJob(AppContext &context, ClipBatch batch, QObject *parent = nullptr);

    // Safe from any thread.
    void requestStop();
    bool isStopRequested() const;

public slots:
    void run();

signals:
    void rowStatus(int row, const QString &text);
    void rowDuration(int row, const QString &text);
    // A row is over: its new video has its final name, or it failed.
    void rowDone(int row, bool success);
    void batchProgress(int item, int count);
    void itemProgress(int bar, const QString &label);
    // Whole seconds the batch still needs; -1 while nothing tells yet.
    void timeLeft(int seconds);
    void finished(const BatchOutcome &outcome);

private:
    AppContext &m_context;
    const ClipBatch m_batch;
    QAtomicInt m_stop;
};
