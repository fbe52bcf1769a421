#pragma once

#include "cli/CliOptions.h"
#include "core/jobs/merge/MergeJob.h"

#include <QString>

struct AppPaths;

// "korimbo-cli merge": gathers both lists' inputs, makes every new video with the merge's own
// job (one after another, as the window does) and shows each as it goes. The job's work folders
// live in a temporary folder of this run, so several runs (and the window) never share them.
// Ctrl+C once lets the new video in progress finish and starts no more; a second Ctrl+C, SIGTERM
// or SIGHUP ends the running encoder (that new video fails and leaves no output). Runs an event
// loop on the calling (main) thread until the batch is over.
namespace MergeCommand
{

// Returns the exit status: 0 when every new video was made, 1 when any failed or was never
// made (or no encoder was found), 2 for a bad --encoder.
int run(const CliOptions::Merge &options, const QString &usage, const AppPaths &paths);

// The merge batch of the options' two lists (standard input serves the first "-" of either).
MergeBatch batchOf(const CliOptions::Merge &options, const QString &workingFolder);
// The save folder, title and transition choice the command gives its new videos.
MergeSettings::Values valuesOf(const CliOptions::Merge &options, const QString &workingFolder);
// "旅行.mp4", or "旅行.mp4 等 3 个" for a part joined from several sources.
QString partName(const QStringList &sources);

} // namespace MergeCommand
