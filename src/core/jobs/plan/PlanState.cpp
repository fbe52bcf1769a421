/*
 * Keeps the outcome of each plan item as a small JSON file and derives from it whether the item
 * may run, how many attempts are spent and where it stands. PlanRowGuard reads the record, takes
 * the item's claim, reads the record again, and writes the new one before it releases the claim.
 * Attempts and standing come from record and claim together, since a worker that dies leaves a
 * claim but no record.
 */
#include "core/jobs/plan/PlanState.h"

#include "core/jobs/batch/AfterRow.h"
#include "core/jobs/plan/BatchPlan.h"
#include "core/jobs/plan/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

QJsonObject ItemRecord::toJson() const
{
    // Three flags fold into two words: a done item has an empty "failure", and "repeatable" marks
    // a failure that mayRun will not try again. The 64-bit numbers pass through double, which is
    // exact up to 2^53.
    return {{QStringLiteral("index"), index},
            {QStringLiteral("result"), !done     ? QStringLiteral("failed")
                                       : skipped ? QStringLiteral("skipped")
                                                 : QStringLiteral("done")},
            {QStringLiteral("failure"), done        ? QString()
                                        : temporary ? QStringLiteral("temporary")
                                                    : QStringLiteral("repeatable")},
            {QStringLiteral("host"), host},
            {QStringLiteral("pid"), double(pid)},
            {QStringLiteral("attempts"), attempts},
            {QStringLiteral("generation"), generation},
            {QStringLiteral("status"), status},
            {QStringLiteral("reason"), reason},
            {QStringLiteral("detail"), detail},
            {QStringLiteral("output"), output},
            {QStringLiteral("verified"), verified},
            {QStringLiteral("complete"), complete},
            {QStringLiteral("commands"), commands},
            {QStringLiteral("deleted_sources"), QJsonArray::fromStringList(deletedSources)},
            {QStringLiteral("started_ms"), double(startedMs)},
            {QStringLiteral("ended_ms"), double(endedMs)}};
}

ItemRecord ItemRecord::fromJson(const QJsonObject &o)
{
    ItemRecord r;
    r.index = o.value(QStringLiteral("index")).toInt(-1);
    const QString result = o.value(QStringLiteral("result")).toString();
    // An unknown or absent "result" reads as not done; unless "failure" is "temporary" as well,
    // mayRun then refuses the item.
    r.skipped = result == QLatin1String("skipped");
    r.done = r.skipped || result == QLatin1String("done");
    r.temporary = o.value(QStringLiteral("failure")).toString() == QLatin1String("temporary");
    r.host = o.value(QStringLiteral("host")).toString();
    r.pid = o.value(QStringLiteral("pid")).toInteger();
    r.attempts = o.value(QStringLiteral("attempts")).toInt();
    r.generation = o.value(QStringLiteral("generation")).toInt();
    r.status = o.value(QStringLiteral("status")).toString();
    r.reason = o.value(QStringLiteral("reason")).toString();
    r.detail = o.value(QStringLiteral("detail")).toString();
    r.output = o.value(QStringLiteral("output")).toString();
    r.verified = o.value(QStringLiteral("verified")).toBool();
    // A record without this key counts as complete, but a missing "verified" reads as false, so
    // freesSources still keeps the sources.
    r.complete = o.value(QStringLiteral("complete")).toBool(true);
    r.commands = o.value(QStringLiteral("commands")).toArray();
    for (const QJsonValue &v : o.value(QStringLiteral("deleted_sources")).toArray())
        r.deletedSources << v.toString();
    r.startedMs = o.value(QStringLiteral("started_ms")).toInteger();
    r.endedMs = o.value(QStringLiteral("ended_ms")).toInteger();
    return r;
}

bool ItemRecord::freesSources() const
{
    return verified && AfterRow::freesSources(done, skipped, complete);
}

QString PlanState::defaultFolder(const QString &planPath)
{
    return planPath + QStringLiteral(".state");
}

bool PlanState::prepare() const
{
    // mkpath also succeeds on folders that exist, so several workers may prepare the same state
    // folder.
    const QDir folder(m_folder);
    return folder.mkpath(QStringLiteral("items")) && folder.mkpath(QStringLiteral("claims"));
}

std::optional<ItemRecord> PlanState::record(int index) const
{
    QFile file(QDir(m_folder).filePath(QStringLiteral("items/%1.json").arg(index)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    // Broken JSON gives an empty object, whose index reads as -1, so a damaged file counts as no
    // record and the item may run.
    if (object.value(QStringLiteral("index")).toInt(-1) != index)
        return std::nullopt;
    return ItemRecord::fromJson(object);
}

// Not waited for on the disk either: a record lost with the machine's power leaves its item to
// run again, which finds the output its earlier run made (kept by a skip, never replaced).
bool PlanState::write(const ItemRecord &record) const
{
    return WholeFile::replace(QDir(m_folder).filePath(QStringLiteral("items/%1.json").arg(record.index)),
                              QJsonDocument(record.toJson()).toJson(QJsonDocument::Indented));
}

bool PlanState::mayRun(const std::optional<ItemRecord> &record)
{
    // With MaxAttempts at 3, a temporary failure at 2 attempts runs again and one at 3 does not.
    return !record || (!record->done && record->temporary && record->attempts < MaxAttempts);
}

int PlanState::attemptsBefore(const std::optional<ItemRecord> &record, int generation)
{
    if (!record)
        return qMax(0, generation - 1);
    // Only the claims between the record's and this one were lost. With 1 attempt recorded at
    // generation 2 and a claim of generation 5, claims 3 and 4 left nothing: 1 + 2 = 3. qMax keeps
    // an equal generation from subtracting one.
    return record->attempts + qMax(0, generation - record->generation - 1);
}

QVector<PlanState::Entry> PlanState::entries(const BatchPlan &plan) const
{
    // Read once, so that every lease is judged against the same instant.
    const qint64 now = ItemClaim::nowMs();
    QVector<Entry> entries;
    entries.reserve(plan.items.size());
    for (const PlanItem &item : plan.items) {
        Entry e;
        e.index = item.index;
        e.record = record(item.index);
        e.claim = ItemClaim::latest(m_folder, item.index);
        // A live claim is newer than any record: the item runs again (a retry).
        if (e.claim.exists && !e.claim.released)
            e.kind = e.claim.isLive(now) ? Entry::Kind::Running : Entry::Kind::Stale;
        else if (e.record)
            e.kind = e.record->done ? Entry::Kind::Done : Entry::Kind::Failed;
        // A record done while its claim says otherwise cannot be: the record is written first.
        if (e.record && e.record->done)
            e.kind = Entry::Kind::Done;
        // Without a record or an unreleased claim the kind stays NotStarted. A worker still
        // deleting sources after its done record already shows as Done.
        entries << e;
    }
    return entries;
}
