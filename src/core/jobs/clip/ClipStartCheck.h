#pragma once

#include "core/clip/ClipOptionsRecord.h"

#include <QString>
#include <functional>

struct ClipBatch;

// What a clip batch takes from its options when it starts, for the window and the command line
// alike: the options' texts read as numbers and the subtitle's font file, or the message that
// refuses the start (a text that is no number of its kind, a file not chosen or gone, a font
// that cannot draw the subtitle). Looks at the files the options name; any thread.
namespace ClipStartCheck
{

// Fills batch.parameters and, with a subtitle, batch.fontFile (asked of `fontFile` only then:
// finding it may be slow). `fontsListed`: whether the fonts are known yet. Returns the message
// that refuses the start, or an empty text.
QString apply(const ClipOptionsRecord &record, const QString &customArguments, bool fontsListed,
              const std::function<QString()> &fontFile, ClipBatch &batch);

} // namespace ClipStartCheck
