/*
 * Builds the text korimbo-cli shows for its items: a live progress line, a final verdict line and
 * a JSON object for scripts. The terminal lines are measured in columns rather than characters: a
 * text is split into code points, each is given a width, and a name that is too long is cut in the
 * middle to fit between the counter and the percentage. The JSON is put together by hand from
 * pieces that Qt has escaped, which keeps its keys in a fixed order. Nothing here prints or keeps
 * state between calls.
 */
#include "cli/ItemLines.h"

#include "cli/CliLanguage.h"
#include "cli/CliTexts.h"
#include "core/encoder/EncoderTexts.h"
#include "core/jobs/convert/ConvertTexts.h"
#include "core/platform/PathUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVector>

namespace ItemLines
{

namespace
{

const QString Gap = QStringLiteral("  ");
const QString Ellipsis = QStringLiteral("…");

// Both ends of each range belong to it. Halfwidth katakana, from 0xFF61 on, fall between two
// ranges and so count as one column.
bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

// The category is asked before the range, because some combining marks lie inside the wide ranges:
// U+3099 is within 0x3041 to 0x33FF, yet it takes no column of its own.
int widthOf(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        return 0;
    default:
        return isWide(c) ? 2 : 1;
    }
}

QString counter(int item, int count)
{
    if (count <= 0)
        return QStringLiteral("[%1] ").arg(item);
    return QStringLiteral("[%1/%2] ").arg(item).arg(count);
}

// The longest start of `codePoints` (with fromEnd, its longest end) that fits in `width` columns.
QString fitting(const QVector<char32_t> &codePoints, int width, bool fromEnd)
{
    QVector<char32_t> kept;
    int used = 0;
    const int n = codePoints.size();
    for (int k = 0; k < n; ++k) {
        const char32_t c = codePoints.at(fromEnd ? n - 1 - k : k);
        const int w = widthOf(c);
        // Stops at the first code point that does not fit instead of trying narrower ones behind
        // it, so the kept text is one unbroken piece.
        if (used + w > width)
            break;
        used += w;
        kept.append(c);
    }
    if (fromEnd)
        std::reverse(kept.begin(), kept.end());
    return QString::fromUcs4(kept.constData(), kept.size());
}

// A JSON string, quotes included.
QString jsonText(const QString &s)
{
    // The string goes through an array of one element so that Qt does the escaping; dropping the
    // first and last byte of ["a"] leaves "a" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString jsonList(const QStringList &items)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(items)).toJson(QJsonDocument::Compact));
}

QString jsonTracks(const QVector<LeftOutTrack> &tracks)
{
    QStringList objects;
    for (const LeftOutTrack &t : tracks) {
        QString object = QStringLiteral("{\"kind\":") + jsonText(t.kind);
        // A negative stream marks an entry without a stream number, such as the chapters; it gets
        // neither "stream" nor "codec".
        if (t.stream >= 0)
            object += QStringLiteral(",\"stream\":%1,\"codec\":%2").arg(t.stream).arg(jsonText(t.codec));
        objects << object + QLatin1Char('}');
    }
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

QString printable(QString text)
{
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return text;
}

QString itemName(const QString &source)
{
    const QString name = PathUtils::fileNameOf(source);
    return printable(name.isEmpty() ? source : name);
}

int displayWidth(const QString &text)
{
    int width = 0;
    for (char32_t c : text.toUcs4())
        width += widthOf(c);
    return width;
}

QString elide(const QString &text, int width)
{
    if (displayWidth(text) <= width)
        return text;
    // The ellipsis is one UTF-16 unit and also one column wide, so its size() can stand for its
    // width. The qMax matters because left() returns the whole string for a negative count.
    if (width <= Ellipsis.size())
        return Ellipsis.left(qMax(width, 0));
    const QList<uint> ucs4 = text.toUcs4();
    const QVector<char32_t> codePoints(ucs4.cbegin(), ucs4.cend());
    // With a width of 10, room is 9: the tail may take 5 columns and the head gets what remains.
    // If wide characters fill only 4 of those 5, the head may take 5.
    const int room = width - Ellipsis.size();
    // The end of a name (its number, its extension) tells files apart more often than its start.
    const QString tail = fitting(codePoints, room - room / 2, true);
    const QString head = fitting(codePoints, room - displayWidth(tail), false);
    return head + Ellipsis + tail;
}

QString clock(qint64 seconds)
{
    seconds = qMax<qint64>(seconds, 0);
    const qint64 h = seconds / 3600;
    const qint64 m = seconds / 60 % 60;
    const qint64 s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

qint64 secondsLeft(qint64 elapsedMs, int percent)
{
    // At 0 percent there is no pace to project from, and the division below would be by zero. For
    // example, 10000 ms at 25 percent gives 774999 / 25000, so 30 seconds; one millisecond more
    // gives 31.
    if (percent <= 0 || percent >= 100 || elapsedMs < 0)
        return -1;
    // Rounded up: "0:00 left" only once nothing is left.
    return (elapsedMs * (100 - percent) + percent * 1000 - 1) / (percent * 1000);
}

QString progressLine(int item, int count, const QString &name, int percent, qint64 left, int width)
{
    QString tail;
    if (percent < 0) {
        tail = Gap + CliLanguage::coreText(ConvertTexts::StatusConverting);
    } else {
        tail = Gap + QString::number(percent) + QStringLiteral(" %");
        if (left >= 0)
            tail += Gap + CliTexts::TimeLeft().arg(clock(left));
    }
    const QString head = counter(item, count);
    // Only the name is shortened. On 40 columns, "[12/50] " takes 8 and "  42 %" takes 6, which
    // leaves 26 for it; when nothing is left, elide() returns an empty text.
    const QString shown = width > 0 ? elide(name, width - displayWidth(head) - displayWidth(tail)) : name;
    return head + shown + tail;
}

// The name and the status go in as given, so callers pass a name that is already printable, as
// itemName() returns it. The output wins when a reason is given too.
QString verdictLine(int item, int count, const QString &name, const QString &status, const QString &output,
                    const QString &reason)
{
    QString line = counter(item, count) + name + Gap + status;
    if (!output.isEmpty())
        line += Gap + printable(output);
    else if (!reason.isEmpty())
        line += Gap + printable(reason);
    return line;
}

QString resultName(Result result)
{
    switch (result) {
    case Result::Done:
        return QStringLiteral("done");
    case Result::Failed:
        return QStringLiteral("failed");
    case Result::Missing:
        return QStringLiteral("missing");
    case Result::IoError:
        return QStringLiteral("io-error");
    case Result::Stopped:
        return QStringLiteral("stopped");
    case Result::NotStarted:
        return QStringLiteral("not-started");
    case Result::Skipped:
        return QStringLiteral("skipped");
    case Result::Held:
        return QStringLiteral("held");
    }
    return QStringLiteral("failed");
}

// Tells failures apart by comparing texts, so the status must be in the language EncoderTexts
// answers in at the time of the call.
Result resultOf(bool success, const QString &status)
{
    if (success)
        return Result::Done;
    if (status == EncoderTexts::statusNoFile())
        return Result::Missing;
    if (status == EncoderTexts::statusIoError())
        return Result::IoError;
    return Result::Failed;
}

QString jsonInputs(const Report &r)
{
    return r.first.isEmpty() && r.second.isEmpty()
               ? QStringLiteral("\"source\":%1,\"output\":%2").arg(jsonText(r.source), jsonText(r.output))
               : QStringLiteral("\"first\":%1,\"second\":%2,\"output\":%3")
                     .arg(jsonList(r.first), jsonList(r.second), jsonText(r.output));
}

QString jsonLine(const Report &r)
{
    // QJsonObject would sort the keys; scripts reading by eye expect this order.
    const bool merged = !r.first.isEmpty() || !r.second.isEmpty();
    // Optional keys bring their own leading comma, so a key that is left out leaves no stray comma
    // behind.
    const QString inputs =
        jsonInputs(r) + (merged ? QStringLiteral(",\"transition\":") + jsonText(r.transition) : QString());
    const QString dropped = merged ? QString() : QStringLiteral(",\"dropped\":") + jsonTracks(r.dropped);
    const QString detail =
        jsonText(r.detail) + (r.logged ? QStringLiteral(",\"log\":") + jsonText(r.log) : QString());
    // A single arg() call fills all the places at once. With chained calls, a "%2" inside a file
    // name would be taken for a place still to be filled.
    return QStringLiteral("{%1,\"status\":%2,\"result\":\"%3\",\"reason\":%4,\"detail\":%5%6,"
                          "\"success\":%7,\"seconds\":%8}")
        .arg(inputs, jsonText(r.status), resultName(r.result), jsonText(r.reason), detail, dropped,
             r.success ? QStringLiteral("true") : QStringLiteral("false"),
             QString::number(r.seconds, 'f', 3));
}

} // namespace ItemLines
