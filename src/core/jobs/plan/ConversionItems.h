#pragma once

#include "core/jobs/convert/ConversionBatchPlan.h"
#include "core/jobs/convert/ConversionSettings.h"
#include "core/jobs/plan/BatchPlan.h"

#include <QJsonArray>
#include <QVector>

// A conversion batch as plan items and back: planned once with the conversion's own planner
// (ConversionBatchPlan: outputs unique in the whole batch, never a source), and the items a
// worker runs turned into a conversion batch whose rows write exactly the planned outputs.
// Pure functions of their inputs, apart from the planner's look at the sources' file identity.
namespace ConversionItems
{

inline const QString Job = QStringLiteral("convert");

QVector<PlanItem> plan(const ConversionBatch &batch, const ConversionSettings::Values &values,
                       const PlanRoots &roots);

// What runs `items` of `plan` here: the batch (local paths through `roots`) and its save choice.
struct Run {
    ConversionBatch batch;
    ConversionSettings::Values values;
};
Run runOf(const BatchPlan &plan, const QVector<int> &items, const PlanRoots &roots);

// A batch's rule for a file that was there before it, as plan items keep it ("skip", "number",
// "replace"), and back; a text that names no rule reads as skip, which replaces nothing.
QString existingName(ExistingOutput existing);
ExistingOutput existingOf(const QString &name);

// The key under which an item keeps the file its batch chose to replace under its output.
inline const QString ReplacesKey = QStringLiteral("replaces");
// Under Replace, the file standing under `output` now, as an item keeps it (its file number, size
// and time, which every machine on the share sees alike); null under the other rules or when the
// name is free.
QJsonValue replaceableStamp(ExistingOutput existing, const QString &output);
// The file under `output` on this machine when it is still the one `stamp` was taken of; none
// otherwise, and the item then replaces nothing.
FileIdentity replaceableOf(const QJsonValue &stamp, const QString &output);

// The commands row `row` of `run` is planned to run (with the final names), each as an array of
// arguments.
QJsonArray commandsOf(const Run &run, int row);

} // namespace ConversionItems
