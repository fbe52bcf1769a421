/*
 * Gives each item of a batch an output path that clashes with no source and no earlier claim.
 * Sources are kept both as file identities and as case-folded resolved paths, and claims as such
 * paths alone. A claim walks the numbered variants of the wanted name until one passes the tests,
 * then records it. All of this state sits behind one mutex.
 */
#include "core/jobs/batch/BatchOutputPlanner.h"

#include "core/platform/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

// The resolved path with letter case folded, so that two spellings of one future file give one
// key.
QString pathKey(const QString &path)
{
    return PathUtils::resolvedPath(path).toCaseFolded();
}

} // namespace

void BatchOutputPlanner::addSource(const QString &path)
{
    if (path.isEmpty())
        return;
    const FileIdentity id = FileIdentity::of(path);
    const QString key = pathKey(path);
    QMutexLocker lock(&m_mutex);
    // A source missing on disk has no valid identity; its path key below still guards its name.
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

// The caller holds m_mutex, and `key` must be pathKey(path). The key is tried first because it
// spares a look at the disk.
bool BatchOutputPlanner::isSourceLocked(const QString &path, const QString &key) const
{
    if (m_sourceKeys.contains(key))
        return true;
    const FileIdentity id = FileIdentity::of(path);
    return id.valid && m_sourceFiles.contains(id);
}

QString BatchOutputPlanner::claim(const QString &wantedPath)
{
    const QString wanted = fitted(wantedPath);
    const QString wantedKey = pathKey(wanted);
    QMutexLocker lock(&m_mutex);
    // Counting on from the last number given for this name keeps a batch of thousands of
    // same-named items linear.
    int &next = m_nextNumber[wantedKey];
    // A new name starts with next at 0, so n is 1, the wanted path itself. Claiming "a.mp4" twice
    // gives "a.mp4", then starts at 2 and gives "a_2.mp4".
    for (int n = qMax(1, next);; ++n) {
        const QString candidate =
            n == 1 ? wanted : numbered(fitted(wanted, int(QString::number(n).size()) + 1), n);
        const QString key = n == 1 ? wantedKey : pathKey(candidate);
        if (m_claimed.contains(key) || isSourceLocked(candidate, key))
            continue;
        // exists() follows links and is false for a broken one, hence the separate link test.
        if (m_avoidExisting && (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink()))
            continue;
        m_claimed.insert(key);
        next = n + 1;
        return candidate;
    }
}

QString BatchOutputPlanner::claimKept(const QString &wantedPath, const QString &kept)
{
    if (kept.isEmpty())
        return {};
    const QString wanted = fitted(wantedPath);
    const QString keptKey = pathKey(kept);
    bool oneOfItsNames = keptKey == pathKey(wanted);
    // "name_<n>.ext": the number read off the kept name, and the name rebuilt from it.
    const QString keptName = QFileInfo(kept).completeBaseName();
    const int underscore = int(keptName.lastIndexOf(QLatin1Char('_')));
    bool isNumber = false;
    const int n = underscore > 0 ? keptName.mid(underscore + 1).toInt(&isNumber) : 0;
    // Rebuilding the name rejects lookalikes: "a_03.mkv" reads as 3, but "a_3.mkv" is what a claim
    // would give.
    if (!oneOfItsNames && isNumber && n >= 2)
        oneOfItsNames = keptKey == pathKey(numbered(fitted(wanted, int(QString::number(n).size()) + 1), n));
    QMutexLocker lock(&m_mutex);
    if (!oneOfItsNames || m_claimed.contains(keptKey) || isSourceLocked(kept, keptKey))
        return {};
    m_claimed.insert(keptKey);
    return kept;
}

QString BatchOutputPlanner::numbered(const QString &path, int n)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QLatin1Char('_') + QString::number(n);
    if (dot <= 0)
        return path + suffix;
    // For "/v/a.mp4" and n = 2: 8 - (5 - 1) = 4, so the suffix goes in after "/v/a".
    const int at = path.size() - (name.size() - dot);
    return path.left(at) + suffix + path.mid(at);
}

QString BatchOutputPlanner::fitted(const QString &path, int reserveBytes)
{
    const QString name = QFileInfo(path).fileName();
    const auto bytes = [](const QString &text) { return int(QFile::encodeName(text).size()); };
    if (bytes(name) + reserveBytes <= MaxNameBytes)
        return path;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    QString title = name.left(name.size() - extension.size());
    // With ".mp4" and 2 bytes reserved for "_2", the title may take 255 - 2 - 4 = 249 bytes.
    const int room = MaxNameBytes - reserveBytes - bytes(extension);
    if (room <= 0)
        return path;
    // Whole characters off the end of the title, a surrogate pair as one.
    while (!title.isEmpty() && bytes(title) > room) {
        title.chop(1);
        if (!title.isEmpty() && title.back().isHighSurrogate())
            title.chop(1);
    }
    if (title.isEmpty())
        return path;
    return path.left(path.size() - name.size()) + title + extension;
}
