#pragma once

// Suspend and power-off through logind (org.freedesktop.login1.Manager on the system bus), as
// the user, without asking for a password (logind's own rules decide). Nothing happens where
// logind cannot be reached. Window thread only.
namespace PowerActions
{

void suspend();
void powerOff();

} // namespace PowerActions
