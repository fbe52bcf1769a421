/*
 * Builds one new video file from two finished parts, either by a single concat run or through a
 * transition video that is then copied on, with extra cover steps for mp4. make() chooses the path
 * from the probed part lengths, and either path stops at its first failed step, leaving the cause
 * in m_reason and m_detail. Intermediate files stay in the work folder; in.output is written by
 * the last step of each path.
 */
#include "core/jobs/merge/NewVideoFinish.h"

#include "core/encoder/ItemProgress.h"
#include "core/encoder/MediaFacts.h"
#include "core/encoder/RunReport.h"
#include "core/jobs/batch/FailureReason.h"
#include "core/jobs/batch/RowVerdict.h"
#include "core/jobs/merge/MergePlan.h"
#include "core/jobs/merge/MergeTexts.h"
#include "core/jobs/merge/Transitions.h"
#include "core/jobs/merge/WorkFolder.h"
#include "core/platform/PathUtils.h"

#include <QFile>
#include <QFileInfo>

NewVideoFinish::NewVideoFinish(const EncoderRunner &runner, const QStringList &options,
                               const QString &workFolder2, Progress progress)
    : m_runner(runner), m_options(options), m_folder(PathUtils::withTrailingSeparator(workFolder2)),
      m_progress(std::move(progress))
{
}

namespace
{

// The sum of two lengths, less `overlap`; -1 when either is unknown.
double lengthOf(double first, double second, double overlap = 0)
{
    // An unknown length has to stay unknown: 10 and 8 with an overlap of 1 give 17, but -1 and 8
    // give -1, not 6.
    return first < 0 || second < 0 ? -1 : first + second - overlap;
}

} // namespace

bool NewVideoFinish::make(const Input &in)
{
    // A failed list write or file copy sets m_reason alone, and a video without a transition does
    // not assign m_crossed, so without this reset the previous video's detail or flag would show
    // through.
    m_reason.clear();
    m_detail.clear();
    m_crossed = false;
    if (in.transition) {
        // factsOf() returns by value, so this copy stays valid when the lookup of the second part
        // adds to the cache. crossOver() takes the frame rate and the offset from it.
        const PartFacts first = factsOf(in.first.path);
        // Too short to cross over: joined plainly rather than lost.
        m_crossed = MergePlan::transitionFits(first.seconds, factsOf(in.second.path).seconds);
        if (m_crossed)
            return crossOver(in, first);
    }
    return joinIntoTarget(in);
}

bool NewVideoFinish::joinIntoTarget(const Input &in)
{
    // The list must be on disk before the run, which reads both paths from it. No encoder has run
    // yet, so a failed write is explained by the folder.
    const QString listFile = m_folder + QStringLiteral("list.txt");
    if (!WorkFolder::writeList(listFile, MergePlan::pairListText(in.first.path, in.second.path))) {
        m_reason = FailureReason::ofFolder(m_folder).text;
        return false;
    }
    // The parts are pieces alike (MergePlan): their pictures are copied into the new video as
    // they are, so one run joins and writes it.
    MediaFacts whole;
    whole.seconds = lengthOf(in.first.seconds, in.second.seconds);
    return writeWithProgress(MergePlan::joinToTarget(m_options, listFile, in.output), whole.durationText(),
                             in.output, whole.seconds);
}

bool NewVideoFinish::crossOver(const Input &in, const PartFacts &first)
{
    // Entries count from 1 and the name list from 0, so entry 1 takes at(0). A setting of 0
    // (random) must have been replaced by a drawn entry before it gets here.
    const MergePlan::TransitionShape shape{Transitions::filterNames().at(in.transitionEntry - 1),
                                           first.frameRate.isEmpty() ? QStringLiteral("25") : first.frameRate,
                                           in.first.size, MergePlan::offsetText(first.seconds)};
    const QString crossed = m_folder + QStringLiteral("qzrt.mkv");
    // The second part starts one second before the first ends.
    const double seconds = lengthOf(in.first.seconds, in.second.seconds, 1);
    const OutputCheck::Expected expected{true, true, seconds};
    QString length;
    if (!runWrites(MergePlan::transition(m_options, in.first.path, in.second.path, shape, crossed), crossed,
                   expected, &length))
        return false;
    // The copy's progress is measured against the last position the transition run reported, not
    // against the computed sum.
    if (in.extension != QLatin1String("mp4"))
        return copyWithProgress(crossed, length, in.output, seconds);

    // MP4 carries the picture at one second as its cover.
    const QString mp4 = m_folder + in.name + QStringLiteral(".mp4");
    const QString jpg = m_folder + in.name + QStringLiteral(".jpg");
    const QString cover = m_folder + in.name + QStringLiteral("1.mp4");
    // The cover runs get no progress handler, so the bar moves in fixed steps between them.
    m_progress(10, MergeTexts::coverStepLabel(10));
    if (!runWrites(MergePlan::copyToMp4(m_options, crossed, mp4), mp4, expected))
        return false;
    m_progress(20, MergeTexts::coverStepLabel(20));
    if (!runWrites(MergePlan::coverPicture(mp4, jpg), jpg, {}))
        return false;
    m_progress(30, MergeTexts::coverStepLabel(30));
    const EncoderCommand attach = MergePlan::attachCover(mp4, jpg, cover);
    const RunResult run = m_runner.run(attach, {}, seconds);
    if (!judgeNewVideo(run, attach, cover, seconds))
        return false;
    // The covered file has already passed the full check, so its copy is compared by size alone.
    // QFile::copy does not overwrite, so in.output must not exist yet.
    m_progress(50, MergeTexts::coverStepLabel(50));
    // A copy cut short by a full disk reports a failure.
    if (!QFile::copy(cover, in.output) || QFileInfo(in.output).size() != QFileInfo(cover).size()) {
        m_reason = FailureReason::ofFolder(PathUtils::folderOf(in.output)).text;
        return false;
    }
    m_progress(100, MergeTexts::coverStepLabel(100));
    return true;
}

bool NewVideoFinish::copyWithProgress(const QString &video, const QString &length, const QString &output,
                                      double seconds)
{
    return writeWithProgress(MergePlan::finish(m_options, video, output), length, output, seconds);
}

bool NewVideoFinish::writeWithProgress(const EncoderCommand &command, const QString &length,
                                       const QString &output, double seconds)
{
    ItemProgress progress;
    progress.setDuration(length);
    ItemProgress::Display last = ItemProgress::displayFor(0);
    // The callback holds last by reference, so it must not be called after this method returns.
    const ProgressHandler handler = progress.handler([this, &last](const ItemProgress::Display &shown) {
        if (shown.bar == last.bar && shown.label == last.label)
            return; // most chunks change nothing visible
        last = shown;
        m_progress(shown.bar, shown.label);
    });
    const RunResult run = m_runner.run(command, handler, seconds);
    // The encoder's last position is rarely the very end: the finished copy shows 100 %.
    const ItemProgress::Display done = ItemProgress::displayFor(100);
    // Skipped when the handler has already shown 100 %, so it is not sent twice. Success is told
    // by the return value alone, since the run is judged after this.
    if (last.label != done.label)
        m_progress(done.bar, done.label);
    return judgeNewVideo(run, command, output, seconds);
}

bool NewVideoFinish::runWrites(const EncoderCommand &command, const QString &output,
                               const OutputCheck::Expected &expected, QString *length)
{
    const RunResult run = m_runner.run(command, {}, expected.seconds);
    const RunReport report = RunReport::read(run.console, command.files());
    if (length)
        *length = report.lastPosition;
    RowVerdict::Verdict verdict = RowVerdict::judge({run}, 1, RowVerdict::outputWritten(output));
    const OutputCheck::Finding found = OutputCheck::judge(report, expected);
    OutputCheck::note(found, m_runner);
    // A failed run keeps its own reason; the check's finding replaces the verdict only when the
    // run itself looked successful.
    if (verdict.success && !found.ok)
        verdict = RowVerdict::failedCheck(found, run, {});
    m_reason = verdict.reason;
    m_detail = verdict.detail;
    return verdict.success;
}

bool NewVideoFinish::judgeNewVideo(const RunResult &run, const EncoderCommand &command, const QString &output,
                                   double seconds)
{
    RowVerdict::Verdict verdict = RowVerdict::judge({run}, 1, RowVerdict::outputWritten(output));
    if (verdict.success) {
        const OutputCheck::Finding found =
            OutputCheck::check(run, command, {true, true, seconds}, m_runner, output);
        if (!found.ok)
            verdict = RowVerdict::failedCheck(found, run, {});
    }
    m_reason = verdict.reason;
    m_detail = verdict.detail;
    return verdict.success;
}

NewVideoFinish::PartFacts NewVideoFinish::factsOf(const QString &part)
{
    // A failed probe is kept too, so a part of unknown length is not probed again. The path is the
    // whole key, so a part's file must not change once it was looked up.
    const auto known = m_facts.constFind(part);
    if (known != m_facts.constEnd())
        return *known;
    const MediaFacts probed = MediaFacts::probe(m_runner, m_options, part);
    const PartFacts facts{probed.seconds, probed.frameRate};
    m_facts.insert(part, facts);
    return facts;
}
