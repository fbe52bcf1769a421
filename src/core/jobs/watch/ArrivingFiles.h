#pragma once

#include "core/jobs/watch/FileVersion.h"
#include "core/jobs/watch/SettleTracker.h"
#include "core/platform/FolderEvents.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <functional>

// The files of a watch folder that have arrived whole. Follows the folders and every folder below
// them (new ones too) through the system's reports (FolderEvents), or by reading them again every
// pollMs() where the system reports nothing; leaves out unfinished names and the folders it is told
// to; and tells each file once it has settled (SettleTracker). A folder that goes away is read again
// now and then until it is back. Main thread; its event loop must run.
class ArrivingFiles : public QObject
{
    Q_OBJECT

public:
    struct Options {
        QStringList folders; // absolute, cleaned, native
        QStringList leftOut; // folders below them whose files are never taken
        qint64 settleMs = 10000;
        bool poll = false; // read every folder again now and then, whatever the system reports
        // Which file names are taken at all.
        std::function<bool(const QString &name)> takes;
        // Whether a file found or touched in this version needs nothing (it was dealt with):
        // it is then not followed. A file being written is followed whatever this says.
        std::function<bool(const QString &path, const FileVersion &version)> dealtWith;
    };

    explicit ArrivingFiles(Options options, QObject *parent = nullptr);

    // Follows the folders and reads them. False, with the folder in `missing`, when one of them is
    // not a folder.
    bool start(QString &missing);
    // Judges the file from now on as one that just changed.
    void recheck(const QString &path);
    // The files waiting to settle, in the order they were noticed.
    QStringList waitingFiles() const { return m_tracker.waiting(); }
    qint64 pollMs() const;

signals:
    // During start(): the folders are followed from now on, before what is in them is read.
    void watching();
    void waiting(const QString &path);
    void settled(const QString &path);
    // A file or a folder went away: nothing at or below `path` waits any more.
    void gone(const QString &path);
    void folderPolled(const QString &folder);
    void folderGone(const QString &folder);
    void folderBack(const QString &folder);

private:
    struct Root {
        QString folder;
        bool polled = false;
        bool gone = false;
    };

    // Follows a folder and every folder below it that is not left out, and reads them.
    void addTree(Root &root, const QString &folder);
    // Only follows them; returns them.
    QStringList watchTree(Root &root, const QString &folder);
    void scan(const QString &folder);
    void consider(const QString &path, SettleTracker::Seen seen);
    void onFileChanged(const QString &path, FolderEvents::Change change);
    void onFolderGone(const QString &folder);
    void onEventsLost();
    void poll();
    void checkSettled();
    void armSettleTimer();
    bool isTaken(const QString &name) const;
    bool leftOut(const QString &folder) const;
    Root *rootOf(const QString &path);

    const Options m_options;
    FolderEvents m_events;
    SettleTracker m_tracker;
    QElapsedTimer m_clock;
    QTimer m_settleTimer;
    QTimer m_pollTimer;
    QVector<Root> m_roots;
};
