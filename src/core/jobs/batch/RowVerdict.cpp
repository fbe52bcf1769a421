#include "core/jobs/batch/RowVerdict.h"

#include "core/encoder/EncoderTexts.h"
#include "core/encoder/RunReport.h"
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

    QString reason;
    for (const RunResult &r : runs) {
        if (!r.ok() || r.sawInputLoss) {
            reason = reasonOf(r);
            break;
        }
    }
    if (reason.isEmpty() && allClean)
        reason = JobTexts::ReasonEmpty;
    for (const RunResult &r : runs) {
        if (r.lastStatus == EncoderTexts::statusNoFile() || r.lastStatus == EncoderTexts::statusIoError())
            return {false, r.lastStatus, reason};
    }
    return {false, failedText.isEmpty() ? ConvertTexts::StatusFailed : failedText, reason};
}

bool cleanRuns(const QVector<RunResult> &runs, int plannedRuns)
{
    bool clean = runs.size() == plannedRuns && plannedRuns > 0;
    for (const RunResult &r : runs)
        clean = clean && r.ok() && !r.sawInputLoss;
    return clean;
}

QString reasonOf(const RunResult &run)
{
    if (run.overran)
        return JobTexts::ReasonOverran.arg(QString::number(run.expectedSeconds, 'f', 1));
    if (run.idleTimedOut)
        return JobTexts::ReasonIdle;
    if (!run.started)
        return run.output.trimmed().isEmpty() ? JobTexts::ReasonNotStarted : run.output.trimmed();
    // Ended by a signal: its last line (often a mere warning) is not why it failed.
    if (run.crashed)
        return JobTexts::ReasonCrashed;
    // A failed write says more than whatever the encoder printed after it.
    const RunReport report = RunReport::read(run.console);
    if (!report.writeFailures.isEmpty())
        return JobTexts::ReasonWriteFailed.arg(report.writeFailures.first());
    if (!report.lastError.isEmpty())
        return report.lastError;
    return JobTexts::ReasonExit.arg(run.exitCode);
}

bool outputWritten(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

} // namespace RowVerdict
