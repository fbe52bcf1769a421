#pragma once

#include "core/jobs/batch/BatchJob.h"
#include "core/jobs/convert/ConversionBatchPlan.h"
#include "core/jobs/convert/ConversionSettings.h"

#include <memory>

// The conversion as a batch: plans the whole batch (ConversionBatchPlan), then hands each row to
// ConversionRow with the save choice as it is when the row starts. Rows may run at once.
// Runs as BatchJob says: run() on the job's worker thread, the rows on the runner's workers.
class ConversionJob : public BatchJob
{
    Q_OBJECT

public:
    ConversionJob(AppContext &context, ConversionBatch batch,
                  std::shared_ptr<const ConversionSettings> settings, QObject *parent = nullptr);
    ~ConversionJob() override;

    int rowCount() const override { return int(m_batch.rows.size()); }

protected:
    void planBatch() override;
    RowOutcome runRow(int row, const RowReport &report) override;
    void endBatch() override;
    QString plannedOutput(int row) const override;

private:
    const ConversionBatch m_batch;
    const std::shared_ptr<const ConversionSettings> m_settings;
    std::unique_ptr<ConversionBatchPlan> m_plan;
};
