/*
 * Words a batch's result for the user: a closing line with its counts, and a list of the rows that
 * failed, their reasons passed through CoreTexts::shown.
 */
#include "core/jobs/batch/BatchOutcome.h"

#include "core/jobs/CoreTexts.h"
#include "core/jobs/batch/JobTexts.h"

#include <QStringList>

QString BatchOutcome::endWord() const
{
    const bool stopped = notRun > 0;
    QString word;
    switch (job) {
    case Job::Conversion:
        word = stopped ? JobTexts::ConversionStopped : JobTexts::ConversionDone;
        break;
    case Job::Merge:
        word = stopped ? JobTexts::MergeStopped : JobTexts::MergeDone;
        break;
    case Job::Clip:
        word = stopped ? JobTexts::ClipStopped : JobTexts::ClipDone;
        break;
    }
    // Each arg() fills the lowest-numbered placeholder left, so the order of the calls matters;
    // the third value is given only to the texts for a stopped batch.
    word = word.arg(succeeded).arg(failed);
    if (stopped)
        word = word.arg(notRun);
    return skipped > 0 ? word + JobTexts::SkippedDone.arg(skipped) : word;
}

QString BatchOutcome::failureText() const
{
    if (failures.isEmpty())
        return {};
    QString heading;
    switch (job) {
    case Job::Conversion:
        heading = JobTexts::ConversionFailedList;
        break;
    case Job::Merge:
        heading = JobTexts::MergeFailedList;
        break;
    case Job::Clip:
        heading = JobTexts::ClipFailedList;
        break;
    }
    // The heading counts every failure, also those the list below leaves out.
    QStringList lines{heading.arg(planned()).arg(failures.size())};
    for (int i = 0; i < failures.size() && i < ListedFailures; ++i) {
        const RowOutcome &failed = failures.at(i);
        // Both values go in with one arg() call, so a "%2" within an item's name stays as written.
        lines << (failed.reason.isEmpty() ? failed.item
                                          : JobTexts::ItemNote.arg(failed.item, CoreTexts::shown(failed.reason)));
    }
    if (failures.size() > ListedFailures)
        lines << JobTexts::MoreFailed;
    return lines.join(QLatin1Char('\n'));
}
