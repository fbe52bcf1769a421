#pragma once

#include "core/jobs/clip/ClipBatchPlan.h"
#include "core/jobs/plan/BatchPlan.h"

#include <QVector>

// A clip batch as plan items and back: planned once with the clip job's own planner
// (ClipBatchPlan: new videos unique in the whole batch, never a source or a file the options
// read; the files drawn from the options' folders and the transitions drawn once), each item
// carrying the clip options themselves, so a worker needs no settings file; and the items a
// worker runs turned into a clip batch whose rows write exactly the planned outputs with the
// planned files. Pure functions of their inputs, apart from the planner's look at the files.
namespace ClipItems
{

inline const QString Job = QStringLiteral("clip");

QVector<PlanItem> plan(const ClipBatch &batch, const PlanRoots &roots);

// The clip batch that runs `items` of `plan` here, paths through `roots`. `problem` receives
// the message of options that a worker of this version cannot take (a plan edited by hand).
ClipBatch runOf(const BatchPlan &plan, const QVector<int> &items, const PlanRoots &roots, QString &problem);

} // namespace ClipItems
