#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) into a Qt signal on the
// thread that created this object, so the program can run its orderly shutdown from the event
// loop. The handler itself only writes one byte into a pipe; nothing else happens inside it.
// One instance at a time (a second one stays inactive); the previous handlers come back when the
// active one is destroyed. On Windows it does nothing yet.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    bool isActive() const { return m_notifier != nullptr; }

signals:
    // The number of the signal that arrived.
    void received(int signalNumber);

private:
    void drain();

    QSocketNotifier *m_notifier = nullptr;
};
