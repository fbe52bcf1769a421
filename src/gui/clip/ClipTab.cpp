/*
 * Builds the clip page and keeps three holders of the options in step: the loaded record, the
 * options panel once it exists, and the main window's encoder controls. record() merges them into
 * one snapshot, and refresh() passes such a snapshot to the enabling rules, the global encoder
 * options, the start button and the settings. The stored subtitle font travels apart in
 * m_wantedFont, because the font list may select another one. Fonts and panel can become ready in
 * either order; whichever comes second fills the font box.
 */
#include "gui/clip/ClipTab.h"

#include "core/clip/ClipRules.h"
#include "core/clip/ClipTexts.h"
#include "core/clip/FontList.h"
#include "core/jobs/AppContext.h"
#include "core/lists/MediaListModel.h"
#include "core/settings/SettingsKeys.h"
#include "gui/clip/BalloonTip.h"
#include "gui/clip/ClipController.h"
#include "gui/clip/ClipOptionsPanel.h"
#include "gui/clip/ClipPickers.h"
#include "gui/clip/FontListFill.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/widgets/SaveLocationGroup.h"
#include "gui/widgets/Texts.h"

#include <QCheckBox>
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
    : QWidget(parent), m_context(context), m_hooks(hooks), m_lastUsedFolder(lastUsedFolder),
      m_encoder(encoder), m_page(new QVBoxLayout(this))
{
    m_saveLocation = new SaveLocationGroup(
        context.settings, hooks,
        {ShellTexts::ClipSaveGroup, Settings::Section::Clip, ShellTexts::VideoFolderDialog, false});
    m_saveLocation->load(context.paths);

    m_list = new MediaListPanel(MediaListKind::Clip, context, hooks, lastUsedFolder);
    m_start = new QPushButton(ClipTexts::StartButton);
    m_start->setFixedSize(151, 72);

    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(buildFormatGroup());
    bottomRow->addWidget(m_saveLocation, 1);
    bottomRow->addWidget(m_start, 0, Qt::AlignBottom);
    m_page->addWidget(m_list, 1);
    m_page->addLayout(bottomRow);

    // The controller gets functions, not values, so it reads the options and the font file as they
    // stand when it asks. The list, the format buttons, the save location and the start button
    // must exist by now.
    m_clip = new ClipController(context, {m_list, m_formats, m_saveLocation, m_start},
                                {[this] { return record(); }, [this] { return fontListFilled(); },
                                 [this] { return subtitleFontFile(); }},
                                hooks.inform, this);
    connect(m_list, &MediaListPanel::countChanged, this, &ClipTab::refresh);

    // The font list fills in the background; the options load is one read of the settings file.
    m_record = ClipOptionsRecord::load(context.settings);
    // Kept apart from the record, whose font fontsListed() overwrites with the list's pick.
    m_wantedFont = m_record.subtitleFont;
    m_fonts = new FontListFill(this);
    connect(m_fonts, &FontListFill::listed, this, &ClipTab::fontsListed);
    m_fonts->start();
    // Must come before refresh(), which reads the encoder controls back through record() and saves
    // what they show: controls not yet filled would overwrite the stored values.
    bindEncoderControls();
    refresh();
}

ClipTab::~ClipTab() = default;

QWidget *ClipTab::buildFormatGroup()
{
    auto *group = new QGroupBox(ClipTexts::FormatGroup);
    auto *grid = new QGridLayout(group);
    // Three buttons to a row, counted before the new one is appended: with four already there, the
    // fifth goes to row 1, column 1.
    for (const QString &caption : ClipTexts::FormatCaptions) {
        auto *button = new QRadioButton(caption);
        grid->addWidget(button, int(m_formats.size()) / 3, int(m_formats.size()) % 3);
        m_formats.append(button);
    }
    m_formats.first()->setChecked(true);
    return group;
}

// Needs no tab: it reads the settings itself, skips controls that are null, and builds the global
// options from the stored record, not from the controls.
void ClipTab::presetEncoderControls(const EncoderControls &encoder, AppContext &context)
{
    const ClipOptionsRecord stored = ClipOptionsRecord::load(context.settings);
    if (encoder.threads)
        encoder.threads->setChecked(stored.threads);
    if (encoder.threadCount)
        encoder.threadCount->setText(stored.threadCount);
    if (encoder.gpu)
        encoder.gpu->setChecked(stored.gpu);
    applyEncoderOptions(encoder, stored, context);
}

void ClipTab::applyEncoderOptions(const EncoderControls &encoder, const ClipOptionsRecord &record,
                                  AppContext &context)
{
    if (encoder.threadCount)
        encoder.threadCount->setEnabled(ClipRules::isEnabled(ClipRules::Dependent::ThreadCount, record));
    context.options.set(GlobalEncoderOptions::build(record.threads, record.threadCount, record.gpu));
}

void ClipTab::bindEncoderControls()
{
    // clicked comes from the user and not from setChecked(), so filling the box here starts no
    // refresh.
    if (m_encoder.threads) {
        if (!m_encoder.preset)
            m_encoder.threads->setChecked(m_record.threads);
        connect(m_encoder.threads, &QCheckBox::clicked, this, &ClipTab::refresh);
    }
    // No signal is connected for the count; record() takes up typed text at the next refresh or
    // save.
    if (m_encoder.threadCount && !m_encoder.preset)
        m_encoder.threadCount->setText(m_record.threadCount);
    if (m_encoder.gpu) {
        if (!m_encoder.preset)
            m_encoder.gpu->setChecked(m_record.gpu);
        connect(m_encoder.gpu, &QCheckBox::clicked, this, [this](bool ticked) {
            if (ticked)
                BalloonTip::show(ShellTexts::GpuTip, m_encoder.gpu);
            refresh();
        });
    }
}

void ClipTab::showEvent(QShowEvent *event)
{
    buildOptionsPanel();
    QWidget::showEvent(event);
}

ClipOptionsPanel *ClipTab::options()
{
    buildOptionsPanel();
    return m_options;
}

void ClipTab::buildOptionsPanel()
{
    if (m_options)
        return;
    m_options = new ClipOptionsPanel(m_hooks);
    m_options->setRecord(m_record);
    // If the fonts are still being listed, fontsListed() fills the box later.
    if (m_fonts->isDone())
        fillFontBox();
    m_options->applyEnabling(record());
    // Position 1 lies between the list and the bottom row.
    m_page->insertWidget(1, m_options);
    // A widget added to a shown page would only appear with the next turn of the event loop.
    m_options->show();

    m_pickers = new ClipPickers(
        m_options, m_hooks, [this] { save(); }, this);
    connect(m_options->reverseButton(), &QPushButton::clicked, this, &ClipTab::reverseSubtitle);
    // Only the user's choice becomes the stored font; it reaches the file with the next save.
    connect(m_options->fontBox(), &QComboBox::activated, this,
            [this] { m_wantedFont = m_options->fontBox()->currentText(); });
    connect(m_options, &ClipOptionsPanel::refreshRequested, this, &ClipTab::refresh);
}

ClipOptionsRecord ClipTab::record() const
{
    // Once built, the panel replaces the loaded record; encoder controls that exist override both
    // for the thread and GPU options.
    ClipOptionsRecord record = m_options ? m_options->record() : m_record;
    if (m_encoder.threads)
        record.threads = m_encoder.threads->isChecked();
    if (m_encoder.threadCount)
        record.threadCount = m_encoder.threadCount->text();
    if (m_encoder.gpu)
        record.gpu = m_encoder.gpu->isChecked();
    // Until the list has selected a font, the one read at start-up stands for it.
    if (record.subtitleFont.isEmpty())
        record.subtitleFont = m_wantedFont;
    return record;
}

void ClipTab::store(ClipOptionsRecord record) const
{
    // The stored font is the user's choice: a stand-in the list selected because that font is
    // not installed here, or a longer entry it began, never replaces it.
    record.subtitleFont = m_wantedFont;
    record.save(m_context.settings);
}

QString ClipTab::subtitleFontFile() const
{
    return m_fonts->isDone() ? FontList::fileOf(m_fonts->fonts(), record().subtitleFont) : QString();
}

bool ClipTab::fontListFilled() const
{
    return m_fonts->isDone();
}

void ClipTab::refresh()
{
    // One snapshot serves all the steps, so enabling, encoder options, start button and stored
    // options agree.
    const ClipOptionsRecord current = record();
    if (m_options)
        m_options->applyEnabling(current);
    applyEncoderOptions(m_encoder, current, m_context);
    m_clip->setStartAllowed(ClipRules::startEnabled(current, m_list->model()->count()));
    store(current);
}

void ClipTab::save() const
{
    store(record());
}

void ClipTab::shutdown()
{
    m_list->stopScan();
    m_clip->shutdown();
    save();
}

// The pick goes into m_record so that, before the panel is built, record() already gives the font
// the box will select. m_wantedFont stays as it was, and with it the stored font. A negative pick
// means that no entry is selected, and the record keeps its font.
void ClipTab::fontsListed()
{
    const FontList::Box box = FontList::box(m_fonts->fonts(), m_wantedFont, m_fonts->chineseFontFile());
    m_fontEntries = box.entries;
    m_fontPick = box.selected;
    if (m_fontPick >= 0)
        m_record.subtitleFont = m_fontEntries.at(m_fontPick);
    if (m_options)
        fillFontBox();
}

void ClipTab::fillFontBox()
{
    QComboBox *box = m_options->fontBox();
    box->addItems(m_fontEntries);
    // Setting the index does not emit activated, so the list's own pick is not taken for the
    // user's choice in m_wantedFont.
    box->setCurrentIndex(m_fontPick);
}

void ClipTab::reverseSubtitle()
{
    QLineEdit *box = m_options->subtitleTextBox();
    if (!box->text().isEmpty())
        box->setText(ClipRules::reversed(box->text()));
}
