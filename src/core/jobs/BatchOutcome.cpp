/*
 * Picks the closing text by job kind and by whether items were left undone, then fills in the
 * counts.
 */
#include "core/jobs/BatchOutcome.h"

#include "core/jobs/JobTexts.h"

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
    word = word.arg(succeeded).arg(failed);
    // Only the stopped texts have a %3, so the third count is filled in for them alone.
    return stopped ? word.arg(notRun) : word;
}
