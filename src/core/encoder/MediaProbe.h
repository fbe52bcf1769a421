#pragma once

#include "core/encoder/EncoderCommand.h"

#include <QString>
#include <QStringList>

class EncoderRunner;

// The duration of a source, read from the encoder's report of it as its only input.
// Blocks for one encoder run; call it on a worker thread.
namespace MediaProbe
{

// `{options} -i {p}`: the path (in short form where the file system has one) is one argument.
EncoderCommand command(const QStringList &globalOptions, const QString &path);

// "HH:MM:SS" (fraction dropped); empty when the encoder reported no duration.
QString duration(const EncoderRunner &runner, const QStringList &globalOptions, const QString &path);

} // namespace MediaProbe
