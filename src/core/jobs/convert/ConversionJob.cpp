#include "core/jobs/convert/ConversionJob.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/BatchTimeEstimate.h"
#include "core/jobs/convert/ConversionRow.h"

#include <QElapsedTimer>

ConversionJob::ConversionJob(AppContext &context, ConversionBatch batch,
                             std::shared_ptr<const ConversionSettings> settings, QObject *parent)
    : QObject(parent), m_context(context), m_batch(std::move(batch)), m_settings(std::move(settings))
{
}

void ConversionJob::requestStop()
{
    m_stop.storeRelaxed(1);
}

bool ConversionJob::isStopRequested() const
{
    return m_stop.loadRelaxed() != 0;
}

void ConversionJob::run()
{
    ConversionBatchPlan plan(m_batch, m_settings->values());
    const int count = plan.count();
    BatchOutcome outcome;
    outcome.job = BatchOutcome::Job::Conversion;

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
        const ConversionRow::Report report{
            [this, row](const QString &text) { emit rowStatus(row, text); },
            [this](int bar, const QString &label) { emit itemProgress(bar, label); },
            [&](double seconds) {
                estimate.setDuration(seconds);
                showTimeLeft();
            },
            [&](double seconds) {
                estimate.setPosition(seconds);
                showTimeLeft();
            }};
        const ConversionRow::Outcome done = ConversionRow::convert(plan.row(row, m_settings->values()), plan,
                                                                   *m_settings, m_context.runner(), report);
        estimate.finishItem(clock.elapsed());
        showTimeLeft();
        if (done.success) {
            ++outcome.succeeded;
        } else {
            ++outcome.failed;
            emit rowFailed(row);
        }
        if (isStopRequested())
            break;
    }
    outcome.notRun = count - outcome.succeeded - outcome.failed;
    emit finished(outcome);
}
