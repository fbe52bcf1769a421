/*
 * start() launches a worker that walks the folders and sends rows, durations and the end of the
 * scan as queued calls to this object's thread. Each call carries the generation it was started
 * with, and the receiving methods ignore those that no longer match. Durations find their row by
 * the file's position in the scan, looked up in m_rowIds.
 */
#include "core/lists/FolderScan.h"

#include "core/lists/FolderWalk.h"
#include "core/lists/MediaListModel.h"

#include <QElapsedTimer>
#include <QThread>

namespace
{

// A batch goes to the window when it is this big or this old, so rows keep appearing steadily
// while the window thread is not flooded with one call per file.
constexpr int BatchRows = 500;
constexpr int BatchMilliseconds = 40;

} // namespace

FolderScan::FolderScan(MediaListModel *model, Probe probe, StopTest stopTest, QObject *parent)
    : QObject(parent), m_model(model), m_probe(std::move(probe)), m_stopTest(std::move(stopTest))
{
}

FolderScan::~FolderScan()
{
    stop();
}

bool FolderScan::start(const QString &folder)
{
    if (m_thread)
        return false;
    m_cancel = false;
    m_rowIds.clear();
    const int generation = ++m_generation;
    // The generation is passed by value: m_generation is a plain int that stop() changes while the
    // worker runs.
    m_thread = QThread::create([this, folder, generation] { runWorker(folder, generation); });
    m_thread->start();
    return true;
}

void FolderScan::stop()
{
    if (!m_thread)
        return;
    m_cancel = true;
    // Calls queued by the worker now carry an old number and do nothing when they arrive, its
    // finish() included, so finished() is emitted here instead.
    ++m_generation;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    emit finished(0);
}

bool FolderScan::stopping() const
{
    return m_cancel.load() || (m_stopTest && m_stopTest());
}

void FolderScan::runWorker(const QString &folder, int generation)
{
    QStringList batch;
    QElapsedTimer age;
    age.start();
    auto flush = [&] {
        if (batch.isEmpty())
            return;
        // The rows are copied into the call, since the batch is cleared and refilled while the
        // call still waits.
        QMetaObject::invokeMethod(
            this, [this, generation, rows = batch] { receiveRows(generation, rows); }, Qt::QueuedConnection);
        batch.clear();
        age.restart();
    };

    const QStringList order = FolderWalk::folderOrder(folder, &m_cancel);
    int sequence = 0;
    int leftOut = 0;
    for (const QString &dir : order) {
        if (stopping())
            break;
        for (const QString &path : FolderWalk::videoFilesIn(dir, &leftOut)) {
            if (stopping())
                break;
            batch.append(path);
            if (m_probe) {
                // The row is shown before its duration is known.
                flush();
                const QString duration = m_probe(path);
                if (stopping())
                    break;
                QMetaObject::invokeMethod(
                    this,
                    [this, generation, sequence, duration] {
                        receiveDuration(generation, sequence, duration);
                    },
                    Qt::QueuedConnection);
            } else if (batch.size() >= BatchRows || age.elapsed() >= BatchMilliseconds) {
                flush();
            }
            // Counts files as found, which is also their index in m_rowIds. Queued calls arrive in
            // order, and flush() comes before each probe, so the id is there when the duration
            // arrives.
            ++sequence;
        }
    }
    // Also reached after a break: when the stop test ended the scan, the generation still matches
    // and rows already found are delivered.
    flush();
    QMetaObject::invokeMethod(
        this, [this, generation, leftOut] { finish(generation, leftOut); }, Qt::QueuedConnection);
}

void FolderScan::receiveRows(int generation, const QStringList &paths)
{
    if (generation != m_generation)
        return;
    const int first = m_model->count();
    m_model->appendRows(paths);
    const int last = m_model->count() - 1;
    for (int row = first; row <= last; ++row)
        m_rowIds.append(m_model->idOf(row));
    emit rowsAdded(first, last);
}

void FolderScan::receiveDuration(int generation, int sequence, const QString &duration)
{
    if (generation != m_generation)
        return;
    // Goes by id because rows may have moved or been removed since: the third file found has
    // sequence 2, and its id gives the present row, negative when it is gone.
    const int row = m_model->rowOfId(m_rowIds.value(sequence));
    if (row >= 0)
        m_model->setText(row, 2, duration);
}

void FolderScan::finish(int generation, int leftOut)
{
    if (generation != m_generation || !m_thread)
        return;
    // This call was the last thing the worker queued, so the wait is only for its thread to end
    // before it is deleted.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    emit finished(leftOut);
}
