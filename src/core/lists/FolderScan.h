#pragma once

#include <QList>
#include <QObject>
#include <atomic>
#include <functional>

class MediaListModel;
class QThread;

// The folder scan of one list. The folders are read (and durations probed) on a worker thread;
// the rows found travel to the window thread in batches through queued calls and are appended
// there, so the model is only ever touched on its own thread. A scan stops at once when it is
// cancelled or the application shuts down, and starts no encoder after that.
// Owned by and used from the window thread.
class FolderScan : public QObject
{
    Q_OBJECT
public:
    using Probe = std::function<QString(const QString &path)>;
    using StopTest = std::function<bool()>;

    // probe: empty for a list without a duration cell. stopTest: true once the program quits.
    FolderScan(MediaListModel *model, Probe probe, StopTest stopTest, QObject *parent = nullptr);
    ~FolderScan() override;

    // False (and nothing happens) while a scan of this list is still running.
    bool start(const QString &folder);
    bool isRunning() const { return m_thread != nullptr; }
    // Asks the worker to stop and waits for it; rows it sent but not yet delivered are dropped.
    void stop();

signals:
    // Rows were appended; the last of them is the one to scroll to.
    void rowsAdded(int firstRow, int lastRow);
    // The scan is over; `leftOut` files and folders it would have taken have names no path can
    // name (bytes that are no text in the system's file name encoding), so they were left out.
    void finished(int leftOut);

private:
    void runWorker(const QString &folder, int generation);
    bool stopping() const;
    void receiveRows(int generation, const QStringList &paths);
    void receiveDuration(int generation, int sequence, const QString &duration);
    void finish(int generation, int leftOut);

    MediaListModel *m_model;
    Probe m_probe;
    StopTest m_stopTest;
    QThread *m_thread = nullptr;
    std::atomic_bool m_cancel{false};
    // Counts scans, so calls still queued from a stopped scan are ignored.
    int m_generation = 0;
    // Row ids of the rows this scan appended, in the order found, for the late duration writes.
    QList<quint64> m_rowIds;
};
