/*
 * Turns the batch's sources into the parts a new video is joined from. A source is normalised to a
 * TS piece, scaled if its size differs from the reference, and for a whole list concatenated with
 * the others. Pieces of the second list are cached by row, their fitted forms by row and size, and
 * the joined list by size, so later new videos reuse them; the first list is not cached here. A
 * failure travels on as a MergePart whose ok is false, with its reason, up to the part that is
 * returned.
 */
#include "core/jobs/merge/PartBuilder.h"

#include "core/encoder/MediaFacts.h"
#include "core/encoder/RunReport.h"
#include "core/jobs/batch/FailureReason.h"
#include "core/jobs/batch/OutputCheck.h"
#include "core/jobs/batch/RowVerdict.h"
#include "core/jobs/merge/MergePlan.h"
#include "core/jobs/merge/WorkFolder.h"
#include "core/platform/PathUtils.h"

#include <QDir>
#include <QFile>

namespace
{

// Serves both as cache key and as folder name, for example 1280x720.
QString sizeKey(const FrameSize &size)
{
    return QString::number(size.width) + QLatin1Char('x') + QString::number(size.height);
}

// The description of the first video stream the run wrote, as its console gives it.
QString outputVideoOf(const RunReport &report)
{
    for (const ConsoleStream &stream : report.outputStreams) {
        if (stream.kind == QLatin1String("video"))
            return stream.description;
    }
    return {};
}

// Judges a run that made `part`, which must hold a picture and a sound of `seconds` (<= 0:
// unknown): sets its `ok`, its length and its reason. A piece stays in the work folder, so the
// report alone judges it; the new video made of it is checked in full.
void judgePart(MergePart &part, const RunResult &run, const RunReport &report, double seconds,
               const EncoderRunner &runner)
{
    RowVerdict::Verdict verdict = RowVerdict::judge({run}, 1, RowVerdict::outputWritten(part.path));
    const OutputCheck::Finding found = OutputCheck::judge(report, {true, true, seconds});
    OutputCheck::note(found, runner);
    if (verdict.success && !found.ok)
        verdict = RowVerdict::failedCheck(found, run, {});
    part.ok = verdict.success;
    part.reason = verdict.reason;
    part.detail = verdict.detail;
    // The length the encoder reported as written is preferred. Without one the expected length
    // stands in, which may itself be -1 for unknown.
    part.seconds = report.lastSeconds >= 0 ? report.lastSeconds : seconds;
}

} // namespace

// Both lists name their pieces by row number, so the second list gets the subfolder 2; otherwise
// its 3.ts would overwrite that of the first. m_secondFolder is built from m_folder1, which
// therefore has to be declared before it.
PartBuilder::PartBuilder(const EncoderRunner &runner, const MergeBatch &batch, const QString &workFolder1,
                         DurationSink durations, FailureSink failures)
    : m_runner(runner), m_batch(batch), m_folder1(PathUtils::withTrailingSeparator(workFolder1)),
      m_secondFolder(m_folder1 + QStringLiteral("2") + QDir::separator()), m_durations(std::move(durations)),
      m_failures(std::move(failures))
{
}

MergePart PartBuilder::firstRow(int i)
{
    return normalise(m_batch.first.at(i - 1), MergeJob::FirstList, i, m_folder1, false);
}

MergePart PartBuilder::firstList()
{
    QVector<MergePart> pieces;
    FrameSize reference;
    // The first piece sets the size the others are fitted to. The loop goes on after a failure, so
    // each bad source of the list is reported, while join() then gives the reason of the first bad
    // piece.
    for (int k = 1; k <= m_batch.first.size(); ++k) {
        const MergePart piece = normalise(m_batch.first.at(k - 1), MergeJob::FirstList, k, m_folder1, true);
        if (k == 1)
            reference = piece.size;
        pieces.append(k == 1 ? piece : fit(piece, MergeJob::FirstList, k, reference, m_folder1));
    }
    MergePart part = join(pieces, m_folder1);
    part.size = reference;
    return part;
}

MergePart PartBuilder::secondRow(int j, const FrameSize &reference)
{
    return fittedSecondPiece(j, reference);
}

MergePart PartBuilder::secondList(const FrameSize &reference)
{
    // The joined list depends on the reference size alone: two First parts of 1280x720 share one
    // join, and a First part of another size gets its own. A failed join is kept as well and not
    // tried again.
    const QString key = sizeKey(reference);
    const auto known = m_secondLists.constFind(key);
    if (known != m_secondLists.constEnd())
        return *known;
    QVector<MergePart> pieces;
    for (int k = 1; k <= m_batch.second.size(); ++k)
        pieces.append(fittedSecondPiece(k, reference));
    MergePart part = join(pieces, sizeFolder(reference));
    part.size = reference;
    m_secondLists.insert(key, part);
    return part;
}

MergePart PartBuilder::normalise(const MergeSource &source, int list, int row, const QString &folder,
                                 bool pixelRule)
{
    const QStringList &options = m_batch.globalOptions;
    const MediaFacts facts = MediaFacts::probe(m_runner, options, source.path);
    // Sent before anything can fail, so a row's duration comes ahead of its failure.
    m_durations(list, source.rowId, facts.durationText());

    MergePart piece;
    piece.path = folder + MergePlan::pieceName(row, false);
    // A file read without a picture (a song) cannot be a part of a video: refused before the
    // encoder makes a piece of it. An unreadable one is left to the run, which says why.
    if (!facts.streams.isEmpty() && !facts.hasVideo) {
        const FailureReason::Reason refused = FailureReason::ofSource(facts);
        piece.reason = refused.text;
        piece.detail = refused.detail;
        m_failures(list, source.rowId, piece);
        return piece;
    }
    if (!PathUtils::ensureFolder(folder)) {
        piece.reason = FailureReason::ofFolder(folder).text;
        m_failures(list, source.rowId, piece);
        return piece;
    }
    const MergePlan::SourceReport report{facts.hasAudio, facts.seconds};
    const EncoderCommand normalise = MergePlan::normalise(options, source.path, report, piece.path);
    const RunResult run = m_runner.run(normalise, {}, facts.seconds);
    const RunReport written = RunReport::read(run.console, normalise.files());
    // The size is read from the description of what was written, which is always yuv420p: the
    // video stream of the run's output, never a tag or a name.
    QString described = outputVideoOf(written);
    if (pixelRule)
        described = FrameSize::applyPixelFormatRule(described);
    piece.size = FrameSize::read(described);
    judgePart(piece, run, written, facts.seconds, m_runner);
    // Must follow judgePart(), which overwrites ok. A piece without a readable size is refused
    // even after a good run, because fit() has to compare sizes.
    piece.ok = piece.ok && !piece.size.isNull();
    if (!piece.ok)
        m_failures(list, source.rowId, piece);
    return piece;
}

MergePart PartBuilder::fit(const MergePart &piece, int list, int row, const FrameSize &reference,
                           const QString &folder)
{
    // Nothing is reported here, since normalise() has already reported a piece that failed.
    if (!piece.ok || reference.isNull())
        return {piece.path, piece.size, false, piece.seconds, piece.reason, piece.detail};
    // A piece that already has the reference size is used as it is, which saves a second encoding;
    // a 640x360 piece against 1280x720 goes on to be scaled.
    if (piece.size == reference)
        return piece;
    MergePart fitted{folder + MergePlan::pieceName(row, true), reference, false};
    const EncoderCommand scale =
        MergePlan::scaleToReference(m_batch.globalOptions, piece.path, reference, fitted.path);
    const RunResult run = m_runner.run(scale, {}, piece.seconds);
    judgePart(fitted, run, RunReport::read(run.console, scale.files()), piece.seconds, m_runner);
    if (!fitted.ok)
        m_failures(list, sourceOf(list, row).rowId, fitted);
    return fitted;
}

MergePart PartBuilder::join(const QVector<MergePart> &pieces, const QString &folder)
{
    MergePart part;
    part.path = folder + QStringLiteral("output.ts");
    QStringList paths;
    double seconds = 0;
    for (const MergePart &piece : pieces) {
        // A join without one of its pieces is not the video that was asked for.
        if (!piece.ok) {
            part.reason = piece.reason;
            part.detail = piece.detail;
            return part;
        }
        paths.append(piece.path);
        // One unknown length makes the whole sum unknown, and it stays so: 10, -1 and 5 give 10,
        // then -1, then -1.
        seconds = seconds < 0 || piece.seconds < 0 ? -1 : seconds + piece.seconds;
    }
    const QString listFile = folder + QStringLiteral("filelist.txt");
    if (paths.isEmpty() || !WorkFolder::writeList(listFile, MergePlan::fileListText(paths))) {
        part.reason = FailureReason::ofFolder(folder).text;
        return part;
    }
    const EncoderCommand joinList = MergePlan::joinList(m_batch.globalOptions, listFile, part.path);
    const RunResult run = m_runner.run(joinList, {}, seconds);
    judgePart(part, run, RunReport::read(run.console, joinList.files()), seconds, m_runner);
    return part;
}

MergePart PartBuilder::secondPiece(int row)
{
    // The row alone is the key, because a normalised piece does not depend on the reference size.
    // Failed pieces are kept too, so a bad source is encoded and reported once, however many new
    // videos use it.
    const auto known = m_secondPieces.constFind(row);
    if (known != m_secondPieces.constEnd())
        return *known;
    const MergePart piece =
        normalise(m_batch.second.at(row - 1), MergeJob::SecondList, row, m_secondFolder, false);
    m_secondPieces.insert(row, piece);
    return piece;
}

MergePart PartBuilder::fittedSecondPiece(int row, const FrameSize &reference)
{
    // Row 3 at 1280x720 has the key 3@1280x720. Each size also has its own folder, so the 3a.ts
    // scaled for one reference does not overwrite the one for another.
    const QString key = QString::number(row) + QLatin1Char('@') + sizeKey(reference);
    const auto known = m_fitted.constFind(key);
    if (known != m_fitted.constEnd())
        return *known;
    const MergePart piece =
        fit(secondPiece(row), MergeJob::SecondList, row, reference, sizeFolder(reference));
    m_fitted.insert(key, piece);
    return piece;
}

const MergeSource &PartBuilder::sourceOf(int list, int row) const
{
    // Rows count from 1 as in the plan, so row 1 is at(0).
    return (list == MergeJob::FirstList ? m_batch.first : m_batch.second).at(row - 1);
}

QString PartBuilder::sizeFolder(const FrameSize &reference) const
{
    // The folder is made on each request, before a fitted piece, a list file or a joined part is
    // written into it.
    const QString folder = m_secondFolder + sizeKey(reference) + QDir::separator();
    PathUtils::ensureFolder(folder);
    return folder;
}
