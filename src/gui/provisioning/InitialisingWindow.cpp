/*
 * Builds the dialog with two faces laid over each other at fixed positions: the waiting text,
 * picture and status line, and the failure, reason and close button, which start hidden.
 * showFailure() swaps the first face for the second and nothing swaps them back. Apart from that,
 * showEvent() starts a chain of single-shot timer runs in which poll() looks for the encoder and
 * either accepts the dialog or arms the next look.
 */
#include "gui/provisioning/InitialisingWindow.h"

#include "core/provisioning/EncoderProvisioner.h"
#include "core/provisioning/ProvisioningTexts.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace
{

constexpr int kPollMs = 1000;

// A download arrow over a tray, in the program's blue.
QPixmap downloadPicture()
{
    QPixmap pixmap(100, 100);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x6f, 0xb2));
    painter.drawRoundedRect(QRectF(4, 4, 92, 92), 18, 18);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(42, 20, 16, 30));
    // The shaft ends at y = 50 and the head begins at 48, so the two overlap and no seam shows
    // between them.
    painter.drawPolygon(QPolygonF({QPointF(28, 48), QPointF(72, 48), QPointF(50, 70)}));
    painter.drawRect(QRectF(24, 76, 52, 6));
    return pixmap;
}

} // namespace

InitialisingWindow::InitialisingWindow(const QString &encoder, QWidget *parent)
    : QDialog(parent), m_encoder(encoder), m_text(new QLabel(ProvisioningTexts::initialisingText(), this)),
      m_image(new QLabel(this)), m_status(new QLabel(this)), m_failure(new QLabel(this)), m_reason(new QLabel(this)),
      m_close(new QPushButton(ProvisioningTexts::closeButton(), this))
{
    setWindowTitle(ProvisioningTexts::initialisingTitle());
    setFixedSize(645, 250);
    setWindowModality(Qt::WindowModal);

    m_text->setGeometry(103, 43, 432, 56);
    m_text->setAlignment(Qt::AlignCenter);
    // Centred under the text rather than in the window: 269 + 50 and 103 + 216 both give 319. The
    // label has the size of the pixmap, so nothing is cut off.
    m_image->setGeometry(269, 104, 100, 100);
    m_image->setPixmap(downloadPicture());
    // The status line takes the width of the window: a reason can be longer than the text above.
    m_status->setGeometry(16, 212, 613, 24);
    m_status->setAlignment(Qt::AlignCenter);

    // What a failure shows instead.
    QFont bold = m_failure->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_failure->setFont(bold);
    m_failure->setGeometry(16, 30, 613, 40);
    m_failure->setAlignment(Qt::AlignCenter);
    m_reason->setGeometry(32, 78, 581, 110);
    m_reason->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_reason->setWordWrap(true);
    m_reason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_close->setGeometry(272, 200, 100, 30);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    // Hidden one by one, since showing the dialog also shows the children that were not hidden
    // explicitly. The casts give the braced list a single element type.
    for (QWidget *shown : {static_cast<QWidget *>(m_failure), static_cast<QWidget *>(m_reason),
                           static_cast<QWidget *>(m_close)})
        shown->hide();

    m_poll.setSingleShot(true);
    connect(&m_poll, &QTimer::timeout, this, &InitialisingWindow::poll);
}

void InitialisingWindow::showFailure(const QString &failure, const QString &reason)
{
    m_failed = true;
    m_text->hide();
    m_image->hide();
    m_status->hide();
    m_failure->setText(failure);
    m_reason->setText(reason);
    m_failure->show();
    // An empty reason keeps its label hidden, and the failure then stands alone above the button.
    m_reason->setVisible(!reason.isEmpty());
    m_close->show();
    m_close->setDefault(true);
    m_close->setFocus();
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
    // The first look comes a full period after the window is shown, not at once.
    m_poll.start(kPollMs);
}

void InitialisingWindow::poll()
{
    if (EncoderProvisioner::encoderPresent(m_encoder))
        accept();
    else
        m_poll.start(kPollMs);
}
