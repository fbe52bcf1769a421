#pragma once

#include "core/provisioning/ProvisioningThread.h"

#include <QObject>
#include <QPointer>

class InitialisingWindow;
class QWidget;

// Runs this start's encoder provisioning on its own thread and opens the initialising window
// over the main window when the provisioning asks for it, passing on its status lines.
// Window thread; stop() (also run by the destructor) cancels the provisioning and waits for
// its thread, so it never outlives the window.
class EncoderSetup : public QObject
{
    Q_OBJECT

public:
    EncoderSetup(const ProvisioningPlan &plan, QWidget *mainWindow);
    ~EncoderSetup() override;

    void stop();

    // Null until the provisioning asked for it.
    InitialisingWindow *initialisingWindow() const;

signals:
    void finished(EncoderProvisioner::Outcome outcome);

private:
    void openInitialisingWindow();

    QWidget *m_mainWindow;
    const QString m_encoder;
    ProvisioningThread m_thread;
    QPointer<InitialisingWindow> m_initialising;
    QString m_statusLine;
    QString m_failure; // with its reason, once the provisioning has failed
    QString m_reason;
};
