#pragma once

#include "core/encoder/EncoderCommand.h"
#include "core/encoder/MediaFacts.h"

#include <QString>
#include <QStringList>

// ffprobe, the encoder's companion that reports media facts as JSON: where it is found for an
// encoder, the command that asks it about one source, and the reading of its answer. The JSON
// report is the structured source of facts; the encoder's console report serves where there is
// no ffprobe.
namespace Prober
{

// The ffprobe that belongs to `encoder`: beside it, else beside the file it links to (bin/ffmpeg
// linked to the system's), else on the PATH (`searchPath` instead when given). Empty when the
// encoder itself is missing or no ffprobe is found.
QString locate(const QString &encoder, const QStringList &searchPath = {});

// `-v quiet -show_format -show_streams -show_chapters -of json -i {p}`: nothing but the JSON report on its
// output; the path (in short form where the file system has one) is one argument, after "-i".
EncoderCommand command(const QString &path);

// Pure: the facts in the JSON report; empty facts when the text holds no report (an unreadable
// source). Frame rates are written as the console writes them, so both readers agree.
MediaFacts read(const QString &json);

} // namespace Prober
