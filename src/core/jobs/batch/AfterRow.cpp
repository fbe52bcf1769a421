#include "core/jobs/batch/AfterRow.h"

#include "core/jobs/batch/SourceUsage.h"

#include <QFile>

namespace AfterRow
{

Result resultOf(const RowOutcome &outcome)
{
    if (!outcome.success)
        return outcome.held ? Result::Held : Result::Failed;
    return outcome.skipped ? Result::Skipped : Result::Done;
}

bool freesSources(bool success, bool skipped, bool complete)
{
    return success && !skipped && complete;
}

bool removeSource(const QString &path)
{
    return QFile::remove(path);
}

QStringList release(SourceUsage &usage, int row, const RowOutcome &outcome, bool wanted,
                    const SourceAction &action)
{
    // Finished in any case: the other rows reading the same file wait for this one's verdict.
    const QStringList ready = usage.finish(row, freesSources(outcome));
    QStringList done;
    if (!wanted)
        return done;
    for (const QString &source : ready) {
        if (action(source))
            done << source;
    }
    return done;
}

} // namespace AfterRow
