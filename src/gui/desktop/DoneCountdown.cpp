/*
 * Counts a given time down in a small dialog and emits elapsed() at the end. The constructor
 * starts the timer, each tick takes one step off the time left, and the rest is shown in whole
 * seconds. Closing the dialog in whatever way deletes it together with its timer.
 */
#include "gui/desktop/DoneCountdown.h"

#include "gui/desktop/DesktopTexts.h"
#include "gui/widgets/Texts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono;

// A length under one second becomes the step itself: 200 ms ends after one tick, 60000 ms after
// sixty.
DoneCountdown::DoneCountdown(WhenDone::Action action, milliseconds length, QWidget *parent)
    : QDialog(parent), m_action(action), m_left(length), m_step(std::min(length, milliseconds(1000))),
      m_text(new QLabel), m_timer(new QTimer(this))
{
    setWindowTitle(ShellTexts::QuitTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(DesktopTexts::Cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_text);
    column->addWidget(buttons);
    connect(m_timer, &QTimer::timeout, this, &DoneCountdown::tick);
    // A length of 0 gives a step of 0, and the first tick then ends the countdown.
    m_timer->start(std::max(m_step, milliseconds(1)));
    showLeft();
}

void DoneCountdown::tick()
{
    m_left -= m_step;
    if (m_left <= milliseconds(0)) {
        // Stopped before the signal, so a slot that runs an event loop cannot bring a second
        // elapsed().
        m_timer->stop();
        emit elapsed();
        accept();
        return;
    }
    showLeft();
}

void DoneCountdown::showLeft()
{
    // Rounded up, so 500 ms still reads as 1 and not 0.
    const int seconds = int(std::ceil(double(m_left.count()) / 1000.0));
    const UiText &text = m_action == WhenDone::Action::Suspend    ? DesktopTexts::SuspendIn
                         : m_action == WhenDone::Action::PowerOff ? DesktopTexts::PowerOffIn
                                                                  : DesktopTexts::QuitIn;
    m_text->setText(text.arg(seconds));
}
