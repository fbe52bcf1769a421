/*
 * Worker threads share one counter, m_next: each loops on takeRow(), which hands out the next row
 * under the mutex, while the row's work runs unlocked, so rows overlap but no number is given out
 * twice.
 */
#include "core/jobs/batch/RowPool.h"

#include <QMutexLocker>
#include <QThread>
#include <memory>
#include <vector>

RowPool::RowPool(int count, int parallel, std::function<void(int row)> work, std::function<bool()> mayStart,
                 std::function<void(int row)> taken)
    : m_count(count), m_parallel(parallel), m_work(std::move(work)), m_mayStart(std::move(mayStart)),
      m_taken(std::move(taken))
{
}

void RowPool::run()
{
    const int threads = qBound(0, m_parallel, m_count);
    if (threads == 0)
        return;
    std::vector<std::unique_ptr<QThread>> helpers;
    // Counts from 1 because the calling thread works too: 3 rows with parallel 4 give 3 threads,
    // so two helpers.
    for (int i = 1; i < threads; ++i) {
        helpers.emplace_back(QThread::create([this] { work(); }));
        helpers.back()->setObjectName(QStringLiteral("row worker %1").arg(i + 1));
        helpers.back()->start();
    }
    work();
    for (const auto &helper : helpers)
        helper->wait();
}

void RowPool::stopStarting()
{
    QMutexLocker lock(&m_mutex);
    m_stop = true;
}

void RowPool::work()
{
    for (int row = takeRow(); row >= 0; row = takeRow())
        m_work(row);
}

int RowPool::takeRow()
{
    QMutexLocker lock(&m_mutex);
    // Both callbacks run with m_mutex held, so neither may call stopStarting(), which locks the
    // same non-recursive mutex.
    if (m_stop || m_next >= m_count || (m_mayStart && !m_mayStart()))
        return -1;
    if (m_taken)
        m_taken(m_next);
    return m_next++;
}
