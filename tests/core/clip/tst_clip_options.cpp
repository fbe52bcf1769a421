/*
 * Checks how stored clip settings become a record, how the record is written back, and what the
 * rules derive from it. Entries go through ClipOptionsRecord::fromValues, which replaces values it
 * does not accept, and come out again through toValues or through a settings file in a temporary
 * folder. ClipRules then reads such a record to decide which dependent controls are enabled and
 * whether the start button is, and it also supplies the text reversal tested at the end.
 */
#include "core/clip/ClipOptionsRecord.h"
#include "core/clip/ClipRules.h"
#include "core/settings/SettingsKeys.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using Dependent = ClipRules::Dependent;
Q_DECLARE_METATYPE(QList<IniFile::Entry>)

namespace
{

// "key=value" texts as stored entries.
QList<IniFile::Entry> entries(const QStringList &pairs)
{
    QList<IniFile::Entry> list;
    for (const QString &pair : pairs) {
        // The split is at the first "=", so a value may contain more of them, and "y6=" yields the
        // key y6 with an empty value.
        const int eq = pair.indexOf(QLatin1Char('='));
        list.append({pair.left(eq), pair.mid(eq + 1)});
    }
    return list;
}

// Looks the key up in what a save would write. The marker text keeps a key that is not written
// apart from one written with an empty value, which is normal for paths and the subtitle.
QString savedValue(const ClipOptionsRecord &record, const QString &key)
{
    for (const IniFile::Entry &entry : record.toValues()) {
        if (entry.first == key)
            return entry.second;
    }
    return QStringLiteral("<missing>");
}

// Asks about each control group in turn and collects the numbers in ascending order. The lists in
// enabling_data are compared as they stand, so one with several entries must follow the order of
// the enum.
QList<int> enabledDependents(const ClipOptionsRecord &record)
{
    QList<int> enabled;
    for (int d = 0; d < ClipRules::DependentCount; ++d) {
        if (ClipRules::isEnabled(Dependent(d), record))
            enabled << d;
    }
    return enabled;
}

// The 30 option boxes of the panel.
const QStringList OptionKeys{"x4",  "x5",  "x20", "x14", "x15", "x10", "x11", "x25", "x26", "x6",
                             "x7",  "x8",  "x9",  "x36", "x12", "x13", "x19", "x30", "x34", "x16",
                             "x17", "x21", "x18", "x23", "x24", "x22", "x27", "x28", "x29", "x33"};

} // namespace

// The tests share no members; each builds its own records and, where needed, its own temporary
// folder, so the slots do not depend on the order they run in.
class TestClipOptions : public QObject
{
    Q_OBJECT

private slots:
    // Loading a section without any key gives the defaults, and the save writes exactly these 72
    // keys in this order.
    void defaultsAndKeyOrder()
    {
        // The order is part of the expectation and is not numeric: x20 follows y5, and x11 comes
        // before x6. A new option needs its entry at the place where the save writes it.
        const QStringList expected{
            "x4=n",     "y4=3",       "x5=n",   "y5=2",    "x20=n",      "y12=25",  "x14=n",    "x15=n",
            "x10=n",    "x11=n",      "x6=n",   "x7=n",    "x8=n",       "x9=n",    "x12=n",    "x13=n",
            "x19=n",    "x16=n",      "y6=",    "z1=黑体", "z2=35",      "z3=向左", "z4=0",     "z5=2",
            "ys=65535", "y11=30",     "x17=n",  "y7=",     "x18=n",      "y8=",     "y9=10",    "y10=10",
            "x21=n",    "y13=10",     "y14=10", "y15=100", "y16=50",     "x22=n",   "y17=1280", "y18=720",
            "x23=n",    "z8=90%",     "x24=n",  "y25=",    "y26=",       "x25=n",   "x26=n",    "x27=n",
            "y27=",     "z10=背景图", "z6=95%", "z9=居中", "y28=0",      "y29=0",   "x28=n",    "y30=640",
            "y31=360",  "y32=0",      "y33=0",  "x29=n",   "z11=模式二", "h1=10",   "x30=n",    "z12=1.1",
            "x31=n",    "y34=2",      "x32=n",  "x33=n",   "dd33=b",     "x34=n",   "y35=48",   "x36=n"};
        // Guards the list itself. With a forgotten comma C++ joins two neighbouring literals into
        // one without complaint, and this count would catch it before the comparisons below give a
        // confusing difference.
        QCOMPARE(expected.size(), 72);
        QCOMPARE(ClipOptionsRecord().toValues(), entries(expected));
        QCOMPARE(ClipOptionsRecord::fromValues({}).toValues(), entries(expected));

        QTemporaryDir dir;
        const IniFile settings(dir.filePath(QStringLiteral("config.ini")));
        // The file does not exist yet in the new folder, so loading has to cope with that and
        // return the defaults. This must come before the save, which creates the file.
        QCOMPARE(ClipOptionsRecord::load(settings), ClipOptionsRecord());
        ClipOptionsRecord().save(settings);
        QFile file(settings.path());
        // Opened without the text flag, so line ends are not converted and the comparison below
        // really sees the CR LF pairs.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringDecoder gb("GB18030");
        const QString text = gb.decode(file.readAll());
        QCOMPARE(text, QStringLiteral("[批量剪辑视频]\r\n") + expected.join(QStringLiteral("\r\n")) +
                           QStringLiteral("\r\n"));
    }

    void loadNormalises_data()
    {
        // One key per row: the value as found in the file, and the value the record would write
        // back after loading it.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("loaded");
        // Flags: only the exact "y" ticks.
        QTest::newRow("flag y") << "x4"
                                << "y"
                                << "y";
        QTest::newRow("flag Y") << "x4"
                                << "Y"
                                << "n";
        QTest::newRow("flag yes") << "x16"
                                  << "yes"
                                  << "n";
        // Texts stay as stored, numbers are not checked.
        QTest::newRow("seconds text") << "y4"
                                      << "abc"
                                      << "abc";
        QTest::newRow("font size typed") << "z2"
                                         << "33"
                                         << "33";
        QTest::newRow("subtitle blanks") << "y6"
                                         << "中 文 ab"
                                         << "中 文 ab";
        // Item rule: first item beginning with the text, case ignored; none keeps the first state.
        QTest::newRow("z12 1 is 1.1") << "z12"
                                      << "1"
                                      << "1.1";
        QTest::newRow("z12 1.9") << "z12"
                                 << "1.9"
                                 << "1.9";
        // No item begins with "3", so the value stays at its default, the same as if the key were
        // absent.
        QTest::newRow("z12 3 matches none") << "z12"
                                            << "3"
                                            << "1.1";
        // An empty text is the beginning of any item, so the first one, 0.5, is taken. That
        // differs from an absent key, which keeps 1.1.
        QTest::newRow("z12 empty is the first item") << "z12"
                                                     << ""
                                                     << "0.5";
        QTest::newRow("z3 right") << "z3"
                                  << "向右"
                                  << "向右";
        // Matching goes by text and not by number: a lone minus finds the first negative item.
        QTest::newRow("z4 minus") << "z4"
                                  << "-"
                                  << "-5";
        QTest::newRow("z5 1 is 1") << "z5"
                                   << "1"
                                   << "1";
        // The items run downwards, so 65% is met before 60%. Reversing the list would change what
        // short stored texts load as.
        QTest::newRow("z8 6 is 65%, the first from the top") << "z8"
                                                             << "6"
                                                             << "65%";
        QTest::newRow("z8 100% matches none") << "z8"
                                              << "100%"
                                              << "90%";
        // z6 needs a "%".
        QTest::newRow("z6 88") << "z6"
                               << "88"
                               << "95%";
        QTest::newRow("z6 55%") << "z6"
                                << "55%"
                                << "55%";
        // Having the percent sign is not enough, the text must also match an item. 88% matches
        // none and the default 95% stays.
        QTest::newRow("z6 88% matches none") << "z6"
                                             << "88%"
                                             << "95%";
        QTest::newRow("z6 100%") << "z6"
                                 << "100%"
                                 << "100%";
        // Exact pairs.
        QTest::newRow("z10 abc") << "z10"
                                 << "abc"
                                 << "原视频";
        QTest::newRow("z10 exact") << "z10"
                                   << "背景图"
                                   << "背景图";
        // The trailing blank makes this a different text, and values are not trimmed. Anything but
        // the exact word for centred means custom, although an absent key gives centred. The
        // background size above behaves the same way: an unknown text and an absent key lead to
        // different results.
        QTest::newRow("z9 other") << "z9"
                                  << "居中 "
                                  << "自定义";
        QTest::newRow("z11 one") << "z11"
                                 << "模式一"
                                 << "模式一";
        QTest::newRow("z11 other") << "z11"
                                   << "模式1"
                                   << "模式二";
        QTest::newRow("dd33 a") << "dd33"
                                << "a"
                                << "a";
        // Unlike the item lists, this pair is compared with case, so "A" is not "a" and falls to
        // the other choice.
        QTest::newRow("dd33 A") << "dd33"
                                << "A"
                                << "b";
        // Slider 1 … 20, else 10.
        QTest::newRow("h1 25") << "h1"
                               << "25"
                               << "10";
        // A fraction is cut off and not rounded, so 7.9 becomes 7.
        QTest::newRow("h1 7.9") << "h1"
                                << "7.9"
                                << "7";
        QTest::newRow("h1 20") << "h1"
                               << "20"
                               << "20";
        QTest::newRow("h1 1") << "h1"
                              << "1"
                              << "1";
        // A value a hair outside the range still counts as its end, here and at 20 in the next
        // row. The tolerance is tiny: 0.5 is out of range and gives 10.
        QTest::newRow("h1 just below 1") << "h1"
                                         << "0.99999995"
                                         << "1";
        QTest::newRow("h1 just above 20") << "h1"
                                          << "20.00000005"
                                          << "20";
        QTest::newRow("h1 0.5") << "h1"
                                << "0.5"
                                << "10";
        QTest::newRow("h1 negative") << "h1"
                                     << "-3"
                                     << "10";
        QTest::newRow("h1 no number") << "h1"
                                      << "abc"
                                      << "10";
        // Comparisons with nan are false, so a check written as "below 1 or above 20" would let it
        // through. The row makes sure it ends at 10 like other unusable text.
        QTest::newRow("h1 nan") << "h1"
                                << "nan"
                                << "10";
        // Colour number.
        QTest::newRow("ys red") << "ys"
                                << "255"
                                << "255";
        // Text that is no number gives 0, not the default 65535 that an absent key would give.
        QTest::newRow("ys no number") << "ys"
                                      << "gelb"
                                      << "0";
        // 16777471 is 0x10000FF. Just the lower three bytes are kept, which leaves 0xFF, or 255.
        QTest::newRow("ys beyond three bytes") << "ys"
                                               << "16777471"
                                               << "255";
    }
    void loadNormalises()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, loaded);
        const ClipOptionsRecord record = ClipOptionsRecord::fromValues({{key, stored}});
        // Read through the save and not from a member, so one check covers loading and writing and
        // works for any key.
        QCOMPARE(savedValue(record, key), loaded);
        // A normalised record loads as itself.
        QCOMPARE(ClipOptionsRecord::fromValues(record.toValues()), record);
    }

    // The list also holds the same key twice in different case. The first entry wins: trimHead
    // comes from "X4=y", and the later "x4=n" does not undo it.
    void keysCompareWithoutCase()
    {
        const ClipOptionsRecord record = ClipOptionsRecord::fromValues(entries({"X4=y", "DD33=a", "x4=n"}));
        QVERIFY(record.trimHead);
        QVERIFY(record.advancedBeforeOptions);
    }

    // A stored section comes back whole, the other keys of the section and of the file stay.
    void roundTripThroughTheFile()
    {
        QTemporaryDir dir;
        const IniFile settings(dir.filePath(QStringLiteral("config.ini")));
        // Two keys that share the section but do not belong to the record, one that does, and one
        // in another section. The first, second and fourth must survive the save, and the font
        // size 50 must be replaced by 48.
        settings.write(Settings::Section::Clip, Settings::Key::SaveFolder, QStringLiteral("/存/放"));
        settings.write(Settings::Section::Clip, Settings::Key::MergeTitle, QStringLiteral("b"));
        settings.write(Settings::Section::Clip, Settings::ClipKey::FontSize, QStringLiteral("50"));
        settings.write(Settings::Section::Convert, Settings::Key::SaveMode, QStringLiteral("a"));

        ClipOptionsRecord record;
        record.subtitle = true;
        // The emoji and the rare character lie outside the basic plane: two UTF-16 units each in
        // memory and four bytes in GB18030, so they show whether the file encoding loses anything.
        record.subtitleText = QStringLiteral("滚动 😀 𠀀 text");
        record.subtitleFont = QStringLiteral("WenQuanYi Micro Hei(wqy-microhei)");
        record.fontSize = QStringLiteral("48");
        // Three different bytes, so a colour channel lost or swapped on just one of the two ways
        // would be noticed.
        record.textColour = 0x123456;
        record.audioPath = QStringLiteral("/音 乐/");
        record.background = true;
        // This and the following choices must be texts the loader accepts. Any other would be
        // normalised on loading, and the comparison would fail although the file was written
        // correctly.
        record.newSize = QStringLiteral("原视频");
        record.shrink = QStringLiteral("50%");
        record.position = QStringLiteral("自定义");
        record.compressMode = QStringLiteral("模式一");
        record.compressStrength = 20;
        record.threads = true;
        record.threadCount = QStringLiteral("8");
        record.advancedBeforeOptions = true;
        record.rotateCounterClockwise = true;
        record.save(settings);

        QCOMPARE(ClipOptionsRecord::load(settings), record);
        QCOMPARE(settings.read(Settings::Section::Clip, Settings::Key::SaveFolder), QStringLiteral("/存/放"));
        QCOMPARE(settings.read(Settings::Section::Clip, Settings::Key::MergeTitle), QStringLiteral("b"));
        QCOMPARE(settings.read(Settings::Section::Convert, Settings::Key::SaveMode), QStringLiteral("a"));
        // Read directly from the file: the record comparison above shows what loading yields, this
        // shows that the old entry itself was overwritten.
        QCOMPARE(settings.read(Settings::Section::Clip, Settings::ClipKey::FontSize), QStringLiteral("48"));
    }

    void enabling_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QList<int>>("enabled");
        // Lets the rows name the enum values while the column holds plain numbers, the form in
        // which enabledDependents returns them.
        const auto list = [](std::initializer_list<Dependent> ds) {
            QList<int> l;
            for (Dependent d : ds)
                l << int(d);
            return l;
        };
        QTest::newRow("nothing ticked") << QStringList{} << QList<int>{};
        QTest::newRow("head") << QStringList{"x4=y"} << list({Dependent::TrimHeadSeconds});
        QTest::newRow("tail") << QStringList{"x5=y"} << list({Dependent::TrimTailSeconds});
        QTest::newRow("frame rate") << QStringList{"x20=y"} << list({Dependent::FrameRateValue});
        QTest::newRow("subtitle") << QStringList{"x16=y"} << list({Dependent::SubtitleControls});
        QTest::newRow("audio") << QStringList{"x17=y"} << list({Dependent::AudioControls});
        QTest::newRow("remove watermark")
            << QStringList{"x21=y"} << list({Dependent::RemoveWatermarkControls});
        QTest::newRow("image watermark") << QStringList{"x18=y"} << list({Dependent::ImageWatermarkControls});
        QTest::newRow("resize") << QStringList{"x22=y"} << list({Dependent::ResizeBoxes});
        QTest::newRow("blur") << QStringList{"x23=y"} << list({Dependent::BlurShrink});
        QTest::newRow("upper and lower") << QStringList{"x24=y"} << list({Dependent::UpperLowerControls});
        QTest::newRow("background centred") << QStringList{"x27=y"} << list({Dependent::BackgroundControls});
        // The offsets need two conditions, the background box and the custom position. The next
        // row has the position alone and enables nothing.
        QTest::newRow("background custom")
            << QStringList{"x27=y", "z9=自定义"}
            << list({Dependent::BackgroundControls, Dependent::PositionOffsets});
        QTest::newRow("custom position alone") << QStringList{"z9=自定义"} << QList<int>{};
        QTest::newRow("crop") << QStringList{"x28=y"} << list({Dependent::CropControls});
        QTest::newRow("compress mode two") << QStringList{"x29=y"} << list({Dependent::CompressMode});
        // The strength slider belongs to mode one, so it needs the box and the mode. With the
        // default mode two, in the row above, just the mode choice is enabled.
        QTest::newRow("compress mode one") << QStringList{"x29=y", "z11=模式一"}
                                           << list({Dependent::CompressMode, Dependent::CompressStrength});
        QTest::newRow("mode one alone") << QStringList{"z11=模式一"} << QList<int>{};
        QTest::newRow("speed") << QStringList{"x30=y"} << list({Dependent::SpeedFactor});
        QTest::newRow("threads") << QStringList{"x31=y"} << list({Dependent::ThreadCount});
        QTest::newRow("gpu has no dependents") << QStringList{"x32=y"} << QList<int>{};
        QTest::newRow("advanced") << QStringList{"x33=y"} << list({Dependent::AdvancedControls});
        QTest::newRow("sample rate") << QStringList{"x34=y"} << list({Dependent::SampleRateValue});
        // These boxes have nothing to set, so ticking all of them together must leave the list
        // empty. The combination is for this check alone and includes opposites such as x8 and x9.
        QTest::newRow("options without dependents")
            << QStringList{"x14=y", "x15=y", "x10=y", "x11=y", "x6=y",  "x7=y",  "x8=y",
                           "x9=y",  "x12=y", "x13=y", "x19=y", "x25=y", "x26=y", "x36=y"}
            << QList<int>{};
    }
    void enabling()
    {
        QFETCH(QStringList, stored);
        QFETCH(QList<int>, enabled);
        QCOMPARE(enabledDependents(ClipOptionsRecord::fromValues(entries(stored))), enabled);
    }

    void startButton_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty list, nothing ticked") << 0 << QStringList{} << false;
        QTest::newRow("empty list, options ticked") << 0 << QStringList{"x4=y", "x33=y"} << false;
        QTest::newRow("rows, nothing ticked") << 3 << QStringList{} << false;
        // The thread count and x32 change how the encoding runs but not the clip, so on their own
        // they give no reason to start.
        QTest::newRow("rows, only encoder options") << 3 << QStringList{"x31=y", "x32=y"} << false;
        // One row for each option, ticked alone with a single file in the list, so an option left
        // out of the rule is reported by its key.
        for (const QString &key : OptionKeys)
            QTest::addRow("rows, %s", qPrintable(key)) << 1 << QStringList{key + "=y"} << true;
    }
    void startButton()
    {
        QFETCH(int, rows);
        QFETCH(QStringList, stored);
        QFETCH(bool, enabled);
        QCOMPARE(ClipRules::startEnabled(ClipOptionsRecord::fromValues(entries(stored)), rows), enabled);
    }

    void reversal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reversed");
        QTest::newRow("letters and Chinese") << "ab中文"
                                             << "文中ba";
        // The emoji is a surrogate pair. Reversing by UTF-16 units would swap its halves and leave
        // invalid text, so the reversal has to keep such pairs together.
        QTest::newRow("emoji inside Chinese") << "字幕😀滚动"
                                              << "动滚😀幕字";
        QTest::newRow("rare CJK beyond the basic plane") << "a𠀀b𪚥"
                                                         << "𪚥b𠀀a";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one character") << "中"
                                       << "中";
    }
    void reversal()
    {
        QFETCH(QString, text);
        QFETCH(QString, reversed);
        QCOMPARE(ClipRules::reversed(text), reversed);
        // Reversing twice must give back the start, which also shows that no character was dropped
        // or doubled.
        QCOMPARE(ClipRules::reversed(reversed), text);
        // Every character survives the settings file's code page.
        QStringEncoder encode("GB18030");
        // A surrogate half torn from its pair cannot be encoded, so this round trip would return a
        // different text if the reversal had split one.
        QStringDecoder decode("GB18030");
        QCOMPARE(decode.decode(encode.encode(ClipRules::reversed(text))), QString(reversed));
    }
};

// The rules and the record work without widgets, so a core application is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestClipOptions)
#include "tst_clip_options.moc"
