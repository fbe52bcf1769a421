/*
 * Shares the rows out through one counter: each worker thread calls takeRow() under the mutex
 * until it gets -1. The count of live workers stays on the pool's own thread, where the last
 * queued workerEnded() emits finished().
 */
#include "cli/RowPool.h"

#include <QMutexLocker>
#include <QThread>

RowPool::RowPool(int count, int parallel, std::function<void(int row)> work, QObject *parent)
    : QObject(parent), m_count(count), m_work(std::move(work))
{
    // Three rows with `parallel` 8 get 3 workers; a `parallel` of 0 or less gets none, so no row
    // runs, yet start() still leads to finished().
    const int workers = qBound(0, parallel, count);
    for (int i = 0; i < workers; ++i) {
        QThread *worker = QThread::create([this] {
            for (int row = takeRow(); row >= 0; row = takeRow())
                m_work(row);
        });
        worker->setObjectName(QStringLiteral("row worker %1").arg(i + 1));
        connect(worker, &QThread::finished, this, &RowPool::workerEnded, Qt::QueuedConnection);
        m_workers.append(worker);
    }
}

RowPool::~RowPool()
{
    // Without this, the waits below would last until every remaining row had run.
    stopStarting();
    for (QThread *worker : std::as_const(m_workers)) {
        worker->wait();
        delete worker;
    }
}

void RowPool::start()
{
    m_running = int(m_workers.size());
    if (m_running == 0) {
        QMetaObject::invokeMethod(this, &RowPool::finished, Qt::QueuedConnection);
        return;
    }
    for (QThread *worker : std::as_const(m_workers))
        worker->start();
}

void RowPool::stopStarting()
{
    QMutexLocker lock(&m_mutex);
    m_stop = true;
}

int RowPool::takeRow()
{
    QMutexLocker lock(&m_mutex);
    if (m_stop || m_next >= m_count)
        return -1;
    return m_next++;
}

void RowPool::workerEnded()
{
    if (--m_running == 0)
        emit finished();
}
