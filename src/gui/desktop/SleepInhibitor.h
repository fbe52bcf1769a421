#pragma once

#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

// Keeps the machine from sleeping, and the session from suspending on idle, while held: a
// "sleep:idle" block lock of logind (org.freedesktop.login1.Manager.Inhibit on the system bus),
// or the desktop portal's Inhibit where logind cannot be reached (a sandbox). logind's lock is a
// file descriptor: closing it releases the lock, and the kernel closes it however the program
// ends. Does nothing where neither service is there. Window thread only.
class SleepInhibitor : public QObject
{
    Q_OBJECT

public:
    explicit SleepInhibitor(QObject *parent = nullptr);
    ~SleepInhibitor() override;

    // `why` is shown by the desktop beside the lock. Holding twice holds once.
    void hold(const QString &why);
    void release();
    bool isHeld() const { return m_wanted; }

private:
    void tryPortal(const QString &why);
    void dropLocks();

    bool m_wanted = false;
    // Answers to a request made before the latest release are not kept.
    quint64 m_request = 0;
    QDBusUnixFileDescriptor m_lock;
    QString m_portalHandle;
};
