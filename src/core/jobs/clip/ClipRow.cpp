#include "core/jobs/clip/ClipRow.h"

#include "core/encoder/EncoderRunner.h"
#include "core/encoder/EncoderTexts.h"
#include "core/encoder/ItemProgress.h"
#include "core/encoder/MediaFacts.h"
#include "core/encoder/ProgressParser.h"
#include "core/jobs/batch/ExistingOutput.h"
#include "core/jobs/batch/FailureReason.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/batch/OutputCheck.h"
#include "core/jobs/batch/RowVerdict.h"
#include "core/jobs/batch/TempOutput.h"
#include "core/jobs/clip/ClipBatchPlan.h"
#include "core/jobs/clip/ClipCommand.h"
#include "core/jobs/clip/ClipJobTexts.h"
#include "core/platform/PathUtils.h"
#include "core/platform/Platform.h"

#include <QFileInfo>

namespace ClipRow
{

QString clockText(double seconds)
{
    if (seconds < 0)
        return {};
    const qint64 whole = qint64(seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600, 2, 10, QLatin1Char('0'))
        .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

namespace
{

RowOutcome ended(const RowReport &report, const QString &status, const QString &output,
                 const QString &reason = {}, const QString &detail = {})
{
    report.setStatus(status);
    RowOutcome outcome;
    outcome.status = status;
    outcome.reason = reason;
    outcome.detail = detail;
    outcome.output = output;
    return outcome;
}

} // namespace

RowOutcome clip(const ClipBatchPlan &plan, int row, const QString &textFile, const EncoderRunner &runner,
                const RowReport &report, const std::function<void(const QString &)> &durationCell,
                const std::function<void(const QStringList &)> &commandRun)
{
    const ClipBatch &batch = plan.batch();
    const QString source = plan.source(row);
    const QString output = plan.output(row);
    // Planned before the batch, so a file there now is not one of this batch's new videos.
    if (std::optional<RowOutcome> kept = ExistingFile::skipOutcome(
            batch.existing, output, ExistingFile::Kind::Video, runner, ClipJobTexts::StatusFailed)) {
        report.setStatus(kept->status);
        return *kept;
    }
    report.setStatus(ClipJobTexts::StatusClipping);
    ItemProgress::Display last = ItemProgress::displayFor(0);
    report.setProgress(last.bar, last.label);

    if (!QFileInfo(source).isFile())
        return ended(report, EncoderTexts::statusNoFile(), output, JobTexts::ReasonSourceMissing);
    const MediaFacts facts = MediaFacts::probe(runner, batch.globalOptions, source);
    if (durationCell)
        durationCell(clockText(facts.seconds));

    ClipRowResources resources = plan.resources(row);
    resources.textFile = textFile;
    if (batch.parameters.options.background && batch.parameters.sizeFromImage) {
        const MediaFacts image = MediaFacts::probe(runner, batch.globalOptions, resources.background);
        resources.backgroundSize = QSize(image.width, image.height);
    }

    TempOutput written(output, plan.journal(), plan.replaceable(row));
    if (!PathUtils::ensureFolder(PathUtils::folderOf(output)) || !written.create())
        return ended(report, ClipJobTexts::StatusFailed, output,
                     FailureReason::ofFolder(PathUtils::folderOf(output)).text);
    const ClipCommand::Plan command =
        ClipCommand::build(batch.parameters, batch.globalOptions, batch.targetExtension, source, facts,
                           resources, written.path());
    if (!command.failure.isEmpty())
        return ended(report, command.failure, output,
                     command.failure == ClipJobTexts::StatusNotVideo ? FailureReason::ofSource(facts).text
                                                                    : QString());
    if (commandRun) {
        // Told with the final name, the one the row is known by.
        QStringList arguments = command.command.arguments();
        const int at = int(arguments.lastIndexOf(Platform::shortPathForm(written.path())));
        if (at >= 0)
            arguments[at] = output;
        commandRun(arguments);
    }

    ItemProgress progress;
    progress.setDuration(clockText(command.outputSeconds));
    progress.setResultText(ClipJobTexts::StatusClipping);
    report.setLength(command.outputSeconds);
    const ProgressHandler display = progress.handler([&](const ItemProgress::Display &shown) {
        if (shown.bar == last.bar && shown.label == last.label)
            return; // most chunks change nothing visible; spare the window thread
        last = shown;
        report.setProgress(shown.bar, shown.label);
    });
    // The user's own arguments may change the length (a "-t", a speed change): then it is not known
    // well enough to bound the run or to check the new video by it.
    const double knownSeconds = batch.parameters.customArguments.isEmpty() ? command.outputSeconds : -1;
    const QVector<RunResult> runs{runner.run(
        command.command,
        [&](const QString &status, const QString &position) {
            display(status, position);
            report.setPosition(ProgressParser::secondsOf(position));
        },
        knownSeconds)};
    // The encoder's last position is rarely its very end: the item is over, show it so.
    if (last.label != ItemProgress::displayFor(100).label)
        report.setProgress(100, ItemProgress::displayFor(100).label);

    RowVerdict::Verdict verdict =
        RowVerdict::judge(runs, 1, RowVerdict::outputWritten(written.path()), ClipJobTexts::StatusFailed);
    if (verdict.success) {
        // The new video always has a picture; its sound and length are what the command made.
        const OutputCheck::Finding found = OutputCheck::check(
            runs.first(), command.command, {true, command.withSound, knownSeconds}, runner, written.path());
        if (!found.ok)
            verdict = RowVerdict::failedCheck(found, runs.first(), ClipJobTexts::StatusFailed);
    }
    // A claim lost to another worker meanwhile leaves the final name to that worker.
    if (verdict.success && !report.mayCommit())
        verdict = {false, ClipJobTexts::StatusFailed};
    if (verdict.success && !written.commit())
        verdict = {false, ClipJobTexts::StatusFailed, written.failureReason()};
    written.discard();
    if (verdict.success && !command.notes.isEmpty())
        verdict.status =
            ClipJobTexts::StatusDoneWith.arg(verdict.status, command.notes.join(ClipJobTexts::NoteSeparator));
    RowOutcome outcome = ended(report, verdict.status, output, verdict.reason, verdict.detail);
    outcome.success = verdict.success;
    return outcome;
}

} // namespace ClipRow
