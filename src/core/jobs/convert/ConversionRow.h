#pragma once

#include "core/jobs/convert/ConversionPlan.h"

#include <QString>
#include <QStringList>
#include <functional>

class ConversionBatchPlan;
class ConversionSettings;
class EncoderRunner;

// Converts one row of a planned batch: probes the source, runs the row's encoder commands into a
// temporary file beside the final output (once more re-encoding the video when the container
// refused to take a copy of it), gives the file its final name only when the row
// succeeded, then deletes the source if the user asked for that and no other row of the batch
// still needs it. A failed row leaves nothing under its final name and keeps its source.
// Blocks the calling thread for the row's encoder runs. Safe to call from several threads at
// once for different rows of one batch; the callbacks are called on the calling thread.
namespace ConversionRow
{

// Every callback may be empty. Without a progress and a duration callback the row does not probe
// the source's duration (it serves only those), so the row runs one encoder fewer.
struct Report {
    std::function<void(const QString &status)> status;
    std::function<void(int bar, const QString &label)> progress;
    // The probed duration (<= 0 when unknown) and each position the encoder reports, in seconds,
    // for the batch's time estimate.
    std::function<void(double seconds)> duration;
    std::function<void(double seconds)> position;
};

struct Outcome {
    bool success = false;
    bool reencoded = false; // the copy was refused and the video was re-encoded instead
    QString status;         // the row's final status text
    QString output;         // the output's final path when the row succeeded
    QStringList deletedSources;
};

Outcome convert(const ConversionPlan::RowPlan &plan, ConversionBatchPlan &batch,
                const ConversionSettings &live, const EncoderRunner &runner, const Report &report);

} // namespace ConversionRow
