#include "core/jobs/batch/RowVerdict.h"

#include "core/encoder/EncoderTexts.h"
#include "core/jobs/convert/ConvertTexts.h"

#include <QFileInfo>

namespace RowVerdict
{

Verdict judge(const QVector<RunResult> &runs, int plannedRuns, bool outputWritten, const QString &failedText)
{
    bool allClean = runs.size() == plannedRuns && plannedRuns > 0;
    for (const RunResult &r : runs)
        allClean = allClean && r.ok() && !r.sawInputLoss;
    if (allClean && outputWritten)
        return {true, EncoderTexts::statusDone()};

    for (const RunResult &r : runs) {
        if (r.lastStatus == EncoderTexts::statusNoFile() || r.lastStatus == EncoderTexts::statusIoError())
            return {false, r.lastStatus};
    }
    return {false, failedText.isEmpty() ? ConvertTexts::StatusFailed : failedText};
}

bool outputWritten(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

} // namespace RowVerdict
