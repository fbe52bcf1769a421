#pragma once

#include "core/jobs/watch/FileVersion.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QLockFile;

// What a watch folder made of one version of a source.
struct WatchRecord {
    enum class Verdict { Done, Skipped, Failed };

    QString source;
    FileVersion version; // the version that was converted (or failed, or was skipped)
    Verdict verdict = Verdict::Failed;
    QString status; // the row's status text
    QString reason;
    // The output the row was to write. Done: the watch's own file, as the watch left it
    // (outputVersion), which a later version of the source replaces.
    QString output;
    FileVersion outputVersion;
    QString afterwards; // what became of the source after its output (a text of WatchJobTexts)
    qint64 atMs = 0;
};

// What a running watch is working on, for a status read by another process.
struct WatchLive {
    QStringList waiting; // settling
    QStringList queued;  // settled, waiting for a free worker
    QVector<QPair<QString, QString>> running; // source, output
};

// The state of one watch: the watch that writes one format into one output folder. It remembers
// each source's version with its output and verdict, so a restart converts nothing twice and a new
// version is converted again; a running watch adds what it is working on. One JSON file in the
// state folder, replaced whole (written beside it, then renamed), so a kill or a power cut leaves
// the file as it was before or after a write, never half of one; a lock file beside it keeps a
// second watch of the same output folder and format away. Main thread; the writes themselves run on
// a thread of their own.
class WatchState
{
public:
    // The state file of the watch of `format` into `outputFolder` in `stateFolder`.
    static QString fileFor(const QString &stateFolder, const QString &outputFolder, const QString &format);

    WatchState(const QString &file, const QString &outputFolder, const QString &format);
    ~WatchState(); // waits for the last write
    WatchState(const WatchState &) = delete;
    WatchState &operator=(const WatchState &) = delete;

    QString file() const { return m_file; }

    // Takes the lock; false when a live process holds it, whose "pid@host" is then in `holder`.
    bool lock(QString &holder);
    // Whether a live process holds the lock (a read of the state beside a running watch); its
    // "pid@host" in `holder`.
    bool heldByOther(QString &holder) const;

    // Reads the file; a missing file is an empty state. False when the file is there but is not
    // the state of this watch (unreadable, damaged, another folder's or format's).
    bool load();

    const WatchRecord *record(const QString &source) const;
    // The record of this version of a file: by its path, or by identity for a file renamed since
    // (its old path names it no longer).
    const WatchRecord *recordOf(const QString &source, const FileVersion &version) const;
    void put(const WatchRecord &record);
    // A source renamed: its record follows it.
    void move(const QString &from, const QString &to);
    QVector<WatchRecord> records() const;
    // Forgets the sources whose file and output are both gone: nothing is left to protect.
    void prune();

    void setLive(const WatchLive &live) { m_live = live; }
    const WatchLive &live() const { return m_live; }

    // Hands the state to the writing thread: the watch never waits for the disk, and of states
    // handed over faster than the disk takes them only the last is written.
    void saveSoon();
    // Writes the state now (the live part left out when `withLive` is false); false when it
    // cannot be written.
    bool save(bool withLive = true);
    // Whether the latest write failed.
    bool writeFailed() const;

private:
    class Writer;

    QByteArray serialized(bool withLive) const;

    const QString m_file;
    const QString m_outputFolder;
    const QString m_format;
    std::unique_ptr<QLockFile> m_lock;
    QHash<QString, WatchRecord> m_records; // by source
    QHash<FileIdentity, QString> m_byIdentity;
    WatchLive m_live;
    std::unique_ptr<Writer> m_writer;
};
