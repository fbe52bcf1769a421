/*
 * Shows a fixed-size dialog with a text, a drawn picture and a status line, and closes it once the
 * encoder is present. Showing it starts a single-shot timer; each check that fails arms the timer
 * again, so checks follow one another and stop after the one that succeeds.
 */
#include "gui/provisioning/InitialisingWindow.h"

#include "core/provisioning/EncoderProvisioner.h"
#include "core/provisioning/ProvisioningTexts.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace
{

constexpr int kPollMs = 1000;

// A download arrow over a tray, in the program's blue.
QPixmap picture()
{
    QPixmap pixmap(100, 100);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x6f, 0xb2));
    painter.drawRoundedRect(QRectF(4, 4, 92, 92), 18, 18);
    painter.setBrush(Qt::white);
    // The shaft ends at y 50 and the head begins at y 48; the overlap leaves no blue seam between
    // them.
    painter.drawRect(QRectF(42, 20, 16, 30));
    painter.drawPolygon(QPolygonF({QPointF(28, 48), QPointF(72, 48), QPointF(50, 70)}));
    painter.drawRect(QRectF(24, 76, 52, 6));
    return pixmap;
}

} // namespace

InitialisingWindow::InitialisingWindow(const QString &encoder, QWidget *parent)
    : QDialog(parent), m_encoder(encoder), m_status(new QLabel(this))
{
    setWindowTitle(ProvisioningTexts::initialisingTitle());
    // The children are placed by fixed coordinates, so the size must not change. Text and picture
    // share the centre x 319 (103 + 432 / 2 and 269 + 100 / 2).
    setFixedSize(645, 250);
    setWindowModality(Qt::WindowModal);

    auto *text = new QLabel(ProvisioningTexts::initialisingText(), this);
    text->setGeometry(103, 43, 432, 56);
    text->setAlignment(Qt::AlignCenter);
    auto *image = new QLabel(this);
    image->setGeometry(269, 104, 100, 100);
    image->setPixmap(picture());
    // The status line takes the width of the window: a reason can be longer than the text above.
    m_status->setGeometry(16, 212, 613, 24);
    m_status->setAlignment(Qt::AlignCenter);

    m_poll.setSingleShot(true);
    connect(&m_poll, &QTimer::timeout, this, &InitialisingWindow::poll);
}

void InitialisingWindow::setStatusLine(const QString &line)
{
    m_status->setText(line);
}

QString InitialisingWindow::statusLine() const
{
    return m_status->text();
}

void InitialisingWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first check comes one second after showing, not at once.
    m_poll.start(kPollMs);
}

void InitialisingWindow::poll()
{
    if (EncoderProvisioner::encoderPresent(m_encoder))
        accept();
    else
        m_poll.start(kPollMs);
}
