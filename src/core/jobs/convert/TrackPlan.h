#pragma once

#include "core/encoder/MediaFacts.h"
#include "core/jobs/batch/RowOutcome.h"

#include <QString>
#include <QVector>

// Which tracks of a local source a conversion keeps, and how, for one target container: every
// picture, sound and subtitle track the container carries, in the source's order, a cover as a
// cover, the chapters; sound copied where the container takes its codec, subtitles converted to
// one it takes where needed, the picture re-encoded upright where the container cannot record
// its rotation. What the container cannot carry is left out and named. Pure functions of the
// source's facts and the target.
namespace TrackPlan
{

enum class Kind { Video, Audio, Subtitle, Cover, Attachment };

struct Track {
    Kind kind = Kind::Video;
    int index = -1; // the source's stream, as "-map 0:N" names it
    QString codec;  // as the source holds it
    // The codec the track is written as when it is not copied: a subtitle or cover converted
    // ("mov_text", "srt", "png"), or empty for a picture or sound left to the container's own
    // encoder.
    QString convertTo;
    bool copied = true;
};

struct Plan {
    // The source's tracks were read. When not, the conversion runs its plain commands, which let
    // the encoder choose.
    bool known = false;
    QVector<Track> kept; // in the source's order
    int chapters = 0;    // kept
    QVector<LeftOutTrack> dropped;
    // Some left-out track is of a kind the container carries and it had room for: it could have
    // held it in some form the program cannot make (a subtitle drawn as pictures into MP4, or a
    // text subtitle into TS), so the output does not stand for the source.
    bool droppedWhatItCouldHold = false;
    // The picture carries a rotation the container cannot record: it is re-encoded upright.
    bool turnsUpright = false;
    // The rotation the output's picture carries when shown: the source's where it is kept by copy.
    double rotation = 0;
    // Matroska takes a cover only as an attached file: the cover is first written out as one.
    bool coverAsAttachment = false;

    int count(Kind kind) const;
    // The kept picture tracks (covers too), in the order the encoder numbers them ("v:N").
    QVector<Track> of(Kind kind) const;
};

// What most sources hold, and what the conversion's own commands were made for: one H.264
// picture (stream 0, shown as stored) and one AAC sound (stream 1), no cover, no subtitles, no
// chapters. A conversion starts with the plan for it before it has read its source.
MediaFacts usualSource();

// The plan for `target` ("mp4" … "mp3"). `copiesVideo`: whether the conversion's command copies
// the picture (where it does not, the picture is re-encoded anyway and stands upright). With
// `reencode`, nothing is copied but covers and subtitles: what a container refused as a copy.
Plan plan(const MediaFacts &facts, const QString &target, bool copiesVideo, bool reencode = false);

// The file name and MIME type of a cover written as an attachment, by its codec after the
// conversion ("png", "mjpeg").
QString coverFileName(const QString &codec);
QString coverMimeType(const QString &codec);

} // namespace TrackPlan
