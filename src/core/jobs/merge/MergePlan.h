#pragma once

#include "core/encoder/EncoderCommand.h"
#include "core/jobs/merge/FrameSize.h"

#include <QString>
#include <QStringList>
#include <QVector>

// How a merge batch becomes new videos and encoder commands: the order of the new videos,
// their names, the concat lists and every command of the pipeline. Pure functions.
//
// Every piece that is joined is first normalised to one form, so the joins never meet parts
// that disagree: H.264 in yuv420p with even sides, encoded as a new video's picture is, MP2
// stereo at 44.1 kHz, in MPEG-TS, sound as long as the picture (a source without sound gets
// silence). A join copies the pieces' streams, so a new video without a transition costs no
// picture encoding beyond its pieces'; its sound is made in the target's own codec.
namespace MergePlan
{

// The targets of the format group in the order of its buttons.
const QStringList &targetExtensions();

// One new video: i from the first list (1 when it is joined as a whole), j from the second.
struct Item {
    int i = 1;
    int j = 1;
    friend bool operator==(const Item &a, const Item &b) { return a.i == b.i && a.j == b.j; }
};

int outerCount(int firstRows, bool joinFirst);
int innerCount(int secondRows, bool joinSecond);
// Every new video of a batch, in the order they are made: i outer, j inner.
QVector<Item> order(int firstRows, int secondRows, bool joinFirst, bool joinSecond);

// "<folder>/<i>_<j>_<title>.<ext>".
QString outputName(const QString &saveFolder, const Item &item, const QString &title,
                   const QString &extension);

// The file name of a normalised piece in its work folder: "3.ts", or "3a.ts" when scaled.
QString pieceName(int row, bool scaled);

// Concat lists. A line names one file: "file '<path>'", a quote in the path written as the
// concat reader expects ('\'').
QString listLine(const QString &path);
// "filelist.txt": one line per piece, each ended by CR LF.
QString fileListText(const QStringList &paths);
// "list.txt": the first part, CR LF, the second part, with no line end after it.
QString pairListText(const QString &firstPart, const QString &secondPart);

// What the probe of a source said that shapes its normalisation.
struct SourceReport {
    bool hasAudio = true;
    double seconds = -1.0; // the whole source, longest stream; -1 when unknown
};

// N1: the source normalised into a TS piece. Sound and picture are made as long as the source
// (silence added to short or missing sound, the last picture held when the sound runs on).
EncoderCommand normalise(const QStringList &options, const QString &source, const SourceReport &report,
                         const QString &output);
// N2: a piece fitted into the reference size without distortion (scaled to fit, padded, square
// pixels); the sound is kept as it is.
EncoderCommand scaleToReference(const QStringList &options, const QString &piece, const FrameSize &reference,
                                const QString &output);
// C1, C3: the pieces of a whole list joined into one TS part, their streams copied.
EncoderCommand joinList(const QStringList &options, const QString &fileList, const QString &output);
// J: First and Second part joined straight into the target container, the picture copied.
EncoderCommand joinToTarget(const QStringList &options, const QString &pairList, const QString &output);
// F: the transition's video copied into the target container.
EncoderCommand finish(const QStringList &options, const QString &joined, const QString &output);

// The transition finish: both parts at the first part's frame rate and the reference size,
// crossed over one second (picture by the chosen filter, sound by a cross fade).
struct TransitionShape {
    QString filter;    // "slideleft"
    QString frameRate; // the first part's, "25"
    FrameSize size;
    QString offset; // see offsetText()
};
EncoderCommand transition(const QStringList &options, const QString &firstPart, const QString &secondPart,
                          const TransitionShape &shape, const QString &output);
// MP4 target: the transition video copied into "<name>.mp4", its picture at one second taken as
// the cover, and the cover attached in "<name>1.mp4".
EncoderCommand copyToMp4(const QStringList &options, const QString &video, const QString &mp4);
EncoderCommand coverPicture(const QString &mp4, const QString &jpg);
EncoderCommand attachCover(const QString &mp4, const QString &jpg, const QString &output);

// Where the transition starts: one second before the end of the first part.
QString offsetText(double firstPartSeconds);
// Shorter parts are joined without a transition: the crossing needs a second of each, and the
// encoder never ends when the second part is over before the crossing is.
constexpr double ShortestTransitionPart = 1.5;
bool transitionFits(double firstPartSeconds, double secondPartSeconds);

} // namespace MergePlan
