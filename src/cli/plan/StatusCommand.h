#pragma once

#include "cli/plan/PlanOptions.h"

// "korimbo-cli status PLAN": where every item of a batch plan stands, from the plan's state
// folder: done, failed (with its reason, host and attempts), running (host, process, last
// heartbeat), lost (a claim whose lease ran out) and not started; as text on standard output, or
// one JSON object with --json. Reads only.
namespace StatusCommand
{

// 0 when the state could be read; 1 when the plan cannot be read.
int run(const PlanOptions::Status &options);

} // namespace StatusCommand
