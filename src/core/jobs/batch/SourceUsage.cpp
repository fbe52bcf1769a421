/*
 * Tracks which items still have to finish with each source file, and hands its path back for
 * deletion when the last one ends. add() files the path under a key and links that key to the
 * item; finish() follows the links, takes the item off and drops the entry once nobody waits for
 * it. All readers of a file must therefore be added before one finishes, or it could be released
 * too early.
 */
#include "core/jobs/batch/SourceUsage.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace
{
QString keyOf(const QString &path, const FileIdentity &id)
{
    if (id.valid)
        return QStringLiteral("%1:%2").arg(id.device).arg(id.file);
    return QLatin1String("missing:") + QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
} // namespace

void SourceUsage::add(int item, const QString &path, bool mayGo)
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
    // One reader that keeps the file decides for all; a later add() cannot undo it.
    source.kept = source.kept || !mayGo;
    QStringList &keys = m_keysOfItem[item];
    if (!keys.contains(key))
        keys.append(key);
}

QStringList SourceUsage::finish(int item, bool success)
{
    QStringList ready;
    QMutexLocker lock(&m_mutex);
    // Taking the keys out makes a second finish() of the same item return nothing.
    const QStringList keys = m_keysOfItem.take(item);
    for (const QString &key : keys) {
        auto it = m_sources.find(key);
        if (it == m_sources.end())
            continue;
        it->pending.remove(item);
        it->failed = it->failed || !success;
        if (!it->pending.isEmpty())
            continue;
        // A missing source never reaches here with success; a replaced one is not ours to delete.
        if (!it->failed && !it->kept && it->identity.valid && FileIdentity::of(it->path) == it->identity)
            ready.append(it->path);
        m_sources.erase(it);
    }
    return ready;
}

QVector<int> SourceUsage::sharing(int item) const
{
    QSet<int> others;
    QMutexLocker lock(&m_mutex);
    for (const QString &key : m_keysOfItem.value(item)) {
        const auto it = m_sources.constFind(key);
        if (it != m_sources.constEnd())
            others.unite(it->pending);
    }
    others.remove(item);
    QVector<int> sorted(others.begin(), others.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}
