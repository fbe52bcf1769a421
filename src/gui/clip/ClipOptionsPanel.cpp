/*
 * Builds the rows of clip options and ties each stored value to its control by a settings key with
 * a get and a set function. record() runs the get functions to make a record of what is on screen,
 * and setRecord() runs the set functions to show one. Controls are also filed under enabling
 * rules, which applyEnabling() puts to ClipRules. The panel does not call applyEnabling() itself:
 * a user's click emits refreshRequested, and whoever listens decides what to refresh. The builders
 * must run once, in the constructor, before any of this works.
 */
#include "gui/clip/ClipOptionsPanel.h"

#include "core/clip/ClipTexts.h"
#include "core/settings/SettingsKeys.h"
#include "gui/clip/BalloonTip.h"
#include "gui/clip/ColourButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

namespace
{

namespace K = Settings::ClipKey;
namespace T = ClipTexts;
using D = ClipRules::Dependent;

// The stored values of a tick box. Reading compares with Yes alone, so any other text, an empty
// one included, shows as unticked.
const QString Yes = QStringLiteral("y");
const QString No = QStringLiteral("n");

QPushButton *smallButton(const QString &caption)
{
    // Made without a parent; the layout that takes it in gives it one.
    auto *button = new QPushButton(caption);
    // As wide as the caption: the style's minimum button width would not leave room for a row.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(caption) + 16);
    return button;
}

// A control (w()), a spacing or a label text of a row.
struct RowItem {
    // The constructors are implicit on purpose of use: a braced list given to row() can mix
    // controls, numbers and texts. A number is a gap in pixels, any text becomes a label, and a
    // UiText is read at once, so the label keeps the language in force when the row is built.
    RowItem(const QVariant &v) : value(v) {}
    RowItem(const QString &text) : value(text) {}
    RowItem(const UiText &text) : value(text.text()) {}
    RowItem(int spacing) : value(spacing) {}
    QVariant value;
};

// One row of the group: controls and label texts from left to right.
QHBoxLayout *row(std::initializer_list<RowItem> items)
{
    auto *layout = new QHBoxLayout;
    layout->setSpacing(3);
    for (const RowItem &entry : items) {
        const QVariant &item = entry.value;
        // The number is recognised by its exact type and not by whether it converts, because a
        // text such as "6" converts to a number too and would turn into a gap instead of a label.
        if (item.canConvert<QWidget *>())
            layout->addWidget(item.value<QWidget *>());
        else if (item.typeId() == QMetaType::Int)
            layout->addSpacing(item.toInt());
        else
            layout->addWidget(new QLabel(item.toString()));
    }
    // Takes up the spare width, so the controls stay packed to the left.
    layout->addStretch(1);
    return layout;
}

QVariant w(QWidget *widget)
{
    // The parameter has already turned the control into a plain QWidget pointer, the type row()
    // asks for.
    return QVariant::fromValue(widget);
}

} // namespace

ClipOptionsPanel::ClipOptionsPanel(const ShellHooks &hooks, QWidget *parent) : QWidget(parent)
{
    // One validator serves every number box.
    m_digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    // Must exist before buildRows(), which binds it and places it in the subtitle row.
    m_colour = new ColourButton(hooks);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildHeading());
    column->addWidget(buildRows());
}

QWidget *ClipOptionsPanel::buildHeading()
{
    auto *advanced = option(K::Advanced, T::Advanced, T::AdvancedTip);
    auto *edit = smallButton(T::Edit);
    m_before = new QRadioButton(T::BeforeOptions);
    m_after = new QRadioButton(T::AfterOptions);
    // The group makes the two buttons exclude each other whatever parent they end up with, and the
    // set function below relies on that: checking one unchecks the other.
    auto *pair = new QButtonGroup(this);
    pair->addButton(m_before);
    pair->addButton(m_after);
    m_after->setChecked(true);
    // One key stands for the pair and is filed under the first button. "a" means before; any other
    // value, an empty one too, selects after.
    bind(K::AdvancedOrder, m_before,
         {[this] { return m_before->isChecked() ? QStringLiteral("a") : QStringLiteral("b"); },
          [this](const QString &v) { (v == QStringLiteral("a") ? m_before : m_after)->setChecked(true); }});
    // Uses clicked, which setChecked() does not send, so showing a record pops up no tip.
    connect(m_after, &QRadioButton::clicked, this, [this] { BalloonTip::show(T::AfterOptionsTip, m_after); });
    depends(D::AdvancedControls, {edit, m_before, m_after});

    auto *heading = new QWidget;
    auto *line = row({T::OptionsHeading, 24, w(advanced), w(edit), w(m_before), w(m_after)});
    line->setContentsMargins(0, 0, 0, 0);
    heading->setLayout(line);
    return heading;
}

QWidget *ClipOptionsPanel::buildRows()
{
    auto *group = new QGroupBox;
    auto *rows = new QVBoxLayout(group);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->setSpacing(2);

    // Row 1.
    auto *headSeconds = numberBox(K::TrimHeadSeconds);
    auto *tailSeconds = numberBox(K::TrimTailSeconds);
    m_frameRate = numberBox(K::FrameRateValue);
    // The box has no signal for gaining focus, so eventFilter() watches for it to show the frame
    // rate tip.
    m_frameRate->installEventFilter(this);
    // Only the controls that belong to an option are filed, not its tick box, which therefore
    // stays usable and can switch them on again.
    depends(D::TrimHeadSeconds, {headSeconds});
    depends(D::TrimTailSeconds, {tailSeconds});
    depends(D::FrameRateValue, {m_frameRate});
    rows->addLayout(
        row({w(option(K::TrimHead, T::TrimHead)), w(headSeconds), T::Seconds, 6,
             w(option(K::TrimTail, T::TrimTail)), w(tailSeconds), T::Seconds, 6,
             w(option(K::FrameRate, T::FrameRate)), w(m_frameRate), T::FramesPerSecond, 6,
             w(option(K::Sharpen, T::Sharpen, T::SharpenTip)), w(option(K::Decolour, T::Decolour)),
             w(option(K::RemoveSound, T::RemoveSound)), w(option(K::FlashGlow, T::FlashGlow)),
             w(option(K::PortraitToLandscape, T::PortraitToLandscape)),
             w(option(K::LandscapeToPortrait, T::LandscapeToPortrait))}));

    // Row 2.
    m_rotateClockwise = option(K::RotateClockwise, T::RotateClockwise);
    // Both rotation boxes are kept as members because optionClicked() unticks one when the other
    // is ticked.
    m_rotateCounterClockwise = option(K::RotateCounterClockwise, T::RotateCounterClockwise);
    auto *speed = itemBox(K::SpeedFactor, T::SpeedFactors, 52);
    // In a box that is not editable this selects the item whose shown text matches; without a
    // match the first item stays selected.
    speed->setCurrentText(QStringLiteral("1.1"));
    auto *sampleRate = numberBox(K::SampleRateValue);
    depends(D::SpeedFactor, {speed});
    depends(D::SampleRateValue, {sampleRate});
    rows->addLayout(
        row({w(option(K::FlipHorizontal, T::FlipHorizontal)), w(option(K::FlipVertical, T::FlipVertical)),
             w(m_rotateClockwise), w(m_rotateCounterClockwise),
             w(option(K::RandomTransition, T::RandomTransition)), w(option(K::FadeIn, T::FadeIn)),
             w(option(K::ColourShift, T::ColourShift)), w(option(K::Glow, T::Glow)), 6,
             w(option(K::PlaybackSpeed, T::PlaybackSpeed, T::PlaybackSpeedTip)), w(speed), 6,
             w(option(K::SampleRate, T::SampleRate)), w(sampleRate), T::Kilo}));

    // Row 3: the scrolling subtitle.
    m_subtitleText = new QLineEdit;
    m_subtitleText->setMinimumWidth(70);
    bind(K::SubtitleText, m_subtitleText,
         {[this] { return m_subtitleText->text(); },
          [this](const QString &v) { m_subtitleText->setText(v); }});
    m_reverse = smallButton(T::Reverse);
    m_font = new QComboBox;
    m_font->setFixedWidth(120);
    // The size hint then does not depend on the widths of the items, so a long font list need not
    // be measured.
    m_font->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The set function is empty, so setRecord() leaves the font box untouched, while record()
    // still reports the font chosen in it.
    bind(Settings::Key::SubtitleFont, m_font,
         {[this] { return m_font->currentText(); }, [](const QString &) {}});
    auto *fontSize = itemBox(K::FontSize, T::FontSizes, 52);
    // Comes before the validator, since a combo box has a line edit only once it is editable. The
    // binding made in itemBox() asks isEditable() at each call, so it treats this box as typed
    // text although it was bound earlier.
    fontSize->setEditable(true);
    fontSize->lineEdit()->setValidator(m_digits);
    fontSize->setCurrentText(QStringLiteral("25"));
    // The colour is stored as a decimal number; a text that is no number is read as 0.
    bind(K::TextColour, m_colour,
         {[this] { return QString::number(m_colour->colour()); },
          [this](const QString &v) { m_colour->setColour(v.toInt()); }});
    auto *direction = itemBox(K::ScrollDirection, T::Directions, 58);
    auto *shadow = itemBox(K::Shadow, T::Shadows, 46);
    shadow->setCurrentText(QStringLiteral("0"));
    auto *bottom = numberBox(K::BottomDistance);
    auto *scrollSpeed = itemBox(K::ScrollSpeed, T::ScrollSpeeds, 46);
    scrollSpeed->setCurrentText(QStringLiteral("2"));
    // The whole subtitle row apart from its tick box follows one rule.
    depends(D::SubtitleControls,
            {m_subtitleText, m_reverse, m_font, fontSize, m_colour, direction, shadow, bottom, scrollSpeed});
    rows->addLayout(
        row({w(option(K::Subtitle, T::Subtitle, T::SubtitleTip)), w(m_subtitleText), w(m_reverse), T::Font,
             w(m_font), T::FontSize, w(fontSize), T::Colour, w(m_colour), T::Direction, w(direction),
             T::Shadow, w(shadow), T::BottomDistance, w(bottom), T::ScrollSpeed, w(scrollSpeed)}));

    // Row 4: audio and watermark removal.
    auto *audio = pathBox(K::AudioPath, 110);
    m_singleAudio = smallButton(T::SingleAudio);
    m_randomAudio = smallButton(T::RandomAudio);
    auto *removeLeft = numberBox(K::RemoveLeft);
    auto *removeTop = numberBox(K::RemoveTop);
    auto *removeWidth = numberBox(K::RemoveWidth);
    auto *removeHeight = numberBox(K::RemoveHeight);
    auto *editWatermark = smallButton(T::EditWatermark);
    // The path box and its two buttons are switched together, so no audio can be chosen while the
    // rule is off.
    depends(D::AudioControls, {audio, m_singleAudio, m_randomAudio});
    depends(D::RemoveWatermarkControls, {removeLeft, removeTop, removeWidth, removeHeight, editWatermark});
    rows->addLayout(
        row({w(option(K::MergeAudio, T::MergeAudio, T::MergeAudioTip)), w(audio), w(m_singleAudio),
             w(m_randomAudio), 12, w(option(K::RemoveWatermark, T::RemoveWatermark, T::RemoveWatermarkTip)),
             w(removeLeft), T::Top, w(removeTop), T::Width, w(removeWidth), T::Height, w(removeHeight),
             w(editWatermark)}));

    // Row 5: image watermark and blurred border.
    auto *watermark = pathBox(K::WatermarkPath, 120);
    m_chooseWatermark = smallButton(T::ChooseWatermark);
    auto *watermarkLeft = numberBox(K::WatermarkLeft);
    auto *watermarkTop = numberBox(K::WatermarkTop);
    auto *editImage = smallButton(T::EditImage);
    auto *blurShrink = itemBox(K::BlurShrink, T::BlurShrinks, 58);
    // The percent sign is part of the item's text; "90" alone would match nothing.
    blurShrink->setCurrentText(QStringLiteral("90%"));
    depends(D::ImageWatermarkControls,
            {watermark, m_chooseWatermark, watermarkLeft, watermarkTop, editImage});
    depends(D::BlurShrink, {blurShrink});
    rows->addLayout(row({w(option(K::ImageWatermark, T::ImageWatermark, T::ImageWatermarkTip)), w(watermark),
                         w(m_chooseWatermark), T::Left, w(watermarkLeft), T::Top, w(watermarkTop),
                         w(editImage), 12, w(option(K::BlurBorder, T::BlurBorder)), w(blurShrink)}));

    // Row 6: upper and lower images, new size.
    auto *upper = pathBox(K::UpperImagePath, 110);
    auto *lower = pathBox(K::LowerImagePath, 110);
    m_chooseUpper = smallButton(T::ChooseUpper);
    m_chooseLower = smallButton(T::ChooseLower);
    auto *resizeWidth = numberBox(K::ResizeWidth, 44);
    auto *resizeHeight = numberBox(K::ResizeHeight, 44);
    depends(D::UpperLowerControls, {upper, m_chooseUpper, m_chooseLower, lower});
    depends(D::ResizeBoxes, {resizeWidth, resizeHeight});
    rows->addLayout(row({w(option(K::UpperLowerImages, T::UpperLowerImages)), w(upper), w(m_chooseUpper),
                         w(lower), w(m_chooseLower), 12, w(option(K::Resize, T::Resize)), w(resizeWidth),
                         T::TimesHeight, w(resizeHeight)}));

    // Row 7: background image.
    auto *background = pathBox(K::BackgroundPath, 110);
    m_singleImage = smallButton(T::SingleImage);
    m_randomImage = smallButton(T::RandomImage);
    auto *newSize = itemBox(K::NewSize, T::NewSizes, 64);
    auto *shrink = itemBox(K::Shrink, T::Shrinks, 56);
    shrink->setCurrentText(QStringLiteral("95%"));
    auto *position = itemBox(K::Position, T::Positions, 64);
    // activated comes only from a pick by the user. A change made by setRecord() does not send it,
    // so showing a record causes no refresh for this box.
    connect(position, &QComboBox::activated, this, &ClipOptionsPanel::refreshRequested);
    auto *positionLeft = numberBox(K::PositionLeft);
    auto *positionTop = numberBox(K::PositionTop);
    // numberBox() fills in the record's default where there is one; these two start empty instead,
    // until setRecord() gives them a value.
    positionLeft->clear();
    positionTop->clear();
    depends(D::BackgroundControls, {background, m_singleImage, m_randomImage, newSize, shrink, position});
    // A rule of their own lets the offsets be disabled while the other background controls are
    // enabled.
    depends(D::PositionOffsets, {positionLeft, positionTop});
    rows->addLayout(row({w(option(K::Background, T::Background, T::BackgroundTip)), w(background),
                         w(m_singleImage), w(m_randomImage), T::NewSize, w(newSize), T::Shrink, w(shrink),
                         T::Position, w(position), T::Left, w(positionLeft), T::Top, w(positionTop)}));

    // Row 8: crop and compression.
    auto *cropWidth = numberBox(K::CropWidth, 44);
    auto *cropHeight = numberBox(K::CropHeight, 44);
    auto *cropLeft = numberBox(K::CropLeft);
    auto *cropTop = numberBox(K::CropTop);
    auto *editCrop = smallButton(T::EditCrop);
    auto *mode = itemBox(K::CompressMode, T::Modes, 70);
    connect(mode, &QComboBox::activated, this, &ClipOptionsPanel::refreshRequested);
    m_strength = new QSlider(Qt::Horizontal);
    m_strength->setRange(1, 20);
    m_strength->setValue(10);
    m_strength->setFixedWidth(110);
    // The slider keeps values within its range: a stored "35" shows as 20, and a text that is no
    // number is read as 0 and shows as 1. The next record() then returns the limited value, not
    // the stored one.
    bind(K::CompressStrength, m_strength,
         {[this] { return QString::number(m_strength->value()); },
          [this](const QString &v) { m_strength->setValue(v.toInt()); }});
    depends(D::CropControls, {cropWidth, cropHeight, cropLeft, cropTop, editCrop});
    // Mode and strength are separate rules, so one can be enabled without the other.
    depends(D::CompressMode, {mode});
    depends(D::CompressStrength, {m_strength});
    rows->addLayout(row({w(option(K::Crop, T::Crop, T::CropTip)), w(cropWidth), T::Height, w(cropHeight),
                         T::KeptLeft, w(cropLeft), T::Top, w(cropTop), w(editCrop), 12,
                         w(option(K::Compress, T::Compress, T::CompressTip)), w(mode), T::StrengthSmall,
                         w(m_strength), T::StrengthLarge}));
    return group;
}

void ClipOptionsPanel::bind(const QString &key, QWidget *control, Binding binding)
{
    // Bind each key once. A second control under the same key would replace the first here, while
    // both bindings would stay in the list below and both would be read and set. The functions
    // hold plain pointers to their controls, so a bound control has to live as long as the panel
    // uses it.
    m_controls.insert(key, control);
    m_bindings.append({key, std::move(binding)});
}

QCheckBox *ClipOptionsPanel::option(const QString &key, const QString &caption, const QString &tip)
{
    auto *box = new QCheckBox(caption);
    bind(key, box,
         {[box] { return box->isChecked() ? Yes : No; },
          [box](const QString &v) { box->setChecked(v == Yes); }});
    // Only boxes with a tip get an entry, so a failed lookup in optionClicked() means there is
    // nothing to show.
    if (!tip.isEmpty())
        m_tips.insert(box, tip);
    // clicked and not toggled: ticks set by setRecord(), or removed by optionClicked() itself,
    // neither show a tip nor ask for a refresh.
    connect(box, &QCheckBox::clicked, this, [this, box](bool ticked) { optionClicked(box, ticked); });
    return box;
}

QLineEdit *ClipOptionsPanel::numberBox(const QString &key, int width)
{
    auto *box = new QLineEdit;
    box->setFixedWidth(width);
    box->setAlignment(Qt::AlignCenter);
    // The pattern takes digits or nothing: 12 can be typed and the box can be emptied, but -3 and
    // 1.5 cannot be typed. Code that reads the box must expect an empty text.
    box->setValidator(m_digits);
    // The initial text is the record's default.
    for (const IniFile::Entry &entry : ClipOptionsRecord().toValues()) {
        // The defaults are looked up by key, so a key the record does not list leaves the box
        // empty.
        if (entry.first == key)
            box->setText(entry.second);
    }
    bind(key, box, {[box] { return box->text(); }, [box](const QString &v) { box->setText(v); }});
    return box;
}

QLineEdit *ClipOptionsPanel::pathBox(const QString &key, int width)
{
    auto *box = new QLineEdit;
    // Stops typing only; setText() still works, so the path comes from a record or from code.
    box->setReadOnly(true);
    box->setFixedWidth(width);
    bind(key, box, {[box] { return box->text(); }, [box](const QString &v) { box->setText(v); }});
    return box;
}

QComboBox *ClipOptionsPanel::itemBox(const QString &key, const QStringList &items, int width)
{
    auto *box = new QComboBox;
    // Shown in the program's language, stored as the record's own texts.
    for (const QString &item : items)
        box->addItem(T::shownText(item), item);
    box->setFixedWidth(width);
    // Non-editable boxes select the item with this text; the font-size box takes it as typed.
    bind(key, box,
         {[box] { return box->isEditable() ? box->currentText() : box->currentData().toString(); },
          [box](const QString &v) {
              // Typed text is taken even if it is no item, such as a size of 33. Otherwise the
              // value is looked up among the stored texts, not the shown ones, so a record fits in
              // either language; a value that is not found keeps the current selection.
              if (box->isEditable())
                  box->setCurrentText(v);
              else if (const int at = box->findData(v); at >= 0)
                  box->setCurrentIndex(at);
          }});
    return box;
}

void ClipOptionsPanel::depends(ClipRules::Dependent dependent, const QList<QWidget *> &controls)
{
    // Adds to what the rule already has, so several calls for one rule add up.
    m_dependents[int(dependent)] += controls;
}

QCheckBox *ClipOptionsPanel::optionBox(const QString &key) const
{
    // Null for an unknown key, and also for a key bound to another kind of control, so the caller
    // has to check unless the key was made by option().
    return qobject_cast<QCheckBox *>(m_controls.value(key));
}

ClipOptionsRecord ClipOptionsPanel::record() const
{
    QList<IniFile::Entry> values;
    values.reserve(m_bindings.size());
    // Disabled controls are read as well, so values behind an unticked option are not lost when
    // the record is stored and shown again.
    for (const auto &binding : m_bindings)
        values.append({binding.first, binding.second.get()});
    return ClipOptionsRecord::fromValues(values);
}

void ClipOptionsPanel::setRecord(const ClipOptionsRecord &record)
{
    const QList<IniFile::Entry> values = record.toValues();
    QHash<QString, QString> byKey;
    for (const IniFile::Entry &entry : values)
        byKey.insert(entry.first, entry.second);
    // A key missing from the record is set as an empty text: tick boxes become unticked and line
    // edits empty, while a selection box keeps its item if it has none with that value. None of
    // this emits refreshRequested, so the caller has to see to applyEnabling() afterwards.
    for (const auto &binding : m_bindings)
        binding.second.set(byKey.value(binding.first));
}

void ClipOptionsPanel::applyEnabling(const ClipOptionsRecord &record)
{
    for (auto it = m_dependents.cbegin(); it != m_dependents.cend(); ++it) {
        // Each control is filed under one rule. Under two, the rule visited last would decide,
        // whatever the other said.
        const bool enabled = ClipRules::isEnabled(ClipRules::Dependent(it.key()), record);
        for (QWidget *control : it.value())
            control->setEnabled(enabled);
    }
}

void ClipOptionsPanel::optionClicked(QCheckBox *box, bool ticked)
{
    if (ticked) {
        const auto tip = m_tips.constFind(box);
        if (tip != m_tips.cend())
            BalloonTip::show(*tip, box);
        // Ticking one rotation unticks the other, but both may be off, which is why they are tick
        // boxes handled here and not an exclusive pair.
        if (box == m_rotateClockwise)
            m_rotateCounterClockwise->setChecked(false);
        else if (box == m_rotateCounterClockwise)
            m_rotateClockwise->setChecked(false);
    }
    // Sent last, and for unticking too, so a listener that calls record() sees the rotation boxes
    // already settled.
    emit refreshRequested();
}

bool ClipOptionsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_frameRate && event->type() == QEvent::FocusIn)
        BalloonTip::show(T::FrameRateTip, m_frameRate);
    // The event is passed on, not consumed, so the box still takes the focus in the usual way.
    return QWidget::eventFilter(watched, event);
}
