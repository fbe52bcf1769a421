#include "gui/clip/ClipTab.h"

#include "core/clip/ClipRules.h"
#include "core/clip/ClipTexts.h"
#include "core/clip/FontList.h"
#include "core/jobs/AppContext.h"
#include "core/lists/MediaListModel.h"
#include "core/settings/SettingsKeys.h"
#include "gui/clip/ClipPickers.h"
#include "gui/clip/FontListFill.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/widgets/SaveLocationGroup.h"
#include "gui/widgets/Texts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ClipTab::ClipTab(AppContext &context, const ShellHooks &hooks, const QString &lastUsedFolder,
                 const EncoderControls &encoder, QWidget *parent)
    : QWidget(parent), m_context(context), m_lastUsedFolder(lastUsedFolder), m_page(new QVBoxLayout(this))
{
    m_saveLocation = new SaveLocationGroup(
        context.settings, hooks,
        {ShellTexts::ClipSaveGroup, Settings::Section::Clip, ShellTexts::VideoFolderDialog, false});
    m_saveLocation->load(context.paths.defaultSaveFolder);

    m_list = new MediaListPanel(MediaListKind::Clip, context, hooks, lastUsedFolder);
    m_options = new ClipOptionsPanel(hooks, encoder);
    m_start = new QPushButton(ClipTexts::StartButton);
    m_start->setFixedSize(151, 72);
    // No clip job yet: the button only shows whether one could start.
    m_start->setEnabled(false);

    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(buildFormatGroup());
    bottomRow->addWidget(m_saveLocation, 1);
    bottomRow->addWidget(m_start, 0, Qt::AlignBottom);
    m_page->addWidget(m_list, 1);
    m_page->addWidget(m_options);
    m_page->addLayout(bottomRow);

    m_pickers = new ClipPickers(
        m_options, hooks, [this] { save(); }, this);
    connect(m_options->reverseButton(), &QPushButton::clicked, this, &ClipTab::reverseSubtitle);
    connect(m_options, &ClipOptionsPanel::refreshRequested, this, &ClipTab::refresh);
    connect(m_list, &MediaListPanel::countChanged, this, &ClipTab::refresh);

    // The font list fills in the background; the options load is one read of the settings file.
    const ClipOptionsRecord stored = ClipOptionsRecord::load(context.settings);
    m_wantedFont = stored.subtitleFont;
    m_fonts = new FontListFill(this);
    connect(m_fonts, &FontListFill::listed, this, &ClipTab::fillFonts);
    m_fonts->start();
    m_options->setRecord(stored);
    refresh();
}

ClipTab::~ClipTab() = default;

QWidget *ClipTab::buildFormatGroup()
{
    auto *group = new QGroupBox(ClipTexts::FormatGroup);
    auto *grid = new QGridLayout(group);
    for (const QString &caption : ClipTexts::FormatCaptions) {
        auto *button = new QRadioButton(caption);
        grid->addWidget(button, int(m_formats.size()) / 3, int(m_formats.size()) % 3);
        m_formats.append(button);
    }
    m_formats.first()->setChecked(true);
    return group;
}

ClipOptionsRecord ClipTab::record() const
{
    ClipOptionsRecord record = m_options->record();
    // Never store an empty font name: until a font is selected, keep the one read at start-up.
    if (record.subtitleFont.isEmpty())
        record.subtitleFont = m_wantedFont;
    return record;
}

QString ClipTab::subtitleFontFile() const
{
    return m_fonts->isDone() ? FontList::fileOf(m_fonts->fonts(), m_options->fontBox()->currentText())
                             : QString();
}

bool ClipTab::fontListFilled() const
{
    return m_fonts->isDone();
}

void ClipTab::refresh()
{
    const ClipOptionsRecord current = record();
    m_options->applyEnabling(current);
    m_context.options.set(GlobalEncoderOptions::build(current.threads, current.threadCount, current.gpu));
    m_start->setEnabled(ClipRules::startEnabled(current, m_list->model()->count()));
    current.save(m_context.settings);
}

void ClipTab::save() const
{
    record().save(m_context.settings);
}

void ClipTab::shutdown()
{
    m_list->stopScan();
    save();
}

void ClipTab::fillFonts()
{
    const QStringList entries = FontList::entries(m_fonts->fonts());
    QComboBox *box = m_options->fontBox();
    box->addItems(entries);
    box->setCurrentIndex(FontList::pick(entries, m_wantedFont));
}

void ClipTab::reverseSubtitle()
{
    QLineEdit *box = m_options->subtitleTextBox();
    if (!box->text().isEmpty())
        box->setText(ClipRules::reversed(box->text()));
}
