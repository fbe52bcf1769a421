#include "core/streams/StreamAddresses.h"

#include <QRegularExpression>

#include <utility>

namespace
{

const QString kPlaylistMark = QStringLiteral(".m3u8");

// "A-z" on purpose: the six characters between "Z" and "a" belong to the scheme run as well.
const QRegularExpression &addressPattern()
{
    static const QRegularExpression pattern(QStringLiteral("[a-zA-z]+://[^\\s]*"));
    return pattern;
}

QString cutAtQuoteOrSemicolon(const QString &piece)
{
    int cut = piece.indexOf(QLatin1Char('"'));
    if (cut < 0)
        cut = piece.indexOf(QLatin1Char(';'));
    return cut < 0 ? piece : piece.left(cut);
}

// The box text followed by a line break, cut at each break; the final break gives no empty
// last line, while empty lines inside the text stay.
QStringList boxLines(const QString &boxText)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    return boxText.split(lineBreak);
}

} // namespace

QString StreamAddresses::pickUpBatch(const QString &clipboardText, const QString &boxText)
{
    QString text = clipboardText;
    text.remove(QLatin1Char('\t'));

    QStringList pieces;
    auto matches = addressPattern().globalMatch(text);
    while (matches.hasNext()) {
        // A match holds no white space, so the only cuts inside it are its commas.
        pieces += matches.next().captured(0).split(QLatin1Char(','));
    }

    QString batch;
    for (const QString &rawPiece : std::as_const(pieces)) {
        if (rawPiece.isEmpty())
            continue;
        const QString piece = cutAtQuoteOrSemicolon(rawPiece);
        if (!piece.contains(kPlaylistMark, Qt::CaseInsensitive))
            continue;
        if (batch.contains(piece, Qt::CaseInsensitive) || boxText.contains(piece, Qt::CaseSensitive))
            continue;
        batch += piece + QLatin1Char('\n');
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

    // Entries are tested against the whole collected text, so an entry found inside an earlier
    // one (a prefix of an address with a query part, say) is dropped too. No entry holds a line
    // break, so a match can never span two entries.
    QString collected;
    QStringList rows;
    const auto take = [&](const QString &candidate) {
        if (stopRequested && stopRequested())
            return;
        if (candidate.isEmpty() || collected.contains(candidate, Qt::CaseSensitive))
            return;
        collected += candidate + QLatin1Char('\n');
        rows += candidate;
    };
    for (const QString &source : listSources)
        take(source);
    for (const QString &line : boxLines(boxText))
        take(line);
    return rows;
}
