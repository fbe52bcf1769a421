/*
 * Reads the options into the batch and returns the first problem found, looking at the texts
 * first, then the files, then the font.
 */
#include "core/jobs/clip/ClipStartCheck.h"

#include "core/jobs/clip/ClipBatchPlan.h"
#include "core/jobs/clip/ClipResources.h"

namespace ClipStartCheck
{

QString apply(const ClipOptionsRecord &record, const QString &customArguments, bool fontsListed,
              const std::function<QString()> &fontFile, ClipBatch &batch)
{
    QString problem;
    batch.parameters = ClipParameters::from(record, customArguments, &problem);
    if (problem.isEmpty())
        problem = ClipResources::problem(record);
    // fontFile is called only when nothing else refuses the start; otherwise batch.fontFile keeps
    // the value it had.
    if (problem.isEmpty() && record.subtitle) {
        batch.fontFile = fontFile();
        problem = ClipResources::fontProblem(record, fontsListed, batch.fontFile);
    }
    return problem;
}

} // namespace ClipStartCheck
