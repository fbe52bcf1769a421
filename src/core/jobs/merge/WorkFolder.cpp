/*
 * Creates, empties and deletes folders and writes text files whole. Emptying and removing first
 * ask isSafe and touch nothing when it refuses, while creating a folder and writing a list do not
 * ask it.
 */
#include "core/jobs/merge/WorkFolder.h"

#include "core/platform/PathUtils.h"
#include "core/platform/SystemText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace WorkFolder
{

bool isSafe(const QString &folder)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return false;
    const QFileInfo info(QDir::cleanPath(folder));
    return info.isDir() && !info.isSymLink() && !QDir(info.absoluteFilePath()).isRoot();
}

bool ensure(const QString &folder)
{
    return PathUtils::ensureFolder(folder) && QFileInfo(folder).isDir();
}

bool empty(const QString &folder)
{
    if (!isSafe(folder))
        return false;
    QDir dir(folder);
    bool all = true;
    // One file that cannot be removed does not stop the loop: the removal stands left of the &&
    // and so still runs once the result is false.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        all = QFile::remove(dir.filePath(name)) && all;
    return all;
}

bool remove(const QString &folder)
{
    if (!isSafe(folder))
        return false;
    return QDir(folder).removeRecursively();
}

bool writeList(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile remembers a failed write, so commit then returns false and the older file stays.
    file.write(Platform::listFileBytes(text));
    return file.commit();
}

} // namespace WorkFolder
