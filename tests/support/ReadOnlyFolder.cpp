/*
 * Takes write access from a folder tree on construction and gives it back on destruction. The
 * effective user id picks one of two ways, and m_mounted or m_modes records what was really done.
 * The destructor undoes only what is recorded. Failure raises no error, so a caller has to ask
 * isReadOnly().
 */
#include "ReadOnlyFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace
{

bool run(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("mount"), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool unmount(const QString &folder)
{
    QProcess process;
    process.start(QStringLiteral("umount"), {folder});
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

constexpr QFileDevice::Permissions kWriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &folder) : m_folder(QFileInfo(folder).absoluteFilePath())
{
    if (::geteuid() == 0) {
        // A plain bind mount stays as writable as its source, so read-only takes a second,
        // remounting step. If that step fails, the bind is undone so that no stray mount remains.
        if (!run({QStringLiteral("--bind"), m_folder, m_folder}))
            return;
        m_mounted = run({QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), m_folder});
        if (!m_mounted)
            unmount(m_folder);
        return;
    }
    QStringList folders{m_folder};
    // Folders are enough to stop entries being created, removed or renamed; existing files keep
    // their own modes.
    QDirIterator it(m_folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << it.next();
    for (const QString &f : std::as_const(folders)) {
        const QFileDevice::Permissions mode = QFile::permissions(f);
        if (QFile::setPermissions(f, mode & ~kWriteBits))
            m_modes.append({f, mode});
    }
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_mounted)
        unmount(m_folder);
    for (const auto &[folder, mode] : std::as_const(m_modes))
        QFile::setPermissions(folder, mode);
}
