#pragma once

#include "core/encoder/EncoderCommand.h"

#include <QString>
#include <QStringList>

class EncoderRunner;

// The duration of a source: from ffprobe's report where the encoder has one, else from the
// encoder's report of the source as its only input. Blocks for one process start; call it on a
// worker thread.
namespace MediaProbe
{

// `{options} -i {p}`, the encoder's console probe: the path (in short form where the file system has one) is
// one argument.
EncoderCommand command(const QStringList &globalOptions, const QString &path);

// "HH:MM:SS" (fraction dropped); empty when the report gave no duration.
QString duration(const EncoderRunner &runner, const QStringList &globalOptions, const QString &path);

} // namespace MediaProbe
