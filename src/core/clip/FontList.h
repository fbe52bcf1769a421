#pragma once

#include "core/platform/SystemFonts.h"

#include <QStringList>

// The subtitle font box: one entry "family(file name without extension)" per font file whose
// family name is known, in the system's order, and the font file an entry stands for.
namespace FontList
{

QString entryText(const Platform::FontFile &font);
QStringList entries(const QList<Platform::FontFile> &fonts);

// The entry to select for the wanted text: the first that begins with it (letter case ignored);
// when none does, the entry `standIn` if it is listed, else the first entry; -1 when there is
// none.
int pick(const QStringList &entries, const QString &wanted, const QString &standIn = {});

// The path of the font file an entry names; empty when no listed file gives that entry.
QString fileOf(const QList<Platform::FontFile> &fonts, const QString &entry);

// The entry that stands for the font file `path`; empty when no listed file with a known family
// is that file.
QString entryOfFile(const QList<Platform::FontFile> &fonts, const QString &path);

// The font box once the fonts are listed: its entries and the one it selects for the wanted
// font (key z1). A wanted font that is not installed is stood in for by the font of
// `chineseFontFile` (Platform::chineseFontFile()), so Chinese subtitles stay readable.
struct Box {
    QStringList entries;
    int selected = -1;
};
Box box(const QList<Platform::FontFile> &fonts, const QString &wanted, const QString &chineseFontFile);

} // namespace FontList
