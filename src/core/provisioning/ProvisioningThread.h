#pragma once

#include "core/provisioning/EncoderProvisioner.h"

#include <QThread>

#include <memory>

// Runs one encoder provisioning on a thread of its own, so the window never waits for it.
// Connect to provisioner()'s signals before start(); they arrive queued on the owner's thread.
// The thread never outlives this object: stop() (also run by the destructor) cancels a
// download or unpacking in progress and waits for the thread to end.
class ProvisioningThread
{
public:
    explicit ProvisioningThread(const ProvisioningPlan &plan);
    ~ProvisioningThread();

    EncoderProvisioner *provisioner() const { return m_provisioner.get(); }

    void start();
    void stop();
    bool isRunning() const;

private:
    std::unique_ptr<EncoderProvisioner> m_provisioner;
    std::unique_ptr<QThread> m_thread;
};
