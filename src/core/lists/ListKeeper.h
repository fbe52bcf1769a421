#pragma once

#include "core/lists/KeptLists.h"

#include <QAtomicInteger>
#include <QList>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class MediaListModel;

// Keeps the media lists and the address window's box in a file while the program runs, so that a
// start after an abnormal end can bring them back. A change is written a short while after it
// (changes meanwhile ride along, and nothing is written while the busy test says a scan is still
// adding rows); the end of a batch row is written at once. The window thread only takes a
// snapshot, which shares the lists' containers; the file is made and renamed into place on the
// keeper's own writer thread, the latest state only. An orderly exit discards the file, so finding
// it at a start means the last run did not end in order.
//
// Two copies of the program on one data folder would keep over each other's file: the first
// holds a lock on it, and a keeper that cannot take the lock keeps nothing and finds nothing.
// Window thread, except for the writer.
class ListKeeper : public QObject
{
    Q_OBJECT

public:
    // The file is `folder`/lists.dat, beside it its lock.
    explicit ListKeeper(const QString &folder, QObject *parent = nullptr);
    ~ListKeeper() override;

    QString filePath() const { return m_path; }
    // Takes the lock; false (and the keeper stays idle) when another running copy holds it.
    bool claim();
    bool isActive() const { return m_active; }

    // What an earlier run left behind, when this keeper holds the lock and there is a readable
    // file. A file that cannot be read is removed, as if there had been none.
    std::optional<KeptLists> leftBehind();

    // Lists to keep; statusColumn is the column a batch writes its rows' statuses to (-1: none);
    // choices, when given, tells the choices the list's statuses depend on as they are to be kept
    // (asked on this thread whenever the lists are written).
    void watch(MediaListModel *model, int statusColumn, std::function<KeptList::Choices()> choices = {});
    // A change that is not a row's (a choice kept with the lists): written as a change is.
    void changed();
    // The address window's box text while the window is open; empty once it is closed.
    void setAddressBox(const QString &text);
    // A scan still adding rows makes this true; the write waits until it is false.
    void setBusyTest(std::function<bool()> busy) { m_busy = std::move(busy); }
    // Milliseconds between a change and its write (and between two looks at the busy test).
    void setDelay(int ms)
    {
        m_delay = ms;
        m_timer.setInterval(ms);
    }

    // A batch row ended: keep its status now.
    void writeSoon();
    // Writes the state as it is on the calling thread, after any write in progress.
    void flush();
    // The orderly exit: no more writes, the file removed, the lock given up.
    void discard();

    // Finished writes, good or not (tests and benchmarks count them).
    int writes() const { return m_writes; }

signals:
    // After each write, on the window thread; ok is false when the file could not be written.
    void written(bool ok);

private:
    struct Source {
        MediaListModel *model;
        int statusColumn;
        std::function<KeptList::Choices()> choices;
    };
    class Writer;

    void timeUp();
    void writeState();
    // The snapshot the writer turns into the file; cheap on this thread.
    std::function<KeptLists()> stateMaker() const;
    void stopWriter();

    QString m_path;
    QLockFile m_lock;
    bool m_active = false;
    QList<Source> m_sources;
    QString m_addressBox;
    std::function<bool()> m_busy;
    int m_delay = 1000;
    QTimer m_timer;
    int m_writes = 0;
    QThread m_thread;
    Writer *m_writer = nullptr;
    // The newest state handed to the writer; older ones still queued are skipped.
    std::shared_ptr<QAtomicInteger<quint64>> m_latest;
    quint64 m_generation = 0;
};
