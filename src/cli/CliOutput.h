#pragma once

#include <QString>

// Where korimbo-cli writes: human text to standard error in the system's encoding, results to
// standard output in UTF-8. Each write is flushed at once, so lines reach a pipe as they happen.
namespace CliOutput
{

void toStandardError(const QString &text);
void toStandardOutput(const QString &text);

// Whether a write failed because its reader went away (a closed pipe); from then on the batch
// has lost its audience and should end.
bool readerGone();

// Prints "<program>: <reason>", a blank line and the usage on standard error; returns the exit
// status of bad usage (2).
int usageError(const QString &reason, const QString &usage);

} // namespace CliOutput
