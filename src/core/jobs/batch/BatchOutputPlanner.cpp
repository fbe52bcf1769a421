#include "core/jobs/batch/BatchOutputPlanner.h"

#include <QDir>
#include <QFileInfo>

namespace
{

// The absolute path with its existing folders resolved (links, "..") and letter case folded, so
// that two spellings of one future file give one key.
QString pathKey(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString existing = QFileInfo(absolute).path();
    QStringList rest{QFileInfo(absolute).fileName()};
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        if (info.path() == existing)
            break; // reached the root
        rest.prepend(info.fileName());
        existing = info.path();
    }
    const QString resolved = QFileInfo(existing).canonicalFilePath();
    const QString head = resolved.isEmpty() ? existing : resolved;
    return (head + QLatin1Char('/') + rest.join(QLatin1Char('/'))).toCaseFolded();
}

} // namespace

void BatchOutputPlanner::addSource(const QString &path)
{
    if (path.isEmpty())
        return;
    const FileIdentity id = FileIdentity::of(path);
    const QString key = pathKey(path);
    QMutexLocker lock(&m_mutex);
    if (id.valid)
        m_sourceFiles.insert(id);
    m_sourceKeys.insert(key);
}

bool BatchOutputPlanner::isSource(const QString &path) const
{
    const QString key = pathKey(path);
    QMutexLocker lock(&m_mutex);
    return isSourceLocked(path, key);
}

bool BatchOutputPlanner::isSourceLocked(const QString &path, const QString &key) const
{
    if (m_sourceKeys.contains(key))
        return true;
    const FileIdentity id = FileIdentity::of(path);
    return id.valid && m_sourceFiles.contains(id);
}

QString BatchOutputPlanner::claim(const QString &wanted)
{
    const QString wantedKey = pathKey(wanted);
    QMutexLocker lock(&m_mutex);
    // Counting on from the last number given for this name keeps a batch of thousands of
    // same-named items linear.
    int &next = m_nextNumber[wantedKey];
    for (int n = qMax(1, next);; ++n) {
        const QString candidate = n == 1 ? wanted : numbered(wanted, n);
        const QString key = n == 1 ? wantedKey : pathKey(candidate);
        if (m_claimed.contains(key) || isSourceLocked(candidate, key))
            continue;
        m_claimed.insert(key);
        next = n + 1;
        return candidate;
    }
}

QString BatchOutputPlanner::numbered(const QString &path, int n)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QLatin1Char('_') + QString::number(n);
    if (dot <= 0)
        return path + suffix;
    const int at = path.size() - (name.size() - dot);
    return path.left(at) + suffix + path.mid(at);
}
