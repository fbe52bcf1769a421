#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;
class QLockFile;

// The journal of what a process writes that must not outlive it: temporary outputs
// ("name.part-XXXXXX.ext") and the private work folders of a batch. Each entry is written down
// (and flushed) when the file or folder is made and struck out when it is renamed or removed, so
// after a kill or a power cut the journal names exactly what was left behind.
//
// Every process keeps its own journal file in the journal folder ("leftovers-XXXXXX.journal"),
// made on its first entry and held by a lock file for as long as the process lives. At start,
// cleanLeftovers() goes through the journals whose lock no living process holds: it removes the
// files and folders still named there, then the journal itself. A journal of a running process
// (the window beside korimbo-cli, two korimbo-cli at once) is never touched, and nothing that is
// not in a journal is ever deleted by it.
//
// Thread-safe: rows on several workers record and forget at once.
class LeftoverJournal
{
public:
    // The journal is made in `folder` on the first record; an empty folder keeps no journal.
    explicit LeftoverJournal(const QString &folder);
    // A journal with nothing left in it is removed; one that still names something stays for the
    // next start to clean.
    ~LeftoverJournal();
    LeftoverJournal(const LeftoverJournal &) = delete;
    LeftoverJournal &operator=(const LeftoverJournal &) = delete;

    // Writes down a temporary file, or a work folder, about to be made. False when the journal
    // cannot be written: the caller may go on, it only loses the clean-up after a crash.
    bool recordFile(const QString &path);
    bool recordFolder(const QString &path);
    // Strikes out an entry once its file was renamed or removed.
    void forget(const QString &path);

    // Told of every temporary file as it is written down, on the thread that writes it down (a
    // plan's run notes it with the item's claim too). Set before the first record.
    void setFileListener(std::function<void(const QString &path)> listener)
    {
        m_fileListener = std::move(listener);
    }

    // Paths recorded and not struck out, in no particular order.
    QStringList entries() const;
    // The journal's file; empty before the first record.
    QString fileName() const;

    // What a clean-up did: the leftovers it removed and those it could not remove.
    struct Cleaned {
        QStringList removed;
        QStringList failed;
    };
    // Removes what the journals in `folder` of processes that ended still name, then those
    // journals. Called once at the start of the window and of korimbo-cli; safe beside other
    // running processes of the program.
    static Cleaned cleanLeftovers(const QString &folder);

private:
    enum class Kind : char { File = 'F', Folder = 'D', Gone = '-' };

    bool record(Kind kind, const QString &path);
    bool openLocked();
    bool append(Kind kind, const QString &path);

    const QString m_folder;
    mutable QMutex m_mutex;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QFile> m_file;
    QHash<QString, Kind> m_live;
    std::function<void(const QString &)> m_fileListener;
};
