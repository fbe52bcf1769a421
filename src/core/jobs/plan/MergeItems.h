#pragma once

#include "core/jobs/merge/MergeJob.h"
#include "core/jobs/merge/MergeSettings.h"
#include "core/jobs/plan/BatchPlan.h"

#include <QVector>

// A merge batch as plan items and back: each new video planned once with the merge's own naming
// (MergeJob::plannedOutputs: unique in the batch, never a source), and the items a worker runs
// turned into a merge batch of just those new videos, each writing its planned output. Pure
// functions of their inputs, apart from the planner's look at the sources' file identity.
namespace MergeItems
{

inline const QString Job = QStringLiteral("merge");

QVector<PlanItem> plan(const MergeBatch &batch, const MergeSettings::Values &values, const PlanRoots &roots);

// What runs `items` of `plan` here, and the local sources of each row's two parts.
struct Run {
    MergeBatch batch;
    MergeSettings::Values values;
    QVector<QStringList> firstParts;
    QVector<QStringList> secondParts;
};
Run runOf(const BatchPlan &plan, const QVector<int> &items, const PlanRoots &roots);

} // namespace MergeItems
