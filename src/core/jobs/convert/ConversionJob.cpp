/*
 * Plans the batch from the settings at the start, then asks the plan for each row again with the
 * settings of that moment and hands it to ConversionRow. The plan lives from planBatch() to
 * endBatch(), and runRow() relies on it being there.
 */
#include "core/jobs/convert/ConversionJob.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/convert/ConversionRow.h"

#include <QFileInfo>

ConversionJob::ConversionJob(AppContext &context, ConversionBatch batch,
                             std::shared_ptr<const ConversionSettings> settings, QObject *parent)
    : BatchJob(context, BatchOutcome::Job::Conversion, parent), m_batch(std::move(batch)),
      m_settings(std::move(settings))
{
}

ConversionJob::~ConversionJob() = default;

void ConversionJob::planBatch()
{
    m_plan = std::make_unique<ConversionBatchPlan>(m_batch, m_settings->values(), &context().journal,
                                                   keptOutputs());
}

RowOutcome ConversionJob::runRow(int row, const RowReport &report)
{
    const ConversionPlan::RowPlan plan = m_plan->row(row, m_settings->values());
    EncoderRunner runner = context().runner();
    runner.setLog(report.log);
    RowOutcome outcome = ConversionRow::convert(plan, *m_plan, *m_settings, runner, report);
    outcome.item = QFileInfo(plan.source).fileName();
    // A path that ends with a slash has no file name, so the whole text names the item.
    if (outcome.item.isEmpty())
        outcome.item = plan.source;
    // A stream has no local file, so its source field is left unset.
    if (!plan.isStream)
        outcome.source = plan.source;
    return outcome;
}

QString ConversionJob::plannedOutput(int row) const
{
    return m_plan ? m_plan->plannedOutput(row) : QString();
}

void ConversionJob::endBatch()
{
    m_plan.reset();
}
