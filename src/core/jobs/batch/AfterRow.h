#pragma once

#include "core/jobs/batch/RowOutcome.h"

#include <QString>
#include <QStringList>
#include <functional>

class SourceUsage;

// What happens after a row, the same for every front end (the window's batch, korimbo-cli, a
// plan's run, a watch folder): what the row counts as, whether its sources may go, and which of
// them go. A front end never decides these itself; where it needs a variant (what is done with a
// source that may go), it passes it in.
namespace AfterRow
{

// What a finished row counts as, for the totals and for what a front end writes down of it.
enum class Result {
    Done,    // it made its output: verified and under its final name
    Skipped, // its output was there before and is left as it was: done, but made nothing
    Held,    // not run here, another process works on it now: not done, not failed
    Failed,  // anything else, a row that was not run here included
};
Result resultOf(const RowOutcome &outcome);

// Whether the row counts as done (made or skipped): its output is where it was planned.
inline bool countsDone(const RowOutcome &outcome)
{
    return outcome.success;
}

// Whether a row that ended so lets its own sources go: it made its output (a skipped row made
// nothing from them, a failed one may be tried again) and that output holds everything of them
// the target could hold (`complete`).
bool freesSources(bool success, bool skipped, bool complete);
inline bool freesSources(const RowOutcome &outcome)
{
    return freesSources(outcome.success, outcome.skipped, outcome.complete);
}

// What is done with a source that may go; true when it is gone. Removing it, unless a front end
// says otherwise.
using SourceAction = std::function<bool(const QString &path)>;
bool removeSource(const QString &path);

// Ends row `row` in `usage` (which knows, by file identity, the sources each row of the batch reads
// and may let go) and, when `wanted` (the user asked for sources to go), acts on those of the row's
// own sources that no unfinished or unsuccessful row still needs and that are still the files they
// were when the batch was planned. Call it once per row, after its output has its final name, also
// for a row that failed or was skipped. Returns the sources acted on.
QStringList release(SourceUsage &usage, int row, const RowOutcome &outcome, bool wanted,
                    const SourceAction &action = removeSource);

} // namespace AfterRow
