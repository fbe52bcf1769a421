#include "core/jobs/convert/ConversionJob.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/convert/ConversionRow.h"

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
    for (int row = 0; row < count && !m_context.isShuttingDown(); ++row) {
        emit batchProgress(row + 1, count);
        const ConversionRow::Report report{
            [this, row](const QString &text) { emit rowStatus(row, text); },
            [this](int bar, const QString &label) { emit itemProgress(bar, label); }};
        ConversionRow::convert(plan.row(row, m_settings->values()), plan, *m_settings, m_context.runner(),
                               report);
        if (isStopRequested())
            break;
    }
    emit finished();
}
