#include "core/jobs/plan/PlanRowGuard.h"

#include "core/encoder/EncoderTexts.h"
#include "core/jobs/batch/AfterRow.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/batch/SourceUsage.h"
#include "core/jobs/plan/ItemClaim.h"
#include "core/jobs/plan/PlanTexts.h"
#include "core/platform/PathUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

namespace
{

const QString DeletableKey = QStringLiteral("deletable_sources");

bool isAddress(const QString &source)
{
    return PathUtils::hasScheme(source);
}

QString holderText(const ItemClaim::Holder &h)
{
    return QStringLiteral("%1:%2").arg(h.host).arg(h.pid);
}

} // namespace

// The plan is kept by reference and must outlive the guard; roots, state and options are copies.
PlanRowGuard::PlanRowGuard(const BatchPlan &plan, const PlanRoots &roots, const PlanState &state,
                           QVector<int> rowItems, Options options)
    : m_plan(plan), m_roots(roots), m_state(state), m_rowItems(std::move(rowItems)), m_options(options)
{
}

PlanRowGuard::~PlanRowGuard() = default;

QString PlanRowGuard::localPath(const QString &stored) const
{
    return m_roots.local(stored);
}

// Gives the first obstacle found, in the order roots, sources, output folder. It looks at the disk
// on each call, so after a failed row it can tell whether a share went away in the meantime.
QString PlanRowGuard::unreachable(const PlanItem &item) const
{
    for (const QString &stored : item.sources + QStringList{item.output}) {
        QString missing;
        // An empty result alone is not enough: an empty stored path also maps to an empty one,
        // without naming a root.
        if (m_roots.local(stored, &missing).isEmpty() && !missing.isEmpty())
            return PlanTexts::RootMissing.arg(missing);
    }
    for (const QString &stored : item.sources) {
        const QString source = localPath(stored);
        // An address has no local file to look at; isTemporary() allows for its failures instead.
        if (isAddress(source))
            continue;
        const QFileInfo file(source);
        if (!file.isFile() || !file.isReadable())
            return PlanTexts::SourceUnreachable.arg(source);
    }
    // The output folder was made when the batch was planned: one missing now is a share that is
    // not mounted here, and making it would write beside the mount point instead of on the share.
    const QString folder = PathUtils::folderOf(localPath(item.output));
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isWritable())
        return PlanTexts::OutputUnreachable.arg(folder);
    return {};
}

RowOutcome PlanRowGuard::refused(int row, bool success, const QString &status, const QString &reason) const
{
    const PlanItem &item = m_plan.items.at(m_rowItems.at(row));
    RowOutcome outcome;
    outcome.success = success;
    outcome.status = status;
    outcome.reason = reason;
    outcome.output = success ? localPath(item.output) : QString();
    outcome.item = QFileInfo(localPath(item.output)).fileName();
    return outcome;
}

std::optional<RowOutcome> PlanRowGuard::byRecord(int row, std::optional<ItemRecord> &record)
{
    const PlanItem &item = m_plan.items.at(m_rowItems.at(row));
    // Read afresh on each call, since other workers write these files too.
    record = m_state.record(item.index);
    if (record && record->done) {
        if (QFileInfo::exists(localPath(item.output)))
            return refused(row, true, PlanTexts::StatusSkippedDone, {});
        // Its output went away since (moved by hand): the record no longer holds. A share that is
        // not mounted here is caught before anything runs.
        record.reset();
    }
    if (PlanState::mayRun(record))
        return std::nullopt;
    // mayRun() accepts an absent record, so from here on the record holds a value. A done item has
    // returned above, so skipping one neither adds to the failures in a row nor ends them.
    const QString why = record->reason.isEmpty() ? record->status : record->reason;
    counted(false);
    return refused(row, false, record->status,
                   record->temporary ? PlanTexts::TooManyAttempts.arg(record->attempts).arg(why)
                                     : PlanTexts::FailedBefore.arg(why));
}

ItemRecord PlanRowGuard::recordOf(const PlanItem &item, int generation, int attempts) const
{
    ItemRecord record;
    record.index = item.index;
    record.host = ItemClaim::hostName();
    record.pid = QCoreApplication::applicationPid();
    record.generation = generation;
    record.attempts = attempts;
    record.output = item.output;
    record.endedMs = ItemClaim::nowMs();
    return record;
}

std::optional<RowOutcome> PlanRowGuard::claimed(int row, std::optional<ItemRecord> &record,
                                                std::shared_ptr<ItemClaim> &claim, int &attempt)
{
    const PlanItem &item = m_plan.items.at(m_rowItems.at(row));
    claim = std::make_shared<ItemClaim>(m_state.folder(), item.index, m_options.leaseSeconds);
    switch (claim->take()) {
    case ItemClaim::Take::Held: {
        // Another worker, alive, is on it: not done, not failed, and a job log tries it again.
        RowOutcome held = refused(row, false, PlanTexts::StatusHeld.arg(holderText(claim->holder())), {});
        held.held = true;
        return held;
    }
    case ItemClaim::Take::Failed:
        counted(false);
        return refused(row, false, PlanTexts::StatusNotRun, PlanTexts::StateUnwritable.arg(m_state.folder()));
    case ItemClaim::Take::Taken:
        break;
    }
    // Another worker may have finished the item between the look at its record and the claim.
    if (std::optional<RowOutcome> known = byRecord(row, record)) {
        claim->release();
        return known;
    }
    // Lost attempts count too: a worker killed on every try (a node that dies on this item).
    const int before = PlanState::attemptsBefore(record, claim->generation());
    if (before >= PlanState::MaxAttempts) {
        ItemRecord given = record.value_or(recordOf(item, 0, 0));
        given.index = item.index;
        given.done = false;
        given.temporary = false;
        given.attempts = before;
        given.generation = claim->generation();
        given.host = ItemClaim::hostName();
        given.pid = QCoreApplication::applicationPid();
        given.reason =
            PlanTexts::TooManyAttempts.arg(before).arg(record ? record->reason : PlanTexts::AttemptsLost);
        given.endedMs = ItemClaim::nowMs();
        m_state.write(given);
        claim->release();
        counted(false);
        return refused(row, false, PlanTexts::StatusNotRun, given.reason);
    }
    attempt = before + 1;
    return std::nullopt;
}

RowOutcome PlanRowGuard::unreached(int row, const QString &why)
{
    const PlanItem &item = m_plan.items.at(m_rowItems.at(row));
    std::optional<ItemRecord> record;
    std::shared_ptr<ItemClaim> claim;
    int attempt = 0;
    if (std::optional<RowOutcome> early = claimed(row, record, claim, attempt))
        return *early;
    // Written down where status shows it, without spending one of the item's attempts: a machine
    // that lacks a share says nothing of the item.
    ItemRecord unreached = recordOf(item, claim->generation(), attempt - 1);
    unreached.temporary = true;
    unreached.status = PlanTexts::StatusNotRun;
    unreached.reason = why;
    unreached.startedMs = unreached.endedMs;
    m_state.write(unreached);
    claim->release();
    counted(false);
    return refused(row, false, PlanTexts::StatusNotRun, why);
}

std::optional<RowOutcome> PlanRowGuard::before(int row)
{
    const PlanItem &item = m_plan.items.at(m_rowItems.at(row));
    std::optional<ItemRecord> record;
    if (std::optional<RowOutcome> known = byRecord(row, record))
        return known;
    const QString why = unreachable(item);
    if (!why.isEmpty())
        return unreached(row, why);

    std::shared_ptr<ItemClaim> claim;
    int attempt = 0;
    if (std::optional<RowOutcome> early = claimed(row, record, claim, attempt))
        return early;
    removeLeftovers(item, *claim);
    claim->startHeartbeat();
    QMutexLocker lock(&m_mutex);
    m_running.insert(row, {claim, ItemClaim::nowMs(), attempt});
    return std::nullopt;
}

bool PlanRowGuard::isTemporaryOf(const PlanItem &item, const QString &path) const
{
    // Only names the program gives the output's temporary files: "name.part-XXXXXX.ext" and what
    // is made beside it from that name, in the output's own folder.
    const QFileInfo output(localPath(item.output));
    const QFileInfo file(path);
    return file.isAbsolute() && QDir(file.absolutePath()) == QDir(output.absolutePath()) &&
           file.fileName().startsWith(output.completeBaseName() + QStringLiteral(".part-"));
}

void PlanRowGuard::noteTemporary(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_running.cbegin(); it != m_running.cend(); ++it) {
        const PlanItem &item = m_plan.items.at(m_rowItems.at(it.key()));
        if (isTemporaryOf(item, path)) {
            it->claim->noteFile(m_roots.stored(path));
            return;
        }
    }
}

void PlanRowGuard::removeLeftovers(const PlanItem &item, const ItemClaim &claim) const
{
    for (const QString &stored : claim.filesOfLostClaims()) {
        const QString path = localPath(stored);
        if (!path.isEmpty() && isTemporaryOf(item, path))
            QFile::remove(path);
    }
}

bool PlanRowGuard::mayCommit(int row)
{
    QMutexLocker lock(&m_mutex);
    const std::shared_ptr<ItemClaim> claim = m_running.value(row).claim;
    return claim && claim->stillOwner();
}

bool PlanRowGuard::isTemporary(const PlanItem &item, const RowOutcome &outcome) const
{
    // An encoder ended by a signal (killed, or the machine short of memory) says nothing of the
    // item; nor does a share lost meanwhile or an input/output error.
    if (!unreachable(item).isEmpty() || outcome.status == EncoderTexts::statusIoError() ||
        outcome.reason == JobTexts::ReasonCrashed)
        return true;
    for (const QString &source : item.sources) {
        if (isAddress(source))
            return true;
    }
    return false;
}

RowOutcome PlanRowGuard::after(int row, RowOutcome outcome)
{
    Running running;
    {
        QMutexLocker lock(&m_mutex);
        running = m_running.take(row);
    }
    const std::shared_ptr<ItemClaim> &claim = running.claim;
    const PlanItem &item = m_plan.items.at(m_rowItems.at(row));
    claim->stopHeartbeat();
    if (!claim->stillOwner()) {
        // Another worker took the item over: its record and its output stand, this run's go.
        const ItemClaim::Holder now = ItemClaim::latest(m_state.folder(), item.index);
        if (!outcome.success) {
            outcome.reason = PlanTexts::ClaimLost.arg(holderText(now));
            outcome.output.clear();
        }
        counted(outcome.success);
        return outcome;
    }

    ItemRecord record = recordOf(item, claim->generation(), running.attempt);
    record.done = AfterRow::countsDone(outcome);
    record.skipped = outcome.skipped;
    record.complete = outcome.complete;
    const bool interrupted = !outcome.success && m_interrupted && m_interrupted();
    record.temporary = !outcome.success && (interrupted || isTemporary(item, outcome));
    if (!outcome.success && outcome.reason.isEmpty())
        outcome.reason = interrupted ? PlanTexts::Interrupted : unreachable(item);
    record.status = outcome.status;
    record.reason = outcome.reason;
    record.detail = outcome.detail;
    record.verified = AfterRow::resultOf(outcome) == AfterRow::Result::Done;
    record.commands = m_commands ? m_commands(row) : QJsonArray();
    record.startedMs = running.startedMs;
    if (!m_state.write(record)) {
        // Unrecorded work is not done for the others: the output stays, the sources too.
        outcome.success = false;
        outcome.status = PlanTexts::StatusUnrecorded;
        outcome.reason = PlanTexts::RecordUnwritable.arg(m_state.folder());
    } else if (m_options.deleteSources && AfterRow::freesSources(outcome)) {
        record.deletedSources = deleteSources(item, outcome);
        if (!record.deletedSources.isEmpty())
            m_state.write(record);
    }
    claim->release();
    counted(outcome.success);
    return outcome;
}

SourceUsage &PlanRowGuard::usage()
{
    QMutexLocker lock(&m_mutex);
    if (!m_usage) {
        // Every file any item reads, by identity: an item that reads it through another path (a
        // link) or only as one of its parts keeps it too. Only the item's own sources that the plan
        // lets go may go.
        m_usage = std::make_unique<SourceUsage>();
        for (const PlanItem &other : m_plan.items) {
            const QStringList deletable = BatchPlan::textsOf(other.options.value(DeletableKey));
            for (const QString &stored : other.sources) {
                const QString source = localPath(stored);
                if (source.isEmpty() || isAddress(source))
                    continue;
                m_usage->add(other.index, source, deletable.contains(stored));
                m_storedOf.insert(source, stored);
            }
        }
    }
    return *m_usage;
}

QStringList PlanRowGuard::deleteSources(const PlanItem &item, const RowOutcome &outcome)
{
    if (item.options.value(DeletableKey).toArray().isEmpty())
        return {};
    SourceUsage &sources = usage();
    // The others run elsewhere or ran before: their records tell whether they are done with the
    // file. One that is not stays unfinished here, and keeps the file.
    for (int reader : sources.sharing(item.index)) {
        const std::optional<ItemRecord> r = m_state.record(reader);
        if (r && r->freesSources() && QFileInfo::exists(localPath(m_plan.items.at(reader).output)))
            sources.finish(reader, true);
    }
    QStringList deleted;
    for (const QString &path : AfterRow::release(sources, item.index, outcome, true))
        deleted << m_storedOf.value(path, path);
    return deleted;
}

void PlanRowGuard::counted(bool success)
{
    QMutexLocker lock(&m_mutex);
    // With a limit of 3, two failures, a success and two more failures leave the count at 2; one
    // more failure reaches the limit.
    m_failuresInARow = success ? 0 : m_failuresInARow + 1;
    // A limit of 0 or less turns giving up off, and m_gaveUp keeps the callback to a single call.
    if (m_gaveUp || m_options.failuresInARow <= 0 || m_failuresInARow < m_options.failuresInARow)
        return;
    m_gaveUp = true;
    // The callback runs without the mutex, so it may lead back into the guard without a deadlock.
    lock.unlock();
    if (m_giveUp)
        m_giveUp();
}
