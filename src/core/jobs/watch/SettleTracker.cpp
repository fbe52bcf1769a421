/*
 * Keeps one entry per path: the version last seen, the time its quiet period began and a rising
 * order number. note() adds entries and restarts the period, settled() looks at each file whose
 * period is over and hands it out, drops it or starts the period again. nextCheckMs() works out
 * from the same entries when that is next worth doing.
 */
#include "core/jobs/watch/SettleTracker.h"

#include <algorithm>

bool SettleTracker::note(const QString &path, Seen seen, qint64 nowMs, const FileVersion &version)
{
    auto it = m_files.find(path);
    const bool added = it == m_files.end();
    if (added) {
        it = m_files.insert(path, File{});
        it->version = version;
        it->sinceMs = nowMs;
        it->order = m_nextOrder++;
    } else if (seen != Seen::Found || version != it->version) {
        it->version = version;
        it->sinceMs = nowMs;
    }
    if (seen == Seen::Writing)
        it->writing = true;
    else if (seen == Seen::Closed)
        it->writing = false;
    return added;
}

void SettleTracker::forget(const QString &path)
{
    m_files.remove(path);
}

void SettleTracker::forgetBelow(const QString &folder)
{
    const QString prefix = folder + QLatin1Char('/');
    // The slash in the prefix keeps neighbours apart: forgetting "/in/a" takes "/in/a/x.mp4" but
    // leaves "/in/ab.mp4".
    m_files.removeIf([&](const QHash<QString, File>::iterator &it) {
        return it.key() == folder || it.key().startsWith(prefix);
    });
}

void SettleTracker::writersLost()
{
    // sinceMs stays as it is, so a file quiet for long enough can be given by the very next
    // settled().
    for (File &file : m_files)
        file.writing = false;
}

QStringList SettleTracker::settled(qint64 nowMs, const Look &look)
{
    QList<QPair<qint64, QString>> ready;
    for (auto it = m_files.begin(); it != m_files.end();) {
        File &file = it.value();
        if (file.writing || nowMs - file.sinceMs < m_settleMs) {
            ++it;
            continue;
        }
        const FileVersion now = look(it.key());
        if (!now.exists() || (now == file.version && now.size == 0)) {
            it = m_files.erase(it);
            continue;
        }
        // It changed without a report. With a settle time of 2000, a file noted at 0 and found
        // different at 2000 is given at 4000 at the earliest.
        if (now != file.version) {
            file.version = now;
            file.sinceMs = nowMs;
            ++it;
            continue;
        }
        ready.append({file.order, it.key()});
        it = m_files.erase(it);
    }
    // The hash has no order of its own; order numbers are unique, so the path never decides.
    std::sort(ready.begin(), ready.end());
    QStringList paths;
    for (const auto &entry : std::as_const(ready))
        paths << entry.second;
    return paths;
}

qint64 SettleTracker::nextCheckMs() const
{
    qint64 next = -1;
    for (const File &file : m_files) {
        if (!file.writing && (next < 0 || file.sinceMs + m_settleMs < next))
            next = file.sinceMs + m_settleMs;
    }
    return next;
}

QStringList SettleTracker::waiting() const
{
    QList<QPair<qint64, QString>> all;
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
        all.append({it->order, it.key()});
    std::sort(all.begin(), all.end());
    QStringList paths;
    for (const auto &entry : std::as_const(all))
        paths << entry.second;
    return paths;
}
