/*
 * Most helpers here work on path text alone; the file system is consulted only when a folder is
 * made, a path is resolved or a file is moved into place. The folder and extension helpers cut at
 * the native separator, while the name helpers share afterLastOf, which cuts at whichever of
 * several separators comes last. Both baseNameOf overloads run through one body, which asks
 * hasScheme first because addresses and local paths are cut by different rules.
 */
#include "core/platform/PathUtils.h"

#include "core/platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace PathUtils
{

bool ensureFolder(const QString &path)
{
    // An empty path would otherwise become a lone separator, the root folder, and mkpath would
    // report success.
    if (path.trimmed().isEmpty())
        return false;
    return QDir().mkpath(withTrailingSeparator(path));
}

QString resolvedPath(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The walk starts at the parent, so a last component that is itself a link keeps its name.
    // With /a/link pointing to /b and nothing below it, /a/link/new/f.txt gives /b/new/f.txt.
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
    return QDir::cleanPath(head + QLatin1Char('/') + rest.join(QLatin1Char('/')));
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
    // For "/a.b/c" this is ".b/c": the separator shows that the dot belongs to a folder.
    const QString rest = path.mid(dot);
    if (rest.contains(QLatin1Char(' ')) || rest.contains(Platform::separator()))
        return {};
    return rest;
}

bool hasScheme(const QString &text)
{
    const int colon = text.indexOf(QLatin1String("://"));
    // This also covers -1 for no match, so at(0) is never asked of an empty text.
    if (colon < 2 || !text.at(0).isLetter() || text.at(0).unicode() > 127)
        return false;
    for (int i = 1; i < colon; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-') ||
                                   c == QLatin1Char('.')))
            return false;
    }
    return true;
}

namespace
{

QString afterLastOf(const QString &text, const QString &separators)
{
    int cut = -1;
    for (const QChar separator : separators)
        cut = qMax(cut, int(text.lastIndexOf(separator)));
    return text.mid(cut + 1);
}

} // namespace

QString baseNameOf(const QString &source, const QString &separators)
{
    QString name;
    if (hasScheme(source)) {
        QString path = source;
        for (const QChar end : {QLatin1Char('?'), QLatin1Char('#')}) {
            const int at = int(path.indexOf(end));
            if (at >= 0)
                path.truncate(at);
        }
        name = afterLastOf(path, QStringLiteral("/"));
    } else {
        name = afterLastOf(source, separators);
    }
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    return dot < 0 ? name : name.left(dot);
}

QString baseNameOf(const QString &source)
{
    return baseNameOf(source, Platform::pathSeparators());
}

QString fileNameOf(const QString &path)
{
    return afterLastOf(path, Platform::pathSeparators());
}

QString withTrailingSeparator(const QString &folder)
{
    return folder.endsWith(Platform::separator()) ? folder : folder + Platform::separator();
}

bool moveIntoPlace(QTemporaryFile &file, const QString &target)
{
    file.close();
    const QFileInfo existing(target);
    // exists() follows links and is false for a dangling one, hence the second test.
    if ((existing.exists() || existing.isSymLink()) && !QFile::remove(target))
        return false;
    if (!file.rename(target))
        return false;
    // Only after the rename, so that a failed move still deletes the temporary file with its
    // object.
    file.setAutoRemove(false);
    return true;
}

} // namespace PathUtils
