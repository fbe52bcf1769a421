#pragma once

// The exit statuses of korimbo-cli, as its help lists them. They never change with the language.
namespace ExitStatus
{

constexpr int Success = 0;     // every item done (or skipped)
constexpr int ItemsFailed = 1; // an item failed, was stopped or never started
constexpr int BadUsage = 2;    // the command line (or a plan) was wrong; nothing was started
// A plan's run or status: nothing failed, but items are still worked on by other processes (or,
// for status, not started yet); a job log that retries what did not end in 0 tries them again.
constexpr int NotDoneYet = 3;
// The reader of the output went away and the batch was ended; a shell reports a program that a
// broken pipe ended the same way (128 + SIGPIPE).
constexpr int ReaderGone = 141;

} // namespace ExitStatus
