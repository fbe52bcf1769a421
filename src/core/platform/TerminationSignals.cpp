/*
 * Carries a signal number from the handler, where few functions may be called, to the event loop:
 * onSignal writes it to a pipe, the notifier wakes, and drain emits it. The pipe and the previous
 * handlers are file-wide because a plain handler has no object to reach. An open pipe therefore
 * also marks that an instance is active.
 */
#include "core/platform/TerminationSignals.h"

#include <QSocketNotifier>

#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

#ifndef Q_OS_WIN
namespace
{

const int Handled[] = {SIGTERM, SIGINT, SIGHUP};
int s_pipe[2] = {-1, -1};
struct sigaction s_previous[sizeof Handled / sizeof Handled[0]];

void onSignal(int number)
{
    // The interrupted code may be about to read errno, which write can change.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Non-blocking: if the pipe is full, earlier bytes already wake the event loop.
    [[maybe_unused]] const ssize_t n = ::write(s_pipe[1], &byte, 1);
    errno = savedErrno;
}

bool openPipe()
{
    if (::pipe(s_pipe) != 0)
        return false;
    for (int fd : s_pipe) {
        // Close-on-exec: no encoder child may inherit the ends.
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

} // namespace
#endif

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
#ifndef Q_OS_WIN
    if (s_pipe[0] >= 0 || !openPipe())
        return;
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Most system calls interrupted by the handler resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < sizeof Handled / sizeof Handled[0]; ++i)
        ::sigaction(Handled[i], &action, &s_previous[i]);
#endif
}

TerminationSignals::~TerminationSignals()
{
#ifndef Q_OS_WIN
    if (!m_notifier)
        return;
    // Handlers go back before the pipe closes, or a late signal would write to a closed or reused
    // descriptor.
    for (size_t i = 0; i < sizeof Handled / sizeof Handled[0]; ++i)
        ::sigaction(Handled[i], &s_previous[i], nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
#endif
}

void TerminationSignals::drain()
{
#ifndef Q_OS_WIN
    unsigned char bytes[16];
    for (;;) {
        const ssize_t n = ::read(s_pipe[0], bytes, sizeof bytes);
        // An emptied non-blocking pipe gives -1, which ends the loop.
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            emit received(bytes[i]);
    }
#endif
}
