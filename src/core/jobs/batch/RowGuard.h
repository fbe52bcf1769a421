#pragma once

#include "core/jobs/batch/RowOutcome.h"

#include <optional>

// What may stand around each row of a batch when its rows are shared with other processes (a plan
// run on many machines): before a row, a guard may decide the row is not to run here and say what
// it came to (done elsewhere, held by another worker, unreachable); while it runs, the guard
// answers whether the row may still give its output the final name; after it, the guard sees the
// outcome, records it and may change it. Called on the worker that runs the row; rows of one batch
// may be guarded from several workers at once.
class RowGuard
{
public:
    virtual ~RowGuard() = default;

    // Empty: run the row. Otherwise the row's outcome, and the row's work is not done.
    virtual std::optional<RowOutcome> before(int row) = 0;
    // Asked by the row's work right before its output takes its final name.
    virtual bool mayCommit(int row) = 0;
    virtual RowOutcome after(int row, RowOutcome outcome) = 0;
};
