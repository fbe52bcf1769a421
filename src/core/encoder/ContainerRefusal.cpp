#include "core/encoder/ContainerRefusal.h"

#include <QRegularExpression>
#include <QStringList>

namespace ContainerRefusal
{

namespace
{

// Chunk boundaries ("\r\n" after every read) can fall inside a line; a marker never spans a real
// line end, so the text is searched with every line end taken out.
QString joined(const QString &runOutput)
{
    QString text = runOutput;
    return text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

bool containsAny(const QString &text, const QStringList &markers)
{
    for (const QString &marker : markers) {
        if (text.contains(marker))
            return true;
    }
    return false;
}

} // namespace

bool refusedCodec(const QString &runOutput)
{
    const QString text = joined(runOutput);
    static const QStringList markers{
        QStringLiteral("codec not currently supported in container"),
        QStringLiteral("is not supported in the official FLV"),
        QStringLiteral("muxing is currently not supported"),
        QStringLiteral("only supported in MP4"),
    };
    static const QRegularExpression notCompatible(
        QStringLiteral("(?:Video|Audio) codec \\S+ not compatible with"));
    return containsAny(text, markers) || notCompatible.match(text).hasMatch();
}

bool refused(const QString &runOutput)
{
    // Said while the output is set up, before anything is written.
    static const QStringList markers{
        QStringLiteral("Could not write header for output file"),
        QStringLiteral("Error initializing output stream"),
    };
    return refusedCodec(runOutput) || containsAny(joined(runOutput), markers);
}

} // namespace ContainerRefusal
