#pragma once

#include "core/encoder/EncoderRunner.h"
#include "core/encoder/MediaFacts.h"

#include <QString>

namespace OutputCheck
{
struct Finding;
}

// Why an item failed, in the user's words: the one place that turns what a run reported and what
// the checks found into a short reason (a core text, Chinese, shown through CoreTexts in the
// program's language) and keeps the encoder's own line it was read from as the detail:
//   - the disk is full, or the folder refuses to be written (naming the folder);
//   - the source is missing, unreadable, damaged or not a video; the address did not answer, or
//     a segment of its playlist is missing;
//   - the source has no sound (an MP3) or no picture (a video, a merge part);
//   - the target container cannot hold the stream;
//   - the encoder was stopped, did not start, stalled or ran past its length;
//   - the output failed a check (the check's own reason: which check, expected and found).
// The console is read by its structure (ConsoleReport): the names of the run's files are masked
// before any line is matched, so no name can pass for a message; which file a line is about
// follows from where it stands (a failure to open the k-th input comes before the k-th input's
// description, one about the output after every input's) or from its context ("[in#0 @ …]").
// Pure functions, safe on any thread.
namespace FailureReason
{

struct Reason {
    QString text;   // the short reason; empty when none is told
    QString detail; // the encoder's own line it was read from, context prefix dropped; may be empty
};

// A run that did not end cleanly (it failed, or reported lost input).
Reason ofRun(const RunResult &run);

// The output of runs that ended cleanly, which failed its check: the check's own reason, unless
// the run tells why better (a full disk FFmpeg still exits 0 on, a container that took a stream as
// private data, a source without the sound or the picture the check missed).
Reason ofCheck(const OutputCheck::Finding &found, const RunResult &run);

// A source refused before any run for what its probe found (`facts`): nothing readable in it
// (damaged, not a video) or no picture where one is needed.
Reason ofSource(const MediaFacts &facts);

// A folder that cannot take the item's files (the save folder, a work folder): it could not be
// made or written into. Tells a full disk apart.
Reason ofFolder(const QString &folder);

} // namespace FailureReason
