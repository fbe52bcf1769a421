#include "core/platform/AppPaths.h"

#include "core/platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

// The program's own folder of an installed tree, relative to the folder of the executables
// (share/korimbo beside bin/); the build passes the one its install rules use.
#ifndef KORIMBO_INSTALLED_SHARE
#define KORIMBO_INSTALLED_SHARE "../share/korimbo"
#endif

namespace
{

const QString kProgramName = QStringLiteral("korimbo");
const QString kSaveFolderName = QStringLiteral("新媒体");
const QString kSettingsName = QStringLiteral("config.ini");

QString native(const QString &path)
{
    QString p = QDir::toNativeSeparators(QDir::cleanPath(path));
    while (p.size() > 1 && p.endsWith(Platform::separator()))
        p.chop(1);
    return p;
}

QString join(const QString &folder, const QString &name)
{
    return folder + Platform::separator() + name;
}

QString installedShare(const QString &programFolder)
{
    return native(QDir(programFolder).absoluteFilePath(QStringLiteral(KORIMBO_INSTALLED_SHARE)));
}

QString xdgFolder(QStandardPaths::StandardLocation location)
{
    return join(native(QStandardPaths::writableLocation(location)), kProgramName);
}

// $XDG_STATE_HOME/korimbo, which this Qt has no location for: the variable when it holds an
// absolute path, else ~/.local/state, as the XDG base directory rules say.
QString xdgStateFolder()
{
    const QString given = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = QDir::isAbsolutePath(given) ? given : QDir::homePath() + QStringLiteral("/.local/state");
    return join(native(base), kProgramName);
}

// Whether this process can create files in `folder`. access() alone is not enough to trust
// (network file systems map root to nobody, security modules refuse what the mode bits allow),
// so a file is made and removed again. For root the mode bits mean nothing: only a read-only mount
// says no, and both checks see that.
bool canWriteIn(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isWritable())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".korimbo-write-test-XXXXXX")));
    return probe.open();
}

// Portable when the folder can keep data/ and is not an installed tree: an installation under
// /usr is writable by root, and root's settings must not land there either.
bool keepsEverythingBeside(const QString &programFolder)
{
    if (QFileInfo(installedShare(programFolder)).isDir())
        return false;
    const QFileInfo data(QDir(programFolder).filePath(QStringLiteral("data")));
    if (data.exists() || data.isSymLink())
        return data.isDir() && canWriteIn(data.absoluteFilePath());
    return canWriteIn(programFolder);
}

} // namespace

AppPaths AppPaths::fromRunDir(const QString &dir)
{
    AppPaths p;
    p.runDir = native(dir);
    const QString sep = Platform::separator();
    p.settingsFolder = join(p.runDir, QStringLiteral("data")) + sep;
    p.settingsFile = p.settingsFolder + kSettingsName;
    p.encoder = join(p.runDir, Platform::encoderRelativePath());
    p.encoderFolder = native(QFileInfo(p.encoder).path());
    p.defaultSaveFolder = join(p.runDir, kSaveFolderName);
    p.relativeBase = p.runDir;
    p.workArea = join(p.runDir, QStringLiteral("work"));
    p.journalFolder = join(p.runDir, QStringLiteral("data"));
    p.dataFolder = p.journalFolder;
    p.stateFolder = p.dataFolder;
    p.translationsFolder = join(p.runDir, QStringLiteral("translations"));
    return p;
}

AppPaths AppPaths::installed(const QString &programFolder)
{
    AppPaths p;
    p.runDir = native(programFolder);
    p.settingsFolder = xdgFolder(QStandardPaths::GenericConfigLocation) + Platform::separator();
    p.settingsFile = p.settingsFolder + kSettingsName;
    p.encoder = Platform::installedEncoder();
    const QString videos = native(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
    p.defaultSaveFolder = join(videos, kSaveFolderName);
    p.relativeBase = videos;
    p.workArea = xdgFolder(QStandardPaths::GenericCacheLocation);
    p.journalFolder = p.workArea;
    p.dataFolder = xdgFolder(QStandardPaths::GenericDataLocation);
    p.stateFolder = xdgStateFolder();
    p.translationsFolder = join(installedShare(programFolder), QStringLiteral("translations"));
    return p;
}

AppPaths AppPaths::forExecutableFolder(const QString &programFolder)
{
    return keepsEverythingBeside(programFolder) ? fromRunDir(programFolder) : installed(programFolder);
}

AppPaths AppPaths::forThisProgram()
{
    return forExecutableFolder(QCoreApplication::applicationDirPath());
}
