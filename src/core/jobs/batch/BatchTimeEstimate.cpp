/*
 * Keeps the start, length and position of each running item and folds it into running totals when
 * it finishes. From these secondsLeft() derives an encoding speed and an average time per item,
 * adds up the work left and divides it among the workers. Calls for an item that is not running
 * change nothing, so startItem() has to come first.
 */
#include "core/jobs/batch/BatchTimeEstimate.h"

#include "core/jobs/batch/JobTexts.h"

#include <QtMath>
#include <algorithm>
#include <limits>

BatchTimeEstimate::BatchTimeEstimate(int itemCount, int parallel)
    : m_itemCount(itemCount), m_parallel(std::max(1, parallel))
{
}

void BatchTimeEstimate::startItem(int index, qint64 nowMs)
{
    m_running.insert(index, Running{nowMs, 0, 0});
    // Taken from the highest index, so indexes passed over without a start count as begun and add
    // no work to come.
    m_started = std::max(m_started, index + 1);
}

void BatchTimeEstimate::setDuration(int index, double seconds)
{
    const auto it = m_running.find(index);
    if (it != m_running.end())
        it->duration = seconds > 0 ? seconds : 0;
}

void BatchTimeEstimate::setPosition(int index, double seconds)
{
    const auto it = m_running.find(index);
    if (it == m_running.end())
        return;
    it->position = std::max(0.0, seconds);
    // With a known length, a position past the end is cut to it, so the time left cannot turn
    // negative.
    if (it->duration > 0)
        it->position = std::min(it->position, it->duration);
}

void BatchTimeEstimate::finishItem(int index, qint64 nowMs)
{
    const auto it = m_running.find(index);
    if (it == m_running.end())
        return;
    const qint64 wall = std::max<qint64>(0, nowMs - it->startMs);
    ++m_finished;
    m_finishedWallMs += wall;
    // An item of unknown length counts towards the average time per item but not towards the
    // speed, which needs media and wall time from the same items.
    if (it->duration > 0) {
        m_knownMedia += it->duration;
        m_knownWallMs += wall;
    }
    m_running.erase(it);
}

int BatchTimeEstimate::secondsLeft(qint64 nowMs) const
{
    const int later = std::max(0, m_itemCount - m_started);
    if (m_running.isEmpty() && later == 0)
        return 0;
    const auto elapsedOf = [nowMs](const Running &r) {
        return std::max<qint64>(0, nowMs - r.startMs) / 1000.0;
    };

    // Media seconds per wall second over all work whose length is known, the running items included.
    double knownWall = m_knownWallMs / 1000.0;
    double knownMedia = m_knownMedia;
    for (const Running &r : m_running) {
        if (r.duration > 0) {
            knownWall += elapsedOf(r);
            knownMedia += r.position;
        }
    }
    // 40 of 100 media seconds done in 20 s give a speed of 2 and 30 s left. Zero means no speed is
    // known yet, and knownLeft must not be called then.
    const double speed = knownWall > 0 && knownMedia > 0 ? knownMedia / knownWall : 0;
    const auto knownLeft = [speed](const Running &r) { return (r.duration - r.position) / speed; };

    // What an item of unknown length counts as: the average finished item, else the average
    // projected length of the running items that tell one.
    double perItem = -1;
    if (m_finished > 0) {
        perItem = m_finishedWallMs / 1000.0 / m_finished;
    } else {
        double projected = 0;
        int told = 0;
        for (const Running &r : m_running) {
            if (r.duration > 0 && speed > 0) {
                projected += elapsedOf(r) + knownLeft(r);
                ++told;
            }
        }
        if (told > 0)
            perItem = projected / told;
    }

    double work = 0;
    double slowest = 0;
    for (const Running &r : m_running) {
        double left = 0;
        if (r.duration > 0 && speed > 0)
            left = knownLeft(r);
        else if (perItem >= 0)
            left = std::max(0.0, perItem - elapsedOf(r));
        else
            return -1;
        work += left;
        slowest = std::max(slowest, left);
    }
    if (later > 0) {
        if (perItem < 0)
            return -1;
        work += later * perItem;
    }
    // Continuing that example with 3 items to come and 2 workers: perItem is 20 + 30 = 50, work is
    // 30 + 150 = 180, and the result is max(30, 180 / 2) = 90 s. Near the end, workers without an
    // item are not counted.
    const int workers = std::max(1, std::min(m_parallel, int(m_running.size()) + later));
    const double left = std::max(slowest, work / workers);
    // Rounded up, but a rounding error of the division does not add a whole second.
    return int(std::min<double>(qCeil(std::max(0.0, left - 1e-6)), std::numeric_limits<int>::max()));
}

QString BatchTimeEstimate::label(int seconds)
{
    if (seconds < 0)
        return {};
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // 3792 seconds give 01:03:12.
    return JobTexts::TimeLeftPrefix + two(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60) +
           QLatin1Char(':') + two(seconds % 60);
}
