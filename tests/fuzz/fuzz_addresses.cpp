// Clipboard and dropped text: each input is UTF-8 text in up to three parts separated by zero
// bytes (the clipboard, the address box, the conversion list's rows one per line); the bytes 0x01
// and 0x02 stand for a lone high and a lone low surrogate. The clipboard pick-up and the transfer
// are compared with a plain reading of their rules (a regular expression, substring searches in
// the joined texts); the dropped-text split must give no blank piece.
#include "FuzzCheck.h"

#include "core/lists/ListRules.h"
#include "core/streams/StreamAddresses.h"
#include "core/text/SubstringIndex.h"
#include "core/text/TextLines.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

namespace
{

// Kept small so that the quadratic reference stays quick.
constexpr qsizetype kReferenceLimit = 4096;

QString textOf(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.replace(QChar(1), QChar(0xD800)).replace(QChar(2), QChar(0xDC00));
    return text;
}

// The pick-up rule read plainly: every match of the address expression (the end of an address
// is Unicode's white space), commas as line breaks, a cut at the first double quote or else the
// first semicolon, then the three tests against the growing batch and the box.
QString referencePickUp(const QString &clipboard, const QString &box)
{
    static const QRegularExpression address(QStringLiteral(
        "[a-zA-z]+://[^\\t\\n\\v\\f\\r \\x{85}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}"
        "\\x{202F}\\x{205F}\\x{3000}]*"));
    QString text = TextLines::withValidUtf16(clipboard);
    text.remove(QLatin1Char('\t'));
    QStringList matches;
    for (auto it = address.globalMatch(text); it.hasNext();)
        matches += it.next().captured(0);
    QString joined = matches.join(QStringLiteral("\r\n"));
    joined.replace(QLatin1Char(','), QStringLiteral("\r\n"));
    QString batch;
    for (QString piece : joined.split(QStringLiteral("\r\n"))) {
        if (piece.isEmpty())
            continue;
        const qsizetype quote = piece.indexOf(QLatin1Char('"'));
        const qsizetype semicolon = piece.indexOf(QLatin1Char(';'));
        if (quote >= 0)
            piece.truncate(quote);
        else if (semicolon >= 0)
            piece.truncate(semicolon);
        if (piece.contains(QLatin1String(".m3u8"), Qt::CaseInsensitive) &&
            !batch.contains(piece, Qt::CaseInsensitive) && !box.contains(piece, Qt::CaseSensitive))
            batch += piece + QStringLiteral("\r\n");
    }
    batch.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return batch;
}

// The transfer's filter read plainly: each candidate against the whole collected text. The entries
// are joined with a bare line feed, which no entry holds, so that a match cannot span two entries
// (a carriage return may stand inside a line of the box).
QStringList referenceTransfer(const QStringList &list, const QString &box)
{
    QStringList lines = (box + QStringLiteral("\r\n")).split(QStringLiteral("\n"));
    lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    QString collected;
    QStringList rows;
    for (const QString &candidate : list + lines) {
        if (candidate.isEmpty() || collected.contains(candidate))
            continue;
        collected += candidate + QLatin1Char('\n');
        rows += candidate;
    }
    return rows;
}

// The index against a plain search: for each text, the first text that contains it.
void checkIndex(const QStringList &texts)
{
    const SubstringIndex index(texts);
    for (const QString &piece : texts + QStringList{QString(), QStringLiteral(".m3u8")}) {
        qsizetype first = -1;
        for (qsizetype t = 0; t < texts.size() && first < 0; ++t) {
            if (texts.at(t).contains(piece))
                first = t;
        }
        FUZZ_CHECK(index.firstContaining(piece) == first, "the substring index agrees with a plain search");
    }
}

bool isValidUtf16(const QString &text)
{
    return TextLines::withValidUtf16(text) == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\0');
    const QString clipboard = textOf(parts.value(0));
    const QString box = textOf(parts.value(1));
    const QStringList list = parts.size() > 2 ? textOf(parts.at(2)).split(QLatin1Char('\n')) : QStringList();

    for (const QString &piece : ListRules::splitDroppedText(clipboard)) {
        FUZZ_CHECK(!TextLines::isBlank(piece), "no dropped piece is blank");
        FUZZ_CHECK(!piece.contains(QLatin1Char('\r')) && !piece.contains(QLatin1Char('\n')),
                   "no dropped piece holds a line break");
    }

    if (list.size() + box.size() <= kReferenceLimit)
        checkIndex(list + box.split(QLatin1Char('\n')));

    const QString batch = StreamAddresses::pickUpBatch(clipboard, box);
    FUZZ_CHECK(batch.isEmpty() || batch.endsWith(QLatin1Char('\n')), "every picked-up address ends its line");
    for (const QString &line : TextLines::split(batch)) {
        FUZZ_CHECK(line.contains(QLatin1String(".m3u8"), Qt::CaseInsensitive),
                   "a picked-up address is a playlist");
        FUZZ_CHECK(!box.contains(line), "a picked-up address is not in the box yet");
        FUZZ_CHECK(isValidUtf16(line), "a picked-up address is valid text");
        for (const QChar c : line)
            FUZZ_CHECK(!c.isSpace(), "a picked-up address holds no white space");
    }
    if (clipboard.size() + box.size() <= kReferenceLimit)
        FUZZ_CHECK(batch == referencePickUp(clipboard, box), "the pick-up follows its rule");

    const QStringList rows = StreamAddresses::transferRows(list, box, true);
    for (const QString &row : rows)
        FUZZ_CHECK(!row.isEmpty(), "the filter keeps no empty row");
    if (box.size() + list.join(QString()).size() <= kReferenceLimit)
        FUZZ_CHECK(rows == referenceTransfer(list, box), "the filtered transfer follows its rule");
    FUZZ_CHECK(StreamAddresses::canTransfer(box) == box.contains(QLatin1String(".m3u8")),
               "the OK test is a case-sensitive search");
    return 0;
}
