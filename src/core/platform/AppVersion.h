#pragma once

#include <QString>

// The program's version and its desktop id, set once in the top-level CMakeLists.txt.
namespace AppVersion
{

// "14.0"
QString text();

// "xyz.korimbo.Korimbo": the reverse-DNS id of the desktop entry (its file name without
// ".desktop"), of the AppStream metadata and of the window on the desktop.
QString desktopId();

} // namespace AppVersion
