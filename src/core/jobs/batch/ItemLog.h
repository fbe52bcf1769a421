#pragma once

#include "core/jobs/batch/RowOutcome.h"

#include <QString>

class RunLog;

// An item's log, the same for every job and front end: what the item came to (its status, why, the
// encoder's line it was read from), then every command it ran, as a line that can be pasted into a
// shell (every argument quoted, Platform::shellLine), with the encoder's output and how the run
// ended, and the checks of its verdict with their figures where they were made. The output is
// kept whole up to a bound, larger for an item that failed; beyond it, its start and its end.
// Also where logs are kept as files: one per item in a folder, and the window's folder of the
// latest batches, the oldest removed first. Pure text functions; the file functions touch only
// files and folders of the names they make.
namespace ItemLog
{

// How much of one run's output a log keeps, in characters, for an item that failed and for one
// that did not.
constexpr qsizetype FailedOutput = 1024 * 1024;
constexpr qsizetype DoneOutput = 64 * 1024;
// The batches the window keeps the logs of.
constexpr int KeptBatches = 10;

// The log of an item that came to `outcome` after the runs of `log`.
QString text(const RowOutcome &outcome, const RunLog &log);

// `output` with its line ends as LF, at most `limit` characters of it: a quarter from its start,
// the rest from its end, and a line between them that says how much was left out.
QString bounded(const QString &output, qsizetype limit);

// "0007 旅行 1.mp4.log" for row 6: its number (from 1, four digits at least), then the item's name
// with every character no file system takes in a name ("/", "\\", ":", "*", "?", "\"", "<", ">",
// "|", control characters) as "_", cut to 60 characters.
QString fileName(int row, const QString &item);

// Writes the log into `folder` (made when missing) under fileName(), replacing a log of that name;
// the file's path, or empty when it could not be written.
QString write(const QString &folder, int row, const QString &item, const QString &text);

// A new folder for the logs of one batch of `job` (lower-case letters: "conversion") in `logsFolder`
// (made when missing), named by the time it starts; the batch folders there beyond the latest
// `kept` (this one among them) are removed with their logs, oldest first. Only folders of the
// names this makes are ever removed. Empty when the folder cannot be made.
QString batchFolder(const QString &logsFolder, const QString &job, int kept = KeptBatches);

} // namespace ItemLog
