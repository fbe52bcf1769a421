/*
 * Lists the folders below a root and the files directly inside one folder, both by way of
 * QDirIterator. folderOrder() starts a set of canonical paths with the root itself and passes it
 * to the recursive walk(), where every level shares that set and the growing result list.
 * filesIn() never descends, so covering a tree takes one call for each folder that folderOrder()
 * returned.
 */
#include "core/lists/FolderWalk.h"

#include "core/lists/ListRules.h"
#include "core/platform/PathUtils.h"
#include "core/platform/Platform.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace FolderWalk
{

namespace
{

bool cancelled(const std::atomic_bool *cancel)
{
    return cancel && cancel->load();
}

QString canonical(const QString &path)
{
    // canonicalFilePath() is empty for a path that does not resolve, such as a dangling link; the
    // path as given then serves as the key in the seen set.
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? path : c;
}

void walk(const QString &folder, QStringList &order, QSet<QString> &seen, const std::atomic_bool *cancel)
{
    const QString prefix = PathUtils::withTrailingSeparator(folder);
    // Collected before any descent, so siblings stay together: with a and b in root and c in a,
    // the result is a/, b/, a/c/, root/.
    QStringList kept;
    QDirIterator it(prefix, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.startsWith(QLatin1Char('.')))
            continue;
        const QString path = prefix + name;
        if (seen.contains(canonical(path)))
            continue;
        // Marked before the descent, so a link deeper down to a folder of this block is skipped
        // too.
        seen.insert(canonical(path));
        kept.append(path);
    }
    for (const QString &path : std::as_const(kept))
        order.append(PathUtils::withTrailingSeparator(path));
    for (const QString &path : std::as_const(kept)) {
        // A cancelled walk leaves what it has gathered so far in the order, and folderOrder()
        // still appends the root after it.
        if (cancelled(cancel))
            return;
        walk(path, order, seen, cancel);
    }
}

} // namespace

QStringList folderOrder(const QString &root, const std::atomic_bool *cancel)
{
    QStringList order;
    QSet<QString> seen{canonical(root)};
    walk(root, order, seen, cancel);
    order.append(PathUtils::withTrailingSeparator(root));
    return order;
}

QStringList filesIn(const QString &folder, const std::function<bool(const QString &name)> &take, int *leftOut)
{
    const QString prefix = PathUtils::withTrailingSeparator(folder);
    QStringList files;
    QDirIterator it(prefix, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir())
            continue;
        const QString name = it.fileName();
        if (take(name))
            files.append(prefix + name);
    }
    if (leftOut) {
        for (const QString &name : Platform::undecodableNamesIn(prefix)) {
            // A trailing separator is what tells a folder from a file here.
            const bool isFolder = name.endsWith(Platform::separator());
            if (isFolder ? !name.startsWith(QLatin1Char('.')) : take(name))
                ++*leftOut;
        }
    }
    return files;
}

QStringList videoFilesIn(const QString &folder, int *leftOut)
{
    return filesIn(folder, ListRules::isVideoPath, leftOut);
}

} // namespace FolderWalk
