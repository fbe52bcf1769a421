#pragma once

#include "core/jobs/BatchOutcome.h"
#include "core/jobs/merge/MergeSettings.h"

#include <QAtomicInt>
#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QVector>
#include <memory>

class AppContext;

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
};

// How a batch ended: how many new videos it was to make, how many it made, and the file names
// of those that failed (in the order they were made).
struct MergeSummary {
    int planned = 0;
    int made = 0;
    QStringList failed;

    // The counts the window gives when the batch ends; what a stop left undone is neither.
    BatchOutcome outcome() const
    {
        return {BatchOutcome::Job::Merge, made, int(failed.size()), planned - made - int(failed.size())};
    }
};
Q_DECLARE_METATYPE(MergeSummary)

// Makes the new videos of a merge batch one after another, one encoder process at a time:
// every source normalised (each at most once per batch and reference size), the parts joined,
// the result finished into the target container under a temporary name in the save folder and
// given its final name only once every run succeeded.
// run() executes on a worker thread and blocks it until the batch is over; the job reports only
// through its signals and never waits for the window. A stop request takes effect after the new
// video in progress; after shutdown has begun no further encoder run starts.
class MergeJob : public QObject
{
    Q_OBJECT

public:
    enum List { FirstList = 1, SecondList = 2 };

    MergeJob(AppContext &context, MergeBatch batch, std::shared_ptr<const MergeSettings> settings,
             QObject *parent = nullptr);
    ~MergeJob() override;

    // Safe from any thread.
    void requestStop();
    bool isStopRequested() const;

public slots:
    void run();

signals:
    void batchProgress(int item, int count);
    void itemProgress(int bar, const QString &label);
    // The probed duration (HH:MM:SS) of a row of list FirstList or SecondList.
    void rowDuration(int list, quint64 rowId, const QString &text);
    // A row whose own piece could not be made (unreadable, or its encoding failed); after the
    // row's rowDuration.
    void rowFailed(int list, quint64 rowId);
    // The verdict of one new video: its final path (or the path it would have had).
    void newVideoDone(int item, const QString &output, bool success);
    void finished(const MergeSummary &summary);

private:
    AppContext &m_context;
    const MergeBatch m_batch;
    const std::shared_ptr<const MergeSettings> m_settings;
    QAtomicInt m_stop;
};
