/*
 * Reads identity, size and change time from disk; a path that names no file keeps the defaults,
 * size -1 included.
 */
#include "core/jobs/watch/FileVersion.h"

#include <QDateTime>
#include <QFileInfo>

FileVersion FileVersion::of(const QString &path)
{
    FileVersion version;
    const QFileInfo info(path);
    if (!info.isFile())
        return version;
    version.identity = FileIdentity::of(path);
    version.size = info.size();
    version.modifiedMs = info.lastModified().toMSecsSinceEpoch();
    return version;
}
