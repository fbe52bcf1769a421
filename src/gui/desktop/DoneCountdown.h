#pragma once

#include "core/jobs/batch/WhenDone.h"

#include <QDialog>

#include <chrono>

class QLabel;
class QTimer;

// The countdown before the "when done" action: says what comes and in how many seconds, and can
// be cancelled (its button, or closing it). Not modal, so it runs on beside the batch's own
// message. Window thread only.
class DoneCountdown : public QDialog
{
    Q_OBJECT

public:
    DoneCountdown(WhenDone::Action action, std::chrono::milliseconds length, QWidget *parent = nullptr);

signals:
    // The time is up and nobody cancelled.
    void elapsed();

private:
    void tick();
    void showLeft();

    WhenDone::Action m_action;
    std::chrono::milliseconds m_left;
    std::chrono::milliseconds m_step;
    QLabel *m_text;
    QTimer *m_timer;
};
