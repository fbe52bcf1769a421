#pragma once

#include "core/encoder/EncoderRunner.h"
#include "core/encoder/MediaFacts.h"
#include "core/encoder/RunReport.h"

#include <QString>
#include <QStringList>

// What a row checks before its output gets its final name: the encoder's exit status proves
// nothing (FFmpeg exits 0 with a truncated file on a full disk, or with the picture stored as
// private data). The checks, in order:
//   - the run's report shows no failed write, no empty output and no stream the container took as
//     private data;
//   - the output holds the kinds asked for (a picture, a sound), and where a job names them, as
//     many tracks of each kind as it planned, covers and attached files counted together (a
//     Matroska cover is an attached file), the chapters, and the rotation its picture is shown by;
//   - its length is the expected one within tolerance(): max(1 s, 2 %) either way. A length the
//     job does not know (a live playlist, an unknown duration) is not checked.
// The facts come from the run's own report (its "Output #0" section, its final size line, its last
// position); the written file is probed, one process start, only where the report cannot tell
// (lowered log levels hide them), where the length it gives is not the expected one (sparse
// timestamps end a report early: the file tells how long it is), and where the length passes the
// range of the container's clock (a TS clock wraps after about 26.5 hours). Chapters are judged
// on a probe alone: the report lists what the run was given, whether or not the container wrote
// them. Every check is written down in the finding with its figures, and check() writes them in
// the runner's log. Runs on the row's thread.
namespace OutputCheck
{

struct Expected {
    bool video = false;
    bool audio = false;
    double seconds = -1; // <= 0: the length is not checked
    // The tracks planned; all 0: not counted.
    struct Tracks {
        int video = 0; // pictures that are not covers
        int audio = 0;
        int subtitle = 0;
        int attached = 0; // covers and attached files
        int chapters = 0; // judged on a probe only
    } tracks;
    bool checksRotation = false;
    double rotation = 0; // degrees the first picture is shown turned by
    // The latest time the container's clock counts to; <= 0: none.
    double clockSeconds = 0;
};

struct Finding {
    bool ok = true;
    bool privateData = false; // the container took a stream it cannot carry as private data
    QString reason;           // short, for the user; empty when ok
    bool lengthOff = false;   // failed on its length alone
    // Each check made, with what was expected and what was found, for the item's log.
    QStringList checks;
};

// The range of an MPEG-TS clock (33 bits at 90 kHz), in seconds.
constexpr double TsClockSeconds = 8589934592.0 / 90000.0;

// How far a written length may be from the expected one, in seconds.
double tolerance(double expectedSeconds);

// Pure. Judges the report alone; `cannotTell` (when given) is set when it lacks a fact asked for,
// and the finding is then ok as far as the report goes. The clock range is not judged here.
Finding judge(const RunReport &report, const Expected &expected, bool *cannotTell = nullptr);
// Pure. Judges the facts of a probe of the written file. A length short of one past the clock's
// range is said to have wrapped.
Finding judge(const MediaFacts &facts, const Expected &expected);

// Writes the checks of `found` in the log of `runner`, if it has one.
void note(const Finding &found, const EncoderRunner &runner);

// The run that wrote `written` with `command`, judged by its report, the file probed with
// `runner` where the report cannot tell, gives another length, or the length passes the clock
// (without the global options: they may be what quieted the report).
Finding check(const RunResult &run, const EncoderCommand &command, const Expected &expected,
              const EncoderRunner &runner, const QString &written);
// The same for a caller that has read the run's report already (RunReport::read of its console,
// the command's files named).
Finding check(const RunReport &report, const Expected &expected, const EncoderRunner &runner,
              const QString &written);

} // namespace OutputCheck
