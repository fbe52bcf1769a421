/*
 * Tracks which items still read each source, so that finish() can hand a source back once its last
 * reader is done. Sources are keyed by file identity, so two paths to one file share an entry. Add
 * every reader before any item finishes: the last pending one erases the entry, and a later add()
 * would start afresh without its failed flag.
 */
#include "core/jobs/batch/SourceUsage.h"

#include <QDir>
#include <QFileInfo>

namespace
{
QString keyOf(const QString &path, const FileIdentity &id)
{
    if (id.valid)
        return QStringLiteral("%1:%2").arg(id.device).arg(id.file);
    return QLatin1String("missing:") + QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
} // namespace

void SourceUsage::add(int item, const QString &path)
{
    const FileIdentity id = FileIdentity::of(path);
    const QString key = keyOf(path, id);
    QMutexLocker lock(&m_mutex);
    Source &source = m_sources[key];
    if (source.path.isEmpty()) {
        source.path = path;
        source.identity = id;
    }
    source.pending.insert(item);
    QStringList &keys = m_keysOfItem[item];
    if (!keys.contains(key))
        keys.append(key);
}

QStringList SourceUsage::finish(int item, bool success)
{
    QStringList ready;
    QMutexLocker lock(&m_mutex);
    const QStringList keys = m_keysOfItem.take(item);
    for (const QString &key : keys) {
        auto it = m_sources.find(key);
        if (it == m_sources.end())
            continue;
        it->pending.remove(item);
        // Failure sticks: if items 1 and 2 share a source and 1 fails, the source is not returned
        // even when 2 succeeds.
        it->failed = it->failed || !success;
        if (!it->pending.isEmpty())
            continue;
        // A missing source never reaches here with success; a replaced one is not ours to delete.
        if (!it->failed && it->identity.valid && FileIdentity::of(it->path) == it->identity)
            ready.append(it->path);
        m_sources.erase(it);
    }
    return ready;
}
