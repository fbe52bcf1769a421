#pragma once

#include <QCursor>
#include <QToolTip>

// The balloon tip of the clip options: the text pops up at the mouse pointer.
namespace BalloonTip
{

inline void show(const QString &text, QWidget *over)
{
    QToolTip::showText(QCursor::pos(), text, over);
}

} // namespace BalloonTip
