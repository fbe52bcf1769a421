/*
 * Holds the ids of running children under one mutex, so a child is either registered before the
 * shutdown sweep and killed by it, or refused by add().
 */
#include "core/encoder/RunningChildren.h"

#include "core/platform/Platform.h"

#include <QMutexLocker>

bool RunningChildren::add(qint64 pid)
{
    QMutexLocker lock(&m_mutex);
    if (m_closed)
        return false;
    m_pids.insert(pid);
    return true;
}

void RunningChildren::remove(qint64 pid)
{
    QMutexLocker lock(&m_mutex);
    m_pids.remove(pid);
}

bool RunningChildren::isClosed() const
{
    QMutexLocker lock(&m_mutex);
    return m_closed;
}

int RunningChildren::count() const
{
    QMutexLocker lock(&m_mutex);
    return m_pids.size();
}

void RunningChildren::shutdown()
{
    QMutexLocker lock(&m_mutex);
    m_closed = true;
    // Killed ids stay in the set until remove() takes them out.
    for (qint64 pid : std::as_const(m_pids))
        Platform::killProcess(pid);
}
