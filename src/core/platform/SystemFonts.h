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

} // namespace Platform
