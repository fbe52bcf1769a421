#include "core/platform/FileIdentity.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

FileIdentity FileIdentity::of(const QString &path)
{
    FileIdentity id;
    // The system reads a path only up to a zero character: "/v/a.mp4<NUL>x" would name "/v/a.mp4"
    // and make every spelling with that head one file. Such a path names no file.
    if (path.isEmpty() || path.contains(QChar(0)))
        return id;
#ifdef Q_OS_WIN
    const std::wstring native = path.toStdWString();
    // FILE_FLAG_BACKUP_SEMANTICS lets folders be opened too; no access right is needed.
    HANDLE h = CreateFileW(native.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return id;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(h, &info)) {
        id.device = info.dwVolumeSerialNumber;
        id.file = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        id.valid = true;
    }
    CloseHandle(h);
#else
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        id.device = quint64(st.st_dev);
        id.file = quint64(st.st_ino);
        id.valid = true;
    }
#endif
    return id;
}

bool isSameFile(const QString &a, const QString &b)
{
    return FileIdentity::of(a) == FileIdentity::of(b);
}
