#include "gui/clip/ClipTab.h"

#include "core/jobs/AppContext.h"
#include "core/settings/SettingsKeys.h"
#include "gui/widgets/SaveLocationGroup.h"
#include "gui/widgets/Texts.h"
#include "gui/lists/MediaListPanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ClipTab::ClipTab(AppContext &context, const ShellHooks &hooks, const QString &lastUsedFolder, QWidget *parent)
    : QWidget(parent), m_context(context), m_lastUsedFolder(lastUsedFolder), m_page(new QVBoxLayout(this)),
      m_bottomRow(new QHBoxLayout)
{
    m_saveLocation = new SaveLocationGroup(
        context.settings, hooks,
        {ShellTexts::ClipSaveGroup, Settings::Section::Clip, ShellTexts::VideoFolderDialog, false});
    m_saveLocation->load(context.paths.defaultSaveFolder);

    m_list = new MediaListPanel(MediaListKind::Clip, context, hooks, lastUsedFolder);
    m_page->addWidget(m_list, 1);
    // The options panel takes the free room above the bottom row.
    m_page->addStretch(1);
    m_bottomRow->addWidget(m_saveLocation, 1);
    m_page->addLayout(m_bottomRow);
}

void ClipTab::shutdown()
{
    m_list->stopScan();
}
