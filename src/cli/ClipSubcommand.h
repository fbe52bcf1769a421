#pragma once

#include "cli/CliOptions.h"
#include "core/jobs/clip/ClipBatchPlan.h"

#include <QString>

struct AppPaths;

// "korimbo-cli clip": the clip job without the window. Reads the clip options from a settings
// file (the window's own unless --options names another), refuses before anything runs what the
// window refuses (no option ticked, a text that is no number of its kind, a file not chosen or
// gone, a font that cannot draw the subtitle), gathers the inputs into rows, and runs the clip
// job's own batch (new videos planned unique once, each verified before its rename) on up to -j
// workers, shown and stopped as "convert" is. Runs an event loop on the calling (main) thread
// until the batch is over.
namespace ClipSubcommand
{

// Returns the exit status: 0 when every item succeeded, 1 when any failed or never ran (or no
// encoder was found), 2 for bad usage or options the clip job refuses.
int run(const CliOptions::Clip &options, const QString &usage, const AppPaths &paths);

// The clip batch of the command line: the options of its settings file, the rows of its INPUTs,
// its format, save folder, output rule and encoder options. `problem` receives the message that
// refuses the start; the batch is then not to run.
ClipBatch batchOf(const CliOptions::Clip &options, const AppPaths &paths, const QString &workingFolder,
                  QString &problem);

// Says `problem` on standard error; returns the exit status of bad usage.
int refuse(const QString &problem);

} // namespace ClipSubcommand
