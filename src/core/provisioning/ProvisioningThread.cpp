#include "core/provisioning/ProvisioningThread.h"

ProvisioningThread::ProvisioningThread(const ProvisioningPlan &plan)
    : m_provisioner(std::make_unique<EncoderProvisioner>(plan))
{
}

ProvisioningThread::~ProvisioningThread()
{
    stop();
}

void ProvisioningThread::start()
{
    if (m_thread)
        return;
    EncoderProvisioner *provisioner = m_provisioner.get();
    // The thread's whole life is the one run; the download inside it runs its own event loop.
    m_thread.reset(QThread::create([provisioner] { provisioner->run(); }));
    provisioner->moveToThread(m_thread.get());
    m_thread->start();
}

void ProvisioningThread::stop()
{
    if (!m_thread)
        return;
    m_provisioner->cancel();
    m_thread->wait();
}

bool ProvisioningThread::isRunning() const
{
    return m_thread && m_thread->isRunning();
}
