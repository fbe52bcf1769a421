/*
 * Plain tests on names and paths; no file is looked at.
 */
#include "core/jobs/watch/WatchRules.h"

#include "core/jobs/batch/TempOutput.h"
#include "core/platform/Platform.h"

#include <QStringList>

namespace WatchRules
{

bool isUnfinishedName(const QString &fileName)
{
    static const QStringList endings{QStringLiteral(".part"), QStringLiteral(".crdownload"),
                                     QStringLiteral(".tmp")};
    if (fileName.startsWith(QLatin1Char('.')) || TempOutput::isTemporaryName(fileName))
        return true;
    for (const QString &ending : endings) {
        if (fileName.endsWith(ending, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString folderPath(QString folder)
{
    // The size test keeps a root of one character: "/in//" becomes "/in", while "/" stays.
    while (folder.size() > 1 && folder.endsWith(Platform::separator()))
        folder.chop(1);
    return folder;
}

bool isAtOrBelow(const QString &path, const QString &folder)
{
    if (path == folder)
        return true;
    const QString separator = Platform::separator();
    // The separator must follow the folder, or "/in" would also hold "/input/a.mp4". A root
    // already ends with one, and a second would match nothing.
    return path.startsWith(folder.endsWith(separator) ? folder : folder + separator);
}

} // namespace WatchRules
