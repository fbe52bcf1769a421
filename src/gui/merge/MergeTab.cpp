#include "gui/merge/MergeTab.h"

#include "core/jobs/AppContext.h"
#include "core/settings/SettingsKeys.h"
#include "gui/app/SaveLocationGroup.h"
#include "gui/app/Texts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MergeTab::MergeTab(AppContext &context, const ShellHooks &hooks, const QString &lastUsedFolder1,
                   const QString &lastUsedFolder2, QWidget *parent)
    : QWidget(parent), m_context(context), m_lastUsedFolder1(lastUsedFolder1),
      m_lastUsedFolder2(lastUsedFolder2), m_page(new QVBoxLayout(this)), m_bottomRow(new QHBoxLayout)
{
    m_saveLocation = new SaveLocationGroup(
        context.settings, hooks,
        {ShellTexts::MergeSaveGroup, Settings::Section::Merge, ShellTexts::VideoFolderDialog, false});
    m_saveLocation->load(context.paths.defaultSaveFolder);

    // The two list panels and the counters take the free room above the bottom row.
    m_page->addStretch(1);
    m_bottomRow->addWidget(m_saveLocation, 1);
    m_page->addLayout(m_bottomRow);
}

void MergeTab::shutdown() {}
