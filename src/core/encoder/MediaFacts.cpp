#include "core/encoder/MediaFacts.h"

#include "core/encoder/EncoderRunner.h"
#include "core/encoder/MediaProbe.h"

#include <QRegularExpression>
#include <cmath>

namespace
{

// The report with the runner's chunk marks and the encoder's own line ends removed: lines run
// into each other, but no word is cut by a read.
QString joined(const QString &runOutput)
{
    QString text = runOutput;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// The part of the report about the first input: up to its first "Output #", if any.
QString firstInput(const QString &text)
{
    const int input = text.indexOf(QLatin1String("Input #0"));
    const int output = text.indexOf(QLatin1String("Output #"), qMax(0, input));
    return text.mid(qMax(0, input), output < 0 ? -1 : output - qMax(0, input));
}

double durationOf(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("Duration: (\\d+):(\\d{2}):(\\d{2}(?:\\.\\d+)?)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return -1;
    return m.captured(1).toDouble() * 3600 + m.captured(2).toDouble() * 60 + m.captured(3).toDouble();
}

// Quarter turns of the rotation a stream carries: the display matrix of newer encoders
// ("rotation of -90.00 degrees") or the "rotate" tag of older ones.
bool turnedSideways(const QString &stream)
{
    static const QRegularExpression matrix(QStringLiteral("rotation of (-?\\d+(?:\\.\\d+)?) degrees"));
    static const QRegularExpression tag(QStringLiteral("rotate\\s*:\\s*(-?\\d+)"));
    QRegularExpressionMatch m = matrix.match(stream);
    if (!m.hasMatch())
        m = tag.match(stream);
    if (!m.hasMatch())
        return false;
    const long turns = std::lround(m.captured(1).toDouble() / 90.0);
    return turns % 2 != 0;
}

void readVideo(const QString &stream, MediaFacts &facts)
{
    static const QRegularExpression size(QStringLiteral(", (\\d{1,5})x(\\d{1,5})[ ,\\[]"));
    static const QRegularExpression fps(QStringLiteral(", (\\d+(?:\\.\\d+)?) fps"));
    static const QRegularExpression tbr(QStringLiteral(", (\\d+(?:\\.\\d+)?) tbr"));
    const QRegularExpressionMatch s = size.match(stream);
    if (s.hasMatch()) {
        facts.width = s.captured(1).toInt();
        facts.height = s.captured(2).toInt();
        if (turnedSideways(stream))
            std::swap(facts.width, facts.height);
    }
    QRegularExpressionMatch r = fps.match(stream);
    if (!r.hasMatch())
        r = tbr.match(stream);
    if (r.hasMatch())
        facts.frameRate = r.captured(1);
}

} // namespace

MediaFacts MediaFacts::read(const QString &runOutput)
{
    const QString text = firstInput(joined(runOutput));
    MediaFacts facts;
    facts.seconds = durationOf(text);
    // Each stream's description runs from its "Stream #" to the next one.
    const QStringList streams = text.split(QStringLiteral("Stream #"));
    for (int i = 1; i < streams.size(); ++i) {
        const QString &stream = streams[i];
        const int colon = stream.indexOf(QLatin1String(": "));
        const QStringView kind = QStringView(stream).mid(colon + 2);
        if (colon < 0)
            continue;
        if (kind.startsWith(QLatin1String("Audio:"))) {
            facts.hasAudio = true;
        } else if (kind.startsWith(QLatin1String("Video:")) && !facts.hasVideo &&
                   !stream.contains(QLatin1String("(attached pic)"))) {
            facts.hasVideo = true;
            readVideo(stream, facts);
        }
    }
    return facts;
}

MediaFacts MediaFacts::probe(const EncoderRunner &runner, const QStringList &globalOptions,
                             const QString &path)
{
    return read(runner.run(MediaProbe::command(globalOptions, path)).output);
}
