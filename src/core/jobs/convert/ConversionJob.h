#pragma once

#include "core/jobs/BatchOutcome.h"
#include "core/jobs/convert/ConversionBatchPlan.h"
#include "core/jobs/convert/ConversionSettings.h"

#include <QAtomicInt>
#include <QObject>
#include <memory>

class AppContext;

// Converts the rows of a batch one after another, one encoder process at a time: plans the
// whole batch (ConversionBatchPlan), then hands each row to ConversionRow.
// run() executes on a worker thread and blocks it until the batch is over; the job reports only
// through its signals (queued to the window) and never waits for the window. A stop request
// takes effect between rows; after shutdown has begun no further encoder run starts.
class ConversionJob : public QObject
{
    Q_OBJECT

public:
    ConversionJob(AppContext &context, ConversionBatch batch,
                  std::shared_ptr<const ConversionSettings> settings, QObject *parent = nullptr);

    // Safe from any thread.
    void requestStop();
    bool isStopRequested() const;

public slots:
    void run();

signals:
    void rowStatus(int row, const QString &text);
    // After the failed row's last rowStatus.
    void rowFailed(int row);
    void batchProgress(int item, int count);
    void itemProgress(int bar, const QString &label);
    // The batch's estimated seconds left, whenever it changes; -1 while nothing tells yet.
    void timeLeft(int seconds);
    void finished(const BatchOutcome &outcome);

private:
    AppContext &m_context;
    const ConversionBatch m_batch;
    const std::shared_ptr<const ConversionSettings> m_settings;
    QAtomicInt m_stop;
};
