#pragma once

#include "cli/CliOptions.h"
#include "cli/ItemLines.h"

#include <QString>
#include <QVector>

// korimbo-cli's --dry-run, for every command that runs a batch: the command plans its batch with
// its job's own planner and hands the planned items here, which tells each item's sources and
// output and does nothing else: no encoder or probe is started and nothing is written. Pure
// apart from show(), which looks whether the outputs' names are taken and prints. Main thread.
namespace DryRun
{

// One planned item: the source (or, for a new video of a merge, the first and second part's
// sources) and the output the run would write, as ItemLines::Report holds them.
struct Item {
    ItemLines::Report report;
    bool exists = false;  // a file has the output's name now
    bool skipped = false; // … and the run would leave it and skip the item
    // A source (of a merge, any source of either part) is not there, and the item is not skipped:
    // the run would report it missing ("文件不存在") and write nothing.
    bool missing = false;
};

// "[1/3] /in/a.mp4 -> /out/a.mkv", the sources of a merge joined by " + ", then what happens to
// a file that has the output's name already; for a missing source "[2/3] /in/b.mp4  文件不存在".
QString line(int item, int count, const Item &planned);
// {"source":…,"output":…,"result":"planned"|"skipped"|"missing","exists":false}; for a merge
// "first" and "second" (arrays) in place of "source"; "output" empty for a missing source, as
// the run's line has it. The keys and values are the same in every language.
QString jsonLine(const Item &planned);

// Prints every item (on standard output: a line each, or with --json a JSON line each; with -q
// only the missing ones, on standard error, as a run names its failures) and a summary on
// standard error. skipExisting: the run leaves an output that exists (and skips its item)
// instead of replacing it. Returns the exit status the run would have as far as a plan can tell:
// 1 when a source is missing, else 0.
int show(QVector<Item> items, const CliOptions::Run &options, bool skipExisting);

// The checks a run makes before its first item that need no encoder: a named encoder that is not
// one (bad usage), no items (said unless quiet; status 0), an output folder that cannot be made
// (status 1; empty `outputFolder`: none to check). True when the items may be told; otherwise
// false with the exit status in `status`.
bool ready(const CliOptions::Run &options, const QString &ownEncoder, const QString &workingFolder,
           const QString &usage, bool noItems, const QString &nothingFound, const QString &outputFolder,
           int &status);

} // namespace DryRun
