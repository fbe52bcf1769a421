#pragma once

#include "gui/desktop/DoneCountdown.h"

#include <QObject>
#include <QPointer>

#include <chrono>

class BatchController;
struct BatchOutcome;
class QWidget;
class SleepInhibitor;
class WhenDoneChoice;

// What the desktop hears of the window's batches: no sleep while one runs, its share done on the
// taskbar entry, a notification of its end for a user in another window, and the "when done"
// action after it. Every service is reached only once a batch starts or ends (nothing at the
// window's start) and is skipped silently where it is missing. The batch core knows nothing of
// them. Window thread only.
class DesktopServices : public QObject
{
    Q_OBJECT

public:
    DesktopServices(QWidget *window, WhenDoneChoice *choice, QObject *parent = nullptr);
    ~DesktopServices() override;

    void watch(BatchController *batch);

    // Tells the desktop that a batch ended with `word`, when the window is not the active one
    // and a notification service is there; false when it did not (the window says it itself).
    bool tellEnd(const QString &word);

    // The countdown before the "when done" action (a minute; tests shorten it), and the one
    // running, if any.
    void setCountdownLength(std::chrono::milliseconds length) { m_countdownLength = length; }
    DoneCountdown *countdown() const { return m_countdown; }

signals:
    // "退出软件" was chosen and its countdown ran out.
    void quitWanted();

private:
    void started();
    void finished(const BatchOutcome &outcome);

    QWidget *m_window;
    WhenDoneChoice *m_choice;
    SleepInhibitor *m_inhibitor;
    int m_running = 0;
    std::chrono::milliseconds m_countdownLength{60000};
    QPointer<DoneCountdown> m_countdown;
};
