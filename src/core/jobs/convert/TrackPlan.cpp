/*
 * Sorts the streams of a source into kept and left-out tracks for one target container. plan()
 * looks up what the container carries and hands the streams, in source order, to a Planner, which
 * decides for each whether it is copied, converted or dropped and adds the result to one Plan.
 * Order matters: where a container limits a kind, the earlier tracks win, and the output's
 * rotation comes from the first kept picture. The running counts and the growing Plan make a
 * Planner good for one source only.
 */
#include "core/jobs/convert/TrackPlan.h"

#include <QStringList>
#include <cmath>

namespace TrackPlan
{

namespace
{

enum class Subtitles { None, MovText, Matroska, Dvb };
enum class Covers { None, AttachedPicture, Attachment };

// What a target container carries, as the encoder writes it. -1: no limit.
struct Container {
    // 0 refuses the kind altogether, so a picture left out of an mp3 never counts as something the
    // output could have held.
    int videos = -1;
    int audios = -1;
    QStringList audioCopies; // codecs a sound is copied in; empty: every codec
    Subtitles subtitles = Subtitles::None;
    Covers covers = Covers::None;
    bool chapters = false;
    bool rotation = false; // records a rotation to show the picture by
    bool attachments = false;
};

// The target is matched without regard to case, and a name not listed is treated as mp3. The
// tables are static, so the reference a Planner keeps stays valid.
const Container &containerOf(const QString &target)
{
    // These initializers are positional: a field inserted into Container shifts their values.
    // Trailing fields left off keep their defaults, so ts and flv carry no chapters and record no
    // rotation.
    static const Container mp4{-1,
                               -1,
                               {"aac", "mp3", "ac3", "eac3", "opus", "alac", "mp2"},
                               Subtitles::MovText,
                               Covers::AttachedPicture,
                               true,
                               true};
    static const Container mov{-1,
                               -1,
                               {"aac", "mp3", "ac3", "eac3", "alac", "mp2", "pcm_s16le", "pcm_s16be",
                                "pcm_s24le", "pcm_s24be", "pcm_f32le"},
                               Subtitles::MovText,
                               Covers::None,
                               true,
                               true};
    static const Container mkv{-1, -1, {}, Subtitles::Matroska, Covers::Attachment, true, false, true};
    static const Container ts{-1, -1, {"aac", "mp3", "mp2", "ac3", "eac3", "opus"}, Subtitles::Dvb};
    static const Container flv{1, 1, {"aac", "mp3"}};
    static const Container wmv{-1,           -1,  {"wmav1", "wmav2", "wmapro", "mp3"}, Subtitles::None,
                               Covers::None, true};
    static const Container mp3{0, 1, {"mp3"}, Subtitles::None, Covers::AttachedPicture, true};
    const QString t = target.toLower();
    if (t == QLatin1String("mp4"))
        return mp4;
    if (t == QLatin1String("mov"))
        return mov;
    if (t == QLatin1String("mkv"))
        return mkv;
    if (t == QLatin1String("ts"))
        return ts;
    if (t == QLatin1String("flv"))
        return flv;
    if (t == QLatin1String("wmv"))
        return wmv;
    return mp3;
}

// The match is exact. A codec not listed counts as drawn pictures, which subtitle() does not
// convert to text.
bool isTextSubtitle(const QString &codec)
{
    static const QStringList text{"subrip", "srt",      "ass",     "ssa",       "webvtt",    "mov_text",
                                  "text",   "microdvd", "mpl2",    "jacosub",   "sami",      "realtext",
                                  "stl",    "pjs",      "vplayer", "subviewer", "subviewer1"};
    return text.contains(codec);
}

// A codec the encoder could not name: nothing it can copy or decode.
bool unknownCodec(const QString &codec)
{
    return codec.isEmpty() || codec == QLatin1String("none");
}

// Rounds first and then ignores full turns: 359.7 becomes 360 and counts as upright, while -90
// leaves a remainder of -90 and counts as turned.
bool turned(double degrees)
{
    return std::lround(degrees) % 360 != 0;
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Video:
        return QStringLiteral("video");
    case Kind::Audio:
        return QStringLiteral("audio");
    case Kind::Subtitle:
        return QStringLiteral("subtitle");
    case Kind::Cover:
        return QStringLiteral("cover");
    case Kind::Attachment:
        return QStringLiteral("attachment");
    }
    return {};
}

class Planner
{
public:
    // A re-encoding run overrides copiesVideo, so one flag answers whether a picture may be
    // copied. m_reencode itself is then needed for sound alone.
    Planner(const Container &container, bool copiesVideo, bool reencode)
        : c(container), m_copiesVideo(copiesVideo && !reencode), m_reencode(reencode)
    {
    }

    void take(const MediaFacts::Stream &s)
    {
        if (s.kind == QLatin1String("video"))
            s.attachedPic ? cover(s) : video(s);
        else if (s.kind == QLatin1String("audio"))
            audio(s);
        else if (s.kind == QLatin1String("subtitle"))
            subtitle(s);
        else if (s.kind == QLatin1String("attachment"))
            c.attachments ? keep(Kind::Attachment, s) : drop(Kind::Attachment, s, false);
        // Data streams (timecodes, a chapter track, sensor readings) are no tracks to keep.
    }

    Plan plan;

private:
    void keep(Kind kind, const MediaFacts::Stream &s, bool copied = true, const QString &convertTo = {})
    {
        plan.kept.append({kind, s.index, s.codec, convertTo, copied});
    }
    // couldHold is sticky: one such loss marks the whole plan, and later drops cannot clear it.
    void drop(Kind kind, const MediaFacts::Stream &s, bool couldHold)
    {
        plan.dropped.append({kindName(kind), s.index, s.codec});
        plan.droppedWhatItCouldHold = plan.droppedWhatItCouldHold || couldHold;
    }
    // Whether the container takes one more track of a kind it holds `limit` of.
    static bool room(int limit, int held) { return limit < 0 || held < limit; }

    void video(const MediaFacts::Stream &s)
    {
        if (unknownCodec(s.codec) || !room(c.videos, m_videos)) {
            // A picture beyond the limit is an expected loss, but one with an unnamed codec counts
            // as a loss the container could have held, unless it takes no pictures at all.
            drop(Kind::Video, s, unknownCodec(s.codec) && c.videos != 0);
            return;
        }
        const bool sideways = turned(s.rotation) && !c.rotation;
        const bool copied = m_copiesVideo && !sideways;
        // Set only when the rotation is what prevents the copy. A picture that is re-encoded
        // anyway does not raise it.
        if (m_copiesVideo && sideways)
            plan.turnsUpright = true;
        // m_videos counts kept pictures, so a dropped first stream does not decide the rotation. A
        // picture turned by 90 is recorded as 90 when copied to mp4, but as 0 for mkv, where it is
        // re-encoded.
        if (m_videos == 0)
            plan.rotation = copied ? s.rotation : 0;
        ++m_videos;
        keep(Kind::Video, s, copied);
    }

    void audio(const MediaFacts::Stream &s)
    {
        if (unknownCodec(s.codec) || !room(c.audios, m_audios)) {
            drop(Kind::Audio, s, unknownCodec(s.codec) && c.audios != 0);
            return;
        }
        ++m_audios;
        // An empty list means any named codec is copied. Opus goes into mkv and mp4 as it is, but
        // is encoded anew for flv, whose list has only aac and mp3.
        keep(Kind::Audio, s, !m_reencode && (c.audioCopies.isEmpty() || c.audioCopies.contains(s.codec)));
    }

    // Re-encoding does not matter here: the outcome depends on the codec and container alone. For
    // example, subrip becomes mov_text in mp4, is copied into mkv and is dropped for ts.
    void subtitle(const MediaFacts::Stream &s)
    {
        const bool text = isTextSubtitle(s.codec);
        switch (c.subtitles) {
        case Subtitles::None:
            drop(Kind::Subtitle, s, false);
            return;
        case Subtitles::MovText:
            if (!text)
                drop(Kind::Subtitle, s, true);
            else if (s.codec == QLatin1String("mov_text"))
                keep(Kind::Subtitle, s);
            else
                keep(Kind::Subtitle, s, false, QStringLiteral("mov_text"));
            return;
        case Subtitles::Matroska: {
            static const QStringList copied{
                "subrip", "ass", "ssa", "webvtt", "dvd_subtitle", "hdmv_pgs_subtitle", "dvb_subtitle"};
            // Checked before the text test, so ass and webvtt keep their own form; other text such
            // as mov_text becomes srt.
            if (copied.contains(s.codec))
                keep(Kind::Subtitle, s);
            else if (text)
                keep(Kind::Subtitle, s, false, QStringLiteral("srt"));
            else
                drop(Kind::Subtitle, s, true);
            return;
        }
        case Subtitles::Dvb:
            if (s.codec == QLatin1String("dvb_subtitle") || s.codec == QLatin1String("dvb_teletext"))
                keep(Kind::Subtitle, s);
            else
                drop(Kind::Subtitle, s, true);
            return;
        }
    }

    void cover(const MediaFacts::Stream &s)
    {
        // One attached cover is what players show of a Matroska file.
        const bool full = c.covers == Covers::Attachment && plan.coverAsAttachment;
        // A second cover for mkv is dropped as one the container could have held, whereas mov,
        // which takes no cover here, loses it without that mark.
        if (c.covers == Covers::None || full || unknownCodec(s.codec)) {
            drop(Kind::Cover, s, full || (c.covers != Covers::None && unknownCodec(s.codec)));
            return;
        }
        const bool image = s.codec == QLatin1String("png") || s.codec == QLatin1String("mjpeg");
        // Also serves as the mark that the one attached cover is taken. It cannot fall back to
        // false, since a later cover returns above.
        plan.coverAsAttachment = c.covers == Covers::Attachment;
        keep(Kind::Cover, s, image, image ? QString() : QStringLiteral("png"));
    }

    const Container &c;
    const bool m_copiesVideo;
    const bool m_reencode;
    int m_videos = 0;
    int m_audios = 0;
};

} // namespace

int Plan::count(Kind kind) const
{
    return int(of(kind).size());
}

// Compares the kind exactly: covers are kept under Kind::Cover and are not among the tracks
// returned for Kind::Video.
QVector<Track> Plan::of(Kind kind) const
{
    QVector<Track> tracks;
    for (const Track &track : kept) {
        if (track.kind == kind)
            tracks.append(track);
    }
    return tracks;
}

// With this source the sound is copied for mp4, mov, mkv, ts and flv, while wmv and mp3 do not
// list aac and get it encoded.
MediaFacts usualSource()
{
    MediaFacts facts;
    facts.hasVideo = true;
    facts.hasAudio = true;
    facts.streams = {{QStringLiteral("video"), QStringLiteral("h264"), false, 0, 0},
                     {QStringLiteral("audio"), QStringLiteral("aac"), false, 1, 0}};
    return facts;
}

Plan plan(const MediaFacts &facts, const QString &target, bool copiesVideo, bool reencode)
{
    // No streams means nothing was read: the default plan has known false, which differs from a
    // known plan that keeps nothing.
    if (facts.streams.isEmpty())
        return {};
    const Container &c = containerOf(target);
    Planner planner(c, copiesVideo, reencode);
    for (const MediaFacts::Stream &stream : facts.streams)
        planner.take(stream);
    Plan p = planner.plan;
    p.known = true;
    // Chapters are kept or lost as a whole. Lost ones are named with index -1, as they belong to
    // no stream, and leave droppedWhatItCouldHold as it was.
    if (facts.chapters > 0) {
        if (c.chapters)
            p.chapters = facts.chapters;
        else
            p.dropped.append({QStringLiteral("chapters"), -1, QString()});
    }
    return p;
}

// Png is a sufficient fallback because cover() converts images other than png and mjpeg to png.
// coverMimeType() must make the same choice, or name and type would disagree.
QString coverFileName(const QString &codec)
{
    return codec == QLatin1String("mjpeg") ? QStringLiteral("cover.jpg") : QStringLiteral("cover.png");
}

QString coverMimeType(const QString &codec)
{
    return codec == QLatin1String("mjpeg") ? QStringLiteral("image/jpeg") : QStringLiteral("image/png");
}

} // namespace TrackPlan
