#pragma once

#include <QString>
#include <QStringList>

// Line and character hygiene for text that comes from outside (drops, the clipboard, files):
// plain loops, so they cost one pass whatever the size and never refuse odd input.
namespace TextLines
{

// The pieces between line breaks: CR LF, a bare CR or a bare LF. A break at the very end gives
// no empty last piece; empty pieces inside stay.
QStringList split(const QString &text);

// The text with every unpaired surrogate replaced by U+FFFD. Regular expressions match nothing
// at all in invalid UTF-16, so one stray half of a pair would hide everything else.
QString withValidUtf16(const QString &text);

// Whether the text is empty or holds only white space (Unicode's notion: U+3000 and U+00A0
// count too).
bool isBlank(const QString &text);

} // namespace TextLines
