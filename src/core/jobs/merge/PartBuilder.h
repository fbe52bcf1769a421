#pragma once

#include "core/encoder/EncoderRunner.h"
#include "core/jobs/merge/FrameSize.h"
#include "core/jobs/merge/MergeJob.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <functional>

// A piece or part of a new video: a normalised TS file, its frame size and its length. `ok` only
// when every run that made it succeeded and wrote what was asked (OutputCheck); `reason` says why
// not.
struct MergePart {
    QString path;
    FrameSize size;
    bool ok = false;
    double seconds = -1; // as written; -1 when unknown
    QString reason;
    QString detail; // the encoder's line the reason was read from
};

// Builds the First and Second parts of a merge batch in the first work folder, which lives for
// the whole batch:
//   <w1>/<n>.ts, <n>a.ts, filelist.txt, output.ts   the First part (one row, or the whole list)
//   <w1>/2/<n>.ts                                    a row of the second list, normalised
//   <w1>/2/<W>x<H>/<n>a.ts, filelist.txt, output.ts  … fitted to, and joined at, one reference size
// A row of the second list is normalised at most once per batch, fitted at most once per
// reference size, and the whole second list joined at most once per reference size. A failed
// piece is remembered too, so a broken source costs one attempt per batch.
// Lives on the job's thread.
class PartBuilder
{
public:
    using DurationSink = std::function<void(int list, quint64 rowId, const QString &text)>;
    // A row whose piece failed, with why (FailureReason).
    using FailureSink = std::function<void(int list, quint64 rowId, const MergePart &piece)>;

    PartBuilder(const EncoderRunner &runner, const MergeBatch &batch, const QString &workFolder1,
                DurationSink durations, FailureSink failures);

    // Row i (1-based) of the first list, normalised: its size is the reference of its new videos.
    MergePart firstRow(int i);
    // The whole first list joined, every row fitted to the size of its first row.
    MergePart firstList();
    // Row j (1-based) of the second list at the reference size.
    MergePart secondRow(int j, const FrameSize &reference);
    // The whole second list joined at the reference size.
    MergePart secondList(const FrameSize &reference);

private:
    MergePart normalise(const MergeSource &source, int list, int row, const QString &folder, bool pixelRule);
    MergePart fit(const MergePart &piece, int list, int row, const FrameSize &reference,
                  const QString &folder);
    const MergeSource &sourceOf(int list, int row) const;
    MergePart join(const QVector<MergePart> &pieces, const QString &folder);
    MergePart secondPiece(int row);
    MergePart fittedSecondPiece(int row, const FrameSize &reference);
    QString sizeFolder(const FrameSize &reference) const;

    const EncoderRunner &m_runner;
    const MergeBatch &m_batch;
    QString m_folder1;
    QString m_secondFolder;
    DurationSink m_durations;
    FailureSink m_failures;
    QHash<int, MergePart> m_secondPieces;
    QHash<QString, MergePart> m_fitted;      // by "<row>@<W>x<H>"
    QHash<QString, MergePart> m_secondLists; // by "<W>x<H>"
};
