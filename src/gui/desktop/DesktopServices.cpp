/*
 * Turns the start, progress and end of batches into calls on the sleep inhibitor, the launcher
 * entry and the countdown. watch() connects a batch controller, whose signals then drive one
 * shared count of running batches. The lock and the progress bar go when that count falls to zero,
 * and this last end may also open a countdown whose elapsed signal carries out the chosen action.
 * tellEnd() stands apart from this path.
 */
#include "gui/desktop/DesktopServices.h"

#include "core/jobs/batch/BatchOutcome.h"
#include "gui/desktop/DesktopNotifier.h"
#include "gui/desktop/DesktopTexts.h"
#include "gui/desktop/DoneCountdown.h"
#include "gui/desktop/LauncherProgress.h"
#include "gui/desktop/PowerActions.h"
#include "gui/desktop/SleepInhibitor.h"
#include "gui/desktop/WhenDoneChoice.h"
#include "gui/widgets/BatchController.h"

#include <QWidget>

DesktopServices::DesktopServices(QWidget *window, WhenDoneChoice *choice, QObject *parent)
    : QObject(parent), m_window(window), m_choice(choice), m_inhibitor(new SleepInhibitor(this))
{
}

DesktopServices::~DesktopServices()
{
    // The bar is drawn by the desktop, outside this process, so it is taken down here if a batch
    // still runs.
    if (m_running > 0)
        LauncherProgress::hide();
}

void DesktopServices::watch(BatchController *batch)
{
    connect(batch, &BatchController::jobStarted, this, &DesktopServices::started);
    connect(batch, &BatchController::batchProgress, this, [](int item, int count) {
        // Guards the division; item 3 of 12 shows 0.25.
        if (count > 0)
            LauncherProgress::show(double(item) / count);
    });
    connect(batch, &BatchController::jobFinished, this, &DesktopServices::finished);
}

void DesktopServices::started()
{
    ++m_running;
    // A new batch is no batch that is done.
    if (m_countdown)
        m_countdown->reject();
    m_inhibitor->hold(DesktopTexts::WorkingReason);
    LauncherProgress::show(0.0);
}

void DesktopServices::finished(const BatchOutcome &outcome)
{
    // With two batches running, the first end brings the count from 2 to 1 and returns, so lock
    // and bar stay. The outcome of the batch that ends last decides the action.
    m_running = std::max(0, m_running - 1);
    if (m_running > 0)
        return;
    m_inhibitor->release();
    LauncherProgress::hide();

    const WhenDone::Action action = WhenDone::after(m_choice->action(), outcome);
    if (action == WhenDone::Action::Nothing)
        return;
    // The dialog deletes itself once closed and the QPointer then becomes null, so started()
    // cannot reach a dead one.
    m_countdown = new DoneCountdown(action, m_countdownLength, m_window);
    connect(m_countdown, &DoneCountdown::elapsed, this, [this, action] {
        switch (action) {
        case WhenDone::Action::Quit:
            emit quitWanted();
            break;
        case WhenDone::Action::Suspend:
            PowerActions::suspend();
            break;
        case WhenDone::Action::PowerOff:
            PowerActions::powerOff();
            break;
        case WhenDone::Action::Nothing:
            break;
        }
    });
    m_countdown->show();
}

bool DesktopServices::tellEnd(const QString &word)
{
    // The active window is tested first, which spares the blocking question to the bus.
    if (m_window->isActiveWindow() || !DesktopNotifier::available())
        return false;
    DesktopNotifier::notify(QStringLiteral("Korimbo"), word);
    return true;
}
