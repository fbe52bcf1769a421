/*
 * Queries the standard streams through system calls and keeps no state of its own, though
 * standardErrorIsTerminal() alters the console mode on Windows and ignoreBrokenPipe() the signal
 * handling of the whole process.
 */
#include "core/platform/Console.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Console
{

bool standardErrorIsTerminal()
{
#ifdef Q_OS_WIN
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (!_isatty(_fileno(stderr)) || !GetConsoleMode(handle, &mode))
        return false;
    // The flag is added to the mode just read, so the other console settings stay as they were.
    return SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
#else
    return ::isatty(STDERR_FILENO) == 1;
#endif
}

int standardErrorColumns()
{
    int columns = 0;
#ifdef Q_OS_WIN
    CONSOLE_SCREEN_BUFFER_INFO info;
    // Both window edges are inclusive: 0 to 119 is 120 columns.
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info))
        columns = info.srWindow.Right - info.srWindow.Left + 1;
#else
    struct winsize size = {};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0)
        columns = size.ws_col;
#endif
    // A terminal can report a width of 0 although the call succeeds, so the value is tested.
    return columns > 0 ? columns : 80;
}

void ignoreBrokenPipe()
{
#ifndef Q_OS_WIN
    ::signal(SIGPIPE, SIG_IGN);
#endif
}

bool outputReaderGone()
{
#ifdef Q_OS_WIN
    return false; // a failed write tells it there
#else
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat info = {};
        if (::fstat(fd, &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)))
            continue;
        // No event asked for: a pipe without a reader still answers with POLLERR, a socket whose
        // peer left with POLLHUP.
        struct pollfd entry = {fd, 0, 0};
        // The zero timeout makes poll() return at once.
        if (::poll(&entry, 1, 0) == 1 && (entry.revents & (POLLERR | POLLHUP)) != 0)
            return true;
    }
    return false;
#endif
}

} // namespace Console
