/*
 * Small passes over a string: split() collects the views that forEachLine() hands out as copies,
 * and withValidUtf16() changes its copy only where half a pair stands alone.
 */
#include "core/text/TextLines.h"

namespace TextLines
{

QStringList split(const QString &text)
{
    QStringList pieces;
    forEachLine(text, [&](QStringView line) {
        pieces.append(line.toString());
        return true;
    });
    return pieces;
}

QString withValidUtf16(const QString &text)
{
    QString out = text;
    const qsizetype size = out.size();
    QChar *data = nullptr; // detached only when something has to change
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = out.at(i);
        if (c.isHighSurrogate() && i + 1 < size && out.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (!c.isSurrogate())
            continue;
        if (!data)
            data = out.data();
        // One unit replaces one unit, so the length and the data pointer stay valid for the rest
        // of the loop.
        data[i] = QChar(QChar::ReplacementCharacter);
    }
    return out;
}

bool isBlank(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

} // namespace TextLines
