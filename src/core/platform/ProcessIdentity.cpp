#include "core/platform/ProcessIdentity.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#endif

namespace ProcessIdentity
{

QString bootId()
{
#ifdef Q_OS_LINUX
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (file.open(QIODevice::ReadOnly))
        return QString::fromLatin1(file.readAll().trimmed());
#endif
    return {};
}

QString stampOf(qint64 pid)
{
    if (pid <= 0)
        return {};
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h)
        return {};
    FILETIME created, exited, kernel, user;
    DWORD code = 0;
    const bool alive = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    const bool timed = GetProcessTimes(h, &created, &exited, &kernel, &user);
    CloseHandle(h);
    if (!alive)
        return {};
    return timed ? QString::number((quint64(created.dwHighDateTime) << 32) | created.dwLowDateTime)
                 : QStringLiteral("running");
#else
#ifdef Q_OS_LINUX
    // The start time, in clock ticks since boot, is the 22nd field; the name before it may hold
    // blanks and brackets, so the fields are counted from its last ')'.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // fields[0] is the 3rd field (the state): a zombie has ended.
        if (fields.size() > 19 && fields.at(0) != "Z" && fields.at(0) != "X")
            return QString::fromLatin1(fields.at(19));
        return {};
    }
#endif
    if (::kill(pid_t(pid), 0) == 0 || errno == EPERM)
        return QStringLiteral("running");
    return {};
#endif
}

} // namespace ProcessIdentity
