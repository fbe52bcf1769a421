#include "core/jobs/batch/OutputCheck.h"

#include "core/jobs/batch/JobTexts.h"

#include <QtGlobal>
#include <cmath>

namespace OutputCheck
{

namespace
{

Finding failed(const QString &reason)
{
    return {false, false, reason};
}

QString secondsText(double seconds)
{
    return QString::number(seconds, 'f', 1);
}

// What was written, from wherever it was read.
struct Written {
    bool video = false;
    bool audio = false;
    double seconds = -1;
    Expected::Tracks tracks;
    bool chaptersKnown = false;
    double rotation = 0;
};

int total(const Expected::Tracks &t)
{
    return t.video + t.audio + t.subtitle + t.attached;
}

void count(Expected::Tracks &tracks, const QString &kind, bool attachedPic)
{
    if (kind == QLatin1String("video"))
        ++(attachedPic ? tracks.attached : tracks.video);
    else if (kind == QLatin1String("audio"))
        ++tracks.audio;
    else if (kind == QLatin1String("subtitle"))
        ++tracks.subtitle;
    else if (kind == QLatin1String("attachment"))
        ++tracks.attached;
}

bool sameTurn(double a, double b)
{
    return (std::lround(a - b) % 360 + 360) % 360 == 0;
}

Finding judgeContent(const Written &w, const Expected &expected)
{
    if (expected.video && !w.video)
        return failed(JobTexts::ReasonNoVideo);
    if (expected.audio && !w.audio)
        return failed(JobTexts::ReasonNoAudio);
    const Expected::Tracks &want = expected.tracks;
    if (w.tracks.video < want.video || w.tracks.audio < want.audio || w.tracks.subtitle < want.subtitle ||
        w.tracks.attached < want.attached)
        return failed(JobTexts::ReasonTracks.arg(total(w.tracks)).arg(total(want)));
    if (w.chaptersKnown && want.chapters > 0 && w.tracks.chapters == 0)
        return failed(JobTexts::ReasonNoChapters);
    if (expected.checksRotation && w.video && !sameTurn(w.rotation, expected.rotation))
        return failed(JobTexts::ReasonRotation);
    if (expected.seconds > 0 && std::abs(w.seconds - expected.seconds) > tolerance(expected.seconds)) {
        const bool wrapped = expected.clockSeconds > 0 && expected.seconds > expected.clockSeconds &&
                             w.seconds < expected.seconds;
        const QString written = secondsText(qMax(0.0, w.seconds));
        Finding f =
            failed(wrapped ? JobTexts::ReasonClockWrapped.arg(written, secondsText(expected.seconds),
                                                              secondsText(expected.clockSeconds / 3600))
                           : JobTexts::ReasonLength.arg(written, secondsText(expected.seconds)));
        f.lengthOff = true;
        return f;
    }
    return {};
}

} // namespace

double tolerance(double expectedSeconds)
{
    return qMax(1.0, 0.02 * expectedSeconds);
}

Finding judge(const RunReport &report, const Expected &expected, bool *cannotTell)
{
    if (cannotTell)
        *cannotTell = false;
    if (!report.writeFailures.isEmpty())
        return failed(JobTexts::ReasonWriteFailed.arg(report.writeFailures.first()));
    if (!report.privateData.isEmpty())
        return {false, true, JobTexts::ReasonPrivateData.arg(report.privateData.first())};
    if (report.emptyOutput)
        return failed(JobTexts::ReasonEmpty);
    // Without its output section or its final size line the report does not say what was
    // written; without a last position, not how long it is.
    if (report.outputStreams.isEmpty() || !report.sizes.found ||
        (expected.seconds > 0 && report.lastSeconds < 0)) {
        if (cannotTell)
            *cannotTell = true;
        return {};
    }
    Written w{report.writes(QStringLiteral("video")), report.writes(QStringLiteral("audio")),
              report.lastSeconds};
    for (const ConsoleStream &stream : report.outputStreams) {
        count(w.tracks, stream.kind, stream.attachedPic);
        if (stream.kind == QLatin1String("video") && !stream.attachedPic && w.tracks.video == 1)
            w.rotation = stream.rotation;
    }
    // The clock is judged on the file alone: the report counts on without it.
    Expected withoutClock = expected;
    withoutClock.clockSeconds = 0;
    return judgeContent(w, withoutClock);
}

Finding judge(const MediaFacts &facts, const Expected &expected)
{
    if (facts.streams.isEmpty())
        return failed(JobTexts::ReasonUnreadable);
    Written w{facts.hasVideo, facts.hasAudio, facts.seconds};
    for (const MediaFacts::Stream &stream : facts.streams)
        count(w.tracks, stream.kind, stream.attachedPic);
    w.tracks.chapters = facts.chapters;
    w.chaptersKnown = true;
    w.rotation = facts.rotation;
    return judgeContent(w, expected);
}

Finding check(const RunResult &run, const EncoderCommand &command, const Expected &expected,
              const EncoderRunner &runner, const QString &written)
{
    bool cannotTell = false;
    const Finding fromReport = judge(RunReport::read(run.console, command.files()), expected, &cannotTell);
    const bool pastClock = expected.clockSeconds > 0 && expected.seconds > expected.clockSeconds;
    if (!(cannotTell && fromReport.ok) && !fromReport.lengthOff && !(pastClock && fromReport.ok))
        return fromReport;
    return judge(MediaFacts::probe(runner, {}, written), expected);
}

} // namespace OutputCheck
