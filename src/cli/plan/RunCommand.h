#pragma once

#include "cli/plan/PlanOptions.h"

struct AppPaths;

// "korimbo-cli run PLAN --item N …": runs the chosen items of a batch plan exactly as the local
// batch runs its rows (the job's own row work, on the batch runner, with the same statuses and
// JSON lines), each inside the plan's claim and state (PlanRowGuard), so that the same items may
// run on many machines at once, twice, or again after a break. Runs an event loop on the main
// thread until the items are over.
namespace RunCommand
{

// 0 when every chosen item is done (here or before, or held by a live worker); 1 when any failed
// or never ran, or the plan cannot be run here; 2 for bad usage.
int run(const PlanOptions::Run &options, const QString &usage, const AppPaths &paths);

} // namespace RunCommand
