#pragma once

#include "core/jobs/batch/BatchJob.h"
#include "core/jobs/batch/ExistingOutput.h"
#include "core/jobs/merge/MergePlan.h"
#include "core/jobs/merge/MergeSettings.h"

#include <QStringList>
#include <QVector>
#include <memory>

// One row of a merge list as the batch took it: the row's id (it stays with the row when rows
// move) and its source path.
struct MergeSource {
    quint64 rowId = 0;
    QString path;
};

// What a merge works on, fixed when it starts.
struct MergeBatch {
    QVector<MergeSource> first;  // "原视频１", in list order
    QVector<MergeSource> second; // "原视频２", in list order
    QString targetExtension;     // "mp4" … "wmv"
    bool joinFirst = false;      // "合并所有原视频１"
    bool joinSecond = false;     // "合并所有原视频２"
    QStringList globalOptions;
    // When not empty, the new videos to make instead of every one of the lists (a plan run item
    // by item; i and j count in these lists), each written to outputs[row] as the plan of the
    // whole batch named it.
    QVector<MergePlan::Item> items;
    QStringList outputs;
    // A file under a new video's name that is not the batch's own: the window's merge replaces it
    // after a verified success.
    ExistingOutput existing = ExistingOutput::Replace;
    // With outputs: the file the plan chose to replace under each (none when missing or invalid).
    QVector<FileIdentity> replaceable;
};

// The merge as a batch: each row is one new video, made one after another (the rows share their
// parts, so one row at a time): every source normalised (each at most once per batch and
// reference size), the parts joined straight into the target container (or crossed over by a
// transition) under a temporary name in the save folder, which becomes the final name only once
// every run succeeded and the new video was checked.
// The work folders live for the batch. Runs as BatchJob says, on the job's worker thread.
class MergeJob : public BatchJob
{
    Q_OBJECT

public:
    enum List { FirstList = 1, SecondList = 2 };

    MergeJob(AppContext &context, MergeBatch batch, std::shared_ptr<const MergeSettings> settings,
             QObject *parent = nullptr);
    ~MergeJob() override;

    int rowCount() const override;

    // The outputs of every new video of `batch`, in the order they are made, as a run with the
    // settings `values` throughout names them: unique in the batch and never a source.
    static QStringList plannedOutputs(const MergeBatch &batch, const MergeSettings::Values &values);

signals:
    // The probed duration (HH:MM:SS) of a row of list FirstList or SecondList.
    void rowDuration(int list, quint64 rowId, const QString &text);
    // A row whose own piece could not be made (unreadable, or its encoding failed), with why
    // (FailureReason) and the encoder's line it was read from; after the row's rowDuration.
    void rowFailed(int list, quint64 rowId, const QString &reason, const QString &detail);

protected:
    void planBatch() override;
    RowOutcome runRow(int row, const RowReport &report) override;
    void endBatch() override;
    int maxParallel() const override { return 1; }

private:
    struct Work;

    const MergeBatch m_batch;
    const std::shared_ptr<const MergeSettings> m_settings;
    std::unique_ptr<Work> m_work;
};
