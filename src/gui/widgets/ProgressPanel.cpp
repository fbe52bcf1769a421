/*
 * Shows a batch's progress as two bars with their texts and a time-left label. A batch goes
 * through startBatch, then setBatch, setItem and setTimeLeft in whatever order news arrives, then
 * finishBatch. The five controls are shown and hidden together, and their places in the layout
 * stay reserved while hidden.
 */
#include "gui/widgets/ProgressPanel.h"

#include "core/jobs/batch/BatchTimeEstimate.h"
#include "gui/widgets/Texts.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

ProgressPanel::ProgressPanel(QWidget *parent)
    : QWidget(parent), m_batchBar(new QProgressBar), m_batchLabel(new QLabel(ShellTexts::BatchCounterStart)),
      m_itemBar(new QProgressBar), m_itemLabel(new QLabel(ShellTexts::ItemPercentStart)),
      m_timeLeftLabel(new QLabel)
{
    for (QProgressBar *bar : {m_batchBar, m_itemBar}) {
        bar->setTextVisible(false);
        bar->setFixedSize(295, 16);
        bar->setValue(0);
    }
    m_itemBar->setRange(0, 100);
    // An empty range would show a busy indicator instead of an empty bar.
    m_batchBar->setRange(0, 1);
    for (QLabel *label : {m_batchLabel, m_itemLabel})
        label->setMinimumWidth(104);
    // Sized for 99 hours, 59 minutes and 59 seconds, so the column keeps its width as the estimate
    // shrinks.
    m_timeLeftLabel->setMinimumWidth(
        m_timeLeftLabel->fontMetrics().horizontalAdvance(BatchTimeEstimate::label(99 * 3600 + 59 * 60 + 59)));
    // Hidden controls keep their room so the top bar does not jump between batches.
    for (QWidget *w : controls()) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_batchBar, 0, 0);
    grid->addWidget(m_batchLabel, 0, 1);
    grid->addWidget(m_timeLeftLabel, 0, 2);
    grid->addWidget(m_itemBar, 1, 0);
    grid->addWidget(m_itemLabel, 1, 1);
}

void ProgressPanel::startBatch(int count)
{
    setItem(0, ShellTexts::ItemPercentStart);
    m_batchBar->setRange(0, count);
    m_batchBar->setValue(0);
    // The counter names the item being worked on while the bar counts from 0, so a batch of 5
    // opens with "1 / 5" beside an empty bar.
    m_batchLabel->setText(QString::number(1) + ShellTexts::CounterSeparator + QString::number(count));
    setTimeLeft(-1);
    setControlsVisible(true);
}

void ProgressPanel::setBatch(int index, int count)
{
    // The maximum goes first: QProgressBar ignores a value outside its range, so 3 would be lost
    // while the range still ended at 1.
    m_batchBar->setMaximum(count);
    m_batchBar->setValue(index);
    m_batchLabel->setText(QString::number(index) + ShellTexts::CounterSeparator + QString::number(count));
}

void ProgressPanel::setItem(int barValue, const QString &label)
{
    // An out-of-range value would be ignored and leave the bar where it was; clamped, 120 shows as
    // full. The label is shown as given.
    m_itemBar->setValue(qBound(0, barValue, 100));
    m_itemLabel->setText(label);
}

void ProgressPanel::setTimeLeft(int seconds)
{
    m_timeLeftLabel->setText(BatchTimeEstimate::label(seconds));
}

void ProgressPanel::finishBatch()
{
    setControlsVisible(false);
}

void ProgressPanel::setControlsVisible(bool visible)
{
    for (QWidget *w : controls())
        w->setVisible(visible);
}

QList<QWidget *> ProgressPanel::controls() const
{
    return {m_batchBar, m_batchLabel, m_itemBar, m_itemLabel, m_timeLeftLabel};
}
