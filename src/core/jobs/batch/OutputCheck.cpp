/*
 * Decides whether a run wrote what was planned, first from the encoder's report and, where that
 * does not settle it, from a probe of the written file. Both judge() functions bring their source
 * into a Written and hand it to judgeContent(), so the same rules hold for either. The checks run
 * in a fixed order and stop at the first failure; each one made leaves a line in the finding,
 * which note() passes to the run log. check() ties these together and picks the finding that
 * counts.
 */
#include "core/jobs/batch/OutputCheck.h"

#include "core/encoder/RunLog.h"
#include "core/jobs/batch/JobTexts.h"

#include <QtGlobal>
#include <cmath>

namespace OutputCheck
{

namespace
{

QString secondsText(double seconds)
{
    return QString::number(seconds, 'f', 1);
}

QString presence(bool present)
{
    return present ? JobTexts::CheckYes : JobTexts::CheckNo;
}

// Writes one check down in the finding, for the item's log; returns whether it passed.
bool record(Finding &f, const QString &what, const QString &expected, const QString &found, bool passed)
{
    f.checks << JobTexts::CheckLine.arg(what, expected, found,
                                        passed ? JobTexts::CheckPassed.text() : JobTexts::CheckFailed.text());
    return passed;
}

// Works on a copy of the finding, so the check lines and flags gathered before the failure stay in
// the result.
Finding failed(Finding f, const QString &reason)
{
    f.ok = false;
    f.reason = reason;
    return f;
}

// What was written, from wherever it was read.
struct Written {
    bool video = false;
    bool audio = false;
    // Negative stands for a length that is not known.
    double seconds = -1;
    Expected::Tracks tracks;
    // Stays false for a report, which gives no chapter count here; a missing chapter is then left
    // unjudged instead of failing the row.
    bool chaptersKnown = false;
    double rotation = 0;
};

// Chapters are left out, as they are no track.
int total(const Expected::Tracks &t)
{
    return t.video + t.audio + t.subtitle + t.attached;
}

// Attached pictures and attachment streams share one counter; a kind not named here is not
// counted.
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
    // Turns a full circle apart are the same: -90 and 270 differ by -360, which leaves 0, while
    // -90 and 90 leave 180. Differences are rounded to whole degrees first.
    return (std::lround(a - b) % 360 + 360) % 360 == 0;
}

// The kinds, the tracks, the turn and the length, from wherever they were read, added to `f`.
Finding judgeContent(Finding f, const Written &w, const Expected &expected)
{
    // The expectation stands before record() in each condition, so a check that was not asked for
    // neither fails nor leaves a line in the log.
    if (expected.video && !record(f, JobTexts::CheckPicture, presence(true), presence(w.video), w.video))
        return failed(f, JobTexts::ReasonNoVideo);
    if (expected.audio && !record(f, JobTexts::CheckSound, presence(true), presence(w.audio), w.audio))
        return failed(f, JobTexts::ReasonNoAudio);
    const Expected::Tracks &want = expected.tracks;
    // Each kind has to reach its own planned count, so an extra subtitle does not make up for a
    // missing audio track, while more tracks than planned pass. The totals are only shown and
    // decide whether to check at all.
    if (total(want) > 0 &&
        !record(f, JobTexts::CheckTracks, QString::number(total(want)), QString::number(total(w.tracks)),
                w.tracks.video >= want.video && w.tracks.audio >= want.audio &&
                    w.tracks.subtitle >= want.subtitle && w.tracks.attached >= want.attached))
        return failed(f, JobTexts::ReasonTracks.arg(total(w.tracks)).arg(total(want)));
    if (w.chaptersKnown && want.chapters > 0 &&
        !record(f, JobTexts::CheckChapters, presence(true), presence(w.tracks.chapters > 0), w.tracks.chapters > 0))
        return failed(f, JobTexts::ReasonNoChapters);
    if (expected.checksRotation && w.video &&
        !record(f, JobTexts::CheckRotation, JobTexts::Degrees.arg(expected.rotation), JobTexts::Degrees.arg(w.rotation),
                sameTurn(w.rotation, expected.rotation)))
        return failed(f, JobTexts::ReasonRotation);
    // The length comes last, so a finding with lengthOff set has passed every other check that
    // applied. An expected length of 0 or less skips it.
    if (expected.seconds > 0) {
        // An unknown length is shown as 0.0, but the comparison below uses the raw value.
        const QString written = secondsText(qMax(0.0, w.seconds));
        if (!record(f, JobTexts::CheckLength,
                    JobTexts::SecondsWithin.arg(secondsText(expected.seconds), secondsText(tolerance(expected.seconds))),
                    JobTexts::Seconds.arg(written),
                    std::abs(w.seconds - expected.seconds) <= tolerance(expected.seconds))) {
            // With a clock of 36000 seconds, 40000 expected and 4000 written, the length is off
            // and the reason names the clock's 10 hours. A written length above the expected one
            // is told as a plain length error.
            const bool wrapped = expected.clockSeconds > 0 && expected.seconds > expected.clockSeconds &&
                                 w.seconds < expected.seconds;
            f = failed(f, wrapped ? JobTexts::ReasonClockWrapped.arg(written, secondsText(expected.seconds),
                                                                     secondsText(expected.clockSeconds / 3600))
                                  : JobTexts::ReasonLength.arg(written, secondsText(expected.seconds)));
            f.lengthOff = true;
        }
    }
    return f;
}

} // namespace

double tolerance(double expectedSeconds)
{
    // The 2 percent take over above 50 seconds: 20 seconds allow 1.0, 600 allow 12.
    return qMax(1.0, 0.02 * expectedSeconds);
}

// A true `cannotTell` means that the report showed no fault but lacks the facts for the content
// checks; the finding returned then is no full verdict. The pointer may be null.
Finding judge(const RunReport &report, const Expected &expected, bool *cannotTell)
{
    if (cannotTell)
        *cannotTell = false;
    Finding f;
    const QString none = JobTexts::CheckNo;
    if (!record(f, JobTexts::CheckWriteErrors, none, report.writeFailures.value(0, none),
                report.writeFailures.isEmpty()))
        return failed(f, JobTexts::ReasonWriteFailed.arg(report.writeFailures.first()));
    if (!record(f, JobTexts::CheckPrivateData, none, report.privateData.value(0, none),
                report.privateData.isEmpty())) {
        // Set apart from the reason, so a caller can tell this failure without reading its text.
        f.privateData = true;
        return failed(f, JobTexts::ReasonPrivateData.arg(report.privateData.first()));
    }
    if (!record(f, JobTexts::CheckContent, presence(true), presence(!report.emptyOutput), !report.emptyOutput))
        return failed(f, JobTexts::ReasonEmpty);
    // Without its output section or its final size line the report does not say what was
    // written; without a last position, not how long it is.
    if (report.outputStreams.isEmpty() || !report.sizes.found ||
        (expected.seconds > 0 && report.lastSeconds < 0)) {
        if (cannotTell)
            *cannotTell = true;
        f.checks << JobTexts::CheckFromFile;
        return f;
    }
    Written w{report.writes(QStringLiteral("video")), report.writes(QStringLiteral("audio")),
              report.lastSeconds};
    for (const ConsoleStream &stream : report.outputStreams) {
        count(w.tracks, stream.kind, stream.attachedPic);
        // The stream is counted just before, so a count of 1 marks the first real video stream;
        // its turn is the one judged, and cover pictures have no say.
        if (stream.kind == QLatin1String("video") && !stream.attachedPic && w.tracks.video == 1)
            w.rotation = stream.rotation;
    }
    // The clock is judged on the file alone: the report counts on without it.
    Expected withoutClock = expected;
    withoutClock.clockSeconds = 0;
    return judgeContent(f, w, withoutClock);
}

Finding judge(const MediaFacts &facts, const Expected &expected)
{
    Finding f;
    // A probe that lists no streams counts as an unreadable file, and nothing further is judged.
    if (!record(f, JobTexts::CheckReadable, presence(true), presence(!facts.streams.isEmpty()),
                !facts.streams.isEmpty()))
        return failed(f, JobTexts::ReasonUnreadable);
    Written w{facts.hasVideo, facts.hasAudio, facts.seconds};
    for (const MediaFacts::Stream &stream : facts.streams)
        count(w.tracks, stream.kind, stream.attachedPic);
    w.tracks.chapters = facts.chapters;
    w.chaptersKnown = true;
    w.rotation = facts.rotation;
    return judgeContent(f, w, expected);
}

void note(const Finding &found, const EncoderRunner &runner)
{
    // A runner may have no log; the notes are then dropped and the verdict is unaffected.
    if (RunLog *log = runner.log())
        log->addNotes(found.checks);
}

Finding check(const RunResult &run, const EncoderCommand &command, const Expected &expected,
              const EncoderRunner &runner, const QString &written)
{
    // The command's files are needed to read the console text; the verdict itself is left to the
    // overload below.
    return check(RunReport::read(run.console, command.files()), expected, runner, written);
}

Finding check(const RunReport &report, const Expected &expected, const EncoderRunner &runner,
              const QString &written)
{
    bool cannotTell = false;
    const Finding fromReport = judge(report, expected, &cannotTell);
    note(fromReport, runner);
    const bool pastClock = expected.clockSeconds > 0 && expected.seconds > expected.clockSeconds;
    // The file is probed in three cases: the report cannot tell, its length is off, or it passes
    // although the expected length exceeds the clock. For 40000 seconds expected on a 36000 second
    // clock, a report of 40000 passes, yet the file is still read. Other failures are final
    // without a probe.
    if (!(cannotTell && fromReport.ok) && !fromReport.lengthOff && !(pastClock && fromReport.ok))
        return fromReport;
    const Finding fromFile = judge(MediaFacts::probe(runner, {}, written), expected);
    // The log then holds the checks of both rounds, the report's first, but only the file's
    // finding is returned, even where the report had the length off.
    note(fromFile, runner);
    return fromFile;
}

} // namespace OutputCheck
