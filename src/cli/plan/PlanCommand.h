#pragma once

#include "cli/plan/PlanOptions.h"

struct AppPaths;

// "korimbo-cli plan convert|merge|clip …": gathers the inputs exactly as the job's own command does,
// plans the whole batch once with the job's own planner (outputs unique in the batch, never a
// source), makes the output folder, and writes the plan to standard output: a header line and one
// JSON line per item, paths absolute or relative to the named roots. Runs on the main thread.
namespace PlanCommand
{

// 0 when the plan was written; 1 when there was nothing to plan or it could not be written; 2
// for bad usage.
int run(const PlanOptions::Plan &options, const AppPaths &paths);

} // namespace PlanCommand
