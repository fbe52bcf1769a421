/*
 * Asks the session bus whether a notification service can be reached, and sends it single
 * notifications. The two functions share no state, and each fetches the bus for itself. Sending
 * does not check for the service, so a caller who must know whether a message can arrive asks
 * available() first, which blocks until the bus has answered.
 */
#include "gui/desktop/DesktopNotifier.h"

#include "core/platform/AppVersion.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QVariantMap>

namespace
{

const QString Service = QStringLiteral("org.freedesktop.Notifications");

} // namespace

bool DesktopNotifier::available()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (bus.interface()->isServiceRegistered(Service))
        return true;
    // A service that is not running still counts when the bus can start it on demand. A failed
    // call counts as no service.
    const QDBusReply<QStringList> activatable = bus.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames")));
    return activatable.isValid() && activatable.value().contains(Service);
}

void DesktopNotifier::notify(const QString &summary, const QString &body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, QStringLiteral("/org/freedesktop/Notifications"),
                                                       Service, QStringLiteral("Notify"));
    // The desktop entry lets the desktop name the program and group its notifications.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), AppVersion::desktopId()}};
    // The 0 asks for a new notification instead of replacing an earlier one, and -1 leaves the
    // display time to the desktop. The explicit types matter, because D-Bus matches arguments by
    // signature.
    call << QStringLiteral("Korimbo") << uint(0) << QStringLiteral("korimbo") << summary << body
         << QStringList() << hints << int(-1);
    bus.asyncCall(call);
}
