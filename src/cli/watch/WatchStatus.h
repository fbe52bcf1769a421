#pragma once

#include "cli/CliOptions.h"

#include <QString>

struct AppPaths;

// "korimbo-cli watch --status": what the watch of one output folder and format has made of its
// sources (done, skipped, failed, with the reasons) and, while it runs, what waits to settle, what
// waits for a worker and what is being converted. Plain lines on standard output, or with --json one
// line for the watch and one per source ("state": waiting, queued, running, done, skipped, failed).
namespace WatchStatus
{

// The state file of the watch of `format` into `outputFolder` (absolute): in the program's state
// folder, or in its data folder when the state folder cannot be made (or, for a reader, when the
// file is there only). With `create`, the folder is made.
QString stateFile(const AppPaths &paths, const QString &outputFolder, const QString &format, bool create);

// Returns the exit status: 0, or 1 when the state file cannot be read.
int run(const CliOptions::Watch &options, const AppPaths &paths);

} // namespace WatchStatus
