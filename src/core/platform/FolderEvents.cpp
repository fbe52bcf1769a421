/*
 * Turns inotify reports into Qt signals. The constructor opens a non-blocking inotify descriptor
 * and hangs a socket notifier on it, so the event loop calls readEvents, which looks up the folder
 * a report belongs to and emits the matching signal. addFolder and removeFolders keep two hashes
 * that mirror each other, descriptor to folder and folder to descriptor; a change to one needs the
 * same change to the other. Outside Linux the descriptor stays -1 and addFolder refuses.
 */
#include "core/platform/FolderEvents.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

namespace
{

// Gives one folder one key: "/a/b/" and "/a/./b" both become "/a/b". The size test keeps the root
// "/" from being cut to nothing.
QString cleanFolder(const QString &folder)
{
    QString path = QDir::cleanPath(folder);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// The separator is added before the prefix test so that "/a/b" takes in "/a/b/c" but not "/a/bc";
// the root already ends with one.
bool isAtOrBelow(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

#ifdef Q_OS_LINUX
// File systems whose files other machines change (or whose changes pass by the kernel's notice):
// NFS, SMB/CIFS, FUSE (sshfs, rclone and the like), 9p, AFS, Ceph, Coda, NCP, OCFS2, GFS2, Lustre.
bool isShared(const QString &folder)
{
    struct statfs info;
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    // f_type may be a signed type: without the cast, a number with its top bit set, such as
    // 0xFF534D42, could be sign-extended and match no case.
    switch (static_cast<quint32>(info.f_type)) {
    case 0x6969u:
    case 0x517Bu:
    case 0xFF534D42u:
    case 0xFE534D42u:
    case 0x65735546u:
    case 0x01021997u:
    case 0x5346414Fu:
    case 0x00C36400u:
    case 0x73757245u:
    case 0x564Cu:
    case 0x7461636Fu:
    case 0x01161970u:
    case 0x0BD00BD0u:
        return true;
    default:
        return false;
    }
}

// IN_ONLYDIR makes the kernel refuse a path that is no folder, and IN_EXCL_UNLINK ends reports
// about files already unlinked but still held open.
const uint32_t WatchedEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_MODIFY | IN_DELETE |
                               IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;
#endif

} // namespace

FolderEvents::FolderEvents(QObject *parent) : QObject(parent)
{
#ifdef Q_OS_LINUX
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &FolderEvents::readEvents);
    }
#endif
}

FolderEvents::~FolderEvents()
{
#ifdef Q_OS_LINUX
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

bool FolderEvents::addFolder(const QString &folder)
{
    const QString path = cleanFolder(folder);
    if (m_watches.contains(path))
        return true;
#ifdef Q_OS_LINUX
    if (m_fd < 0 || isShared(path))
        return false;
    const int descriptor = ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), WatchedEvents);
    if (descriptor < 0)
        return false;
    // Two spellings of one folder (a link) share a descriptor; the later one names it.
    const QString earlier = m_folders.value(descriptor);
    // Without this the older spelling would stay in m_watches with no entry in m_folders, and
    // addFolder would go on answering true for it.
    if (!earlier.isEmpty())
        m_watches.remove(earlier);
    m_folders.insert(descriptor, path);
    m_watches.insert(path, descriptor);
    return true;
#else
    return false;
#endif
}

void FolderEvents::removeFolders(const QString &folder)
{
    const QString top = cleanFolder(folder);
    // Descriptors are collected first because dropWatch removes from m_watches, which must not
    // happen while it is iterated.
    QList<int> gone;
    for (auto it = m_watches.cbegin(); it != m_watches.cend(); ++it) {
        if (isAtOrBelow(it.key(), top))
            gone << it.value();
    }
    for (int descriptor : std::as_const(gone)) {
#ifdef Q_OS_LINUX
        ::inotify_rm_watch(m_fd, descriptor);
#endif
        dropWatch(descriptor);
    }
}

void FolderEvents::dropWatch(int descriptor)
{
    const QString folder = m_folders.take(descriptor);
    if (!folder.isEmpty())
        m_watches.remove(folder);
}

void FolderEvents::readEvents()
{
#ifdef Q_OS_LINUX
    alignas(struct inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0)
            return; // EAGAIN: all read
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + at);
            // Moves on before anything is tested, so each continue below reaches the next report;
            // len counts the padding after the name too.
            at += ssize_t(sizeof(struct inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                emit eventsLost();
                continue;
            }
            const QString folder = m_folders.value(event->wd);
            if (folder.isEmpty())
                continue; // a watch removed before its last reports were read
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED)) {
                // Whatever lay below it went with it.
                removeFolders(folder);
                emit folderGone(folder);
                continue;
            }
            // No name means the report is about the watched folder itself, such as a change of its
            // rights.
            if (event->len == 0)
                continue;
            const QString path = folder + QLatin1Char('/') + QFile::decodeName(event->name);
            if (event->mask & IN_ISDIR) {
                if (event->mask & (IN_CREATE | IN_MOVED_TO))
                    emit folderAppeared(path);
                else if (event->mask & (IN_DELETE | IN_MOVED_FROM)) {
                    // A watch follows a folder that is moved, so those at or below the old path
                    // would go on reporting under names that no longer hold.
                    removeFolders(path);
                    emit folderGone(path);
                }
                continue;
            }
            if (event->mask & (IN_DELETE | IN_MOVED_FROM))
                emit fileChanged(path, Change::Gone);
            else if (event->mask & IN_MOVED_TO)
                emit fileChanged(path, Change::MovedIn);
            else if (event->mask & IN_CLOSE_WRITE)
                emit fileChanged(path, Change::Closed);
            else if (event->mask & IN_MODIFY)
                emit fileChanged(path, Change::Writing);
            else if (event->mask & (IN_CREATE | IN_ATTRIB))
                emit fileChanged(path, Change::Touched);
        }
    }
#endif
}
