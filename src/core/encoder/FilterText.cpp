#include "core/encoder/FilterText.h"

namespace FilterText
{

QString value(const QString &text)
{
    // Option level: inside single quotes everything is literal; a quote itself closes the
    // quoted part, is given escaped and the quoting opens again.
    QString quoted = QStringLiteral("'");
    for (const QChar c : text) {
        if (c == QLatin1Char('\''))
            quoted += QStringLiteral("'\\''");
        else
            quoted += c;
    }
    quoted += QLatin1Char('\'');

    // Graph level: every character the graph reader would act on is escaped with a backslash.
    static const QString special = QStringLiteral("\\'[],;");
    QString escaped;
    escaped.reserve(quoted.size() * 2);
    for (const QChar c : quoted) {
        if (special.contains(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

} // namespace FilterText
