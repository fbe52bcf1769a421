#include "gui/convert/ConvertTab.h"

#include "core/jobs/AppContext.h"
#include "core/settings/SettingsKeys.h"
#include "gui/app/SaveLocationGroup.h"
#include "gui/app/Texts.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/streams/StreamAddressDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ConvertTab::ConvertTab(AppContext &context, const ShellHooks &hooks, const QString &lastUsedFolder,
                       QWidget *parent)
    : QWidget(parent), m_context(context), m_lastUsedFolder(lastUsedFolder), m_page(new QVBoxLayout(this)),
      m_bottomRow(new QHBoxLayout)
{
    m_saveLocation = new SaveLocationGroup(
        context.settings, hooks,
        {ShellTexts::ConvertSaveGroup, Settings::Section::Convert, ShellTexts::ConvertFolderDialog, true});
    m_saveLocation->load(context.paths.defaultSaveFolder);

    m_list = new MediaListPanel(MediaListKind::Convert, context, hooks, lastUsedFolder);
    m_page->addWidget(m_list, 1);
    connect(m_list->streamButton(), &QPushButton::clicked, this, [this] {
        StreamAddressDialog dialog(*m_list->model(), window());
        dialog.exec();
    });
    m_bottomRow->addWidget(m_saveLocation, 1);
    m_page->addLayout(m_bottomRow);
}

void ConvertTab::shutdown()
{
    m_list->stopScan();
}
