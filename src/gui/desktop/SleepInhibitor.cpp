/*
 * Takes and gives back a lock against sleep through asynchronous D-Bus calls. hold() asks logind
 * and turns to the portal when the system bus is missing or the call fails; release() drops what
 * was obtained. An answer can arrive after the release, so hold() and release() both raise a
 * request number that the answers are compared with. m_wanted tells what the owner asked for, not
 * whether a lock was granted.
 */
#include "gui/desktop/SleepInhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace
{

// The portal's flags: 4 suspend, 8 the session going idle.
constexpr uint PortalSuspendAndIdle = 4 | 8;

} // namespace

SleepInhibitor::SleepInhibitor(QObject *parent) : QObject(parent) {}

SleepInhibitor::~SleepInhibitor()
{
    release();
}

void SleepInhibitor::hold(const QString &why)
{
    if (m_wanted)
        return;
    m_wanted = true;
    // After hold, release and hold again the number is 3, so the answer to the first call, made
    // under 1, is recognised as stale.
    const quint64 request = ++m_request;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        tryPortal(why);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:idle") << QStringLiteral("Korimbo") << why << QStringLiteral("block");
    // The watcher is a child of this object, so no answer is handled after its destruction.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, request, why] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
        if (request != m_request)
            return; // released meanwhile: the descriptor closes with the reply
        if (reply.isError()) {
            tryPortal(why);
            return;
        }
        // The member shares the descriptor with the reply, which keeps the lock open after the
        // reply is gone.
        m_lock = reply.value();
    });
}

void SleepInhibitor::tryPortal(const QString &why)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The number is not raised here, because the fallback still belongs to the request that hold()
    // began.
    const quint64 request = m_request;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
    call << QString() << PortalSuspendAndIdle << QVariantMap{{QStringLiteral("reason"), why}};
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, request] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError())
            return;
        m_portalHandle = reply.value().path();
        if (request != m_request || !m_wanted)
            dropLocks();
    });
}

void SleepInhibitor::release()
{
    m_wanted = false;
    ++m_request;
    dropLocks();
}

void SleepInhibitor::dropLocks()
{
    // Replacing the descriptor with an empty one closes it, which ends logind's lock. The portal's
    // lock needs the Close call below.
    m_lock = QDBusUnixFileDescriptor();
    if (m_portalHandle.isEmpty())
        return;
    QDBusMessage close = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                                        m_portalHandle, QStringLiteral("org.freedesktop.portal.Request"),
                                                        QStringLiteral("Close"));
    QDBusConnection::sessionBus().asyncCall(close);
    // Cleared so that a second release, such as the destructor's after an earlier one, sends no
    // second Close.
    m_portalHandle.clear();
}
