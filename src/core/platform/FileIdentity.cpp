/*
 * Asks the system which file a path leads to, so that different spellings, hard links or symbolic
 * links of one file can be recognised by device and file number instead of by text. A stamp adds
 * size and modification time to that identity. `valid` is set only once the system has answered.
 */
#include "core/platform/FileIdentity.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace
{

// The system reads a path only up to a zero character: "/v/a.mp4<NUL>x" would name "/v/a.mp4"
// and make every spelling with that head one file. Such a path names no file.
bool namesNoFile(const QString &path)
{
    return path.isEmpty() || path.contains(QChar(0));
}

} // namespace

FileIdentity FileIdentity::of(const QString &path)
{
    FileIdentity id;
    if (namesNoFile(path))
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
        // The high half is widened before the shift, since a 32-bit value cannot be shifted by 32:
        // high 1 and low 5 give 4294967301.
        id.file = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        id.valid = true;
    }
    // The handle is closed whether or not the query succeeded.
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

FileStamp FileStamp::of(const QString &path)
{
    FileStamp stamp;
    if (namesNoFile(path))
        return stamp;
#ifdef Q_OS_WIN
    stamp.identity = FileIdentity::of(path);
    if (!stamp.identity.valid)
        return stamp;
    WIN32_FILE_ATTRIBUTE_DATA data;
    const std::wstring native = path.toStdWString();
    if (!GetFileAttributesExW(native.c_str(), GetFileExInfoStandard, &data)) {
        // The identity is dropped again, so a stamp does not claim a file whose size and time
        // could not be read.
        stamp.identity = {};
        return stamp;
    }
    stamp.size = qint64((quint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    // 100 ns steps since 1601.
    const quint64 ticks =
        (quint64(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    // Times 100 turns the steps into nanoseconds, the unit of the other branch.
    stamp.modifiedNs = qint64(ticks - 116444736000000000ULL) * 100;
#else
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    // One stat() call supplies all the values, so they describe the same file.
    stamp.identity = {quint64(st.st_dev), quint64(st.st_ino), true};
    stamp.size = qint64(st.st_size);
    // Widened before multiplying: 2 s and 5 ns become 2000000005.
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
#endif
    return stamp;
}
