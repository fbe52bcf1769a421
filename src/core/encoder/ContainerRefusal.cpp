#include "core/encoder/ContainerRefusal.h"

#include <QRegularExpression>
#include <QStringList>

namespace ContainerRefusal
{

bool refusedVideoCodec(const QString &runOutput)
{
    // Chunk boundaries ("\r\n" after every read) can fall inside a line; a marker never spans a
    // real line end, so the text is searched with every line end taken out.
    QString text = runOutput;
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));

    static const QStringList markers{
        QStringLiteral("codec not currently supported in container"),
        QStringLiteral("is not supported in the official FLV"),
        QStringLiteral("muxing is currently not supported"),
    };
    for (const QString &marker : markers) {
        if (text.contains(marker))
            return true;
    }
    // FLV says which kind of codec it refused; a refused audio codec is not helped by re-encoding
    // the video.
    static const QRegularExpression videoNotCompatible(
        QStringLiteral("Video codec \\S+ not compatible with"));
    return videoNotCompatible.match(text).hasMatch();
}

} // namespace ContainerRefusal
