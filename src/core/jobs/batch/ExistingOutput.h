#pragma once

#include "core/jobs/batch/RowOutcome.h"
#include "core/platform/FileIdentity.h"

#include <QString>
#include <optional>

class EncoderRunner;
struct MediaFacts;

// What a row does when its output's name is taken by a file that is not one of the batch's own:
// replace it after the row's verified success (the window's rule), write under the next free
// number ("a_2.mkv") instead, or leave it and count the row as done without converting.
enum class ExistingOutput { Replace, Number, Skip };

// The rules about a file that stands under an output's name, the same for every job and front end.
namespace ExistingFile
{

// The file a row may replace under `output`, looked at when the batch plans that name: under
// Replace the one standing there then, under Number and Skip none. A file that takes the name
// afterwards is never replaced (TempOutput::commit).
FileIdentity replaceable(ExistingOutput rule, const QString &output);

// What a row's output holds to count as its work: a picture, or sound alone (MP3); a length in
// both.
enum class Kind { Video, Sound };

// Pure: whether a probe of a file found it a whole one of `kind`.
bool isValid(const MediaFacts &facts, Kind kind);

// Under the Skip rule, what a row comes to before any work when something stands under its output's
// name: skipped, a success, when a probe finds it a valid file of `kind`; else failed with
// `failedStatus` and the reason why, the file left as it is. Nothing when the name is free or the
// rule is another: the row runs. One probe start, on the calling thread.
std::optional<RowOutcome> skipOutcome(ExistingOutput rule, const QString &output, Kind kind,
                                      const EncoderRunner &runner, const QString &failedStatus);

} // namespace ExistingFile
