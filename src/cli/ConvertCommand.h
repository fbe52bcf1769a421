#pragma once

#include "cli/CliOptions.h"
#include "core/jobs/convert/ConversionBatchPlan.h"

#include <QString>

class AppContext;
struct AppPaths;

// "korimbo-cli convert": gathers the inputs into rows, plans the whole batch once with the
// conversion's own planner (unique outputs, sources protected), converts the rows with the
// conversion's own row work on up to -j workers, and shows each item as it goes. Ctrl+C once
// lets the running items finish and starts no more; a second Ctrl+C, SIGTERM or SIGHUP ends the
// running encoders (their items fail and leave no output). Runs an event loop on the calling
// (main) thread until the batch is over.
namespace ConvertCommand
{

// Returns the exit status: 0 when every item succeeded, 1 when any failed or never ran (or no
// encoder was found), 2 for a bad --encoder.
int run(const CliOptions::Convert &options, const QString &usage, const AppPaths &paths);

// The rows the INPUTs give (for an MP3 target, a folder gives its sound files too).
QStringList rowsOf(const CliOptions::Convert &options, const QString &workingFolder);
// The conversion batch of `rows` as the command runs it, settings read from the context's file.
ConversionBatch batchOf(const CliOptions::Convert &options, const QStringList &rows,
                        const AppContext &context, const QString &workingFolder);
// The save choice the command gives its rows.
ConversionSettings::Values valuesOf(const CliOptions::Convert &options, const QString &workingFolder);

} // namespace ConvertCommand
