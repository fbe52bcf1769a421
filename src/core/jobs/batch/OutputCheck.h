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
//   - the output holds the kinds asked for (a picture, a sound);
//   - its length is the expected one within tolerance(): max(1 s, 2 %) either way. A length the
//     job does not know (a live playlist, an unknown duration) is not checked.
// The facts come from the run's own report (its "Output #0" section, its final size line, its last
// position); the written file is probed, one process start, only where the report cannot tell
// (lowered log levels hide them). Runs on the row's thread.
namespace OutputCheck
{

struct Expected {
    bool video = false;
    bool audio = false;
    double seconds = -1; // <= 0: the length is not checked
};

struct Finding {
    bool ok = true;
    bool privateData = false; // the container took a stream it cannot carry as private data
    QString reason;           // short, for the user; empty when ok
};

// How far a written length may be from the expected one, in seconds.
double tolerance(double expectedSeconds);

// Pure. Judges the report alone; `cannotTell` (when given) is set when it lacks a fact asked for,
// and the finding is then ok as far as the report goes.
Finding judge(const RunReport &report, const Expected &expected, bool *cannotTell = nullptr);
// Pure. Judges the facts of a probe of the written file.
Finding judge(const MediaFacts &facts, const Expected &expected);

// The run that wrote `written` with `command`, judged by its report, the file probed with
// `runner` only when the report cannot tell (without the global options: they may be what quieted
// the report).
Finding check(const RunResult &run, const EncoderCommand &command, const Expected &expected,
              const EncoderRunner &runner, const QString &written);

} // namespace OutputCheck
