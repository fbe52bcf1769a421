#pragma once

#include <QString>

// Desktop notifications through org.freedesktop.Notifications on the session bus. Does nothing
// where there is no session bus or no notification service. Window thread only.
class DesktopNotifier
{
public:
    // Whether a notification service is there to be told (running, or started by the bus on
    // demand). Asks the bus, so it is asked when a notification is due, never at start.
    static bool available();
    // Sends one notification from the program; the call is not waited for.
    static void notify(const QString &summary, const QString &body);
};
