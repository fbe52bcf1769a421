/*
 * Splits the text in one pass over its characters: quote tells which quotation mark is open, and
 * inArgument whether there is an argument to store at the next blank or at the end.
 */
#include "core/jobs/clip/CustomArguments.h"

namespace CustomArguments
{

Split split(const QString &text)
{
    Split result;
    QString current;
    bool inArgument = false; // also true for an argument that is an empty pair of quotes
    QChar quote;             // the open quote, or null
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote) {
                // inArgument stays true, so text right after the closing quote joins the same
                // argument, and a lone "" is stored as an empty one.
                quote = QChar();
            } else if (quote == QLatin1Char('"') && c == QLatin1Char('\\') && i + 1 < text.size() &&
                       (text.at(i + 1) == QLatin1Char('"') || text.at(i + 1) == QLatin1Char('\\'))) {
                current += text.at(++i);
            } else {
                current += c;
            }
        } else if (c.isSpace()) {
            if (inArgument)
                result.arguments << current;
            current.clear();
            inArgument = false;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            inArgument = true;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // An unclosed quote gives no arguments at all, not the ones split so far.
    if (!quote.isNull())
        return {{}, false};
    if (inArgument)
        result.arguments << current;
    return result;
}

} // namespace CustomArguments
