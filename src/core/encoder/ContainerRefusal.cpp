#include "core/encoder/ContainerRefusal.h"

#include <QRegularExpression>
#include <QStringList>

namespace ContainerRefusal
{

bool refused(const QString &runOutput)
{
    // Chunk boundaries ("\r\n" after every read) can fall inside a line; a marker never spans a
    // real line end, so the text is searched with every line end taken out.
    QString text = runOutput;
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));

    // Every one of these is said while the output is set up, before anything is written.
    static const QStringList markers{
        QStringLiteral("codec not currently supported in container"),
        QStringLiteral("is not supported in the official FLV"),
        QStringLiteral("muxing is currently not supported"),
        QStringLiteral("Could not write header for output file"),
        QStringLiteral("Error initializing output stream"),
    };
    for (const QString &marker : markers) {
        if (text.contains(marker))
            return true;
    }
    static const QRegularExpression notCompatible(
        QStringLiteral("(?:Video|Audio) codec \\S+ not compatible with"));
    return notCompatible.match(text).hasMatch();
}

} // namespace ContainerRefusal
