#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// The claim of one plan item by one worker, in the plan's state folder, safe between processes
// and machines that share that folder (NFS too): each claim is a folder
// "claims/<item>/g<generation>" made with mkdir, which only one caller can create, so of two
// workers taking the same generation exactly one wins. The folder holds the owner (host, process,
// start) and a lease: the owner renews it from a heartbeat thread while the item runs; a claim
// whose lease ran out (the worker was killed, its node lost or frozen) may be taken over, with the
// next generation. A worker whose lease ran out never renews it again: it is no longer the owner,
// whether or not another has taken over yet, so it may not commit (stillOwner). A claim of this
// machine whose process has ended (a kill -9) is lost at once, without waiting for its lease, as
// QLockFile judges its own locks. A finished item's claim is released, and the next run of the
// item (a retry) takes the next generation.
// Times are wall-clock milliseconds: the machines' clocks must agree to well within a lease.
// Used on one thread, besides its own heartbeat thread.
class ItemClaim
{
public:
    // What the latest claim of an item says.
    struct Holder {
        bool exists = false;
        int generation = 0;
        QString host;
        qint64 pid = 0;
        qint64 startedMs = 0;
        qint64 heartbeatMs = 0;
        qint64 leaseUntilMs = 0;
        bool released = false;
        // Its worker ran on this machine and has ended since (the process is gone, or the machine
        // restarted): its lease no longer holds, however long it was to last.
        bool gone = false;
        bool isLive(qint64 nowMs) const { return exists && !released && !gone && leaseUntilMs > nowMs; }
    };
    enum class Take { Taken, Held, Failed };

    ItemClaim(const QString &stateFolder, int item, int leaseSeconds);
    ~ItemClaim(); // stops the heartbeat; a claim not released stays until its lease runs out
    ItemClaim(const ItemClaim &) = delete;
    ItemClaim &operator=(const ItemClaim &) = delete;

    // Takes the item unless a live claim holds it. After Held, holder() tells who.
    Take take();
    Holder holder() const { return m_holder; }
    int generation() const { return m_generation; }

    // Renews the lease now; false once the claim is lost.
    bool renew();
    void startHeartbeat();
    void stopHeartbeat();
    // The claim is still this worker's: its lease has not run out and no later generation exists.
    bool stillOwner() const;
    // Marks the claim finished, so that a later run may take the item at once.
    void release();

    // Writes down a file the item's work is about to make and that must not outlive it (a
    // temporary output), so that whoever takes the item over after this worker was lost removes it.
    bool noteFile(const QString &path);
    // The files noted by the earlier generations of the item that were never released.
    QStringList filesOfLostClaims() const;

    // The latest claim of `item`.
    static Holder latest(const QString &stateFolder, int item);
    static QString hostName();
    static qint64 nowMs();

private:
    QString generationFolder(int generation) const;
    bool writeLease(qint64 now);
    bool writeFiles();

    const QString m_stateFolder;
    const int m_item;
    const QString m_itemFolder;
    const qint64 m_leaseMs;
    int m_generation = 0;
    Holder m_holder;
    std::atomic<qint64> m_leaseUntilMs{0};
    std::atomic<bool> m_lost{false};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_heartbeat;
    QStringList m_files;
};
