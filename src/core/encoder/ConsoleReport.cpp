/*
 * Turns the encoder's console text into sections and streams. lines() masks the known file names
 * and splits the text, and sections() walks the result once, using each line's indentation to
 * decide whether it belongs to a section, a stream or a block below a stream. The helpers in the
 * unnamed namespace each read one kind of line and report whether it matched, so unknown lines
 * fall through without effect. No state outlives a call except the compiled patterns, and find()
 * and first() return pointers into the caller's data.
 */
#include "core/encoder/ConsoleReport.h"

#include "core/encoder/MediaFacts.h"

#include <QRegularExpression>
#include <algorithm>

double ConsoleSection::seconds() const
{
    // "00:01:02.50" gives 62.5. "N/A" or a time without a fraction does not match and becomes -1,
    // as does a total that plausibleSeconds() rejects.
    static const QRegularExpression time(QStringLiteral("^(\\d+):(\\d{2}):(\\d{2}\\.\\d+)$"));
    const QRegularExpressionMatch m = time.match(duration);
    if (!m.hasMatch())
        return -1;
    const double total =
        m.captured(1).toDouble() * 3600 + m.captured(2).toDouble() * 60 + m.captured(3).toDouble();
    return MediaFacts::plausibleSeconds(total) ? total : -1;
}

// The pointer leads into streams, so it is valid only while the section lives and that vector is
// not changed.
const ConsoleStream *ConsoleSection::first(const QString &kind) const
{
    for (const ConsoleStream &stream : streams) {
        if (stream.kind == kind && !stream.attachedPic)
            return &stream;
    }
    return nullptr;
}

namespace ConsoleReport
{

namespace
{

int indentOf(const QString &line)
{
    int i = 0;
    while (i < line.size() && line.at(i) == QLatin1Char(' '))
        ++i;
    return i;
}

// FFmpeg's log shows these control characters as "?".
QString asLogged(QString name)
{
    for (QChar &c : name) {
        const ushort u = c.unicode();
        // 0x08 to 0x0D, which include tab, LF and CR, stay as they are. A masked name can
        // therefore still hold a line break, which is why lines() masks before it splits.
        if (u < 0x08 || (u > 0x0D && u < 0x20))
            c = QLatin1Char('?');
    }
    return name;
}

// The parts of a stream description, split at the commas outside brackets: "h264 (High)",
// "yuv420p(tv, bt709)", "64x48 [SAR 1:1 DAR 4:3]", "25 fps" …
QStringList topLevelParts(const QString &description)
{
    QStringList parts;
    int depth = 0;
    int from = 0;
    for (int i = 0; i < description.size(); ++i) {
        const QChar c = description.at(i);
        // Commas inside brackets belong to the part: "h264 (High), yuv420p(tv, bt709), 25 fps"
        // gives three parts. A stray closing bracket at depth 0 is ignored, so the depth cannot go
        // negative.
        if (c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && depth > 0)
            --depth;
        else if (depth == 0 && c == QLatin1Char(',') && description.mid(i + 1, 1) == QLatin1String(" ")) {
            parts << description.mid(from, i - from);
            from = i + 2;
            ++i;
        }
    }
    // The rest is added even when empty, so the list always has a first part; readDescription()
    // relies on that.
    parts << description.mid(from);
    return parts;
}

// "25", "29.97", or "1k" written out as "1000"; the figure before `unit` ("fps", "tbr").
QString rateOf(const QString &part, const QString &unit)
{
    static const QRegularExpression rate(QStringLiteral("^(\\d+(?:\\.\\d+)?)(k?) (fps|tbr)\\b"));
    const QRegularExpressionMatch m = rate.match(part);
    if (!m.hasMatch() || m.captured(3) != unit)
        return {};
    if (m.captured(2).isEmpty())
        return m.captured(1);
    // Twelve digits keep large rates written out: "1200k" becomes "1200000", where the default of
    // six would give "1.2e+06".
    return QString::number(m.captured(1).toDouble() * 1000, 'g', 12);
}

void readDescription(ConsoleStream &stream)
{
    static const QRegularExpression size(QStringLiteral("^(\\d{1,6})x(\\d{1,6})(?:$|[ ,\\[])"));
    static const QRegularExpression pixelFormat(QStringLiteral("^([a-z][a-z0-9_]*)(?:\\(.*\\))?$"));
    const QStringList parts = topLevelParts(stream.description);
    stream.codec = parts.first().section(QLatin1Char(' '), 0, 0);
    for (int i = 1; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part.contains(QLatin1String("(attached pic)")))
            stream.attachedPic = true;
        if (stream.kind != QLatin1String("video"))
            continue;
        // Only the first part shaped like a size counts, because width is 0 until then. The digit
        // test spares the pattern on parts that cannot match.
        const QRegularExpressionMatch s = stream.width == 0 && !part.isEmpty() && part.at(0).isDigit()
                                              ? size.match(part)
                                              : QRegularExpressionMatch();
        if (s.hasMatch()) {
            stream.width = s.captured(1).toInt();
            stream.height = s.captured(2).toInt();
            continue;
        }
        // The pixel format is accepted only directly after the codec; a later lower-case word
        // could otherwise pass for one.
        const QRegularExpressionMatch p = i == 1 ? pixelFormat.match(part) : QRegularExpressionMatch();
        if (p.hasMatch()) {
            stream.pixelFormat = p.captured(1);
            continue;
        }
        if (stream.fps.isEmpty() && part.contains(QLatin1String(" fps")))
            stream.fps = rateOf(part, QStringLiteral("fps"));
        if (stream.tbr.isEmpty() && part.contains(QLatin1String(" tbr")))
            stream.tbr = rateOf(part, QStringLiteral("tbr"));
    }
}

// "Stream #0:1[0x2](und): Audio: aac (LC) …" at the start of `body`; false when it is no stream.
bool readStream(const QString &body, ConsoleStream &stream)
{
    // The index is the number after the colon, and [^:]* skips an id and language: "Stream
    // #0:1[0x2](und): Audio: aac (LC)" gives index 1, kind "audio" and description "aac (LC)".
    static const QRegularExpression line(QStringLiteral("^Stream #\\d+:(\\d+)[^:]*: ([A-Z][a-z]+): ?(.*)$"));
    if (!body.startsWith(QLatin1String("Stream #")))
        return false;
    const QRegularExpressionMatch m = line.match(body);
    if (!m.hasMatch())
        return false;
    stream.index = m.captured(1).toInt();
    stream.kind = m.captured(2).toLower();
    stream.description = m.captured(3);
    readDescription(stream);
    return true;
}

// Degrees of "displaymatrix: rotation of -90.00 degrees"; false when the line says none.
bool readRotation(const QString &body, double *degrees)
{
    static const QRegularExpression matrix(
        QStringLiteral("^display ?matrix: rotation of (-?\\d+(?:\\.\\d+)?) degrees"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = matrix.match(body);
    if (m.hasMatch())
        *degrees = m.captured(1).toDouble();
    return m.hasMatch();
}

// The header of a section at the start of `line`; false when the line is none.
bool readHeader(const QString &line, ConsoleSection &section)
{
    static const QRegularExpression header(QStringLiteral("^(Input|Output) #(\\d+), (.*)$"));
    if (!line.startsWith(QLatin1String("Input #")) && !line.startsWith(QLatin1String("Output #")))
        return false;
    const QRegularExpressionMatch m = header.match(line);
    if (!m.hasMatch())
        return false;
    section.output = m.captured(1) == QLatin1String("Output");
    section.index = m.captured(2).toInt();
    const QString rest = m.captured(3);
    // The commas within a format list have no blank after them, so the cut falls at the file name
    // part. Without that part the whole rest is taken as the format.
    const int name = rest.indexOf(section.output ? QLatin1String(", to '") : QLatin1String(", from '"));
    section.format = name < 0 ? rest : rest.left(name);
    return true;
}

bool isInputHeader(const QString &line)
{
    return line.startsWith(QLatin1String("Input #"));
}

} // namespace

QString nameMask()
{
    // A single character that is no line break and occurs in none of the markers, so a masked name
    // cannot form one.
    return QStringLiteral("\u2026");
}

QStringList lines(const QString &console, const QStringList &names)
{
    QString text = console;
    QStringList masked;
    for (const QString &name : names) {
        // An empty name has to be left out, as replacing an empty string would insert the mask
        // around every character.
        if (!name.isEmpty())
            masked << asLogged(name);
    }
    // A name that holds another is masked first, whole.
    std::sort(masked.begin(), masked.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    // With "a.mp4" and "a.mp4.mkv", masking the short name first would leave "….mkv" behind.
    for (const QString &name : masked)
        text.replace(name, nameMask());
    QStringList lines;
    qsizetype from = 0;
    // The loop runs one step past the end so that a last line without a line break is added too.
    // Empty lines, such as the gap between CR and LF, are dropped.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != QLatin1Char('\r') && text.at(i) != QLatin1Char('\n'))
            continue;
        if (i > from)
            lines.append(text.mid(from, i - from));
        from = i + 1;
    }
    return lines;
}

QVector<ConsoleSection> sections(const QStringList &lines)
{
    QVector<ConsoleSection> found;
    // A description handed over without its header is read as the first input's.
    const bool headed = std::any_of(lines.begin(), lines.end(), isInputHeader);
    if (!headed)
        found.append(ConsoleSection());
    // open is true only when found has an element, which makes found.last() below valid.
    bool open = !headed;
    int stream = -1;
    enum class Block { None, Metadata, SideData } block = Block::None;
    bool chapterBlock = false;

    for (const QString &line : lines) {
        const int indent = indentOf(line);
        const QString body = line.mid(indent);
        if (indent == 0) {
            ConsoleSection section;
            if (readHeader(line, section)) {
                found.append(section);
                open = true;
                stream = -1;
                continue;
            }
            // The lines that follow pair input with output streams and describe none, so reading
            // stops until the next header.
            if (line.startsWith(QLatin1String("Stream mapping:"))) {
                open = false;
                continue;
            }
            // Log messages and status lines between the descriptions end nothing and say nothing.
            if (!line.startsWith(QLatin1String("Duration: ")) && !line.startsWith(QLatin1String("Stream #")))
                continue;
        }
        if (!open)
            continue;
        ConsoleSection &section = found.last();
        // A line at this depth ends the previous stream and its blocks, whether or not it is
        // recognised itself.
        if (indent <= 2) {
            stream = -1;
            block = Block::None;
            chapterBlock = body == QLatin1String("Chapters:");
            ConsoleStream described;
            if (body.startsWith(QLatin1String("Duration: "))) {
                if (section.duration.isEmpty())
                    section.duration = body.mid(10).section(QLatin1Char(','), 0, 0).trimmed();
            } else if (readStream(body, described)) {
                section.streams.append(described);
                // The stream is remembered by index, since a later append may move the vector's
                // elements.
                stream = section.streams.size() - 1;
            }
            continue;
        }
        if (chapterBlock) {
            if (indent == 4 && body.startsWith(QLatin1String("Chapter #")))
                ++section.chapters;
            continue;
        }
        // Deeper lines outside a stream are the section's own tags, such as a title, and are not
        // read.
        if (stream < 0)
            continue;
        ConsoleStream &current = section.streams[stream];
        if (indent == 4) {
            block = body == QLatin1String("Metadata:")    ? Block::Metadata
                    : body == QLatin1String("Side data:") ? Block::SideData
                                                          : Block::None;
        } else if (block == Block::SideData) {
            // A matrix replaces a rotation taken from the "rotate" key, while the key below
            // applies only as long as the rotation is 0. The matrix thus wins in either order.
            double degrees = 0;
            if (readRotation(body, &degrees))
                current.rotation = degrees;
        } else if (block == Block::Metadata && indent == 6 && current.rotation == 0 &&
                   body.startsWith(QLatin1String("rotate")) &&
                   body.section(QLatin1Char(':'), 0, 0).trimmed() == QLatin1String("rotate")) {
            // FFmpeg pads tag names with blanks before the colon, so the key is trimmed and
            // compared whole; a longer key that merely starts with "rotate" is refused. A value
            // that is no number gives 0.
            current.rotation = body.section(QLatin1Char(':'), 1).trimmed().toDouble();
        }
    }
    return found;
}

bool describesInputs(const QStringList &lines)
{
    // The number, comma and blank are required, so a header cut off after "Output #" does not
    // count yet.
    static const QRegularExpression output(QStringLiteral("^Output #\\d+, "));
    return std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return line.startsWith(QLatin1String("Stream mapping:")) ||
               (line.startsWith(QLatin1String("Output #")) && output.match(line).hasMatch());
    });
}

const ConsoleSection *find(const QVector<ConsoleSection> &sections, bool output, int index)
{
    for (const ConsoleSection &section : sections) {
        if (section.output == output && section.index == index)
            return &section;
    }
    return nullptr;
}

QString withoutContext(const QString &line)
{
    // Several contexts in a row are removed together: "[a] [b] text" gives "text". A bracket
    // without a blank after it is kept as part of the message.
    static const QRegularExpression context(QStringLiteral("^(?:\\[[^\\]]*\\] )+"));
    if (!line.startsWith(QLatin1Char('[')))
        return line;
    const QRegularExpressionMatch m = context.match(line);
    return m.hasMatch() ? line.mid(m.capturedEnd()) : line;
}

} // namespace ConsoleReport
