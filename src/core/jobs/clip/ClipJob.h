#pragma once

#include "core/jobs/batch/BatchJob.h"
#include "core/jobs/clip/ClipBatchPlan.h"

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <memory>

class PrivateFolder;

// The clip job as a batch: plans the whole batch (ClipBatchPlan), writes the subtitle text to a
// file of its own for the batch, then hands each row to ClipRow. Rows may run at once.
// Runs as BatchJob says: run() on the job's worker thread, the rows on the runner's workers.
class ClipJob : public BatchJob
{
    Q_OBJECT

public:
    ClipJob(AppContext &context, ClipBatch batch, QObject *parent = nullptr);
    ~ClipJob() override;

    int rowCount() const override { return int(m_batch.rows.size()); }
    // The arguments of the encoder command row `row` ran in the last run(); empty when it ran
    // none. Safe from any thread.
    QStringList commandOf(int row) const;

signals:
    // The source's length (HH:MM:SS) for the row's "时长" cell.
    void rowDuration(int row, const QString &text);

protected:
    void planBatch() override;
    RowOutcome runRow(int row, const RowReport &report) override;
    void endBatch() override;
    QString plannedOutput(int row) const override;

private:
    const ClipBatch m_batch;
    std::unique_ptr<ClipBatchPlan> m_plan;
    std::unique_ptr<PrivateFolder> m_work; // holds the subtitle's text file
    QString m_textFile;
    mutable QMutex m_commandsMutex;
    QHash<int, QStringList> m_commands;
};
