/*
 * Turns the viewport's mouse events into a row move. A left press arms, the first move past the
 * drag distance fills m_dragText from the lowest selected row, later moves show the label, and
 * release() moves the row. A non-empty m_dragText is what marks a running drag. cancel() resets
 * this state on a new press, on leaving the viewport and on release.
 */
#include "gui/lists/RowDragController.h"

#include "core/lists/MediaListModel.h"
#include "core/platform/Platform.h"
#include "gui/lists/RowSelection.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStringEncoder>
#include <QTableView>

RowDragController::RowDragController(QTableView *view, MediaListModel *model, std::function<bool()> isLocked,
                                     QObject *parent)
    : QObject(parent), m_view(view), m_model(model), m_isLocked(std::move(isLocked))
{
}

int RowDragController::labelWidth(const QString &text)
{
    QStringEncoder encoder(Platform::settingsCodecName());
    const QByteArray bytes = encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toUtf8();
    // In an ASCII-based code page "ab" takes 2 bytes and so 12 pixels; without a valid encoder the
    // UTF-8 bytes are counted.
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
        // Not used up, so the view still handles the press and can select the row that the drag
        // later picks up.
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_armed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPoint at = mouse->position().toPoint();
        if (!m_view->viewport()->rect().contains(at)) {
            // This also disarms, so coming back into the list does not resume the drag; it takes a
            // new press.
            cancel();
            return true;
        }
        if (m_dragText.isEmpty()) {
            // The distance adds both axes: with a drag distance of 10, a move by 4 and 5 gives 9
            // and starts nothing yet.
            if ((at - m_pressPos).manhattanLength() < QApplication::startDragDistance())
                return true;
            const int row = RowSelection::lowest(m_view);
            for (const QString &cell : m_model->rowTexts(row))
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
    // Read before cancel(), which empties m_dragText.
    const bool dragged = !m_dragText.isEmpty();
    cancel();
    if (!dragged)
        return false;
    const QPoint at = event->position().toPoint();
    if (m_isLocked() || !m_view->viewport()->rect().contains(at))
        return true;
    // Looked up again rather than remembered from the start of the drag, so it follows a selection
    // that changed in between.
    const int s = RowSelection::lowest(m_view);
    if (s < 0)
        return true;
    RowSelection::set(m_view, s, false);
    const int t = m_view->rowAt(at.y());
    if (s == t)
        return true;
    // rowAt() gives -1 below the last row, so a drop there goes to the end: with 5 rows the target
    // is 4.
    const int target = t < 0 ? m_model->count() - 1 : t;
    // Cleared before the move and set again after it, because the index stands for a different row
    // by then.
    RowSelection::set(m_view, target, false);
    m_model->moveRow(s, target);
    RowSelection::set(m_view, target, true);
    return true;
}

void RowDragController::showLabel(const QPoint &viewportPos)
{
    QWidget *host = m_view->window();
    // The label belongs to the top-level window, so it is made anew when the view has moved to
    // another one.
    if (!m_label || m_label->parentWidget() != host) {
        delete m_label;
        m_label = new QLabel(host);
        m_label->setStyleSheet(QStringLiteral("color: rgb(128, 128, 128);"));
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const QPoint at = m_view->viewport()->mapTo(host, viewportPos) + QPoint(10, 10);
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
