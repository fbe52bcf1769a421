/*
 * Projects a batch's remaining time from two measures: media seconds handled per wall second, and
 * the average wall time of a finished item. Items run one at a time and in order: startItem()
 * resets the current item, setDuration() and setPosition() refine it, and finishItem() adds it to
 * the totals. secondsLeft() then sums what the current item and the later ones need.
 */
#include "core/jobs/BatchTimeEstimate.h"

#include "core/jobs/JobTexts.h"

#include <QtMath>
#include <algorithm>
#include <limits>

BatchTimeEstimate::BatchTimeEstimate(int itemCount) : m_itemCount(itemCount) {}

void BatchTimeEstimate::startItem(int index, qint64 nowMs)
{
    m_current = index;
    m_currentStartMs = nowMs;
    m_currentDuration = 0;
    m_currentPosition = 0;
}

void BatchTimeEstimate::setDuration(double seconds)
{
    if (m_current >= 0)
        m_currentDuration = seconds > 0 ? seconds : 0;
}

void BatchTimeEstimate::setPosition(double seconds)
{
    if (m_current < 0)
        return;
    m_currentPosition = std::max(0.0, seconds);
    if (m_currentDuration > 0)
        m_currentPosition = std::min(m_currentPosition, m_currentDuration);
}

void BatchTimeEstimate::finishItem(qint64 nowMs)
{
    if (m_current < 0)
        return;
    // An item of unknown length still counts towards the average per item, but stays out of the
    // speed, which needs media and wall time from the same items.
    const qint64 wall = std::max<qint64>(0, nowMs - m_currentStartMs);
    ++m_finished;
    m_finishedWallMs += wall;
    if (m_currentDuration > 0) {
        m_knownMedia += m_currentDuration;
        m_knownWallMs += wall;
    }
    m_current = -1;
}

int BatchTimeEstimate::secondsLeft(qint64 nowMs) const
{
    // With 10 items and index 3 running, 6 come later; between items the finished count stands in
    // for the index.
    const int later = m_itemCount - (m_current >= 0 ? m_current + 1 : m_finished);
    if (m_current < 0 && later <= 0)
        return 0;
    const double elapsed = m_current >= 0 ? std::max<qint64>(0, nowMs - m_currentStartMs) / 1000.0 : 0;

    // Media seconds per wall second over all work whose length is known, the current item included.
    double speed = 0;
    const double knownWall = m_knownWallMs / 1000.0 + (m_currentDuration > 0 ? elapsed : 0);
    const double knownMedia = m_knownMedia + (m_currentDuration > 0 ? m_currentPosition : 0);
    if (knownWall > 0 && knownMedia > 0)
        speed = knownMedia / knownWall;

    double currentLeft = 0;
    double currentWhole = -1; // the current item's projected wall time
    if (m_current >= 0) {
        if (m_currentDuration > 0 && speed > 0) {
            // Length 100 s, position 40 s after 20 s of wall time, nothing finished yet: speed 2,
            // so 30 s are left and the whole item takes 50 s. Three later items at 50 s each bring
            // the total to 180 s.
            currentLeft = (m_currentDuration - m_currentPosition) / speed;
            currentWhole = elapsed + currentLeft;
        } else if (m_finished > 0) {
            // An item that already runs longer than the average counts as having nothing left.
            currentLeft = std::max(0.0, m_finishedWallMs / 1000.0 / m_finished - elapsed);
        } else {
            return -1;
        }
    }

    double perLaterItem = 0;
    if (later > 0) {
        if (m_finished > 0)
            perLaterItem = m_finishedWallMs / 1000.0 / m_finished;
        else if (currentWhole >= 0)
            perLaterItem = currentWhole;
        else
            return -1;
    }
    const double left = currentLeft + later * perLaterItem;
    // Rounded up, but a rounding error of the division does not add a whole second.
    return int(std::min<double>(qCeil(std::max(0.0, left - 1e-6)), std::numeric_limits<int>::max()));
}

QString BatchTimeEstimate::label(int seconds)
{
    if (seconds < 0)
        return {};
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return JobTexts::TimeLeftPrefix + two(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60) +
           QLatin1Char(':') + two(seconds % 60);
}
