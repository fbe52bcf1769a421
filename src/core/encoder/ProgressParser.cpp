#include "core/encoder/ProgressParser.h"

#include "core/encoder/EncoderTexts.h"
#include "core/encoder/PositionReader.h"

namespace ProgressParser
{

QByteArray normalizeChunk(const QByteArray &raw)
{
    const int zero = raw.indexOf('\0');
    QByteArray out = zero >= 0 ? raw.left(zero) : raw;
    out.replace("\n", "\r\n");
    out.replace(" \r", " ");
    return out;
}

QString statusOf(const QString &chunk)
{
    // Older FFmpeg ends its summary in "kB", newer ones in "KiB".
    if (chunk.contains(QLatin1String("global headers:0kB")) ||
        chunk.contains(QLatin1String("global headers:0KiB")))
        return EncoderTexts::statusDone();
    if (chunk.contains(QLatin1String("Input/output error")))
        return EncoderTexts::statusIoError();
    if (chunk.contains(QLatin1String("No such file or directory")))
        return EncoderTexts::statusNoFile();
    return EncoderTexts::statusRunning();
}

QString positionIn(const QString &chunk, const QString &previous)
{
    PositionReader reader;
    const QString found = reader.feed(chunk);
    return found.isEmpty() ? previous : found;
}

// Like C's atoi: leading blanks, an optional sign, then digits; anything else ends the number.
// Stops growing past any real time so that the sums below cannot overflow.
static qint64 leadingNumber(const QString &text)
{
    int i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        if (value > 100000000)
            break;
        value = value * 10 + (text.at(i).unicode() - '0');
    }
    return negative ? -value : value;
}

qint64 secondsOf(const QString &timeText)
{
    if (timeText.isEmpty())
        return 0;
    // The hours run up to the first colon: "123:45:07" is more than four days, not 12 hours.
    const int colon = timeText.indexOf(QLatin1Char(':'));
    const int hoursLength = colon > 2 ? colon : 2;
    const qint64 hours = leadingNumber(timeText.left(hoursLength));
    const qint64 minutes = leadingNumber(timeText.mid(hoursLength + 1, 2));
    const qint64 seconds = leadingNumber(timeText.right(2));
    return hours * 3600 + minutes * 60 + seconds;
}

bool reportsInputLoss(const QString &chunk)
{
    return chunk.contains(QLatin1String("Failed to open segment"));
}

} // namespace ProgressParser
