#pragma once

#include "core/jobs/batch/RowOutcome.h"
#include "core/jobs/batch/RowReport.h"
#include "core/jobs/convert/ConversionPlan.h"

#include <QString>
#include <QStringList>

class ConversionBatchPlan;
class ConversionSettings;
class EncoderRunner;

// Converts one row of a planned batch: runs the row's encoder commands into a temporary file
// beside the final output. A local file's tracks decide its commands (TrackPlan): its first run is
// planned for the tracks most sources have, and the encoder's description of the source, printed
// before it writes anything, tells whether that run goes on or is ended for the commands planned
// for what the source holds (a probe only where a run succeeded without describing it). The
// commands run once more re-encoding picture and sound when the container refused what was
// copied. The file gets its final name only when the row succeeded; the source is then deleted if
// the user asked for that, no other row of the batch still needs it and the output holds every
// track its container could (AfterRow). A failed row leaves nothing under its final name and keeps its
// source.
// Blocks the calling thread for the row's encoder runs. Safe to call from several threads at
// once for different rows of one batch; the callbacks are called on the calling thread.
namespace ConversionRow
{

// Every callback may be empty. Without a progress and a length callback a playlist's row does not
// probe its duration (it serves only those), so the row runs one encoder fewer.
using Report = RowReport;

struct Outcome : RowOutcome {
    // The picture was re-encoded: the copy was refused, or it is turned as the container cannot record.
    bool reencoded = false;
    QStringList deletedSources;
};

Outcome convert(const ConversionPlan::RowPlan &plan, ConversionBatchPlan &batch,
                const ConversionSettings &live, const EncoderRunner &runner, const RowReport &report);

} // namespace ConversionRow
