#pragma once

#include <QStringList>

struct AppPaths;

// korimbo-cli's commands for one batch over many machines: plan, run and status.
namespace PlanCli
{

// Whether `arguments` (the program name first) start one of these commands.
bool handles(const QStringList &arguments);
// Runs the command; returns the exit status.
int run(const QStringList &arguments, const AppPaths &paths);

} // namespace PlanCli
