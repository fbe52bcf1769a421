#pragma once

#include "core/jobs/plan/ItemClaim.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class BatchPlan;

// What one run of a plan item came to, as its worker wrote it down in the state folder.
struct ItemRecord {
    int index = -1;
    bool done = false;   // the output is where it was planned: made by the item, or skipped
    bool skipped = false; // done without making anything: a file was there before under its name
    // The output holds everything of the sources its target could hold (see RowOutcome).
    bool complete = true;
    // A failure that may go away by itself (a lost share, an I/O error, an address that did not
    // answer): a later run tries the item again, up to PlanState::MaxAttempts.
    bool temporary = false;
    QString host;
    qint64 pid = 0;
    int attempts = 0; // tries of the item so far, this one and lost ones included
    int generation = 0;
    QString status; // the row's status text, as the local batch shows it
    QString reason;
    QString detail; // the encoder's line the reason was read from (FailureReason)
    QString output;        // stored form
    bool verified = false; // the output passed the row's checks and took its final name
    QJsonArray commands;   // each an array of the encoder's arguments
    QStringList deletedSources;
    qint64 startedMs = 0;
    qint64 endedMs = 0;

    // The item made its output, whole and verified: its sources may go once every other item
    // reading them says the same (AfterRow).
    bool freesSources() const;

    QJsonObject toJson() const;
    static ItemRecord fromJson(const QJsonObject &object);
};

// The state folder of a plan ("<plan>.state" beside it unless named): one record per item
// ("items/<index>.json", replaced whole, never edited in place) and the items' claims
// ("claims/", see ItemClaim). Only the owner of an item's claim writes its record. Safe to use
// from several threads for different items.
class PlanState
{
public:
    // Runs of an item that failed for a temporary reason, lost claims included.
    static constexpr int MaxAttempts = 3;

    explicit PlanState(const QString &folder) : m_folder(folder) {}
    static QString defaultFolder(const QString &planPath);

    QString folder() const { return m_folder; }
    // Creates the folder's parts; false when it cannot be written.
    bool prepare() const;

    std::optional<ItemRecord> record(int index) const;
    bool write(const ItemRecord &record) const;

    // Whether a run may work on an item with this record (none yet, a temporary failure with
    // attempts left); false for one done or failed for good.
    static bool mayRun(const std::optional<ItemRecord> &record);
    // The attempts spent on an item before the claim of `generation`: those its record counts,
    // and every claim taken since that left no record (a worker killed, its machine lost).
    static int attemptsBefore(const std::optional<ItemRecord> &record, int generation);

    // Where every item stands, for "status".
    struct Entry {
        int index = -1;
        enum class Kind { Done, Failed, Running, Stale, NotStarted } kind = Kind::NotStarted;
        std::optional<ItemRecord> record;
        ItemClaim::Holder claim;
    };
    QVector<Entry> entries(const BatchPlan &plan) const;

private:
    const QString m_folder;
};
