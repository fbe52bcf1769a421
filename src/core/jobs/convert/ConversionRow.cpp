#include "core/jobs/convert/ConversionRow.h"

#include "core/encoder/ContainerRefusal.h"
#include "core/encoder/EncoderRunner.h"
#include "core/encoder/ItemProgress.h"
#include "core/encoder/MediaFacts.h"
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
#include "core/platform/Platform.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace ConversionRow
{

namespace
{

// Runs the commands one after the other, as long as each one succeeds; `onInput` is the first
// one's.
QVector<RunResult> runAll(const EncoderRunner &runner, const QVector<EncoderCommand> &commands,
                          const ProgressHandler &handler, double expectedSeconds,
                          const InputHandler &onInput = {})
{
    QVector<RunResult> runs;
    for (const EncoderCommand &command : commands) {
        runs.append(runner.run(command, handler, expectedSeconds, runs.isEmpty() ? onInput : InputHandler()));
        // A later run would only work on a broken intermediate file; a refused start means
        // shutdown has begun.
        if (!runs.last().ok() || runs.last().sawInputLoss)
            break;
    }
    return runs;
}

bool sameArguments(const QVector<EncoderCommand> &a, const QVector<EncoderCommand> &b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const EncoderCommand &x, const EncoderCommand &y) { return x.arguments() == y.arguments(); });
}

// Whether the row's command copies anything the container may refuse: a re-encoding then helps.
bool copiesAnything(const ConversionPlan::RowPlan &plan, const TrackPlan::Plan &tracks)
{
    if (!tracks.known)
        return ConversionPlan::copiesVideo(plan.kind);
    return std::any_of(tracks.kept.begin(), tracks.kept.end(), [](const TrackPlan::Track &t) {
        return t.copied && (t.kind == TrackPlan::Kind::Video || t.kind == TrackPlan::Kind::Audio);
    });
}

// A run the container refused before its first packet, for something the row copied.
bool copyRefused(const ConversionPlan::RowPlan &plan, const TrackPlan::Plan &tracks,
                 const QVector<RunResult> &runs)
{
    return copiesAnything(plan, tracks) && !runs.isEmpty() && runs.last().started && !runs.last().ok() &&
           !runs.last().crashed && ContainerRefusal::refused(runs.last().output);
}

// What the output must hold, from what the first run read of the source: the picture unless the
// target is sound alone, the sound when the source had one, and the source's length. A target
// that leaves the picture out may rightly be shorter than a length that counts the picture, so
// its length is not checked. Where the tracks were planned, every one of them, and the picture
// shown turned as the plan keeps it.
OutputCheck::Expected expectedOf(const RunReport &source, const QString &target,
                                 const TrackPlan::Plan &tracks)
{
    const bool soundOnly = target == QLatin1String("mp3");
    const bool video = source.reads(QStringLiteral("video"));
    OutputCheck::Expected expected;
    expected.video = video && !soundOnly;
    expected.audio = source.reads(QStringLiteral("audio"));
    expected.seconds = video && soundOnly ? -1 : source.inputSeconds;
    if (target == QLatin1String("ts"))
        expected.clockSeconds = OutputCheck::TsClockSeconds;
    if (tracks.known) {
        using TrackPlan::Kind;
        expected.tracks = {tracks.count(Kind::Video), tracks.count(Kind::Audio), tracks.count(Kind::Subtitle),
                           tracks.count(Kind::Cover) + tracks.count(Kind::Attachment), tracks.chapters};
        expected.checksRotation = tracks.count(Kind::Video) > 0;
        expected.rotation = tracks.rotation;
    }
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

// Removes an intermediate file of the row and strikes it out of the journal.
void removeIntermediate(const QString &path, LeftoverJournal *journal)
{
    if (path.isEmpty())
        return;
    QFile::remove(path);
    if (journal && !QFileInfo::exists(path))
        journal->forget(path);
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
    // A playlist's duration only serves the percentage and the time estimate: a caller that shows
    // neither spares an encoder start. A local file's comes with the description of its tracks.
    const bool playlist = plan.kind == ConversionPlan::Case::S1 || plan.kind == ConversionPlan::Case::S2;
    if (playlist && report.wantsProgress()) {
        progress.setDuration(MediaProbe::duration(runner, settings.globalOptions, plan.source));
        report.setLength(ProgressParser::secondsOf(progress.duration()));
    }
    progress.setResultText(ConvertTexts::StatusConverting);
    report.setStatus(ConvertTexts::StatusConverting);
    ItemProgress::Display last = ItemProgress::displayFor(0);
    report.setProgress(last.bar, last.label);

    Outcome outcome;
    const QString &target = settings.targetExtension;
    const bool copies = ConversionPlan::copiesVideo(plan.kind);
    // Until the source has described itself, its tracks are taken to be those most sources have.
    MediaFacts facts;
    TrackPlan::Plan tracks =
        TrackPlan::plan(playlist ? MediaFacts() : TrackPlan::usualSource(), target, copies);
    QVector<EncoderCommand> commands;
    QVector<RunResult> runs;
    bool written = false;
    OutputCheck::Finding found;
    QString refusal; // the encoder's line that refused the copy, when the video was encoded again
    bool turnedUpright = false; // encoded again only to stand upright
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
        double expectedSeconds = ProgressParser::secondsOf(progress.duration());
        // Files a command writes beside the output for the next one: written down too.
        const QString intermediate = plan.kind == ConversionPlan::Case::S1
                                         ? ConversionPlan::intermediatePath(output.base())
                                         : QString();
        QString cover;
        // The commands for `planned`, pointed at the temporary name instead of the final one.
        const auto prepare = [&](const TrackPlan::Plan &planned, bool reencode) {
            tracks = planned;
            removeIntermediate(cover, batch.journal());
            cover = ConversionPlan::coverPath(output.base(), tracks);
            for (const QString &file : {intermediate, cover}) {
                if (!file.isEmpty() && batch.journal())
                    batch.journal()->recordFile(file);
            }
            commands = ConversionPlan::commands(plan.kind, settings.globalOptions, plan.source, output.base(),
                                                target, tracks, reencode);
        };
        // What the source told of itself: its length (for the display, the time estimate and the
        // runs' overrun guard) and its tracks. False when it named none.
        const auto learn = [&](const MediaFacts &told) {
            facts = told;
            progress.setDuration(facts.durationText());
            expectedSeconds = ProgressParser::secondsOf(progress.duration());
            report.setLength(expectedSeconds);
            return !facts.streams.isEmpty();
        };
        // The source's own plan: whether its commands are the ones that ran.
        const auto plannedAsRun = [&] {
            const QVector<EncoderCommand> ran = commands;
            prepare(TrackPlan::plan(facts, target, copies), false);
            return sameArguments(ran, commands);
        };
        const QString inputName = Platform::shortPathForm(plan.source);
        bool described = playlist; // a playlist runs as planned, with the tracks the encoder picks
        const InputHandler onInput = [&](const QString &console) {
            InputAnswer answer;
            described = learn(MediaFacts::read(console, inputName));
            answer.carryOn = !described || plannedAsRun();
            answer.expectedSeconds = expectedSeconds;
            return answer;
        };
        // The first run (the plain source's one) describes the source before it writes anything: it
        // goes on where the source's own commands are the same, else it is ended there and they run.
        prepare(tracks, false);
        runs = runAll(runner, commands, handler, expectedSeconds, described ? InputHandler() : onInput);
        if (!described) {
            // It ended without telling all: what it printed of the source (an output the encoder
            // could not open or a header the container refused come after it), else, for a run that
            // succeeded without describing its input, a probe. A source that names no track has
            // nothing to plan by, and the run stands as it went.
            described =
                learn(MediaFacts::read(runs.first().console, inputName)) ||
                (runs.first().ok() && learn(MediaFacts::probe(runner, settings.globalOptions, plan.source)));
            if (described && !plannedAsRun()) {
                QFile::remove(output.path());
                runs = runAll(runner, commands, handler, expectedSeconds);
            }
        } else if (runs.first().endedOnInput) {
            QFile::remove(output.path());
            runs = runAll(runner, commands, handler, expectedSeconds);
        }
        if (!described)
            tracks = TrackPlan::plan(facts, target, copies);
        // What was written is checked before it may get its final name; a source that may be
        // deleted after it, against a probe of the file too (a container may leave out what its
        // report still lists).
        const auto verify = [&] {
            written = RowVerdict::outputWritten(output.path());
            if (!written || !RowVerdict::cleanRuns(runs, commands.size()))
                return OutputCheck::Finding{};
            // One command's report tells both what it read and what it wrote.
            const RunReport last = RunReport::read(runs.last().console, commands.last().files());
            const OutputCheck::Expected expected = expectedOf(
                runs.size() == 1 ? last : RunReport::read(runs.first().console, commands.first().files()),
                target, tracks);
            OutputCheck::Finding finding = OutputCheck::check(last, expected, runner, output.path());
            if (finding.ok && tracks.known && live.values().deleteSource)
                finding = OutputCheck::judge(MediaFacts::probe(runner, {}, output.path()), expected);
            return finding;
        };
        found = verify();
        // A copy the container refused, or took as private data no player shows, is made again
        // with the picture and the sound re-encoded; the row is then judged on that run alone.
        if (copyRefused(plan, tracks, runs) || (found.privateData && copies)) {
            outcome.reencoded = true;
            refusal = (found.privateData ? FailureReason::ofCheck(found, runs.last())
                                         : FailureReason::ofRun(runs.last()))
                          .detail;
            QFile::remove(output.path());
            prepare(TrackPlan::plan(facts, target, copies, true), true);
            runs = runAll(runner, commands, handler, expectedSeconds);
            found = verify();
        }
        const bool refused = outcome.reencoded;
        outcome.reencoded = refused || tracks.turnsUpright;
        turnedUpright = !refused && tracks.turnsUpright;
        removeIntermediate(intermediate, batch.journal());
        removeIntermediate(cover, batch.journal());
    }
    // The encoder's last position is rarely its very end: the item is over, show it so.
    if (!runs.isEmpty() && last.label != ItemProgress::displayFor(100).label)
        report.setProgress(100, ItemProgress::displayFor(100).label);

    RowVerdict::Verdict verdict =
        RowVerdict::judge(runs, commands.isEmpty() ? plan.commands.size() : commands.size(), written);
    if (runs.isEmpty())
        verdict.reason = FailureReason::ofFolder(PathUtils::folderOf(plan.outputPath)).text;
    if (verdict.success && !found.ok)
        verdict = RowVerdict::failedCheck(found, runs.last(), ConvertTexts::StatusFailed);
    if (verdict.success && outcome.reencoded)
        verdict = {true, ConvertTexts::StatusDoneReencoded,
                   turnedUpright ? JobTexts::ReasonTurnedUpright : JobTexts::ReasonReencoded, refusal};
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
    outcome.dropped = tracks.dropped;

    // Whether the output stands for its source: it holds every track its container could, and
    // the tracks were read at all. Where not, the row may succeed, but its source never goes.
    outcome.complete = !playlist && tracks.known && !tracks.droppedWhatItCouldHold;

    // Only after the output has its final name.
    outcome.deletedSources =
        releaseSources(batch, plan, outcome, live);
    report.setStatus(outcome.status);
    return outcome;
}

} // namespace ConversionRow
