/*
 * Converts the clip options between a plain record and the key and text pairs of the settings
 * file. One table, fields(), holds for each key its default and the two functions that read and
 * write the record's member; saving, loading, listing the defaults and comparing records all walk
 * that table in its order. Loading passes each text, default or stored, through the field's set
 * function, so a hand-edited value is normalised before anyone reads it. anyOptionTicked() stands
 * apart and keeps its own list of members.
 */
#include "core/clip/ClipOptionsRecord.h"

#include "core/clip/ClipRules.h"
#include "core/clip/ClipTexts.h"
#include "core/settings/SettingsKeys.h"

#include <QHash>

#include <cmath>
#include <functional>

namespace
{

using R = ClipOptionsRecord;
namespace K = Settings::ClipKey;

// These strings are built at program start, and the order across source files is not fixed, so
// another file's static initialiser should not convert records.
const QString Yes = QStringLiteral("y");
const QString No = QStringLiteral("n");

// One key of the section: its default on loading, how the record writes it and how a stored
// text becomes the record's value.
struct Field {
    QString key;
    // Goes through set like a stored text, so it has to be a text that set understands. It also
    // has to agree with the member's initialiser in the header, or a new record would differ from
    // one loaded from an empty section.
    QString defaultText;
    std::function<QString(const R &)> get;
    // Has to undo get: a text written by get must bring back the same value, since records are
    // promised to survive toValues() followed by fromValues().
    std::function<void(R &, const QString &)> set;
};

// Ticked exactly when the stored text is "y".
Field flag(const QString &key, bool R::*member)
{
    // The comparison is exact and case counts: "Y", "1" and an empty text all load as unticked.
    return {key, No, [member](const R &r) { return r.*member ? Yes : No; },
            [member](R &r, const QString &v) { r.*member = v == Yes; }};
}

// Kept unchanged.
Field text(const QString &key, QString R::*member, const QString &defaultText)
{
    // Texts that stand for numbers are not checked either: "abc" as a number of seconds stays
    // "abc", so whoever reads the record has to parse it and cope with a bad value.
    return {key, defaultText, [member](const R &r) { return r.*member; },
            [member](R &r, const QString &v) { r.*member = v; }};
}

// The first item beginning with the stored text; the box's first selection when none does.
Field item(const QString &key, QString R::*member, const QStringList &items, const QString &defaultText)
{
    // The list and the default are captured by value, because the closures stay in the table long
    // after this call has returned.
    return {key, defaultText, [member](const R &r) { return r.*member; },
            [member, items, defaultText](R &r, const QString &v) {
                r.*member = ClipRules::pickItem(items, v, defaultText);
            }};
}

// A pair of items chosen by comparing with the first one exactly.
Field exactly(const QString &key, QString R::*member, const QStringList &pair, const QString &defaultText)
{
    // The pair needs two entries. An unknown or misspelled text selects the second one, and so
    // would a default that is not equal to the first.
    return {key, defaultText, [member](const R &r) { return r.*member; },
            [member, pair](R &r, const QString &v) { r.*member = v == pair[0] ? pair[0] : pair[1]; }};
}

// The stored text as a number, like a C conversion: no number reads as 0.
double numberOf(const QString &v)
{
    // The whole text has to be a number apart from blanks around it: " 12 " gives 12, while "12px"
    // gives 0. Qt also accepts "inf" and "nan", so callers must expect values that are not finite.
    bool ok = false;
    const double n = v.trimmed().toDouble(&ok);
    return ok ? n : 0.0;
}

int colourOf(const QString &v)
{
    // Infinity and NaN are sorted out first, because converting them to an integer is undefined.
    // The conversion then goes through 64 bits, so 4294967295 does not overflow an int and is
    // masked to 16777215; 16777471 becomes 255.
    const double n = numberOf(v);
    if (!std::isfinite(n))
        return 0;
    // A colour is three bytes; whatever a hand-edited value holds above them is dropped.
    return int(qint64(n) & 0xFFFFFF);
}

int strengthOf(const QString &v)
{
    const double n = numberOf(v);
    // Written as a negated range so that NaN, for which both comparisons are false, also ends at
    // 10. Values outside are replaced, not clamped: "25" and "0" both give 10. The small margin
    // lets 0.99999995 through, which truncates to 0 and is then raised to 1, while 7.9 gives 7.
    if (!(n >= 1 - 0.0000001 && n <= 20 + 0.0000001))
        return 10;
    // Truncated toward zero; the slider itself stops at 1.
    return qBound(1, int(n), 20);
}

const QList<Field> &fields()
{
    // Built on the first call and constant afterwards. C++ guards the initialisation of a local
    // static, so several threads may make that first call at once.
    static const QList<Field> table = [] {
        // The order of the advanced step is stored as "a" for before the options and "b" for after
        // them. Its default text "n" is neither: it differs from "a", so it loads as false, and
        // the next save writes "b".
        const QString a = QStringLiteral("a");
        const QString b = QStringLiteral("b");
        // The sequence here is the sequence in which keys are listed and written. A new option
        // needs its member in the header and a row here; without the row it is neither saved,
        // loaded nor compared by operator==.
        return QList<Field>{
            flag(K::TrimHead, &R::trimHead),
            text(K::TrimHeadSeconds, &R::trimHeadSeconds, QStringLiteral("3")),
            flag(K::TrimTail, &R::trimTail),
            text(K::TrimTailSeconds, &R::trimTailSeconds, QStringLiteral("2")),
            flag(K::FrameRate, &R::frameRate),
            text(K::FrameRateValue, &R::frameRateValue, QStringLiteral("25")),
            flag(K::Sharpen, &R::sharpen),
            flag(K::Decolour, &R::decolour),
            flag(K::RemoveSound, &R::removeSound),
            flag(K::FlashGlow, &R::flashGlow),
            flag(K::FlipHorizontal, &R::flipHorizontal),
            flag(K::FlipVertical, &R::flipVertical),
            flag(K::RotateClockwise, &R::rotateClockwise),
            flag(K::RotateCounterClockwise, &R::rotateCounterClockwise),
            flag(K::FadeIn, &R::fadeIn),
            flag(K::ColourShift, &R::colourShift),
            flag(K::Glow, &R::glow),
            flag(K::Subtitle, &R::subtitle),
            text(K::SubtitleText, &R::subtitleText, QString()),
            text(Settings::Key::SubtitleFont, &R::subtitleFont, Settings::Default::SubtitleFont),
            text(K::FontSize, &R::fontSize, QStringLiteral("35")),
            item(K::ScrollDirection, &R::scrollDirection, ClipTexts::Directions, QStringLiteral("向左")),
            item(K::Shadow, &R::shadow, ClipTexts::Shadows, QStringLiteral("0")),
            item(K::ScrollSpeed, &R::scrollSpeed, ClipTexts::ScrollSpeeds, QStringLiteral("2")),
            {K::TextColour, QStringLiteral("65535"), [](const R &r) { return QString::number(r.textColour); },
             [](R &r, const QString &v) { r.textColour = colourOf(v); }},
            text(K::BottomDistance, &R::bottomDistance, QStringLiteral("30")),
            flag(K::MergeAudio, &R::mergeAudio),
            text(K::AudioPath, &R::audioPath, QString()),
            flag(K::ImageWatermark, &R::imageWatermark),
            text(K::WatermarkPath, &R::watermarkPath, QString()),
            text(K::WatermarkLeft, &R::watermarkLeft, QStringLiteral("10")),
            text(K::WatermarkTop, &R::watermarkTop, QStringLiteral("10")),
            flag(K::RemoveWatermark, &R::removeWatermark),
            text(K::RemoveLeft, &R::removeLeft, QStringLiteral("10")),
            text(K::RemoveTop, &R::removeTop, QStringLiteral("10")),
            text(K::RemoveWidth, &R::removeWidth, QStringLiteral("100")),
            text(K::RemoveHeight, &R::removeHeight, QStringLiteral("50")),
            flag(K::Resize, &R::resize),
            text(K::ResizeWidth, &R::resizeWidth, QStringLiteral("1280")),
            text(K::ResizeHeight, &R::resizeHeight, QStringLiteral("720")),
            flag(K::BlurBorder, &R::blurBorder),
            item(K::BlurShrink, &R::blurShrink, ClipTexts::BlurShrinks, QStringLiteral("90%")),
            flag(K::UpperLowerImages, &R::upperLowerImages),
            text(K::UpperImagePath, &R::upperImagePath, QString()),
            text(K::LowerImagePath, &R::lowerImagePath, QString()),
            flag(K::PortraitToLandscape, &R::portraitToLandscape),
            flag(K::LandscapeToPortrait, &R::landscapeToPortrait),
            flag(K::Background, &R::background),
            text(K::BackgroundPath, &R::backgroundPath, QString()),
            exactly(K::NewSize, &R::newSize, ClipTexts::NewSizes, QStringLiteral("背景图")),
            {K::Shrink, QStringLiteral("95%"), [](const R &r) { return r.shrink; },
             [](R &r, const QString &v) {
                 // A percent sign is required before the list is searched. Without this test a
                 // bare "9" would pick the first item that begins with 9; with it, "9" and an
                 // empty text both give "95%".
                 const QString fallback = QStringLiteral("95%");
                 r.shrink = v.contains(QLatin1Char('%'))
                                ? ClipRules::pickItem(ClipTexts::Shrinks, v, fallback)
                                : fallback;
             }},
            exactly(K::Position, &R::position, ClipTexts::Positions, QStringLiteral("居中")),
            text(K::PositionLeft, &R::positionLeft, QStringLiteral("0")),
            text(K::PositionTop, &R::positionTop, QStringLiteral("0")),
            flag(K::Crop, &R::crop),
            text(K::CropWidth, &R::cropWidth, QStringLiteral("640")),
            text(K::CropHeight, &R::cropHeight, QStringLiteral("360")),
            text(K::CropLeft, &R::cropLeft, QStringLiteral("0")),
            text(K::CropTop, &R::cropTop, QStringLiteral("0")),
            flag(K::Compress, &R::compress),
            exactly(K::CompressMode, &R::compressMode, ClipTexts::Modes, QStringLiteral("模式二")),
            {K::CompressStrength, QStringLiteral("10"),
             [](const R &r) { return QString::number(r.compressStrength); },
             [](R &r, const QString &v) { r.compressStrength = strengthOf(v); }},
            flag(K::PlaybackSpeed, &R::playbackSpeed),
            item(K::SpeedFactor, &R::speedFactor, ClipTexts::SpeedFactors, QStringLiteral("1.1")),
            flag(K::Threads, &R::threads),
            text(K::ThreadCount, &R::threadCount, QStringLiteral("2")),
            flag(K::Gpu, &R::gpu),
            flag(K::Advanced, &R::advanced),
            {K::AdvancedOrder, No, [a, b](const R &r) { return r.advancedBeforeOptions ? a : b; },
             [a](R &r, const QString &v) { r.advancedBeforeOptions = v == a; }},
            flag(K::SampleRate, &R::sampleRate),
            text(K::SampleRateValue, &R::sampleRateValue, QStringLiteral("48")),
            flag(K::RandomTransition, &R::randomTransition),
        };
    }();
    return table;
}

} // namespace

QList<IniFile::Entry> ClipOptionsRecord::toValues() const
{
    QList<IniFile::Entry> values;
    values.reserve(fields().size());
    // Unticked and default values are written out too, so the result has one entry per table row.
    for (const Field &field : fields())
        values.append({field.key, field.get(*this)});
    return values;
}

ClipOptionsRecord ClipOptionsRecord::fromValues(const QList<IniFile::Entry> &stored)
{
    // The first of several equal keys counts, as in the settings file.
    QHash<QString, QString> byKey;
    for (const IniFile::Entry &entry : stored) {
        const QString key = entry.first.toLower();
        // Keys are compared in lower case and the earlier entry wins: "X4" with "y" followed by
        // "x4" with "n" leaves "y".
        if (!byKey.contains(key))
            byKey.insert(key, entry.second);
    }
    ClipOptionsRecord record;
    // Walks the table, not the stored list: unknown keys are ignored, and each member in the table
    // is set even when its key is missing.
    for (const Field &field : fields())
        field.set(record, byKey.value(field.key.toLower(), field.defaultText));
    return record;
}

QList<IniFile::Entry> ClipOptionsRecord::keysAndDefaults()
{
    QList<IniFile::Entry> keys;
    keys.reserve(fields().size());
    // These are the raw default texts, which can differ from what a default record writes, as with
    // the "n" of the advanced order.
    for (const Field &field : fields())
        keys.append({field.key, field.defaultText});
    return keys;
}

ClipOptionsRecord ClipOptionsRecord::load(const IniFile &settings)
{
    const QList<IniFile::Entry> keys = keysAndDefaults();
    const QStringList values = settings.readMany(Settings::Section::Clip, keys);
    QList<IniFile::Entry> stored;
    stored.reserve(keys.size());
    // Keys and values are matched by position, so readMany() has to return one value per requested
    // key in the same order.
    for (int i = 0; i < keys.size(); ++i)
        stored.append({keys[i].first, values[i]});
    return fromValues(stored);
}

void ClipOptionsRecord::save(const IniFile &settings) const
{
    settings.writeMany(Settings::Section::Clip, toValues());
}

bool ClipOptionsRecord::anyOptionTicked() const
{
    // Kept by hand, apart from the table: a new option box has to be added here as well, or
    // ticking it alone would not count. Just the tick matters; a ticked option whose text is empty
    // still counts.
    const bool ticked[] = {trimHead,
                           trimTail,
                           frameRate,
                           sharpen,
                           decolour,
                           removeSound,
                           flashGlow,
                           portraitToLandscape,
                           landscapeToPortrait,
                           flipHorizontal,
                           flipVertical,
                           rotateClockwise,
                           rotateCounterClockwise,
                           randomTransition,
                           fadeIn,
                           colourShift,
                           glow,
                           playbackSpeed,
                           sampleRate,
                           subtitle,
                           mergeAudio,
                           removeWatermark,
                           imageWatermark,
                           blurBorder,
                           upperLowerImages,
                           resize,
                           background,
                           crop,
                           compress,
                           advanced};
    // Stops the build when the list grows or shrinks without this number being changed as well.
    static_assert(sizeof(ticked) / sizeof(ticked[0]) == 30, "the panel has 30 option boxes");
    for (bool t : ticked) {
        if (t)
            return true;
    }
    return false;
}
