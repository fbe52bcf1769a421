/*
 * Broadcasts the progress shown on the taskbar entry as D-Bus signals. show() and hide() each hand
 * a set of properties to update(), which adds the address of the desktop entry and sends them.
 * Nothing is kept between calls, and a signal brings no reply.
 */
#include "gui/desktop/LauncherProgress.h"

#include "core/platform/AppVersion.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace LauncherProgress
{

namespace
{

void update(const QVariantMap &properties)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/xyz/korimbo/Korimbo/LauncherEntry"),
                                                     QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    signal << QStringLiteral("application://%1.desktop").arg(AppVersion::desktopId()) << properties;
    bus.send(signal);
}

} // namespace

void show(double share)
{
    // Kept within 0 and 1, so a share of 1.2 goes out as 1.0.
    update({{QStringLiteral("progress"), qBound(0.0, share, 1.0)}, {QStringLiteral("progress-visible"), true}});
}

void hide()
{
    // The share is reset along with the visibility, so no old value stays behind.
    update({{QStringLiteral("progress"), 0.0}, {QStringLiteral("progress-visible"), false}});
}

} // namespace LauncherProgress
