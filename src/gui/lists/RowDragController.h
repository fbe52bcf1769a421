#pragma once

#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

class MediaListModel;
class QEvent;
class QMouseEvent;
class QTableView;

// Drag to reorder the rows of a merge list: the left button arms, moving past the drag
// distance takes the current row's text and shows it in a grey label that follows the pointer,
// releasing over a row of the same list moves the dragged row there. A plain click, leaving the
// list or releasing outside it moves nothing; a locked list refuses the move. Window thread only.
class RowDragController : public QObject
{
    Q_OBJECT
public:
    // `view` shows `model`; `isLocked` tells whether a job holds the list right now.
    RowDragController(QTableView *view, MediaListModel *model, std::function<bool()> isLocked,
                      QObject *parent = nullptr);

    // Fed with the list viewport's mouse events; true when the event was used up here.
    bool handle(QEvent *event);

    bool isArmed() const { return m_armed; }
    QString dragText() const { return m_dragText; }
    // Created on the first drag, as a child of the window; null before.
    QLabel *dragLabel() const { return m_label; }

    // The label is as wide as 6 pixels per byte of the text in the settings code page.
    static int labelWidth(const QString &text);

private:
    void cancel();
    void showLabel(const QPoint &viewportPos);
    bool release(QMouseEvent *event);

    QTableView *m_view;
    MediaListModel *m_model;
    std::function<bool()> m_isLocked;
    bool m_armed = false;
    QString m_dragText;
    QPoint m_pressPos;
    QPointer<QLabel> m_label;
};
