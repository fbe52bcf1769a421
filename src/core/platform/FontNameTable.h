#pragma once

#include <QByteArray>
#include <QString>

// Reads the family name of a TrueType or OpenType font (or of the first font of a collection)
// from the file's bytes, for systems without a font service that names font files.
namespace FontNameTable
{

// The family name in the given Windows language (0x0804 Chinese, PRC) if the font has one, else
// in US English, else any Unicode one. Empty for anything that is not such a font.
QString familyName(const QByteArray &file, quint16 preferredLanguage = 0x0804);

} // namespace FontNameTable
