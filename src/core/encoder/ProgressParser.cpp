#include "core/encoder/ProgressParser.h"

#include "core/encoder/EncoderTexts.h"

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

static QString trimBlanks(const QString &text)
{
    int from = 0;
    int to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

QString positionIn(const QString &chunk, const QString &previous)
{
    static const QLatin1String marker("time=");
    const int at = chunk.indexOf(marker);
    if (at < 0)
        return previous;
    const QString value = trimBlanks(chunk.mid(at + marker.size(), 8));
    return value.contains(QLatin1Char('-')) ? previous : value;
}

// Like C's atoi: leading blanks, an optional sign, then digits; anything else ends the number.
static int leadingNumber(const QString &text)
{
    int i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        if (value > 100000000)
            break;
        value = value * 10 + (text.at(i).unicode() - '0');
    }
    return negative ? -value : value;
}

int secondsOf(const QString &timeText)
{
    if (timeText.isEmpty())
        return 0;
    const int hours = leadingNumber(timeText.left(2));
    const int minutes = leadingNumber(timeText.mid(3, 2));
    const int seconds = leadingNumber(timeText.right(2));
    return hours * 3600 + minutes * 60 + seconds;
}

QString durationFrom(const QString &runOutput)
{
    // Chunk boundaries are CR LF pairs in the Run output and may fall inside the marker or the
    // value; the encoder never breaks a line there itself, so dropping all pairs first is safe.
    QString text = runOutput;
    text.remove(QLatin1String("\r\n"));
    static const QLatin1String marker("Duration: ");
    const int at = text.indexOf(marker);
    if (at < 0)
        return {};
    const int from = at + marker.size();
    const int dot = text.indexOf(QLatin1Char('.'), from);
    if (dot < 0)
        return {};
    return text.mid(from, dot - from);
}

bool reportsInputLoss(const QString &chunk)
{
    return chunk.contains(QLatin1String("Failed to open segment"));
}

} // namespace ProgressParser
