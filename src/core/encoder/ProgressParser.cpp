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

// The "H:MM:SS" head of a time value that starts at `from`: one or more hour digits, then two
// digits each for minutes and seconds. Empty when the value is not a time or is cut short by the
// end of the text (a read boundary inside it).
static QString timeAt(const QString &text, int from)
{
    const auto isDigit = [&](int i) {
        return i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
    };
    const auto isColon = [&](int i) { return i < text.size() && text.at(i) == QLatin1Char(':'); };
    int i = from;
    while (isDigit(i))
        ++i;
    if (i == from || !isColon(i) || !isDigit(i + 1) || !isDigit(i + 2) || !isColon(i + 3) ||
        !isDigit(i + 4) || !isDigit(i + 5))
        return {};
    return text.mid(from, i + 6 - from);
}

QString positionIn(const QString &chunk, const QString &previous)
{
    static const QLatin1String marker("time=");
    const int at = chunk.indexOf(marker);
    if (at < 0)
        return previous;
    int from = at + marker.size();
    while (from < chunk.size() && chunk.at(from) == QLatin1Char(' '))
        ++from;
    // "N/A", a negative time or a value cut by the read: the last complete position stays.
    const QString value = timeAt(chunk, from);
    return value.isEmpty() ? previous : value;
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
    // A live playlist has "Duration: N/A, start: 1.433000": no time, so no duration at all.
    const QString value = text.mid(from, dot - from);
    return timeAt(value, 0).size() == value.size() ? value : QString();
}

bool reportsInputLoss(const QString &chunk)
{
    return chunk.contains(QLatin1String("Failed to open segment"));
}

} // namespace ProgressParser
