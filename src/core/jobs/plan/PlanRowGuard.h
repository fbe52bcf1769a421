#pragma once

#include "core/jobs/batch/RowGuard.h"
#include "core/jobs/plan/BatchPlan.h"
#include "core/jobs/plan/PlanState.h"

#include <QHash>
#include <QJsonArray>
#include <QMutex>
#include <QVector>
#include <functional>
#include <memory>

class ItemClaim;
class SourceUsage;

// Stands around each row of a job that runs items of a batch plan (see RowGuard), so that the
// items may run on many machines, twice, or again after a break: before a row it skips an item
// recorded done (its output there), refuses one failed for good, checks that this machine reaches
// the item's sources and output folder (an unmounted share is the item's error, recorded as a
// temporary failure of this host, never a deleted file), and claims the item (ItemClaim; an item
// held by a live claim is not run here, and is not done either). A claim taken over from a lost
// worker first removes the temporary files that worker noted. While the row runs, the claim's
// heartbeat renews its lease; the output takes its final name only while the claim is still this
// worker's. After the row it writes the item's record and releases the claim, then lets the item's
// own sources go as the batch core's after-row rule says (AfterRow: the item made its output, and
// every item reading the same file, by identity, is recorded so too). A worker whose items fail
// several times in a row asks its job to stop.
// Called on the job's row workers; rows may be guarded at once.
class PlanRowGuard : public RowGuard
{
public:
    struct Options {
        int leaseSeconds = 60;
        bool deleteSources = false;
        int failuresInARow = 3; // then the worker takes no more items
    };

    // rowItems: the plan item of each row of the job; roots: this machine's.
    PlanRowGuard(const BatchPlan &plan, const PlanRoots &roots, const PlanState &state, QVector<int> rowItems,
                 Options options);
    ~PlanRowGuard() override;

    // The commands a row runs, as arrays of arguments, for its record.
    void setCommands(std::function<QJsonArray(int row)> commands) { m_commands = std::move(commands); }
    // Whether the program is ending its encoders (SIGTERM, a second Ctrl+C): a row that fails then
    // was interrupted, a temporary failure.
    void setInterrupted(std::function<bool()> interrupted) { m_interrupted = std::move(interrupted); }
    // Called once when the worker gives up after too many failures in a row.
    void setGiveUp(std::function<void()> giveUp) { m_giveUp = std::move(giveUp); }

    std::optional<RowOutcome> before(int row) override;
    bool mayCommit(int row) override;
    RowOutcome after(int row, RowOutcome outcome) override;

    // A temporary file about to be made (the journal tells): noted with the claim of the running
    // item whose output it stands in for, so that a worker taking the item over removes it.
    void noteTemporary(const QString &path);

    // Why this machine cannot work on the item now (a root it does not map, a source it cannot
    // read, an output folder it cannot write); empty when it can.
    QString unreachable(const PlanItem &item) const;
    QString localPath(const QString &stored) const;

private:
    // What the item's record says of it when it is not to run (done, failed for good); reads the
    // record into `record`.
    std::optional<RowOutcome> byRecord(int row, std::optional<ItemRecord> &record);
    RowOutcome refused(int row, bool success, const QString &status, const QString &reason) const;
    // Claims the item; an outcome when it is not to run here (held, unclaimable, too many tries).
    std::optional<RowOutcome> claimed(int row, std::optional<ItemRecord> &record,
                                      std::shared_ptr<ItemClaim> &claim, int &attempt);
    // Records that this host could not reach the item (a temporary failure, no attempt spent).
    RowOutcome unreached(int row, const QString &why);
    bool isTemporary(const PlanItem &item, const RowOutcome &outcome) const;
    // Removes what the item's lost workers noted and left: only temporary names of its own output.
    void removeLeftovers(const PlanItem &item, const ItemClaim &claim) const;
    bool isTemporaryOf(const PlanItem &item, const QString &path) const;
    // The sources of the item that go now that it made its output (AfterRow); stored form.
    QStringList deleteSources(const PlanItem &item, const RowOutcome &outcome);
    // Which items of the whole plan read which files, made at the first deletion.
    SourceUsage &usage();
    ItemRecord recordOf(const PlanItem &item, int generation, int attempts) const;
    void counted(bool success);

    const BatchPlan &m_plan;
    const PlanRoots m_roots;
    const PlanState m_state;
    const QVector<int> m_rowItems;
    const Options m_options;
    std::function<QJsonArray(int)> m_commands;
    std::function<void()> m_giveUp;
    std::function<bool()> m_interrupted;

    QMutex m_mutex;
    struct Running {
        std::shared_ptr<ItemClaim> claim;
        qint64 startedMs = 0;
        int attempt = 0;
    };
    QHash<int, Running> m_running; // by row
    std::unique_ptr<SourceUsage> m_usage;
    QHash<QString, QString> m_storedOf; // local path → stored form, of the files in m_usage
    int m_failuresInARow = 0;
    bool m_gaveUp = false;
};
