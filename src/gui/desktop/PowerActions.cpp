/*
 * Sends suspend and power-off requests to logind. Both functions differ only in the method name
 * they pass to call(), which sends the message without waiting and drops the reply, so the caller
 * does not learn whether logind agreed.
 */
#include "gui/desktop/PowerActions.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

namespace PowerActions
{

namespace
{

void call(const QString &method)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), method);
    message << false; // not interactive: no password dialog of logind's
    bus.asyncCall(message);
}

} // namespace

void suspend()
{
    call(QStringLiteral("Suspend"));
}

void powerOff()
{
    call(QStringLiteral("PowerOff"));
}

} // namespace PowerActions
