#include "core/jobs/clip/ClipJob.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/BatchTimeEstimate.h"
#include "core/jobs/clip/ClipRow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

ClipJob::ClipJob(AppContext &context, ClipBatch batch, QObject *parent)
    : QObject(parent), m_context(context), m_batch(std::move(batch))
{
}

void ClipJob::requestStop()
{
    m_stop.storeRelaxed(1);
}

bool ClipJob::isStopRequested() const
{
    return m_stop.loadRelaxed() != 0;
}

void ClipJob::run()
{
    const ClipBatchPlan plan(m_batch);
    // The subtitle reaches the encoder as a file, never as filter text: no character of it can
    // change the graph, and "%" stays a plain character.
    QTemporaryDir work;
    QString textFile;
    if (m_batch.parameters.options.subtitle && work.isValid()) {
        QFile file(work.filePath(QStringLiteral("subtitle.txt")));
        if (file.open(QIODevice::WriteOnly) &&
            file.write(m_batch.parameters.options.subtitleText.toUtf8()) >= 0) {
            file.close();
            textFile = file.fileName();
        }
    }
    const int count = plan.count();
    BatchOutcome outcome;
    outcome.job = BatchOutcome::Job::Clip;

    BatchTimeEstimate estimate(count);
    QElapsedTimer clock;
    clock.start();
    int shownLeft = -1;
    const auto showTimeLeft = [&] {
        const int left = estimate.secondsLeft(clock.elapsed());
        if (left != shownLeft) {
            shownLeft = left;
            emit timeLeft(left);
        }
    };

    for (int row = 0; row < count && !m_context.isShuttingDown(); ++row) {
        emit batchProgress(row + 1, count);
        estimate.startItem(row, clock.elapsed());
        const ClipRow::Report report{[this, row](const QString &text) { emit rowStatus(row, text); },
                                     [this, row](const QString &text) { emit rowDuration(row, text); },
                                     [this](int bar, const QString &label) { emit itemProgress(bar, label); },
                                     [&](double seconds) {
                                         estimate.setDuration(seconds);
                                         showTimeLeft();
                                     },
                                     [&](double seconds) {
                                         estimate.setPosition(seconds);
                                         showTimeLeft();
                                     }};
        const ClipRow::Outcome done = ClipRow::clip(plan, row, textFile, m_context.runner(), report);
        estimate.finishItem(clock.elapsed());
        showTimeLeft();
        ++(done.success ? outcome.succeeded : outcome.failed);
        emit rowDone(row, done.success);
        if (isStopRequested())
            break;
    }
    outcome.notRun = count - outcome.succeeded - outcome.failed;
    emit finished(outcome);
}
