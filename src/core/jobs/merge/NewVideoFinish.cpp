#include "core/jobs/merge/NewVideoFinish.h"

#include "core/encoder/ItemProgress.h"
#include "core/encoder/MediaFacts.h"
#include "core/encoder/RunReport.h"
#include "core/jobs/batch/RowVerdict.h"
#include "core/jobs/merge/MergePlan.h"
#include "core/jobs/merge/MergeTexts.h"
#include "core/jobs/merge/Transitions.h"
#include "core/jobs/merge/WorkFolder.h"
#include "core/platform/PathUtils.h"

#include <QFile>

NewVideoFinish::NewVideoFinish(const EncoderRunner &runner, const QStringList &options,
                               const QString &workFolder2, Progress progress)
    : m_runner(runner), m_options(options), m_folder(PathUtils::withTrailingSeparator(workFolder2)),
      m_progress(std::move(progress))
{
}

bool NewVideoFinish::make(const Input &in)
{
    if (in.transition) {
        const PartFacts first = factsOf(in.first.path);
        // Too short to cross over: joined plainly rather than lost.
        if (MergePlan::transitionFits(first.seconds, factsOf(in.second.path).seconds))
            return crossOver(in, first);
    }
    return joinAndCopy(in);
}

bool NewVideoFinish::joinAndCopy(const Input &in)
{
    const QString listFile = m_folder + QStringLiteral("list.txt");
    if (!WorkFolder::writeList(listFile, MergePlan::pairListText(in.first.path, in.second.path)))
        return false;
    const QString joined = m_folder + in.name + QStringLiteral(".mkv");
    QString length;
    if (!runWrites(MergePlan::joinParts(m_options, listFile, joined), joined, &length))
        return false;
    return copyWithProgress(joined, length, in.output);
}

bool NewVideoFinish::crossOver(const Input &in, const PartFacts &first)
{
    const MergePlan::TransitionShape shape{Transitions::filterNames().at(in.transitionEntry - 1),
                                           first.frameRate.isEmpty() ? QStringLiteral("25") : first.frameRate,
                                           in.first.size, MergePlan::offsetText(first.seconds)};
    const QString crossed = m_folder + QStringLiteral("qzrt.mkv");
    QString length;
    if (!runWrites(MergePlan::transition(m_options, in.first.path, in.second.path, shape, crossed), crossed,
                   &length))
        return false;
    if (in.extension != QLatin1String("mp4"))
        return copyWithProgress(crossed, length, in.output);

    // MP4 carries the picture at one second as its cover.
    const QString mp4 = m_folder + in.name + QStringLiteral(".mp4");
    const QString jpg = m_folder + in.name + QStringLiteral(".jpg");
    const QString cover = m_folder + in.name + QStringLiteral("1.mp4");
    m_progress(10, MergeTexts::coverStepLabel(10));
    if (!runWrites(MergePlan::copyToMp4(m_options, crossed, mp4), mp4))
        return false;
    m_progress(20, MergeTexts::coverStepLabel(20));
    if (!runWrites(MergePlan::coverPicture(mp4, jpg), jpg))
        return false;
    m_progress(30, MergeTexts::coverStepLabel(30));
    if (!runWrites(MergePlan::attachCover(mp4, jpg, cover), cover))
        return false;
    m_progress(50, MergeTexts::coverStepLabel(50));
    if (!QFile::copy(cover, in.output))
        return false;
    m_progress(100, MergeTexts::coverStepLabel(100));
    return true;
}

bool NewVideoFinish::copyWithProgress(const QString &video, const QString &length, const QString &output)
{
    ItemProgress progress;
    progress.setDuration(length);
    ItemProgress::Display last = ItemProgress::displayFor(0);
    const ProgressHandler handler = progress.handler([this, &last](const ItemProgress::Display &shown) {
        if (shown.bar == last.bar && shown.label == last.label)
            return; // most chunks change nothing visible
        last = shown;
        m_progress(shown.bar, shown.label);
    });
    const RunResult run = m_runner.run(MergePlan::finish(m_options, video, output), handler);
    // The encoder's last position is rarely the very end: the finished copy shows 100 %.
    const ItemProgress::Display done = ItemProgress::displayFor(100);
    if (last.label != done.label)
        m_progress(done.bar, done.label);
    return run.ok() && RowVerdict::outputWritten(output);
}

bool NewVideoFinish::runWrites(const EncoderCommand &command, const QString &output, QString *length)
{
    const RunResult run = m_runner.run(command);
    if (length)
        *length = RunReport::read(run.console, command.files()).lastPosition;
    return run.ok() && RowVerdict::outputWritten(output);
}

NewVideoFinish::PartFacts NewVideoFinish::factsOf(const QString &part)
{
    const auto known = m_facts.constFind(part);
    if (known != m_facts.constEnd())
        return *known;
    const MediaFacts probed = MediaFacts::probe(m_runner, m_options, part);
    const PartFacts facts{probed.seconds, probed.frameRate};
    m_facts.insert(part, facts);
    return facts;
}
