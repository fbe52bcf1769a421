#pragma once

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

struct Report {
    std::function<void(const QString &status)> status;
    std::function<void(const QString &duration)> duration;
    std::function<void(int bar, const QString &label)> progress;
    // Optional: the new video's expected length (<= 0 when unknown) and each position the
    // encoder reports in it, in seconds; they feed the batch's time-left estimate.
    std::function<void(double seconds)> length;
    std::function<void(double seconds)> position;
};

struct Outcome {
    bool success = false;
    QString status; // the row's final status text
    QString output; // the new video's path when the row succeeded
};

// `textFile` holds the subtitle text of the batch (empty without a subtitle).
Outcome clip(const ClipBatchPlan &plan, int row, const QString &textFile, const EncoderRunner &runner,
             const Report &report);

// "HH:MM:SS" of whole seconds; empty for a negative length.
QString clockText(double seconds);

} // namespace ClipRow
