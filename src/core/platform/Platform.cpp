#include "core/platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>
#else
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace Platform
{

QString separator()
{
    return QString(QDir::separator());
}

QString pathSeparators()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\\/:");
#else
    return QStringLiteral("/");
#endif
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

bool osIs64Bit()
{
    // Qt asks Windows for the native architecture, so a 32-bit build under emulation still
    // sees "x86_64" or "arm64".
    return QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
}

EncoderPackage encoderPackage()
{
#ifdef Q_OS_WIN
    return osIs64Bit() ? EncoderPackage::Setup64 : EncoderPackage::Setup32;
#else
    return EncoderPackage::Archive;
#endif
}

QString encoderPackageFileName(EncoderPackage package)
{
    switch (package) {
    case EncoderPackage::Setup64:
        return QStringLiteral("video_setup.exe");
    case EncoderPackage::Setup32:
        return QStringLiteral("video_setup32.exe");
    case EncoderPackage::Archive:
        break;
    }
    // Any compression libarchive reads will do, so the name promises none.
    return QStringLiteral("video_setup.tar");
}

QString systemEncoder(const QStringList &searchPath)
{
#ifdef Q_OS_WIN
    // Windows installs its own copy from the setup program.
    Q_UNUSED(searchPath);
    return {};
#else
    const QString found = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"), searchPath);
    return found.isEmpty() ? QString() : QFileInfo(found).absoluteFilePath();
#endif
}

QString installedEncoder()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (!found.isEmpty())
        return QDir::toNativeSeparators(QFileInfo(found).absoluteFilePath());
#ifdef Q_OS_WIN
    return {};
#else
    return QStringLiteral("/usr/bin/ffmpeg");
#endif
}

bool startSetupProgram(const QString &path)
{
#ifdef Q_OS_WIN
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
#else
    Q_UNUSED(path);
    return false;
#endif
}

void prepareEncoderChild(QProcess &process)
{
#ifdef Q_OS_LINUX
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        // A process group of its own: a Ctrl+C in the terminal reaches the program only, which
        // decides whether the encoder finishes or ends.
        ::setpgid(0, 0);
        // The program may ignore SIGPIPE (a command line whose reader went away); the encoder
        // must not inherit that.
        ::signal(SIGPIPE, SIG_DFL);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The program may have died between fork and prctl; then nobody would ever end this child.
        if (::getppid() != parent)
            ::_exit(127);
    });
#else
    // Windows would need a job object that kills its processes when closed; not wired up yet.
    Q_UNUSED(process);
#endif
}

bool openNewFile(QFile &file, const QString &before, const QString &after)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString random(6, QLatin1Char('x'));
        for (QChar &c : random)
            c = QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
        file.setFileName(before + random + after);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        // A name another file has: the next one; anything else: the folder refuses the file.
        const QFileInfo taken(file.fileName());
        if (!taken.exists() && !taken.isSymLink())
            return false;
    }
    return false;
}

bool replaceFile(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    const std::wstring a = from.toStdWString();
    const std::wstring b = to.toStdWString();
    return MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

bool moveFileNoReplace(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    const std::wstring a = from.toStdWString();
    const std::wstring b = to.toStdWString();
    return MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
#else
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
#endif
    // A file system without that rename (NFS): a second link fails when the name is taken, and
    // the temporary name is dropped once the final one holds the file.
    if (::link(a.constData(), b.constData()) != 0)
        return false;
    ::unlink(a.constData());
    return true;
#endif
}

QStringList undecodableNamesIn(const QString &folder)
{
    QStringList names;
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
#else
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        const QString name = QFile::decodeName(bytes);
        if (bytes == "." || bytes == ".." || QFile::encodeName(name) == bytes)
            continue;
        struct stat st;
        const bool isFolder = entry->d_type == DT_DIR ||
                              (entry->d_type == DT_UNKNOWN &&
                               ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode));
        names << (isFolder ? name + separator() : name);
    }
    ::closedir(dir);
#endif
    return names;
}

bool isUndecodableName(const QString &path)
{
    const QFileInfo info(path);
    return path.contains(QChar(QChar::ReplacementCharacter)) && !info.exists() && !info.isSymLink();
}

static QString shellQuoted(const QString &word)
{
#ifdef Q_OS_WIN
    // As CommandLineToArgvW reads it: backslashes count only before a quote.
    QString quoted = QStringLiteral("\"");
    int backslashes = 0;
    for (const QChar c : word) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"'))
            backslashes = backslashes * 2 + 1;
        quoted += QString(backslashes, QLatin1Char('\\')) + c;
        backslashes = 0;
    }
    return quoted + QString(backslashes * 2, QLatin1Char('\\')) + QLatin1Char('"');
#else
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
#endif
}

QString shellLine(const QString &program, const QStringList &arguments)
{
    QStringList words{shellQuoted(program)};
    for (const QString &argument : arguments)
        words << shellQuoted(argument);
    return words.join(QLatin1Char(' '));
}

const char *settingsCodecName()
{
    return "GB18030";
}

bool noDisplay(const QStringList &arguments)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(arguments);
    return false;
#else
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("-platform") || argument == QLatin1String("--platform"))
            return false;
    }
    return true;
#endif
}

} // namespace Platform
