#pragma once

#include "core/platform/SystemFonts.h"

#include <QStringList>

// The subtitle font box: one entry "family(file name without extension)" per font file whose
// family name is known, in the system's order, and the font file an entry stands for.
namespace FontList
{

QString entryText(const Platform::FontFile &font);
QStringList entries(const QList<Platform::FontFile> &fonts);

// The entry to select for the wanted text: the first that begins with it (letter case ignored),
// else the first entry; -1 when there is none.
int pick(const QStringList &entries, const QString &wanted);

// The path of the font file an entry names; empty when no listed file gives that entry.
QString fileOf(const QList<Platform::FontFile> &fonts, const QString &entry);

} // namespace FontList
