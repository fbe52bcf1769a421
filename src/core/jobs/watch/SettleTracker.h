#pragma once

#include "core/jobs/watch/FileVersion.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// Which files of a watch folder are complete enough to take. A file settles once it is not being
// written (a writer that wrote closes it; a file moved in or found by a scan is not being written)
// and neither its version (identity, size, time) nor anything reported of it changed for the
// settle time. A file found empty settles into nothing: it waits for its next change. Pure: the
// caller passes the time and how to look at a file, so the rules are tested on tables.
class SettleTracker
{
public:
    enum class Seen {
        Found,   // by a scan: the settle time restarts only when its version changed
        Writing, // being written: it waits for its writer to close it
        Closed,  // closed after writing, or moved in whole
        Changed, // anything else reported of it (made, touched, its rights set)
    };
    using Look = std::function<FileVersion(const QString &path)>;

    explicit SettleTracker(qint64 settleMs) : m_settleMs(settleMs) {}

    // Returns whether the file was new to the tracker.
    bool note(const QString &path, Seen seen, qint64 nowMs, const FileVersion &version);
    void forget(const QString &path);
    // Every file at or below `folder` (a path without a trailing separator).
    void forgetBelow(const QString &folder);
    // The reports of some writers' closes were lost: nobody is taken to be writing any more.
    void writersLost();

    // The files settled by `nowMs`, in the order they were first noted, taken out of the tracker;
    // those gone since are forgotten.
    QStringList settled(qint64 nowMs, const Look &look);
    // The time settled() may next give a file; -1 while none may (none noted, or all written).
    qint64 nextCheckMs() const;

    bool contains(const QString &path) const { return m_files.contains(path); }
    bool isEmpty() const { return m_files.isEmpty(); }
    // The files waiting, in the order they were first noted.
    QStringList waiting() const;

private:
    struct File {
        FileVersion version;
        qint64 sinceMs = 0;
        qint64 order = 0;
        bool writing = false;
    };

    const qint64 m_settleMs;
    QHash<QString, File> m_files;
    qint64 m_nextOrder = 0;
};
