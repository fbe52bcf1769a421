/*
 * Turns reports about the watched folders, or repeated reading of them, into settled() signals for
 * files that have stopped changing. Reports, scans and recheck() all lead into consider(), which
 * filters by name, folder and earlier dealings before the tracker hears of a file. A single-shot
 * timer follows the tracker's next due time, and checkSettled() passes on what has settled. A
 * second timer reads polled roots again and looks for vanished ones. start() must come first,
 * since it starts the clock behind the tracker's times.
 */
#include "core/jobs/watch/ArrivingFiles.h"

#include "core/jobs/watch/WatchRules.h"
#include "core/lists/FolderWalk.h"
#include "core/platform/PathUtils.h"

#include <QFileInfo>

ArrivingFiles::ArrivingFiles(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_tracker(m_options.settleMs)
{
    m_settleTimer.setSingleShot(true);
    // A settle time is a promise to the user: kept to the millisecond, not to the timer's 5 %.
    m_settleTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_settleTimer, &QTimer::timeout, this, &ArrivingFiles::checkSettled);
    connect(&m_pollTimer, &QTimer::timeout, this, &ArrivingFiles::poll);
    connect(&m_events, &FolderEvents::fileChanged, this, &ArrivingFiles::onFileChanged);
    connect(&m_events, &FolderEvents::folderGone, this, &ArrivingFiles::onFolderGone);
    connect(&m_events, &FolderEvents::eventsLost, this, &ArrivingFiles::onEventsLost);
    connect(&m_events, &FolderEvents::folderAppeared, this, [this](const QString &folder) {
        Root *root = rootOf(folder);
        if (root && !root->polled && !leftOut(folder))
            addTree(*root, folder);
    });
}

qint64 ArrivingFiles::pollMs() const
{
    // Half the settle time, held between 1 and 10 seconds: 10000 gives 5000, 500 gives 1000 and
    // 30000 gives 10000.
    return qBound(qint64(1000), m_options.settleMs / 2, qint64(10000));
}

bool ArrivingFiles::start(QString &missing)
{
    m_clock.start();
    for (const QString &folder : m_options.folders) {
        if (!QFileInfo(folder).isDir()) {
            missing = folder;
            return false;
        }
        m_roots.append({WatchRules::folderPath(folder)});
    }
    // Followed before they are read, so nothing that arrives in between passes unseen.
    QStringList folders;
    for (Root &root : m_roots)
        folders << watchTree(root, root.folder);
    emit watching();
    for (const QString &folder : std::as_const(folders))
        scan(folder);
    armSettleTimer();
    return true;
}

void ArrivingFiles::recheck(const QString &path)
{
    consider(path, SettleTracker::Seen::Changed);
}

void ArrivingFiles::addTree(Root &root, const QString &folder)
{
    for (const QString &f : watchTree(root, folder))
        scan(f);
}

QStringList ArrivingFiles::watchTree(Root &root, const QString &folder)
{
    QStringList folders;
    for (const QString &f : FolderWalk::folderOrder(folder)) {
        const QString clean = WatchRules::folderPath(f);
        if (!leftOut(clean))
            folders << clean;
    }
    for (const QString &f : std::as_const(folders)) {
        if (root.polled)
            break;
        // One folder that can't be followed turns its whole root to polling: the reports set up
        // for the root so far are dropped and the loop ends at the next pass. The list is still
        // returned in full, so its folders are read.
        if (m_options.poll || !m_events.addFolder(f)) {
            root.polled = true;
            m_events.removeFolders(root.folder);
            emit folderPolled(root.folder);
            if (!m_pollTimer.isActive())
                m_pollTimer.start(int(pollMs()));
        }
    }
    return folders;
}

void ArrivingFiles::scan(const QString &folder)
{
    for (const QString &path :
         FolderWalk::filesIn(folder, [this](const QString &name) { return isTaken(name); }))
        consider(path, SettleTracker::Seen::Found);
}

bool ArrivingFiles::isTaken(const QString &name) const
{
    return !WatchRules::isUnfinishedName(name) && m_options.takes(name);
}

bool ArrivingFiles::leftOut(const QString &folder) const
{
    for (const QString &written : m_options.leftOut) {
        if (WatchRules::isAtOrBelow(folder, written))
            return true;
    }
    return false;
}

ArrivingFiles::Root *ArrivingFiles::rootOf(const QString &path)
{
    Root *found = nullptr;
    for (Root &root : m_roots) {
        // With watched folders nested in each other the deepest wins: for /in and /in/a, a path in
        // /in/a/b belongs to /in/a.
        if (WatchRules::isAtOrBelow(path, root.folder) && (!found || root.folder.size() > found->folder.size()))
            found = &root;
    }
    return found;
}

void ArrivingFiles::consider(const QString &path, SettleTracker::Seen seen)
{
    if (!isTaken(PathUtils::fileNameOf(path)) || leftOut(WatchRules::folderPath(PathUtils::folderOf(path))))
        return;
    // A file already tracked skips the dealtWith question below, so a later report about it still
    // reaches the tracker.
    const FileVersion version = FileVersion::of(path);
    // What a scan or a touch finds as it was dealt with stays as it is.
    if (!m_tracker.contains(path) && seen != SettleTracker::Seen::Writing && m_options.dealtWith(path, version))
        return;
    if (m_tracker.note(path, seen, m_clock.elapsed(), version))
        emit waiting(path);
    armSettleTimer();
}

void ArrivingFiles::onFileChanged(const QString &path, FolderEvents::Change change)
{
    switch (change) {
    case FolderEvents::Change::Gone:
        // Forgotten before gone() is sent, so a receiver asking for waitingFiles() no longer finds
        // the path.
        m_tracker.forget(path);
        armSettleTimer();
        emit gone(path);
        return;
    case FolderEvents::Change::Writing:
        consider(path, SettleTracker::Seen::Writing);
        return;
    case FolderEvents::Change::Closed:
    case FolderEvents::Change::MovedIn:
        consider(path, SettleTracker::Seen::Closed);
        return;
    case FolderEvents::Change::Touched:
        consider(path, SettleTracker::Seen::Changed);
        return;
    }
}

void ArrivingFiles::onFolderGone(const QString &folder)
{
    m_tracker.forgetBelow(folder);
    emit gone(folder);
    for (Root &root : m_roots) {
        // A subfolder only loses its waiting files; a root is also marked, and the poll timer
        // looks for its return. The flag keeps folderGone() to once per absence.
        if (root.folder == folder && !root.gone) {
            root.gone = true;
            emit folderGone(folder);
            if (!m_pollTimer.isActive())
                m_pollTimer.start(int(pollMs()));
        }
    }
    armSettleTimer();
}

void ArrivingFiles::onEventsLost()
{
    // Closes and arrivals may be among what was lost: every file is judged by its version again.
    m_tracker.writersLost();
    for (Root &root : m_roots) {
        if (!root.gone)
            addTree(root, root.folder);
    }
}

void ArrivingFiles::poll()
{
    bool needed = false;
    for (Root &root : m_roots) {
        if (root.gone && QFileInfo(root.folder).isDir()) {
            root.gone = false;
            emit folderBack(root.folder);
            addTree(root, root.folder);
        } else if (root.polled && !root.gone) {
            addTree(root, root.folder);
        }
        // Asked after addTree(), which may just have turned a returned root to polling. The timer
        // stops once no root is gone or polled.
        needed = needed || root.gone || root.polled;
    }
    if (!needed)
        m_pollTimer.stop();
}

void ArrivingFiles::armSettleTimer()
{
    const qint64 next = m_tracker.nextCheckMs();
    if (next < 0) {
        m_settleTimer.stop();
        return;
    }
    // A time already past gives 0, so the check runs as soon as the event loop allows; a next
    // check at 12000 with 9500 elapsed gives 2500. The one-day cap keeps the value within int, and
    // a timer that fires early is simply armed again by checkSettled().
    m_settleTimer.start(int(qBound(qint64(0), next - m_clock.elapsed(), qint64(24 * 3600 * 1000))));
}

void ArrivingFiles::checkSettled()
{
    const QStringList files = m_tracker.settled(m_clock.elapsed(), FileVersion::of);
    // Armed before the signals go out, because a receiver may call recheck(), which arms the timer
    // anew for its own file.
    armSettleTimer();
    for (const QString &path : files)
        emit settled(path);
}

