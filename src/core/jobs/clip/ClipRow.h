#pragma once

#include "core/jobs/batch/RowOutcome.h"
#include "core/jobs/batch/RowReport.h"

#include <QString>
#include <functional>

class ClipBatchPlan;
class EncoderRunner;

// Makes the new video of one row of a planned clip batch: reads what the encoder reports of the
// source (its length goes to the row's "时长" cell), builds the row's command, runs it into a
// temporary file beside the final output and gives the file its final name only when the row
// succeeded. A failed row leaves nothing under its final name. Sources are never changed.
// Blocks the calling thread for the row's encoder runs; the callbacks run on that thread.
namespace ClipRow
{

// `textFile` holds the subtitle text of the batch (empty without a subtitle); `durationCell`
// takes the source's length as the row's "时长" cell shows it; `commandRun`, when given, the
// arguments of the command just before it runs, the final output named in place of the
// temporary one. A row whose new video's name is taken by a file
// that was there before, in a batch that leaves such files alone, is a success that makes
// nothing (skipped).
RowOutcome clip(const ClipBatchPlan &plan, int row, const QString &textFile, const EncoderRunner &runner,
                const RowReport &report, const std::function<void(const QString &)> &durationCell,
                const std::function<void(const QStringList &)> &commandRun = {});

// "HH:MM:SS" of whole seconds; empty for a negative length.
QString clockText(double seconds);

} // namespace ClipRow
