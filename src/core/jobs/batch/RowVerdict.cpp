/*
 * Turns a row's encoder runs and the state of its output into a verdict: clean runs and a written
 * output make a success, anything else a failure with a status, a reason and a detail line.
 */
#include "core/jobs/batch/RowVerdict.h"

#include "core/encoder/EncoderTexts.h"
#include "core/jobs/batch/FailureReason.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/convert/ConvertTexts.h"

#include <QFileInfo>

namespace RowVerdict
{

Verdict judge(const QVector<RunResult> &runs, int plannedRuns, bool outputWritten, const QString &failedText)
{
    const bool allClean = cleanRuns(runs, plannedRuns);
    if (allClean && outputWritten)
        return {true, EncoderTexts::statusDone()};

    FailureReason::Reason reason;
    for (const RunResult &r : runs) {
        if (!r.ok() || r.sawInputLoss) {
            reason = FailureReason::ofRun(r);
            break;
        }
    }
    // ReasonEmpty is kept for clean runs without a usable output; with 1 good run of 2 planned,
    // allClean is false and the reason stays empty.
    if (reason.text.isEmpty() && allClean)
        reason.text = JobTexts::ReasonEmpty;
    // These two statuses win over failedText, and may come from another run than the reason.
    for (const RunResult &r : runs) {
        if (r.lastStatus == EncoderTexts::statusNoFile() || r.lastStatus == EncoderTexts::statusIoError())
            return {false, r.lastStatus, reason.text, reason.detail};
    }
    return {false, failedText.isEmpty() ? ConvertTexts::StatusFailed : failedText, reason.text, reason.detail};
}

Verdict failedCheck(const OutputCheck::Finding &found, const RunResult &run, const QString &failedText)
{
    const FailureReason::Reason reason = FailureReason::ofCheck(found, run);
    return {false, failedText, reason.text, reason.detail};
}

bool cleanRuns(const QVector<RunResult> &runs, int plannedRuns)
{
    // Zero planned runs are not clean, so a row that ran nothing cannot succeed.
    bool clean = runs.size() == plannedRuns && plannedRuns > 0;
    for (const RunResult &r : runs)
        clean = clean && r.ok() && !r.sawInputLoss;
    return clean;
}

bool outputWritten(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

} // namespace RowVerdict
