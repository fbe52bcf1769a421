#pragma once

#include "cli/CliOptions.h"

#include <QStringList>

struct AppPaths;

// "korimbo-cli watch": watches folders for as long as it runs and converts what arrives in them
// (FolderWatch), showing each item as "convert" shows it; with --json, a line for each file that
// starts waiting ("result":"waiting") and each that starts converting ("running") besides each
// verdict. Ctrl+C once lets the running conversions finish and starts no more; a second Ctrl+C,
// SIGTERM or SIGHUP ends them (their outputs removed; the next start takes them again). With
// --status, tells the state of the watch instead. Runs an event loop on the calling (main) thread.
namespace WatchCommand
{

// `parsed`: the watch's line as CliOptions read it; `arguments`: the program's arguments, read
// again with those of an arguments file when --arguments names one. Returns the exit status.
int run(const CliOptions::Parsed &parsed, const QStringList &arguments, const AppPaths &paths);

} // namespace WatchCommand
