#include "core/encoder/RunReport.h"

#include "core/encoder/PositionReader.h"

#include <QRegularExpression>

namespace
{

// How FFmpeg's lines about a failed write begin (5.x and later wordings), after their context.
const QStringList &writeFailureStarts()
{
    static const QStringList starts{
        QStringLiteral("Error closing file"),
        QStringLiteral("Error writing trailer"),
        QStringLiteral("av_interleaved_write_frame():"),
        QStringLiteral("Error submitting a packet to the muxer"),
        QStringLiteral("Error muxing a packet"),
        QStringLiteral("Could not write header"),
    };
    return starts;
}

// Errors only a write can meet; a line of FFmpeg's own that names one reports a failed write.
const QStringList &writeOnlyErrors()
{
    static const QStringList errors{
        QStringLiteral("No space left on device"),
        QStringLiteral("Disk quota exceeded"),
        QStringLiteral("File too large"),
    };
    return errors;
}

bool isWriteFailure(const QString &body)
{
    for (const QString &start : writeFailureStarts()) {
        if (body.startsWith(start))
            return true;
    }
    for (const QString &error : writeOnlyErrors()) {
        if (body.contains(error))
            return true;
    }
    return false;
}

bool readSizes(const QString &body, RunReport::Sizes &sizes)
{
    static const QRegularExpression line(QStringLiteral(
        "^video:\\s*(\\d+)(?:kB|KiB) audio:\\s*(\\d+)(?:kB|KiB) subtitle:\\s*(\\d+)(?:kB|KiB) "
        "other streams:\\s*(\\d+)(?:kB|KiB) global headers:\\s*(\\d+)(?:kB|KiB) muxing overhead"));
    if (!body.startsWith(QLatin1String("video:")))
        return false;
    const QRegularExpressionMatch m = line.match(body);
    if (!m.hasMatch())
        return false;
    sizes = {true,
             m.captured(1).toLongLong(),
             m.captured(2).toLongLong(),
             m.captured(3).toLongLong(),
             m.captured(4).toLongLong(),
             m.captured(5).toLongLong()};
    return true;
}

bool hasKind(const QVector<ConsoleStream> &streams, const QString &kind)
{
    for (const ConsoleStream &stream : streams) {
        if (stream.kind == kind && !stream.attachedPic)
            return true;
    }
    return false;
}

// A line that tells nothing about what went wrong: a status line, its last words, the verdict
// FFmpeg ends every failure with, or an encoder's summary. `body` is `line` without its context.
bool isNoise(const QString &line, const QString &body)
{
    static const QStringList starts{QStringLiteral("frame="),
                                    QStringLiteral("size="),
                                    QStringLiteral("Press [q]"),
                                    QStringLiteral("Stream mapping:"),
                                    QStringLiteral("Conversion failed!"),
                                    QStringLiteral("Exiting normally")};
    for (const QString &start : starts) {
        if (body.startsWith(start))
            return true;
    }
    // The summaries encoders print when they close, after any failure.
    static const QStringList summaries{QStringLiteral("[libx264 @"), QStringLiteral("[libx265 @"),
                                       QStringLiteral("[aac @")};
    for (const QString &summary : summaries) {
        if (line.startsWith(summary))
            return true;
    }
    return body.contains(QLatin1String("Qavg:"));
}

} // namespace

bool RunReport::writes(const QString &kind) const
{
    return hasKind(outputStreams, kind);
}

bool RunReport::reads(const QString &kind) const
{
    return hasKind(inputStreams, kind);
}

RunReport RunReport::read(const QString &console, const QStringList &names)
{
    static const QRegularExpression privateStream(
        QStringLiteral("^Stream \\d+, codec \\S+, is muxed as a private data stream"));
    RunReport report;
    const QStringList lines = ConsoleReport::lines(console, names);
    const QVector<ConsoleSection> sections = ConsoleReport::sections(lines);
    if (const ConsoleSection *output = ConsoleReport::find(sections, true, 0))
        report.outputStreams = output->streams;
    if (const ConsoleSection *input = ConsoleReport::find(sections, false, 0)) {
        report.inputStreams = input->streams;
        report.inputSeconds = input->seconds();
    }

    for (const QString &line : lines) {
        // Descriptions, their tags and the stream mapping are indented; headers hold names.
        if (line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1String("Input #")) ||
            line.startsWith(QLatin1String("Output #")))
            continue;
        const QString body = ConsoleReport::withoutContext(line);
        if (readSizes(body, report.sizes))
            continue;
        if (body.startsWith(QLatin1String("Stream ")) && privateStream.match(body).hasMatch())
            report.privateData << body;
        else if (body.startsWith(QLatin1String("Output file is empty, nothing was encoded")))
            report.emptyOutput = true;
        else if (isWriteFailure(body))
            report.writeFailures << body;
        if (!body.trimmed().isEmpty() && !isNoise(line, body))
            report.lastError = body.trimmed();
    }

    // Read from the lines, where no name can pass for a status line; each line is read on its own,
    // so a line without a time gives none and changes nothing.
    QStringList timed;
    for (const QString &line : lines) {
        if (line.contains(QLatin1String("time=")))
            timed << line;
    }
    PositionReader positions;
    positions.feed(timed.join(QLatin1Char('\n')));
    report.lastPosition = positions.last();
    report.lastSeconds = positions.lastSeconds();
    return report;
}
