/*
 * Composes the console probe command, with the path last because MediaFacts::probe() takes the
 * input's name from the end of the arguments, and gives a source's length as text.
 */
#include "core/encoder/MediaProbe.h"

#include "core/encoder/EncoderRunner.h"
#include "core/encoder/MediaFacts.h"
#include "core/platform/Platform.h"

namespace MediaProbe
{

EncoderCommand command(const QStringList &globalOptions, const QString &path)
{
    EncoderCommand cmd;
    cmd.addAll(globalOptions);
    cmd.add(QStringLiteral("-i"));
    cmd.add(Platform::shortPathForm(path));
    return cmd;
}

QString duration(const EncoderRunner &runner, const QStringList &globalOptions, const QString &path)
{
    return MediaFacts::probe(runner, globalOptions, path).durationText();
}

} // namespace MediaProbe
