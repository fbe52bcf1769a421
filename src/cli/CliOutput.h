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

// Prints "<program>: <reason>" and, on a line of its own, where the help of `command` is ("Try
// '<program> convert --help'."), on standard error; returns the exit status of bad usage (2).
// command: the words of the command as typed after the program ("convert", "plan merge");
// empty for the program as a whole.
int usageError(const QString &reason, const QString &command);

} // namespace CliOutput
