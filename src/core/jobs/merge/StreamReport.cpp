/*
 * Picks single facts out of an encoder's console text by searching for fixed markers and patterns.
 * All readers but outputSection() first take out the chunk boundaries, so they see one long line.
 * They keep no state between calls except their compiled patterns.
 */
#include "core/jobs/merge/StreamReport.h"

#include <QRegularExpression>

namespace StreamReport
{

namespace
{

// The report with the chunk boundaries (and so also the line ends) taken out.
QString joined(const QString &runOutput)
{
    // "Dura", CR LF, "tion: " becomes "Duration: " again. Real line ends vanish too, so no pattern
    // may rely on the start or end of a line.
    QString text = runOutput;
    text.remove(QStringLiteral("\r\n"));
    return text;
}

// The part that describes the inputs.
QString inputSection(const QString &text)
{
    const int out = text.indexOf(QStringLiteral("Output #"));
    return out < 0 ? text : text.left(out);
}

} // namespace

QString outputSection(const QString &runOutput)
{
    const int out = runOutput.indexOf(QStringLiteral("Output #"));
    return out < 0 ? runOutput : runOutput.mid(out);
}

double exactSeconds(const QString &runOutput)
{
    static const QRegularExpression duration(
        QStringLiteral("Duration: (\\d+):(\\d{2}):(\\d{2}(?:\\.\\d+)?)"));
    const QString text = joined(runOutput);
    const int marker = text.indexOf(QStringLiteral("Duration: "));
    if (marker < 0)
        return -1.0;
    const QRegularExpressionMatch m = duration.match(text, marker);
    // The match has to begin at the first marker. After "Duration: N/A" the search would otherwise
    // run on and return the duration of a later input.
    if (!m.hasMatch() || m.capturedStart() != marker)
        return -1.0;
    // "00:01:02.50" gives 0 + 60 + 2.5 = 62.5.
    return m.captured(1).toDouble() * 3600.0 + m.captured(2).toDouble() * 60.0 + m.captured(3).toDouble();
}

bool hasAudio(const QString &runOutput)
{
    // "Stream #0:1[0x2](und): Audio: aac …": a tag line of the input that merely mentions
    // "Audio:" does not count.
    static const QRegularExpression audio(QStringLiteral("Stream #0:\\d+[^:]*: Audio: "));
    // Without the cut at the output, a sound stream that the run writes could count as one of the
    // input.
    return audio.match(inputSection(joined(runOutput))).hasMatch();
}

QString frameRate(const QString &runOutput)
{
    static const QRegularExpression video(QStringLiteral("Stream #\\d+:\\d+[^:]*: Video: "));
    static const QRegularExpression fps(QStringLiteral(", (\\d+(?:\\.\\d+)?) fps"));
    static const QRegularExpression tbr(QStringLiteral(", (\\d+(?:\\.\\d+)?) tbr"));
    const QString text = joined(runOutput);
    const QRegularExpressionMatch line = video.match(text);
    if (!line.hasMatch())
        return {};
    // The stream's description ends where the next stream or section begins.
    QString description = text.mid(line.capturedEnd());
    const int next =
        description.indexOf(QRegularExpression(QStringLiteral("Stream #|Output #|Stream mapping")));
    if (next >= 0)
        description.truncate(next);
    QRegularExpressionMatch m = fps.match(description);
    if (!m.hasMatch())
        m = tbr.match(description);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString lastPosition(const QString &runOutput)
{
    const QString text = joined(runOutput);
    const QLatin1String marker("time=");
    for (int at = text.lastIndexOf(marker); at >= 0; at = text.lastIndexOf(marker, at - 1)) {
        // Eight characters hold HH:MM:SS, so the fraction is dropped.
        const QString value = text.mid(at + marker.size(), 8).trimmed();
        // A negative or "N/A" position is passed over, and the search goes back to the one before
        // it.
        if (!value.isEmpty() && !value.contains(QLatin1Char('-')) && !value.startsWith(QLatin1String("N/A")))
            return value;
        // A start of -1 means the last character to lastIndexOf(), so going on from 0 would begin
        // again at the end and might never stop.
        if (at == 0)
            break;
    }
    return {};
}

} // namespace StreamReport
