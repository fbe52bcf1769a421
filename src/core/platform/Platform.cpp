#include "core/platform/Platform.h"

#include <QDir>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <sys/types.h>
#endif

namespace Platform {

QString separator()
{
    return QString(QDir::separator());
}

QString encoderRelativePath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("bin\\ffmpeg.exe");
#else
    return QStringLiteral("bin/ffmpeg");
#endif
}

#ifdef Q_OS_WIN
static QString shortFormOf(const QString &path)
{
    wchar_t buffer[256];
    const std::wstring in = path.toStdWString();
    const DWORD n = GetShortPathNameW(in.c_str(), buffer, 255);
    if (n == 0 || n >= 255)
        return {};
    return QString::fromWCharArray(buffer, int(n));
}
#endif

QString shortPathForm(const QString &path)
{
#ifdef Q_OS_WIN
    if (!path.contains(QLatin1Char(' ')))
        return path;
    const int cut = path.lastIndexOf(QLatin1Char('\\'));
    const QString folder = cut >= 0 ? path.left(cut + 1) : QString();
    const QString name = cut >= 0 ? path.mid(cut + 1) : path;
    if (!name.contains(QLatin1Char(' '))) {
        const QString shortFolder = folder.isEmpty() ? QString() : shortFormOf(folder);
        return shortFolder.isEmpty() ? path : shortFolder + name;
    }
    const QString shortPath = shortFormOf(path);
    return shortPath.isEmpty() ? path : shortPath;
#else
    return path;
#endif
}

bool killProcess(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, DWORD(pid));
    if (!h)
        return false;
    const bool ok = TerminateProcess(h, 1);
    CloseHandle(h);
    return ok;
#else
    return ::kill(pid_t(pid), SIGKILL) == 0;
#endif
}

const char *settingsCodecName()
{
    return "GB18030";
}

} // namespace Platform
