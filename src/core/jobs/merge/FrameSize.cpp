/*
 * Cuts the frame size out of console text by searching for fixed markers. read() tries the plain
 * wording first and the bracketed one second, isolating a stretch with between() and turning its
 * start into an int with leadingNumber(). A 0 stands for "not found" throughout.
 */
#include "core/jobs/merge/FrameSize.h"

#include <QRegularExpression>

namespace
{
const QString Yuv420p = QStringLiteral("yuv420p");
} // namespace

QString FrameSize::between(const QString &text, const QString &a, const QString &b)
{
    const int start = text.indexOf(a);
    if (start < 0)
        return {};
    const int from = start + a.size();
    const int end = text.indexOf(b, from);
    return end < 0 ? QString() : text.mid(from, end - from);
}

int FrameSize::leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    const double value = m.captured(1).toDouble();
    // Far beyond any frame size; keeps the cast defined.
    if (value >= 1e9 || value <= -1e9)
        return 0;
    return int(value);
}

FrameSize FrameSize::read(const QString &consoleText)
{
    const QString plainLead = Yuv420p + QStringLiteral(", ");
    FrameSize size;
    size.width = leadingNumber(between(consoleText, plainLead, QStringLiteral("x")));
    if (size.width > 0)
        size.height = leadingNumber(between(
            consoleText, plainLead + QString::number(size.width) + QLatin1Char('x'), QStringLiteral(",")));
    if (size.width != 0 && size.height != 0)
        return size;

    // "yuv420p(tv, bt709), 1920x1080 [" leaves "(tv,bt709),1920x1080" here: "1920" lies between
    // ")," and "x", and the height 1080 follows the last "1920x".
    QString m = between(consoleText, Yuv420p, QStringLiteral("["));
    m.remove(QLatin1Char(' '));
    size.width = leadingNumber(between(m, QStringLiteral("),"), QStringLiteral("x")));
    const QString widthLead = QString::number(size.width) + QLatin1Char('x');
    const int last = m.lastIndexOf(widthLead);
    size.height = last < 0 ? 0 : leadingNumber(m.mid(last + widthLead.size()));
    return size;
}

QString FrameSize::applyPixelFormatRule(QString consoleText)
{
    // Must come first: the "420p" inside "yuvj420p" would otherwise match below and give
    // "yuvjyuv420p". The check for Yuv420p likewise prevents "yuvyuv420p".
    consoleText.replace(QStringLiteral("yuvj420p"), Yuv420p);
    if (consoleText.contains(QStringLiteral("420p")) && !consoleText.contains(Yuv420p))
        consoleText.replace(QStringLiteral("420p"), Yuv420p);
    return consoleText;
}
