#pragma once

// The batch's share done on the program's taskbar or dock entry, through the launcher API that
// KDE Plasma and the dock extensions read (com.canonical.Unity.LauncherEntry signals on the
// session bus, naming the desktop entry). Nothing listens where the desktop has no such launcher,
// and nothing happens without a session bus. Window thread only.
namespace LauncherProgress
{

// `share` from 0 to 1.
void show(double share);
void hide();

} // namespace LauncherProgress
