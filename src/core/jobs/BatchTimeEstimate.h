#pragma once

#include <QString>
#include <QtGlobal>

// Estimates how long a batch still needs from what it has done so far: the wall time of the items
// already finished, the durations probed so far and the encoder's position in the current item.
// An item whose duration is not known (a live playlist, a failed probe) and every item not yet
// begun count as the average item finished so far; before any item has finished they count as the
// current item's projected length. Times are passed in as milliseconds of a monotonic clock, so
// the estimate is a plain value that tests drive without waiting. Owned by a job's worker thread.
class BatchTimeEstimate
{
public:
    explicit BatchTimeEstimate(int itemCount = 0);

    // Item `index` (0-based) begins at nowMs, its duration not yet known.
    void startItem(int index, qint64 nowMs);
    // The current item's probed duration; <= 0 when it could not be told.
    void setDuration(double seconds);
    // The encoder's latest position in the current item, in seconds.
    void setPosition(double seconds);
    // The current item is over at nowMs, whatever its outcome.
    void finishItem(qint64 nowMs);

    // Whole seconds still needed, rounded up, never negative; -1 while nothing tells yet.
    int secondsLeft(qint64 nowMs) const;

    // "剩余 00:03:12"; empty for -1. Hours grow past two digits when they must.
    static QString label(int seconds);

private:
    int m_itemCount;
    int m_finished = 0;
    qint64 m_finishedWallMs = 0;
    // Finished items whose duration was known: their media seconds and the wall time they took.
    double m_knownMedia = 0;
    qint64 m_knownWallMs = 0;

    int m_current = -1;
    qint64 m_currentStartMs = 0;
    double m_currentDuration = 0;
    double m_currentPosition = 0;
};
