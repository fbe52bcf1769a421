#include "core/lists/ListKeeper.h"

#include "core/lists/MediaListModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Lives on the keeper's thread and writes the states handed to it, skipping those a newer one
// has already replaced.
class ListKeeper::Writer : public QObject
{
public:
    Writer(QString path, std::shared_ptr<QAtomicInteger<quint64>> latest)
        : m_path(std::move(path)), m_latest(std::move(latest))
    {
    }

    // Worker thread; returns whether it wrote, and how it went.
    std::optional<bool> write(quint64 generation, const std::function<KeptLists()> &state) const
    {
        if (generation != m_latest->loadAcquire())
            return std::nullopt;
        return state().write(m_path);
    }

private:
    const QString m_path;
    const std::shared_ptr<QAtomicInteger<quint64>> m_latest;
};

ListKeeper::ListKeeper(const QString &folder, QObject *parent)
    : QObject(parent), m_path(QDir(folder).filePath(QStringLiteral("lists.dat"))),
      m_lock(QDir(folder).filePath(QStringLiteral("lists.lock"))),
      m_latest(std::make_shared<QAtomicInteger<quint64>>(0))
{
    // The lock is held for the program's whole run; only a dead holder makes it stale.
    m_lock.setStaleLockTime(0);
    m_timer.setSingleShot(true);
    m_timer.setInterval(m_delay);
    connect(&m_timer, &QTimer::timeout, this, &ListKeeper::timeUp);
    m_thread.setObjectName(QStringLiteral("list keeper"));
}

ListKeeper::~ListKeeper()
{
    stopWriter();
}

bool ListKeeper::claim()
{
    if (m_active)
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (!m_lock.tryLock(0))
        return false;
    m_active = true;
    m_writer = new Writer(m_path, m_latest);
    m_writer->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    m_thread.start(QThread::LowPriority);
    return true;
}

std::optional<KeptLists> ListKeeper::leftBehind()
{
    if (!m_active || !QFile::exists(m_path))
        return std::nullopt;
    std::optional<KeptLists> kept = KeptLists::read(m_path);
    if (!kept)
        QFile::remove(m_path);
    return kept;
}

void ListKeeper::watch(MediaListModel *model, int statusColumn, std::function<KeptList::Choices()> choices)
{
    m_sources.append({model, statusColumn, std::move(choices)});
    connect(model, &QAbstractItemModel::rowsInserted, this, &ListKeeper::changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ListKeeper::changed);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ListKeeper::changed);
    connect(model, &QAbstractItemModel::modelReset, this, &ListKeeper::changed);
    connect(model, &QAbstractItemModel::dataChanged, this, &ListKeeper::changed);
}

void ListKeeper::setAddressBox(const QString &text)
{
    if (text == m_addressBox)
        return;
    m_addressBox = text;
    changed();
}

void ListKeeper::changed()
{
    // The first change starts the clock and later ones wait for it, so a stream of changes (rows
    // ending one after another) is still written every so often.
    if (m_active && !m_timer.isActive())
        m_timer.start();
}

void ListKeeper::writeSoon()
{
    if (m_active)
        m_timer.start(0);
}

void ListKeeper::timeUp()
{
    // A row's end may have cut the wait short; the next change waits the whole delay again.
    m_timer.setInterval(m_delay);
    if (m_busy && m_busy()) {
        m_timer.start();
        return;
    }
    writeState();
}

std::function<KeptLists()> ListKeeper::stateMaker() const
{
    struct Taken {
        MediaListKind kind;
        MediaListModel::Snapshot snapshot;
        int statusColumn;
        KeptList::Choices choices;
    };
    QList<Taken> taken;
    for (const Source &source : m_sources)
        taken.append({source.model->kind(), source.model->snapshot(), source.statusColumn,
                      source.choices ? source.choices() : KeptList::Choices()});
    return [taken, box = m_addressBox] {
        KeptLists state;
        state.addressBox = box;
        for (const Taken &list : taken)
            state.lists.append(
                KeptList::fromSnapshot(list.kind, list.snapshot, list.statusColumn, list.choices));
        return state;
    };
}

void ListKeeper::writeState()
{
    if (!m_active || !m_writer)
        return;
    const quint64 generation = ++m_generation;
    m_latest->storeRelease(generation);
    QMetaObject::invokeMethod(
        m_writer,
        [this, writer = m_writer, generation, state = stateMaker()] {
            const std::optional<bool> ok = writer->write(generation, state);
            if (ok)
                QMetaObject::invokeMethod(
                    this,
                    [this, ok] {
                        ++m_writes;
                        emit written(*ok);
                    },
                    Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void ListKeeper::flush()
{
    if (!m_active)
        return;
    m_timer.stop();
    // States still queued for the writer are older than this one.
    m_latest->storeRelease(++m_generation);
    stopWriter();
    const bool ok = stateMaker()().write(m_path);
    ++m_writes;
    emit written(ok);
}

void ListKeeper::discard()
{
    m_timer.stop();
    m_latest->storeRelease(++m_generation);
    stopWriter();
    if (!m_active)
        return;
    m_active = false;
    QFile::remove(m_path);
    m_lock.unlock();
}

void ListKeeper::stopWriter()
{
    if (!m_thread.isRunning())
        return;
    m_thread.quit();
    m_thread.wait();
    m_writer = nullptr;
}
