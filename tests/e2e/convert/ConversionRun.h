#pragma once

#include "core/jobs/AppContext.h"
#include "core/jobs/batch/BatchOutcome.h"
#include "core/jobs/batch/RowOutcome.h"
#include "core/jobs/convert/ConversionJob.h"

#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QVector>
#include <functional>
#include <memory>

// A conversion batch run end to end as the window runs it: the job on a worker thread, its
// signals queued to this thread's event loop, and what it reported.
namespace ConversionRun
{

struct Outcome {
    QStringList statuses; // the last status each row showed
    QList<QPair<int, int>> batch;
    QString lastItemLabel; // what the item percent label showed last
    bool finished = false;
    BatchOutcome counts;   // what the finished signal carried
    QList<int> failedRows; // in the order the job reported them
    // Every time-left value, with the batch item running when it came.
    QList<QPair<int, int>> timeLeft;
    QVector<RowOutcome> rows; // each row's outcome, in row order
};

// Called on the job's thread with every row status, to act in the middle of a batch.
using StatusHook = std::function<void(ConversionJob &job, int row, const QString &text)>;

inline Outcome run(AppContext &context, const QStringList &rows, const QString &target,
                   std::shared_ptr<ConversionSettings> settings, const QString &relativeBase,
                   const StatusHook &hook = {})
{
    Outcome out;
    for (int i = 0; i < rows.size(); ++i)
        out.statuses << QString();
    out.rows.resize(rows.size());
    ConversionJob job(context, ConversionBatch{rows, target, {}, {}, relativeBase}, settings);
    QThread thread;
    job.moveToThread(&thread);
    QEventLoop loop;
    QObject receiver;
    QObject::connect(&job, &ConversionJob::rowStatus, &receiver,
                     [&](int row, const QString &text) { out.statuses[row] = text; });
    QObject::connect(&job, &ConversionJob::batchProgress, &receiver, [&](int i, int n) {
        out.batch.append({i, n});
    });
    QObject::connect(&job, &ConversionJob::itemProgress, &receiver,
                     [&](int, const QString &label) { out.lastItemLabel = label; });
    QObject::connect(&job, &ConversionJob::rowFinished, &receiver, [&](int row, const RowOutcome &outcome) {
        out.rows[row] = outcome;
        if (!outcome.success)
            out.failedRows << row;
    });
    QObject::connect(&job, &ConversionJob::timeLeft, &receiver, [&](int seconds) {
        out.timeLeft.append({out.batch.isEmpty() ? 0 : out.batch.last().first, seconds});
    });
    // Queued like the others, so every status has arrived when the loop ends.
    QObject::connect(&job, &ConversionJob::finished, &receiver, [&](const BatchOutcome &counts) {
        out.finished = true;
        out.counts = counts;
        loop.quit();
    });
    if (hook)
        QObject::connect(
            &job, &ConversionJob::rowStatus, &job,
            [&](int row, const QString &text) { hook(job, row, text); }, Qt::DirectConnection);
    QObject::connect(&thread, &QThread::started, &job, &ConversionJob::run);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    thread.start();
    loop.exec();
    thread.quit();
    thread.wait();
    return out;
}

} // namespace ConversionRun
