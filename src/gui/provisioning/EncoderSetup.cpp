/*
 * Runs the encoder provisioner on its own thread and passes its reports to a window that is opened
 * only when the provisioner asks for one. The latest status line and failure are kept here as they
 * arrive, so a report that comes before the window is still shown when it opens.
 */
#include "gui/provisioning/EncoderSetup.h"

#include "gui/provisioning/InitialisingWindow.h"

EncoderSetup::EncoderSetup(const ProvisioningPlan &plan, QWidget *mainWindow)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_encoder(plan.encoder), m_thread(plan)
{
    EncoderProvisioner *provisioner = m_thread.provisioner();
    connect(provisioner, &EncoderProvisioner::windowRequested, this, &EncoderSetup::openInitialisingWindow);
    connect(provisioner, &EncoderProvisioner::statusChanged, this, [this](const QString &line) {
        m_statusLine = line;
        if (m_initialising)
            m_initialising->setStatusLine(line);
    });
    connect(provisioner, &EncoderProvisioner::failed, this, [this](const QString &failure, const QString &reason) {
        m_failure = failure;
        m_reason = reason;
        if (m_initialising)
            m_initialising->showFailure(failure, reason);
    });
    connect(provisioner, &EncoderProvisioner::finished, this, &EncoderSetup::finished);
    // Started after all the connections are made, so that no early report is lost.
    m_thread.start();
}

EncoderSetup::~EncoderSetup()
{
    stop();
}

void EncoderSetup::stop()
{
    m_thread.stop();
}

InitialisingWindow *EncoderSetup::initialisingWindow() const
{
    return m_initialising;
}

void EncoderSetup::openInitialisingWindow()
{
    // A repeated request keeps the window that is already there.
    if (m_initialising)
        return;
    m_initialising = new InitialisingWindow(m_encoder, m_mainWindow);
    m_initialising->setStatusLine(m_statusLine);
    if (!m_failure.isEmpty())
        m_initialising->showFailure(m_failure, m_reason);
    m_initialising->show();
}
