#include "core/streams/StreamAddresses.h"

#include "core/text/SubstringIndex.h"
#include "core/text/TextLines.h"

namespace
{

const QString kPlaylistMark = QStringLiteral(".m3u8");
const QString kSchemeMark = QStringLiteral("://");

// Below this many pieces a plain search per piece is cheaper than building an index.
constexpr qsizetype kIndexFrom = 32;

// "A" to "z" on purpose: the six characters between "Z" and "a" belong to the scheme run too.
bool isSchemeCharacter(QChar c)
{
    return c.unicode() >= u'A' && c.unicode() <= u'z';
}

// Every match of "[A-z]+://" followed by the longest run of characters that are not white space
// (Unicode's white space: U+3000 and U+00A0 end an address too), left to right, without overlap.
// A scan rather than a regular expression: a long run of letters without "://" would make the
// expression retry from every letter.
QStringList addressMatches(const QString &text)
{
    QStringList matches;
    const qsizetype size = text.size();
    qsizetype taken = 0; // end of the previous match; a scheme cannot start before it
    qsizetype from = 0;
    for (;;) {
        const qsizetype mark = text.indexOf(kSchemeMark, from);
        if (mark < 0)
            break;
        qsizetype start = mark;
        while (start > taken && isSchemeCharacter(text.at(start - 1)))
            --start;
        if (start == mark) {
            from = mark + 1;
            continue;
        }
        qsizetype end = mark + kSchemeMark.size();
        while (end < size && !text.at(end).isSpace())
            ++end;
        matches += text.mid(start, end - start);
        taken = from = end;
    }
    return matches;
}

QString cutAtQuoteOrSemicolon(const QString &piece)
{
    qsizetype cut = piece.indexOf(QLatin1Char('"'));
    if (cut < 0)
        cut = piece.indexOf(QLatin1Char(';'));
    return cut < 0 ? piece : piece.left(cut);
}

// The box text followed by a line break, cut at each break (CR LF or LF); that final break gives
// no empty last line, while empty lines inside the text stay.
QStringList boxLines(const QString &boxText)
{
    QStringList lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = boxText.indexOf(QLatin1Char('\n'), start);
        const qsizetype end = lf < 0 ? boxText.size() : lf;
        const bool cr = lf >= 0 && end > start && boxText.at(end - 1) == QLatin1Char('\r');
        lines += boxText.mid(start, end - start - (cr ? 1 : 0));
        if (lf < 0)
            break;
        start = lf + 1;
    }
    return lines;
}

// For each piece, whether it occurs in `text` (case-sensitive). Empty when `stop` asked to stop.
QList<bool> foundIn(const QStringList &pieces, const QString &text, const std::function<bool()> &stop)
{
    QList<bool> found(pieces.size(), false);
    if (pieces.size() < kIndexFrom) {
        for (qsizetype i = 0; i < pieces.size(); ++i)
            found[i] = text.contains(pieces.at(i));
        return found;
    }
    const SubstringIndex index({text}, stop);
    if (!index.isComplete())
        return {};
    for (qsizetype i = 0; i < pieces.size(); ++i)
        found[i] = index.firstContaining(pieces.at(i)) == 0;
    return found;
}

// For each entry, whether it occurs inside an entry before it (case-sensitive). An entry that
// was dropped because it occurs in an earlier one adds nothing that the earlier one lacks, so
// testing against all earlier entries is the same as testing against those that were kept.
// Empty when `stop` asked to stop.
QList<bool> foundEarlier(const QStringList &entries, const std::function<bool()> &stop)
{
    QList<bool> found(entries.size(), false);
    if (entries.size() < kIndexFrom) {
        for (qsizetype j = 0; j < entries.size(); ++j) {
            for (qsizetype i = 0; i < j && !found[j]; ++i)
                found[j] = entries.at(i).contains(entries.at(j));
        }
        return found;
    }
    const SubstringIndex index(entries, stop);
    if (!index.isComplete())
        return {};
    for (qsizetype j = 0; j < entries.size(); ++j) {
        if (stop && (j & 0xFFF) == 0 && stop())
            return {};
        found[j] = index.firstContaining(entries.at(j)) < j;
    }
    return found;
}

} // namespace

QString StreamAddresses::pickUpBatch(const QString &clipboardText, const QString &boxText,
                                     const std::function<bool()> &stopRequested)
{
    QString text = TextLines::withValidUtf16(clipboardText);
    text.remove(QLatin1Char('\t'));

    // A match holds no white space, so the only cuts inside it are its commas.
    QStringList pieces;
    for (const QString &match : addressMatches(text)) {
        for (const QString &rawPiece : match.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString piece = cutAtQuoteOrSemicolon(rawPiece);
            if (piece.contains(kPlaylistMark, Qt::CaseInsensitive))
                pieces += piece;
        }
    }
    if (pieces.isEmpty())
        return {};

    // The box is searched with regard to case, the batch of this tick without: a piece already
    // in the box never joins the batch, so only the others count for the batch test.
    const QList<bool> inBox = foundIn(pieces, boxText, stopRequested);
    if (inBox.size() != pieces.size())
        return {};
    QStringList candidates;
    QStringList folded;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (inBox.at(i))
            continue;
        candidates += pieces.at(i);
        folded += pieces.at(i).toCaseFolded();
    }
    const QList<bool> repeated = foundEarlier(folded, stopRequested);
    if (repeated.size() != candidates.size())
        return {};

    QString batch;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        if (!repeated.at(i))
            batch += candidates.at(i) + QLatin1Char('\n');
    }
    return batch;
}

bool StreamAddresses::canTransfer(const QString &boxText)
{
    return boxText.contains(kPlaylistMark, Qt::CaseSensitive);
}

QStringList StreamAddresses::transferRows(const QStringList &listSources, const QString &boxText,
                                          bool filterDuplicates, const std::function<bool()> &stopRequested)
{
    if (!filterDuplicates)
        return boxLines(boxText);

    // Entries are tested against everything collected before them, so an entry found inside an
    // earlier one (a prefix of an address with a query part, say) is dropped too. No entry holds a
    // line break, so a match can never span two entries.
    const QStringList candidates = listSources + boxLines(boxText);
    const QList<bool> repeated = foundEarlier(candidates, stopRequested);
    if (repeated.size() != candidates.size())
        return {};
    QStringList rows;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        if (!candidates.at(i).isEmpty() && !repeated.at(i))
            rows += candidates.at(i);
    }
    return rows;
}
