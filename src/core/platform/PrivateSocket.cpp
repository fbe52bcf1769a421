/*
 * Chooses the address of a local socket and checks which user is at its other end. On Unix,
 * addressFor puts the key inside the runtime folder when that path is absolute and isPrivateFolder
 * accepts it, and otherwise returns the bare key with the second member true. peerIsThisUser
 * compares user ids on a connected socket.
 */
#include "core/platform/PrivateSocket.h"

#include <QDir>
#include <QFile>

#ifndef Q_OS_WIN
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace PrivateSocket
{

bool isPrivateFolder(const QString &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return false;
#else
    // stat follows a link, so the folder it leads to is judged. Mode 0700 passes; 0750 fails on
    // its group bits.
    struct stat st;
    return !folder.isEmpty() && ::stat(QFile::encodeName(folder).constData(), &st) == 0 &&
           S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
#endif
}

Address addressFor(const QString &key, const QString &runtimeFolder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(runtimeFolder);
    return {key, false};
#else
    // A relative runtime folder is no folder of the session's.
    if (QDir::isAbsolutePath(runtimeFolder) && isPrivateFolder(runtimeFolder))
        return {QDir(runtimeFolder).filePath(key), false};
    return {key, true};
#endif
}

Address addressFor(const QString &key)
{
    return addressFor(key, qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

bool peerIsThisUser(qintptr descriptor)
{
#ifdef Q_OS_WIN
    Q_UNUSED(descriptor);
    return true;
#elif defined(SO_PEERCRED)
    struct ucred credentials;
    socklen_t size = sizeof(credentials);
    // A negative descriptor or a failed query gives false before the ids are compared, so unfilled
    // credentials are never read.
    return descriptor >= 0 &&
           ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return descriptor >= 0 && ::getpeereid(int(descriptor), &uid, &gid) == 0 && uid == ::geteuid();
#endif
}

} // namespace PrivateSocket
