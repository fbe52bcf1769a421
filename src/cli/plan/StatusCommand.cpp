/*
 * Reports how far the items of a plan have come, as one JSON object or as a line of counts
 * followed by a line for each failed, running or lost item. run() reads the plan, gets the entries
 * for its items from PlanState and counts them by kind. Both forms of output and the exit status
 * come from that one set of entries, so they agree with each other. The kind of an entry decides
 * which part of it is read: the claim for running and lost items, the record for failed ones.
 */
#include "cli/plan/StatusCommand.h"

#include "cli/CliLanguage.h"
#include "cli/CliOutput.h"
#include "cli/ExitStatus.h"
#include "cli/ItemLines.h"
#include "core/jobs/plan/BatchPlan.h"
#include "core/jobs/plan/PlanState.h"
#include "core/jobs/plan/PlanTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace StatusCommand
{

namespace
{

using Kind = PlanState::Entry::Kind;

// Scripts read these words, so they stay out of translation. A stale claim is reported as "lost".
// There is no default label, which lets the compiler point out a kind added later without a word.
QString kindWord(Kind kind)
{
    switch (kind) {
    case Kind::Done:
        return QStringLiteral("done");
    case Kind::Failed:
        return QStringLiteral("failed");
    case Kind::Running:
        return QStringLiteral("running");
    case Kind::Stale:
        return QStringLiteral("lost");
    case Kind::NotStarted:
        break;
    }
    return QStringLiteral("not_started");
}

// An item is named after its first source; value(0) gives an empty string when it has none.
QString nameOf(const BatchPlan &plan, int index)
{
    return ItemLines::itemName(plan.items.at(index).sources.value(0));
}

// `e.index` must be an index into the items of this same plan, since at() does not cope with one
// outside.
QJsonObject entryJson(const BatchPlan &plan, const PlanState::Entry &e)
{
    QJsonObject o{{QStringLiteral("index"), e.index},
                  {QStringLiteral("state"), kindWord(e.kind)},
                  {QStringLiteral("output"), plan.items.at(e.index).output}};
    if (e.kind == Kind::Running || e.kind == Kind::Stale) {
        o.insert(QStringLiteral("host"), e.claim.host);
        // JSON numbers are doubles, which hold whole numbers exactly up to 2^53; the casts on this
        // and the heartbeat value make the conversion plain.
        o.insert(QStringLiteral("pid"), double(e.claim.pid));
        o.insert(QStringLiteral("generation"), e.claim.generation);
        o.insert(QStringLiteral("heartbeat_ms"), double(e.claim.heartbeatMs));
    } else if (e.record) {
        // For an item that is neither running nor lost the record is optional: without one the
        // object keeps just index, state and output.
        o.insert(QStringLiteral("host"), e.record->host);
        o.insert(QStringLiteral("attempts"), e.record->attempts);
        // In the language of the messages, as convert --json gives it; "state" is for scripts.
        o.insert(QStringLiteral("status"), CliLanguage::coreText(e.record->status));
        // Reason and detail are left out when empty, so a reader has to test for the key.
        if (!e.record->reason.isEmpty())
            o.insert(QStringLiteral("reason"), CliLanguage::coreText(e.record->reason));
        if (!e.record->detail.isEmpty())
            o.insert(QStringLiteral("detail"), e.record->detail);
    }
    return o;
}

// 0 when every item is done, 1 when any failed or was lost, else 3 (some running or not started).
int exitStatus(const QHash<Kind, int> &counts, int items)
{
    // Tested first, so a single failed or lost item decides the status even while others are still
    // running. value() gives 0 for a kind that was not counted.
    if (counts.value(Kind::Failed) + counts.value(Kind::Stale) > 0)
        return ExitStatus::ItemsFailed;
    // With 10 items, 10 done is a success, while 9 done and 1 running is not done yet. A plan
    // without items compares 0 with 0 and succeeds.
    return counts.value(Kind::Done) == items ? ExitStatus::Success : ExitStatus::NotDoneYet;
}

} // namespace

int run(const PlanOptions::Status &options)
{
    const QString planPath = QFileInfo(options.plan).absoluteFilePath();
    BatchPlan plan;
    QString error;
    if (!BatchPlan::read(planPath, plan, error)) {
        CliOutput::toStandardError(CliLanguage::coreText(error) + QLatin1Char('\n'));
        return ExitStatus::BadUsage;
    }
    // This must come to the same folder the run used: a run given its own --state needs the same
    // one here.
    const PlanState state(options.state.isEmpty() ? PlanState::defaultFolder(planPath)
                                                  : QFileInfo(options.state).absoluteFilePath());
    const QVector<PlanState::Entry> entries = state.entries(plan);
    QHash<Kind, int> counts;
    // The first entry of a kind creates its count at 0 before it is raised.
    for (const PlanState::Entry &e : entries)
        ++counts[e.kind];

    if (options.json) {
        QJsonArray items;
        for (const PlanState::Entry &e : entries)
            items.append(entryJson(plan, e));
        const QJsonObject summary{{QStringLiteral("items"), int(entries.size())},
                                  {QStringLiteral("done"), counts.value(Kind::Done)},
                                  {QStringLiteral("failed"), counts.value(Kind::Failed)},
                                  {QStringLiteral("running"), counts.value(Kind::Running)},
                                  {QStringLiteral("lost"), counts.value(Kind::Stale)},
                                  {QStringLiteral("not_started"), counts.value(Kind::NotStarted)},
                                  {QStringLiteral("list"), items}};
        // Compact form keeps the object on a single line, closed by the line break.
        CliOutput::toStandardOutput(QString::fromUtf8(QJsonDocument(summary).toJson(QJsonDocument::Compact)) +
                                    QLatin1Char('\n'));
        return exitStatus(counts, int(entries.size()));
    }

    // Lost items are counted here together with those not started, while the JSON form gives them
    // a number of their own; their lines below still tell them apart. The arguments fill the
    // placeholders in ascending order, so their order here has to match the text.
    QString text = CliLanguage::coreText(PlanTexts::StatusCounts, int(entries.size()))
                       .arg(entries.size())
                       .arg(counts.value(Kind::Done))
                       .arg(counts.value(Kind::Failed))
                       .arg(counts.value(Kind::Running))
                       .arg(counts.value(Kind::NotStarted) + counts.value(Kind::Stale)) +
                   QLatin1Char('\n');
    // Taken once, so the ages in the lines below are measured from the same moment.
    const qint64 now = ItemClaim::nowMs();
    for (const PlanState::Entry &e : entries) {
        const QString name = nameOf(plan, e.index);
        if (e.kind == Kind::Failed) {
            // A failed entry has to carry its record, which is read here without a test.
            const ItemRecord &r = *e.record;
            // Shows the reason, or the status when the reason is empty.
            text += CliLanguage::coreText(PlanTexts::StatusFailedLine)
                        .arg(e.index)
                        .arg(name, r.host)
                        .arg(r.attempts)
                        .arg(ItemLines::printable(
                            CliLanguage::coreText(r.reason.isEmpty() ? r.status : r.reason))) +
                    QLatin1Char('\n');
        } else if (e.kind == Kind::Running) {
            // The last number is the time since the last heartbeat in whole seconds, the rest cut
            // off: 12,900 ms gives 12.
            text += CliLanguage::coreText(PlanTexts::StatusRunningLine)
                        .arg(e.index)
                        .arg(name, e.claim.host)
                        .arg(e.claim.pid)
                        .arg((now - e.claim.heartbeatMs) / 1000) +
                    QLatin1Char('\n');
        } else if (e.kind == Kind::Stale) {
            // Here the time runs from the end of the lease, not from the last heartbeat: a lease
            // until 100,000 ms seen at 130,500 ms gives 30 seconds.
            text += CliLanguage::coreText(PlanTexts::StatusStaleLine)
                        .arg(e.index)
                        .arg(name, e.claim.host)
                        .arg(e.claim.pid)
                        .arg((now - e.claim.leaseUntilMs) / 1000) +
                    QLatin1Char('\n');
        }
    }
    CliOutput::toStandardOutput(text);
    return exitStatus(counts, int(entries.size()));
}

} // namespace StatusCommand
