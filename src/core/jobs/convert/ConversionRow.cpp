#include "core/jobs/convert/ConversionRow.h"

#include "core/encoder/ContainerRefusal.h"
#include "core/encoder/EncoderRunner.h"
#include "core/encoder/ItemProgress.h"
#include "core/encoder/MediaProbe.h"
#include "core/encoder/ProgressParser.h"
#include "core/encoder/RunReport.h"
#include "core/jobs/batch/AfterRow.h"
#include "core/jobs/batch/ExistingOutput.h"
#include "core/jobs/batch/FailureReason.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/batch/LeftoverJournal.h"
#include "core/jobs/batch/OutputCheck.h"
#include "core/jobs/batch/RowVerdict.h"
#include "core/jobs/batch/TempOutput.h"
#include "core/jobs/convert/ConversionBatchPlan.h"
#include "core/jobs/convert/ConversionSettings.h"
#include "core/jobs/convert/ConvertTexts.h"
#include "core/platform/PathUtils.h"

#include <QFile>
#include <QFileInfo>

namespace ConversionRow
{

namespace
{

// Runs the commands one after the other, as long as each one succeeds.
QVector<RunResult> runAll(const EncoderRunner &runner, const QVector<EncoderCommand> &commands,
                          const ProgressHandler &handler, double expectedSeconds)
{
    QVector<RunResult> runs;
    for (const EncoderCommand &command : commands) {
        runs.append(runner.run(command, handler, expectedSeconds));
        // A later run would only work on a broken intermediate file; a refused start means
        // shutdown has begun.
        if (!runs.last().ok() || runs.last().sawInputLoss)
            break;
    }
    return runs;
}

// A copy that failed only because the target container cannot hold the source's video codec.
bool copyRefused(const ConversionPlan::RowPlan &plan, const QVector<RunResult> &runs)
{
    return ConversionPlan::copiesVideo(plan.kind) && runs.size() == 1 && runs.first().started &&
           !runs.first().ok() && ContainerRefusal::refusedVideoCodec(runs.first().output);
}

// What the output must hold, from what the first run read of the source: the picture unless the
// target is sound alone, the sound when the source had one, and the source's length. A target
// that leaves the picture out may rightly be shorter than a length that counts the picture, so
// its length is not checked.
OutputCheck::Expected expectedOf(const RunResult &first, const EncoderCommand &command, const QString &target)
{
    const RunReport source = RunReport::read(first.console, command.files());
    const bool soundOnly = target == QLatin1String("mp3");
    const bool video = source.reads(QStringLiteral("video"));
    OutputCheck::Expected expected;
    expected.video = video && !soundOnly;
    expected.audio = source.reads(QStringLiteral("audio"));
    expected.seconds = video && soundOnly ? -1 : source.inputSeconds;
    return expected;
}

// The row's own sources, once the row is over, as AfterRow says, with what the batch does to one
// that may go.
QStringList releaseSources(ConversionBatchPlan &batch, const ConversionPlan::RowPlan &plan,
                           const RowOutcome &outcome, const ConversionSettings &live)
{
    const AfterRow::SourceAction &action = batch.batch().sourceAction;
    return AfterRow::release(batch.sources(), plan.row, outcome, live.values().deleteSource,
                             action ? action : AfterRow::SourceAction(AfterRow::removeSource));
}

} // namespace

Outcome convert(const ConversionPlan::RowPlan &plan, ConversionBatchPlan &batch,
                const ConversionSettings &live, const EncoderRunner &runner, const RowReport &report)
{
    const ConversionBatch &settings = batch.batch();
    // Planned before the batch, so a file there now is not one of this batch's outputs.
    if (std::optional<RowOutcome> kept = ExistingFile::skipOutcome(
            settings.existing, plan.outputPath,
            settings.targetExtension == QLatin1String("mp3") ? ExistingFile::Kind::Sound
                                                             : ExistingFile::Kind::Video,
            runner, ConvertTexts::StatusFailed)) {
        Outcome outcome;
        static_cast<RowOutcome &>(outcome) = *kept;
        releaseSources(batch, plan, outcome, live);
        report.setStatus(outcome.status);
        return outcome;
    }
    ItemProgress progress;
    // The duration only serves the percentage and the time estimate: a caller that shows
    // neither spares an encoder start.
    if (report.wantsProgress()) {
        progress.setDuration(MediaProbe::duration(runner, settings.globalOptions, plan.source));
        report.setLength(ProgressParser::secondsOf(progress.duration()));
    }
    progress.setResultText(ConvertTexts::StatusConverting);
    report.setStatus(ConvertTexts::StatusConverting);
    ItemProgress::Display last = ItemProgress::displayFor(0);
    report.setProgress(last.bar, last.label);

    Outcome outcome;
    QVector<RunResult> runs;
    bool written = false;
    OutputCheck::Finding found;
    QString refusal; // the encoder's line that refused the copy, when the video was encoded again
    TempOutput output(plan.outputPath, batch.journal(), batch.replaceable(plan.row));
    if (!plan.outputPath.isEmpty() && PathUtils::ensureFolder(PathUtils::folderOf(plan.outputPath)) &&
        output.create()) {
        const ProgressHandler display = progress.handler([&](const ItemProgress::Display &shown) {
            if (shown.bar == last.bar && shown.label == last.label)
                return; // most chunks change nothing visible; spare the window thread
            last = shown;
            report.setProgress(shown.bar, shown.label);
        });
        const ProgressHandler handler = [&](const QString &status, const QString &position) {
            display(status, position);
            report.setPosition(ProgressParser::secondsOf(position));
        };
        const double expectedSeconds = ProgressParser::secondsOf(progress.duration());
        // The first of two runs writes a file of its own beside the output: written down too.
        const QString intermediate = ConversionPlan::intermediatePath(output.base());
        if (plan.kind == ConversionPlan::Case::S1 && batch.journal())
            batch.journal()->recordFile(intermediate);
        // The commands as planned, pointed at the temporary name instead of the final one.
        QVector<EncoderCommand> commands = ConversionPlan::commands(
            plan.kind, settings.globalOptions, plan.source, output.base(), settings.targetExtension);
        runs = runAll(runner, commands, handler, expectedSeconds);
        // What was written is checked before it may get its final name.
        const auto verify = [&] {
            written = RowVerdict::outputWritten(output.path());
            if (!written || !RowVerdict::cleanRuns(runs, commands.size()))
                return OutputCheck::Finding{};
            return OutputCheck::check(runs.last(), commands.last(),
                                      expectedOf(runs.first(), commands.first(), settings.targetExtension),
                                      runner, output.path());
        };
        found = verify();
        // A copy the container refused, or took as private data no player shows, is made again
        // with the video re-encoded; the row is then judged on that run alone.
        if (copyRefused(plan, runs) || (found.privateData && ConversionPlan::copiesVideo(plan.kind))) {
            outcome.reencoded = true;
            refusal = (found.privateData ? FailureReason::ofCheck(found, runs.last())
                                         : FailureReason::ofRun(runs.first()))
                          .detail;
            commands = {ConversionPlan::reencodingCommand(plan.kind, settings.globalOptions, plan.source,
                                                          output.base(), settings.targetExtension)};
            runs = {runner.run(commands.first(), handler, expectedSeconds)};
            found = verify();
        }
        if (plan.kind == ConversionPlan::Case::S1) {
            QFile::remove(intermediate);
            if (batch.journal() && !QFileInfo::exists(intermediate))
                batch.journal()->forget(intermediate);
        }
    }
    // The encoder's last position is rarely its very end: the item is over, show it so.
    if (!runs.isEmpty() && last.label != ItemProgress::displayFor(100).label)
        report.setProgress(100, ItemProgress::displayFor(100).label);

    RowVerdict::Verdict verdict = RowVerdict::judge(runs, plan.commands.size(), written);
    if (runs.isEmpty())
        verdict.reason = FailureReason::ofFolder(PathUtils::folderOf(plan.outputPath)).text;
    if (verdict.success && !found.ok)
        verdict = RowVerdict::failedCheck(found, runs.last(), ConvertTexts::StatusFailed);
    if (verdict.success && outcome.reencoded)
        verdict = {true, ConvertTexts::StatusDoneReencoded, JobTexts::ReasonReencoded, refusal};
    // A claim lost to another worker meanwhile leaves the final name to that worker.
    if (verdict.success && !report.mayCommit())
        verdict = {false, ConvertTexts::StatusFailed};
    if (verdict.success && !output.commit())
        verdict = {false, ConvertTexts::StatusFailed, output.failureReason()};
    output.discard();
    outcome.success = verdict.success;
    outcome.status = verdict.status;
    outcome.reason = verdict.reason;
    outcome.detail = verdict.detail;
    outcome.output = plan.outputPath;

    // Only after the output has its final name.
    outcome.deletedSources =
        releaseSources(batch, plan, outcome, live);
    report.setStatus(outcome.status);
    return outcome;
}

} // namespace ConversionRow
