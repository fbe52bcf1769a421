#pragma once

#include <QMutex>
#include <QSet>

// The encoder processes this program has started and that have not ended yet.
// Shared by every runner of the application; guarded, so registrations and the shutdown
// sweep never interleave. After shutdown() no new encoder may be registered (and so started).
class RunningChildren
{
public:
    // Registers a started child. Returns false when shutdown has begun; the caller must then end
    // the child itself.
    bool add(qint64 pid);
    void remove(qint64 pid);
    bool isClosed() const;
    int count() const;

    // Closes the set for good and kills every registered child.
    void shutdown();

private:
    mutable QMutex m_mutex;
    QSet<qint64> m_pids;
    bool m_closed = false;
};
