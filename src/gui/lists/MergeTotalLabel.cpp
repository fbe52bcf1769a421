/*
 * Shows the merge total in a second label laid over the gap in a caption. The number's text is
 * itself the stored value: setTotal writes it and total parses it back.
 */
#include "gui/lists/MergeTotalLabel.h"

#include "core/lists/ListTexts.h"

#include <QHBoxLayout>
#include <QLabel>

MergeTotalLabel::MergeTotalLabel(QWidget *parent)
    : QWidget(parent), m_caption(new QLabel(ListTexts::MergeTotalCaption, this)), m_number(new QLabel(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_caption);
    m_number->setAlignment(Qt::AlignCenter);
    setTotal(0);
}

void MergeTotalLabel::setTotal(qint64 total)
{
    m_number->setText(QString::number(total));
}

qint64 MergeTotalLabel::total() const
{
    return m_number->text().toLongLong();
}

void MergeTotalLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Centre the number over the run of blanks between the two words.
    const QFontMetrics metrics(m_caption->font());
    const int left = m_caption->x() + metrics.horizontalAdvance(ListTexts::MergeTotalLead);
    const int blanks = ListTexts::MergeTotalCaption.text().count(QLatin1Char(' '));
    const int width = metrics.horizontalAdvance(QString(blanks, QLatin1Char(' ')));
    // The number label is in no layout, so its place is set only here, from the caption's position
    // and font, again on each resize.
    m_number->setGeometry(left, m_caption->y(), width, m_caption->height());
    m_number->raise();
}
