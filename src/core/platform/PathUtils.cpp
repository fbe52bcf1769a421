#include "core/platform/PathUtils.h"

#include "core/platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace PathUtils
{

bool ensureFolder(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    return QDir().mkpath(withTrailingSeparator(path));
}

QString resolvedFolder(const QString &text, const QString &base)
{
    const QString folder = text.trimmed();
    if (folder.isEmpty())
        return {};
    if (QDir::isAbsolutePath(folder) || base.isEmpty())
        return QDir::toNativeSeparators(QDir::cleanPath(folder));
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(base).absoluteFilePath(folder)));
}

QString folderOf(const QString &path)
{
    const int cut = path.lastIndexOf(Platform::separator());
    return cut < 0 ? QString() : path.left(cut + 1);
}

QString extensionOf(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    const QString rest = path.mid(dot);
    if (rest.contains(QLatin1Char(' ')) || rest.contains(Platform::separator()))
        return {};
    return rest;
}

QString withTrailingSeparator(const QString &folder)
{
    return folder.endsWith(Platform::separator()) ? folder : folder + Platform::separator();
}

bool moveIntoPlace(QTemporaryFile &file, const QString &target)
{
    file.close();
    const QFileInfo existing(target);
    if ((existing.exists() || existing.isSymLink()) && !QFile::remove(target))
        return false;
    if (!file.rename(target))
        return false;
    file.setAutoRemove(false);
    return true;
}

} // namespace PathUtils
