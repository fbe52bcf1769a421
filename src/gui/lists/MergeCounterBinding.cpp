/*
 * Recomputes the whole counter state from live values instead of adjusting it step by step.
 * refresh() reads both row counts, both boxes and the two job flags, lets ListRules turn them into
 * texts and enable states, and writes those to the widgets. List changes, box clicks and the two
 * job setters all end there.
 */
#include "gui/lists/MergeCounterBinding.h"

#include "core/lists/ListRules.h"
#include "core/lists/MediaListModel.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/lists/MergeTotalLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

MergeCounterBinding::MergeCounterBinding(MediaListPanel *first, MediaListPanel *second,
                                         QCheckBox *mergeAllFirst, QCheckBox *mergeAllSecond,
                                         MergeTotalLabel *total, QPushButton *start, QObject *parent)
    : QObject(parent), m_first(first), m_second(second), m_mergeAllFirst(mergeAllFirst),
      m_mergeAllSecond(mergeAllSecond), m_total(total), m_start(start)
{
    connect(first, &MediaListPanel::countChanged, this, &MergeCounterBinding::refresh);
    connect(second, &MediaListPanel::countChanged, this, &MergeCounterBinding::refresh);
    // setChecked() does not emit clicked, so code that ticks a box has to call refresh() itself.
    connect(mergeAllFirst, &QCheckBox::clicked, this, &MergeCounterBinding::refresh);
    connect(mergeAllSecond, &QCheckBox::clicked, this, &MergeCounterBinding::refresh);
    // The connections react only to later changes, so the first state is set here.
    refresh();
}

void MergeCounterBinding::refresh()
{
    const ListRules::MergeCounters c = ListRules::heldByJobs(
        ListRules::mergeCounters(m_first->model()->count(), m_second->model()->count(),
                                 m_mergeAllFirst->isChecked(), m_mergeAllSecond->isChecked()),
        m_mergeRunning, m_conversionRunning);
    if (m_first->countLabel())
        m_first->countLabel()->setText(c.firstLabel);
    if (m_second->countLabel())
        m_second->countLabel()->setText(c.secondLabel);
    m_mergeAllFirst->setEnabled(c.mergeAllFirstEnabled);
    m_mergeAllSecond->setEnabled(c.mergeAllSecondEnabled);
    m_total->setTotal(c.total);
    // setMergeRunning(false) clears the flag before it refreshes, so the end of a merge sets the
    // button again through this line.
    if (!m_mergeRunning)
        m_start->setEnabled(c.startEnabled);
}

void MergeCounterBinding::setMergeRunning(bool running)
{
    m_mergeRunning = running;
    refresh();
}

void MergeCounterBinding::setConversionRunning(bool running)
{
    m_conversionRunning = running;
    refresh();
}
