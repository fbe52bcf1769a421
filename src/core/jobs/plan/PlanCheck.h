#pragma once

#include <QString>
#include <QVector>

class BatchPlan;

// Whether a batch plan read back from its shared folder is what "plan" writes, before anything
// acts on it: a plan is a file that many machines and scripts can write, and every item of it
// becomes encoder commands, outputs and deleted sources. Each item must name the plan's job;
// paths are in the stored forms the planner writes (absolute, or under a root of the plan, with
// no "." or ".." parts); the output is a file of the target's extension right in the plan's output
// folder (or, saving beside the sources, beside its own source) and none of its sources; the
// encoder options are those the program writes ("-threads N", "-hwaccel auto"); every choice is
// one the program offers, the files an item reads are among its sources, and the sources it may
// delete are its own files. Pure function of the plan.
namespace PlanCheck
{

// Empty when the plan may run; else why not, in one line. `items`: the items to look at (the ones a
// run works on); every item when empty.
QString problem(const BatchPlan &plan, const QString &name, const QVector<int> &items = {});

} // namespace PlanCheck
