#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QSocketNotifier;

// Tells, on the thread that created it, what happens to the files directly inside the folders it
// was given: a file being written, closed after writing, moved in, made or touched, gone; a folder
// that appeared in one of them, and a watched folder that went away. On Linux the kernel tells
// (inotify), so nothing runs while nothing happens. A folder whose changes the system cannot
// report is refused by addFolder and left to its caller to read again now and then: no inotify
// (another system, or none left under the user's limit), and network file systems, whose changes
// made on other machines inotify never sees.
class FolderEvents : public QObject
{
    Q_OBJECT

public:
    enum class Change {
        Writing, // data was written; a close follows when the writer is done
        Closed,  // a writer closed it
        MovedIn, // renamed into the folder, whole
        Touched, // made, or its time or rights changed
        Gone,    // removed or renamed away
    };

    explicit FolderEvents(QObject *parent = nullptr);
    ~FolderEvents() override;

    // Starts reporting the files directly in `folder` (a subfolder is a folder of its own). False
    // when the system cannot report its changes; true for a folder already watched.
    bool addFolder(const QString &folder);
    // Stops reporting `folder` and every folder below it.
    void removeFolders(const QString &folder);
    int folderCount() const { return int(m_watches.size()); }

signals:
    // `path`: the folder as given to addFolder, a separator and the file's name.
    void fileChanged(const QString &path, FolderEvents::Change change);
    void folderAppeared(const QString &path);
    // A watched folder was removed, renamed away or unmounted; it is no longer watched.
    void folderGone(const QString &path);
    // Reports were lost (too many at once): whatever was watched must be read again.
    void eventsLost();

private:
    void readEvents();
    void dropWatch(int descriptor);

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QHash<int, QString> m_folders;  // by watch descriptor
    QHash<QString, int> m_watches; // by folder
};
