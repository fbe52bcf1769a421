#include "gui/lists/RowDragController.h"

#include "core/lists/MediaListModel.h"
#include "core/platform/Platform.h"
#include "gui/lists/MediaListPanel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStringEncoder>
#include <QTableView>

RowDragController::RowDragController(MediaListPanel *panel) : QObject(panel), m_panel(panel) {}

int RowDragController::labelWidth(const QString &text)
{
    QStringEncoder encoder(Platform::settingsCodecName());
    const QByteArray bytes = encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toUtf8();
    return 6 * int(bytes.size());
}

bool RowDragController::handle(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            cancel();
            m_armed = true;
            m_pressPos = mouse->position().toPoint();
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_armed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPoint at = mouse->position().toPoint();
        if (!m_panel->view()->viewport()->rect().contains(at)) {
            cancel();
            return true;
        }
        if (m_dragText.isEmpty()) {
            if ((at - m_pressPos).manhattanLength() < QApplication::startDragDistance())
                return true;
            const int row = m_panel->currentRow();
            for (const QString &cell : m_panel->model()->rowTexts(row))
                m_dragText += QStringLiteral("  ") + cell;
        } else {
            showLabel(at);
        }
        // Used up, so the table does not stretch the selection while a row is dragged.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !m_armed)
            return false;
        return release(mouse);
    }
    default:
        return false;
    }
}

bool RowDragController::release(QMouseEvent *event)
{
    const bool dragged = !m_dragText.isEmpty();
    cancel();
    if (!dragged)
        return false;
    const QPoint at = event->position().toPoint();
    QTableView *view = m_panel->view();
    if (m_panel->isLocked() || !view->viewport()->rect().contains(at))
        return true;
    const int s = m_panel->currentRow();
    if (s < 0)
        return true;
    m_panel->setRowSelected(s, false);
    const int t = view->rowAt(at.y());
    if (s == t)
        return true;
    const int target = t < 0 ? m_panel->model()->count() - 1 : t;
    m_panel->setRowSelected(target, false);
    m_panel->model()->moveRow(s, target);
    m_panel->setRowSelected(target, true);
    return true;
}

void RowDragController::showLabel(const QPoint &viewportPos)
{
    QWidget *host = m_panel->window();
    if (!m_label || m_label->parentWidget() != host) {
        delete m_label;
        m_label = new QLabel(host);
        m_label->setStyleSheet(QStringLiteral("color: rgb(128, 128, 128);"));
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const QPoint at = m_panel->view()->viewport()->mapTo(host, viewportPos) + QPoint(10, 10);
    m_label->setText(m_dragText);
    m_label->setGeometry(at.x(), at.y(), labelWidth(m_dragText), 12);
    m_label->raise();
    m_label->show();
}

void RowDragController::cancel()
{
    if (m_label) {
        m_label->clear();
        m_label->resize(0, 0);
        m_label->hide();
    }
    m_armed = false;
    m_dragText.clear();
}
