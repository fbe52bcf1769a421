/*
 * Builds the merge page and joins its parts by handing them to one another: both list panels,
 * their "merge all" boxes, the total and the start button go to the counter binding, and these
 * with the options go to the merge controller. The code here neither counts nor reacts to a click
 * itself. Each helper takes pointers to widgets, so it must be built after them, which fixes the
 * constructor's order.
 */
#include "gui/merge/MergeTab.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/merge/MergePlan.h"
#include "core/jobs/merge/MergeTexts.h"
#include "core/lists/ListTexts.h"
#include "core/settings/SettingsKeys.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/lists/MergeCounterBinding.h"
#include "gui/lists/MergeTotalLabel.h"
#include "gui/merge/MergeController.h"
#include "gui/merge/MergeOptionsGroup.h"
#include "gui/widgets/FormatGroup.h"
#include "gui/widgets/SaveLocationGroup.h"
#include "gui/widgets/Texts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

MergeTab::MergeTab(AppContext &context, const ShellHooks &hooks, const QString &lastUsedFolder1,
                   const QString &lastUsedFolder2, QWidget *parent)
    : QWidget(parent), m_context(context), m_lastUsedFolder1(lastUsedFolder1),
      m_lastUsedFolder2(lastUsedFolder2), m_page(new QVBoxLayout(this)), m_bottomRow(new QHBoxLayout)
{
    m_saveLocation = new SaveLocationGroup(
        context.settings, hooks,
        {ShellTexts::MergeSaveGroup, Settings::Section::Merge, ShellTexts::VideoFolderDialog, false});
    m_saveLocation->load(context.paths);

    // The panels and the widgets after them are made without a parent; the tab becomes their owner
    // once the layouts they are added to belong to it.
    m_firstList = new MediaListPanel(MediaListKind::Merge1, context, hooks, lastUsedFolder1);
    m_secondList = new MediaListPanel(MediaListKind::Merge2, context, hooks, lastUsedFolder2);
    m_mergeAllFirst = new QCheckBox(ListTexts::MergeAll1);
    m_mergeAllSecond = new QCheckBox(ListTexts::MergeAll2);
    m_firstList->footer()->addWidget(m_mergeAllFirst);
    m_secondList->footer()->addWidget(m_mergeAllSecond);
    m_mergeTotal = new MergeTotalLabel;
    m_format =
        new FormatGroup({MergeTexts::FormatGroup, MergeTexts::FormatCaptions, MergePlan::targetExtensions()});
    m_options = new MergeOptionsGroup(context.settings);
    m_start = new QPushButton(ListTexts::StartMerge);
    m_counters = new MergeCounterBinding(m_firstList, m_secondList, m_mergeAllFirst, m_mergeAllSecond,
                                         m_mergeTotal, m_start, this);
    // Equal stretch shares the spare height evenly between the two lists; the bottom row has none
    // and stays at its natural height.
    m_page->addWidget(m_firstList, 1);
    m_page->addWidget(m_secondList, 1);
    m_bottomRow->addWidget(m_format);
    m_bottomRow->addWidget(m_options);
    m_bottomRow->addWidget(m_saveLocation, 1);
    m_bottomRow->addWidget(m_mergeTotal);
    m_bottomRow->addWidget(m_start);
    m_page->addLayout(m_bottomRow);

    // The braces fill the fields by position. The two lists have the same type, as do the two
    // boxes, so swapping a pair would still compile and mix up first and second.
    m_merge = new MergeController(context,
                                  {m_firstList, m_secondList, m_mergeAllFirst, m_mergeAllSecond, m_counters,
                                   m_mergeTotal, m_format, m_options, m_saveLocation, m_start},
                                  hooks.inform, this);
}

void MergeTab::shutdown()
{
    m_firstList->stopScan();
    m_secondList->stopScan();
    m_merge->shutdown();
}
