/*
 * Turns a finished run into a verdict on its output by comparing what was written with what was
 * expected. check() judges the run's console report first and probes the file only when that
 * report passes but leaves a needed fact open. Both sources of facts end in the same comparison of
 * kinds and length, so they are held to the same limits.
 */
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

// The kinds and the length, from wherever they were read.
Finding judgeContent(bool video, bool audio, double seconds, const Expected &expected)
{
    if (expected.video && !video)
        return failed(JobTexts::ReasonNoVideo);
    if (expected.audio && !audio)
        return failed(JobTexts::ReasonNoAudio);
    // A length of -1 fails whenever a length is expected: against 10 s it is 11 s off where 1 s is
    // allowed. The message then shows it as 0.0.
    if (expected.seconds > 0 && std::abs(seconds - expected.seconds) > tolerance(expected.seconds))
        return failed(
            JobTexts::ReasonLength.arg(secondsText(qMax(0.0, seconds)), secondsText(expected.seconds)));
    return {};
}

} // namespace

double tolerance(double expectedSeconds)
{
    // The two limits meet at 50 s: an expected 10 s allows 1 s either way, 300 s allows 6 s.
    return qMax(1.0, 0.02 * expectedSeconds);
}

Finding judge(const RunReport &report, const Expected &expected, bool *cannotTell)
{
    if (cannotTell)
        *cannotTell = false;
    // Definite failures are judged before missing facts, so a failed write rejects the output even
    // when the size line is absent, and no probe is started.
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
    return judgeContent(report.writes(QStringLiteral("video")), report.writes(QStringLiteral("audio")),
                        report.lastSeconds, expected);
}

Finding judge(const MediaFacts &facts, const Expected &expected)
{
    if (facts.streams.isEmpty())
        return failed(JobTexts::ReasonUnreadable);
    return judgeContent(facts.hasVideo, facts.hasAudio, facts.seconds, expected);
}

Finding check(const RunResult &run, const EncoderCommand &command, const Expected &expected,
              const EncoderRunner &runner, const QString &written)
{
    bool cannotTell = false;
    const Finding fromReport = judge(RunReport::read(run.console, command.files()), expected, &cannotTell);
    // A failure stands without a probe; a pass is final only when the report could tell.
    if (!fromReport.ok || !cannotTell)
        return fromReport;
    return judge(MediaFacts::probe(runner, {}, written), expected);
}

} // namespace OutputCheck
