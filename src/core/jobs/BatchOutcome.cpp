#include "core/jobs/BatchOutcome.h"

#include "core/jobs/JobTexts.h"

QString BatchOutcome::endWord() const
{
    const bool conversion = job == Job::Conversion;
    if (notRun > 0) {
        return (conversion ? JobTexts::ConversionStopped : JobTexts::MergeStopped)
            .arg(succeeded)
            .arg(failed)
            .arg(notRun);
    }
    return (conversion ? JobTexts::ConversionDone : JobTexts::MergeDone).arg(succeeded).arg(failed);
}
