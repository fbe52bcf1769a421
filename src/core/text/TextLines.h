#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Line and character hygiene for text that comes from outside (drops, the clipboard, files):
// plain loops, so they cost one pass whatever the size and never refuse odd input.
namespace TextLines
{

// Calls visit(QStringView line) for each piece between line breaks (CR LF, a bare CR or a bare
// LF), in order, until it returns false. A break at the very end gives no empty last piece; empty
// pieces inside are visited.
template <typename Visit> void forEachLine(QStringView text, Visit &&visit)
{
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        if (!visit(text.mid(start, i - start)))
            return;
        if (c == u'\r' && i + 1 < size && text[i + 1].unicode() == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        visit(text.mid(start));
}

// The pieces forEachLine() visits, as a list.
QStringList split(const QString &text);

// The text with every unpaired surrogate replaced by U+FFFD. Regular expressions match nothing
// at all in invalid UTF-16, so one stray half of a pair would hide everything else.
QString withValidUtf16(const QString &text);

// Whether the text is empty or holds only white space (Unicode's notion: U+3000 and U+00A0
// count too).
bool isBlank(const QString &text);

} // namespace TextLines
