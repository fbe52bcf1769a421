#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

// Estimates how long a batch still needs from what it has done so far: the wall time of the items
// already finished, the durations probed so far and the encoder's position in each running item.
// An item whose duration is not known (a live playlist, a failed probe) and every item not yet
// begun count as the average item finished so far; before any item has finished they count as
// the running items' projected length. With several items at once the work left is shared by
// the workers, but the batch never ends before its slowest running item. Times are passed in as
// milliseconds of a monotonic clock, so the estimate is a plain value that tests drive without
// waiting. Not thread-safe: its owner serialises the calls.
class BatchTimeEstimate
{
public:
    // `parallel`: how many items run at once.
    explicit BatchTimeEstimate(int itemCount = 0, int parallel = 1);

    // Item `index` (0-based; items begin in ascending order) begins at nowMs, its duration not
    // yet known.
    void startItem(int index, qint64 nowMs);
    // The item's probed duration; <= 0 when it could not be told.
    void setDuration(int index, double seconds);
    // The encoder's latest position in the item, in seconds.
    void setPosition(int index, double seconds);
    // The item is over at nowMs, whatever its outcome.
    void finishItem(int index, qint64 nowMs);

    // Whole seconds still needed, rounded up, never negative; -1 while nothing tells yet.
    int secondsLeft(qint64 nowMs) const;

    // "剩余 00:03:12"; empty for -1. Hours grow past two digits when they must.
    static QString label(int seconds);

private:
    struct Running {
        qint64 startMs = 0;
        double duration = 0;
        double position = 0;
    };

    int m_itemCount;
    int m_parallel;
    int m_started = 0;
    int m_finished = 0;
    qint64 m_finishedWallMs = 0;
    // Finished items whose duration was known: their media seconds and the wall time they took.
    double m_knownMedia = 0;
    qint64 m_knownWallMs = 0;
    QMap<int, Running> m_running;
};
