#include "core/jobs/batch/LeftoverJournal.h"

#include "core/platform/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutexLocker>
#include <QTemporaryFile>

namespace
{

const QString JournalPattern = QStringLiteral("leftovers-*.journal");
const QString LockSuffix = QStringLiteral(".lock");

// Only names the program itself gives are ever removed, whatever a damaged journal says.
bool looksOurs(char kind, const QFileInfo &info)
{
    if (!info.isAbsolute() || QDir(info.absoluteFilePath()).isRoot())
        return false;
    if (kind == 'F')
        return info.fileName().contains(QLatin1String(".part-"));
    return info.fileName().startsWith(QLatin1String("korimbo-"));
}

// Removes one leftover; a folder with everything in it. A link is removed as a link.
bool removeLeftover(char kind, const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (kind == 'D' && info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// A lock no living process holds; QLockFile tells a dead owner by its process id, and the
// stale time of 0 keeps a long-running owner's lock from ever counting as stale by age.
std::unique_ptr<QLockFile> takeLock(const QString &journal)
{
    auto lock = std::make_unique<QLockFile>(journal + LockSuffix);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace

LeftoverJournal::LeftoverJournal(const QString &folder) : m_folder(folder) {}

LeftoverJournal::~LeftoverJournal()
{
    QMutexLocker locker(&m_mutex);
    if (!m_file)
        return;
    m_file->close();
    if (m_live.isEmpty())
        m_file->remove();
    // The lock goes last: a journal without a lock is free for the next start to clean.
    m_lock.reset();
}

bool LeftoverJournal::recordFile(const QString &path)
{
    if (m_fileListener && !path.isEmpty())
        m_fileListener(QFileInfo(path).absoluteFilePath());
    return record(Kind::File, path);
}

bool LeftoverJournal::recordFolder(const QString &path)
{
    return record(Kind::Folder, path);
}

bool LeftoverJournal::record(Kind kind, const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QMutexLocker locker(&m_mutex);
    m_live.insert(absolute, kind);
    return (m_file || openLocked()) && append(kind, absolute);
}

void LeftoverJournal::forget(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QMutexLocker locker(&m_mutex);
    if (m_live.remove(absolute) > 0 && m_file)
        append(Kind::Gone, absolute);
}

QStringList LeftoverJournal::entries() const
{
    QMutexLocker locker(&m_mutex);
    return m_live.keys();
}

QString LeftoverJournal::fileName() const
{
    QMutexLocker locker(&m_mutex);
    return m_file ? m_file->fileName() : QString();
}

bool LeftoverJournal::openLocked()
{
    if (m_folder.isEmpty() || !PathUtils::ensureFolder(m_folder))
        return false;
    // The name is reserved first, then locked, then opened for appending: a journal is never
    // without its lock while this process lives.
    QTemporaryFile reserve(QDir(m_folder).filePath(QStringLiteral("leftovers-XXXXXX.journal")));
    reserve.setAutoRemove(false);
    if (!reserve.open())
        return false;
    const QString name = reserve.fileName();
    reserve.close();
    auto lock = std::make_unique<QLockFile>(name + LockSuffix);
    lock->setStaleLockTime(0);
    auto file = std::make_unique<QFile>(name);
    if (!lock->tryLock(0) || !file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        QFile::remove(name);
        return false;
    }
    m_lock = std::move(lock);
    m_file = std::move(file);
    return true;
}

bool LeftoverJournal::append(Kind kind, const QString &path)
{
    // One entry a line; the path percent-encoded, so a line break in a name cannot split it.
    QByteArray line(1, char(kind));
    line += ' ' + path.toUtf8().toPercentEncoding("/") + '\n';
    return m_file->write(line) == line.size() && m_file->flush();
}

LeftoverJournal::Cleaned LeftoverJournal::cleanLeftovers(const QString &folder)
{
    Cleaned cleaned;
    if (folder.isEmpty())
        return cleaned;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({JournalPattern}, QDir::Files | QDir::Hidden)) {
        const QString journal = dir.filePath(name);
        const std::unique_ptr<QLockFile> lock = takeLock(journal);
        if (!lock)
            continue; // its process is still running
        QFile file(journal);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QHash<QString, char> live;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (line.size() < 3 || line.at(1) != ' ')
                continue; // a line cut short by the crash
            const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(2)));
            if (line.at(0) == char(Kind::Gone))
                live.remove(path);
            else if (line.at(0) == char(Kind::File) || line.at(0) == char(Kind::Folder))
                live.insert(path, line.at(0));
        }
        file.close();
        bool all = true;
        for (auto it = live.cbegin(); it != live.cend(); ++it) {
            const QFileInfo info(it.key());
            if ((!info.exists() && !info.isSymLink()) || !looksOurs(it.value(), info))
                continue;
            const bool removed = removeLeftover(it.value(), it.key());
            (removed ? cleaned.removed : cleaned.failed) << it.key();
            all = all && removed;
        }
        // A journal whose leftovers could not all go stays, for a later start to try again.
        if (all)
            QFile::remove(journal);
    }
    return cleaned;
}
