#pragma once

#include <QList>
#include <QString>

namespace Platform
{

// One font file of the system and the family name of the first font it holds (empty when the
// name cannot be read).
struct FontFile {
    QString family;
    QString path;
};

// Every font file of the system, once each, in the order the system lists them: fontconfig's
// listing on Linux, the Fonts folder on Windows. Slow on a cold font cache: call it off the
// window's thread. Safe to call from any thread.
QList<FontFile> systemFonts();

// The font file the system picks for Chinese text (fontconfig's match for the language zh-cn),
// provided that font covers Chinese; empty when no installed font does, and on Windows, whose
// Chinese editions have the default font themselves. Safe to call from any thread.
QString chineseFontFile();

// The characters of `text` that the first font of `fontFile` has no glyph for, each once, in the
// order of the text; blanks are not asked about. Empty when the font draws them all, and where
// the system cannot tell (a file the font service cannot read; Windows).
QString charactersMissing(const QString &fontFile, const QString &text);

} // namespace Platform
