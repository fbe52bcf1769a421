/*
 * Parses the line once, answers help and usage errors itself, and hands the options read to the
 * matching command, whose exit status it returns.
 */
#include "cli/plan/PlanCli.h"

#include "cli/CliOutput.h"
#include "cli/plan/PlanCommand.h"
#include "cli/plan/PlanOptions.h"
#include "cli/plan/RunCommand.h"
#include "cli/plan/StatusCommand.h"

namespace PlanCli
{

bool handles(const QStringList &arguments)
{
    return PlanOptions::handles(arguments);
}

int run(const QStringList &arguments, const AppPaths &paths)
{
    const PlanOptions::Parsed parsed = PlanOptions::parse(arguments);
    switch (parsed.action) {
    case PlanOptions::Action::Help:
        CliOutput::toStandardOutput(parsed.text);
        return 0;
    case PlanOptions::Action::UsageError:
        return CliOutput::usageError(parsed.text, parsed.usage);
    case PlanOptions::Action::Plan:
        return PlanCommand::run(parsed.plan, paths);
    case PlanOptions::Action::Run:
        return RunCommand::run(parsed.run, parsed.usage, paths);
    case PlanOptions::Action::Status:
        return StatusCommand::run(parsed.status);
    }
    // Each Action has a case that returns, so only a value outside the enum gets here; it counts
    // as bad usage.
    return 2;
}

} // namespace PlanCli
