/*
 * Builds the conversion tab and runs its stream address window. The controls are created first and
 * then handed to the ConversionController, which reads them at once and handles the batches from
 * there. The address window works on the list's own model, and its box text is passed on through
 * addressBoxChanged() from opening to closing.
 */
#include "gui/convert/ConvertTab.h"

#include "core/jobs/AppContext.h"
#include "core/settings/SettingsKeys.h"
#include "gui/convert/ConversionController.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/streams/PlainTextMirror.h"
#include "gui/streams/StreamAddressDialog.h"
#include "gui/widgets/FormatGroup.h"
#include "gui/widgets/SaveLocationGroup.h"
#include "gui/widgets/Texts.h"

#include "core/jobs/convert/ConversionPlan.h"
#include "core/jobs/convert/ConvertTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <utility>

ConvertTab::ConvertTab(AppContext &context, const ShellHooks &hooks, const QString &lastUsedFolder,
                       QWidget *parent)
    : QWidget(parent), m_context(context), m_lastUsedFolder(lastUsedFolder), m_page(new QVBoxLayout(this)),
      m_bottomRow(new QHBoxLayout)
{
    m_saveLocation = new SaveLocationGroup(
        context.settings, hooks,
        {ShellTexts::ConvertSaveGroup, Settings::Section::Convert, ShellTexts::ConvertFolderDialog, true});
    // Must come before the controller is created, because its constructor copies the mode and
    // folder shown here.
    m_saveLocation->load(context.paths);

    m_list = new MediaListPanel(MediaListKind::Convert, context, hooks, lastUsedFolder);
    // The stretch factor gives the list the extra height; the bottom row has none.
    m_page->addWidget(m_list, 1);
    connect(m_list->streamButton(), &QPushButton::clicked, this, &ConvertTab::openAddressWindow);
    m_format = new FormatGroup(
        {ConvertTexts::FormatGroup, ConvertTexts::formatCaptions(), ConversionPlan::targetExtensions()});
    m_deleteSource = new QCheckBox(ConvertTexts::DeleteSourceBox);
    m_startButton = new QPushButton(ConvertTexts::StartCaption);
    auto *startColumn = new QVBoxLayout;
    startColumn->addWidget(m_deleteSource);
    startColumn->addWidget(m_startButton);
    m_bottomRow->addWidget(m_format);
    m_bottomRow->addWidget(m_saveLocation, 1);
    m_bottomRow->addLayout(startColumn);
    // The bottom row's widgets were created without a parent; adding the row to the page makes
    // this tab their owner.
    m_page->addLayout(m_bottomRow);

    m_conversion = new ConversionController(
        context, {m_list, m_format, m_saveLocation, m_deleteSource, m_startButton}, hooks.inform, this);
}

void ConvertTab::openAddressWindow()
{
    StreamAddressDialog dialog(*m_list->model(), window());
    // The exchange empties the kept text, so it is restored in one opening only.
    if (!m_keptAddressBox.isEmpty())
        dialog.addressBox()->setPlainText(std::exchange(m_keptAddressBox, QString()));
    // The mirror has taken each change in by the time the document says it changed.
    const QMetaObject::Connection following =
        connect(dialog.addressBox()->document(), &QTextDocument::contentsChanged, this,
                [this, &dialog] { emit addressBoxChanged(dialog.boxText().text()); });
    // The restored text was set before the connection existed, so the starting text is announced
    // here.
    emit addressBoxChanged(dialog.boxText().text());
    dialog.exec();
    // Disconnected while the dialog still exists, since the lambda holds a reference to it; the
    // empty text that follows is then the last one sent.
    disconnect(following);
    emit addressBoxChanged(QString());
}

void ConvertTab::shutdown()
{
    m_list->stopScan();
    m_conversion->shutdown();
}
