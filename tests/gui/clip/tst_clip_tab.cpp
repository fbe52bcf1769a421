/*
 * Checks the clip tab as a user meets it, without encoding anything: which controls are shown and
 * enabled, which tips appear, and when choices reach the settings file. A Fixture holds what
 * outlasts one tab, namely the run directory, the settings and the encoder controls, so start()
 * and quit() can imitate several program runs. The central distinction is between controls that
 * refresh, which save the whole section and update the enabled states at once, and controls whose
 * changes wait for the next refresh or for shutdown. Tests therefore compare the widgets with the
 * stored values before and after such a step. Tips are shared by the whole application and are
 * hidden between tests.
 */
#include "core/clip/ClipOptionsRecord.h"
#include "core/clip/ClipRules.h"
#include "core/clip/FontList.h"
#include "core/encoder/EncoderCommand.h"
#include "core/jobs/AppContext.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "core/platform/Platform.h"
#include "core/platform/SystemFonts.h"
#include "core/settings/SettingsKeys.h"
#include "gui/clip/ClipOptionsPanel.h"
#include "gui/clip/ClipTab.h"
#include "gui/clip/ColourButton.h"
#include "gui/lists/MediaListPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>

using Dependent = ClipRules::Dependent;
namespace K = Settings::ClipKey;

namespace
{

// The 30 option boxes with their captions, in the panel's order (heading line last).
const QList<QPair<QString, QString>> OptionBoxes{
    {"x4", "片头减时："},
    {"x5", "片尾减时："},
    {"x20", "帧速率："},
    {"x14", "视频锐化"},
    {"x15", "视频去色"},
    {"x10", "去除视频声音"},
    {"x11", "闪烁光晕"},
    {"x25", "竖屏改横屏"},
    {"x26", "横屏改竖屏"},
    {"x6", "水平翻转"},
    {"x7", "垂直翻转"},
    {"x8", "顺时90度"},
    {"x9", "逆时90度"},
    {"x36", "随机转场"},
    {"x12", "渐入效果"},
    {"x13", "色彩变幻效果"},
    {"x19", "光晕效果"},
    {"x30", "播放倍速："},
    {"x34", "音频采样率："},
    {"x16", "添加滚动字幕："},
    {"x17", "合并音频文件："},
    {"x21", "去除视频水印，左距："},
    {"x18", "添加图片水印："},
    {"x23", "虚化边框背景，将原视频缩小到："},
    {"x24", "添加上下图片水印："},
    {"x22", "修改视频尺寸，宽度："},
    {"x27", "添加视频背景图片："},
    {"x28", "画面裁切为宽度："},
    {"x29", "压缩视频容量"},
    {"x33", "高级自定义"},
};

// A run directory in a temporary folder, the clip tab on it with stand-ins for the main
// window's encoder options, and dialog hooks that record their calls.
struct Fixture {
    // Declared ahead of the tab, like the context and the encoder controls, so that all of them
    // outlive it: members are destroyed in reverse order.
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    QCheckBox threads{QStringLiteral("多线程")};
    QLineEdit threadCount{QStringLiteral("2")};
    QCheckBox gpu{QStringLiteral("GPU加速（用显卡解码）")};
    std::unique_ptr<ClipTab> tab;

    QString chosenFile;   // empty = cancel
    QString chosenFolder; // empty = cancel
    QColor chosenColour;  // invalid = cancel
    QStringList calls;    // "file|title|start|filter", "folder|title|initial"

    // Leaves the tab unbuilt, so a test can put values in the settings before start() loads them.
    Fixture()
    {
        context = std::make_unique<AppContext>(dir.path());
        PathUtils::ensureFolder(context->paths.settingsFolder);
    }
    // Each hook answers at once with the value the test has set, so no dialog opens. The lambdas
    // hold the Fixture's address, which therefore has to stay put while the tab lives. The colour
    // hook leaves no entry in calls.
    ShellHooks hooks()
    {
        ShellHooks h;
        h.chooseFile = [this](QWidget *, const QString &title, const QString &start, const QString &filter) {
            calls << QStringList{"file", title, start, filter}.join('|');
            return chosenFile;
        };
        h.chooseFolder = [this](QWidget *, const QString &title, const QString &initial) {
            calls << QStringList{"folder", title, initial}.join('|');
            return chosenFolder;
        };
        h.chooseColour = [this](QWidget *, const QColor &) { return chosenColour; };
        return h;
    }
    // Builds a tab on the current settings. To restart, call quit() first: make_unique constructs
    // the new tab before the assignment destroys the old one, and the old one would go without its
    // shutdown save.
    ClipTab &start()
    {
        tab = std::make_unique<ClipTab>(*context, hooks(), dir.path(),
                                        EncoderControls{&threads, &threadCount, &gpu});
        tab->show();
        return *tab;
    }
    // The save happens in shutdown(), so it has to come before the tab is destroyed. The settings
    // and the encoder controls remain for the next start().
    void quit()
    {
        tab->shutdown();
        tab.reset();
    }
    const IniFile &settings() const { return context->settings; }
    void store(const QString &key, const QString &value) const
    {
        settings().write(Settings::Section::Clip, key, value);
    }
    // The marker tells a key that is missing from one stored with an empty value.
    QString stored(const QString &key) const
    {
        return settings().read(Settings::Section::Clip, key, QStringLiteral("<unset>"));
    }
    // Each argument is preceded by a space, so two options give " -threads 6 -hwaccel auto" and
    // none give an empty string.
    QString optionsText() const { return EncoderCommand().addAll(context->options.arguments()).text(); }

    ClipOptionsPanel *panel() const { return tab->options(); }
    QCheckBox *box(const QString &key) const { return panel()->optionBox(key); }
    // Gives null when the control is of another type than T, so T has to match the widget behind
    // the key.
    template <typename T> T *control(const QString &key) const
    {
        return qobject_cast<T *>(panel()->control(key));
    }
    // Goes straight to the model with paths such as /片/0.mp4, so the rows need no real files.
    void addRows(int n) const
    {
        for (int i = 0; i < n; ++i)
            tab->list()->model()->appendRow(QStringLiteral("/片/%1.mp4").arg(i));
    }
};

// Qt may keep a tip on screen for a moment after hideText(), so this waits until it is really
// gone; otherwise the next check could read the old tip.
void hideTip()
{
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
}

// Gives an empty string when no tip is visible, which lets tests compare "no tip" like any other
// text.
QString shownTip()
{
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Every dependent control shows the enabled state its rule gives for the tab's record.
void verifyEnabling(const Fixture &f)
{
    // The expected states come from ClipRules applied to the tab's own record, so this checks that
    // the panel follows the rules, not that the rules are right. A failed check returns from this
    // helper only; the calling test is marked as failed but carries on.
    const ClipOptionsRecord record = f.tab->record();
    QCOMPARE(f.threadCount.isEnabled(), ClipRules::isEnabled(Dependent::ThreadCount, record));
    for (int d = 0; d < ClipRules::DependentCount; ++d) {
        // The thread count box belongs to the main window's options and not to the panel, so it is
        // compared above through the Fixture.
        if (Dependent(d) == Dependent::ThreadCount)
            continue;
        const bool enabled = ClipRules::isEnabled(Dependent(d), record);
        const QList<QWidget *> controls = f.panel()->dependents(Dependent(d));
        // Without this an unregistered dependent would pass, since the loop below would have
        // nothing to check.
        QVERIFY2(!controls.isEmpty(), qPrintable(QString::number(d)));
        for (QWidget *control : controls)
            QVERIFY2(control->isEnabled() == enabled, qPrintable(QStringLiteral("dependent %1").arg(d)));
    }
}

} // namespace

class TestClipTab : public QObject
{
    Q_OBJECT

private slots:
    // A tip left open would otherwise be read by the next test, because QToolTip is global to the
    // application.
    void cleanup() { hideTip(); }

    // No settings file: the panel shows the defaults, everything dependent is disabled, and the
    // whole section is written at once.
    void firstStart()
    {
        Fixture f;
        ClipTab &tab = f.start();
        QStringList captions;
        // Looks every box up by its key, so a caption attached to the wrong key shows as a
        // difference in the list comparison.
        for (const auto &option : OptionBoxes) {
            QVERIFY2(f.box(option.first), qPrintable(option.first));
            captions << f.box(option.first)->text();
            QVERIFY(!f.box(option.first)->isChecked());
        }
        QStringList expected;
        for (const auto &option : OptionBoxes)
            expected << option.second;
        QCOMPARE(captions, expected);
        // No check box exists in the tab beyond the table's. The two encoder boxes are not
        // counted, as they are the Fixture's and not children of the tab.
        QCOMPARE(tab.findChildren<QCheckBox *>().size(), 30);

        QCOMPARE(tab.startButton()->text(), QStringLiteral("开始剪辑"));
        QCOMPARE(tab.startButton()->size(), QSize(151, 72));
        QVERIFY(!tab.startButton()->isEnabled());
        QStringList formats;
        for (QRadioButton *b : tab.formatButtons())
            formats << b->text();
        QCOMPARE(formats, QStringList({"MP4", "FLV", "MOV", "MKV", "TS", "WMV"}));
        QVERIFY(tab.formatButtons().first()->isChecked());
        QVERIFY(f.panel()->afterOptionsButton()->isChecked());
        const QStringList labels = [&] {
            QStringList l;
            for (QLabel *label : tab.findChildren<QLabel *>())
                l << label->text();
            return l;
        }();
        QVERIFY(labels.contains(QStringLiteral("第二步：设置新视频选项")));
        QVERIFY(labels.contains(QStringLiteral("力度： 小")));

        QCOMPARE(f.control<QComboBox>("z11")->currentText(), QStringLiteral("模式二"));
        QCOMPARE(f.control<QComboBox>("z2")->currentText(), QStringLiteral("35"));
        QCOMPARE(f.control<QComboBox>("z12")->currentText(), QStringLiteral("1.1"));
        QCOMPARE(f.control<QComboBox>("z6")->currentText(), QStringLiteral("95%"));
        QCOMPARE(f.control<QComboBox>("z12")->count(), 15);
        QCOMPARE(f.control<QSlider>("h1")->value(), 10);
        // Colours are numbers with red in the lowest byte, then green, then blue: 65535 is 255 +
        // 255 * 256, which is yellow.
        QCOMPARE(f.panel()->colourButton()->colour(), 65535);
        QCOMPARE(f.control<QLineEdit>("y17")->text(), QStringLiteral("1280"));
        QVERIFY(f.control<QLineEdit>("y7")->isReadOnly());
        verifyEnabling(f);
        QVERIFY(!f.threadCount.isEnabled());
        QCOMPARE(f.optionsText(), QString());

        QCOMPARE(ClipOptionsRecord::load(f.settings()), ClipOptionsRecord());
        // Reads every known key with the marker as its fallback; a single key that was not written
        // would bring the marker into the result.
        QList<IniFile::Entry> unset;
        for (const IniFile::Entry &key : ClipOptionsRecord::keysAndDefaults())
            unset.append({key.first, QStringLiteral("<unset>")});
        QVERIFY(!f.settings().readMany(Settings::Section::Clip, unset).contains(QStringLiteral("<unset>")));
    }

    // A stored section is shown by the load's rules, runs no handler, and is written back
    // normalised; the encoder options follow it.
    void storedSectionIsRestored()
    {
        Fixture f;
        // Mixes valid values with ones the load has to correct: "88" is no entry of z6, "7.9" is
        // no whole number, "abc" is no entry of z10, and "Y" is not the lower-case flag.
        const QList<QPair<QString, QString>> stored{
            {"x16", "y"}, {"y6", "滚动 😀 字幕"}, {"z2", "33"},  {"z3", "向右"},      {"ys", "255"},
            {"x14", "y"}, {"z6", "88"},          {"h1", "7.9"}, {"z10", "abc"},      {"z12", "1"},
            {"x29", "y"}, {"z11", "模式一"},     {"x27", "y"},  {"z9", "自定义"},    {"x31", "y"},
            {"y34", "6"}, {"x32", "y"},          {"dd33", "a"}, {"y7", "/音/a.mp3"}, {"x8", "Y"}};
        // Has to happen before start(), because the tab takes its values from the settings when it
        // is built.
        for (const auto &entry : stored)
            f.store(entry.first, entry.second);

        ClipTab &tab = f.start();
        QCOMPARE(shownTip(), QString());
        QVERIFY(f.box("x16")->isChecked());
        // Only a lower-case "y" ticks a box, so the stored "Y" is read as unticked and later
        // written back as "n".
        QVERIFY(!f.box("x8")->isChecked());
        QCOMPARE(f.panel()->subtitleTextBox()->text(), QStringLiteral("滚动 😀 字幕"));
        QCOMPARE(f.control<QComboBox>("z2")->currentText(), QStringLiteral("33"));
        QCOMPARE(f.control<QComboBox>("z3")->currentText(), QStringLiteral("向右"));
        QCOMPARE(f.panel()->colourButton()->colour(), 255);
        QCOMPARE(f.control<QComboBox>("z6")->currentText(), QStringLiteral("95%"));
        // The fraction is cut off rather than rounded: 7.9 becomes 7, not 8.
        QCOMPARE(f.control<QSlider>("h1")->value(), 7);
        QCOMPARE(f.control<QComboBox>("z10")->currentText(), QStringLiteral("原视频"));
        QCOMPARE(f.control<QComboBox>("z12")->currentText(), QStringLiteral("1.1"));
        QCOMPARE(f.control<QLineEdit>("y7")->text(), QStringLiteral("/音/a.mp3"));
        // The value "a" selects the other radio button of the pair; the default is "b", the one
        // after the options.
        QVERIFY(!f.panel()->afterOptionsButton()->isChecked());
        QVERIFY(f.threads.isChecked());
        QCOMPARE(f.threadCount.text(), QStringLiteral("6"));
        QVERIFY(f.gpu.isChecked());
        QCOMPARE(f.optionsText(), QStringLiteral(" -threads 6 -hwaccel auto"));
        verifyEnabling(f);
        // Each of these needs two settings at once: the slider h1 needs x29 ticked and z11 at 模式一,
        // and y28 needs x27 ticked and z9 at 自定义.
        QVERIFY(f.control<QSlider>("h1")->isEnabled());
        QVERIFY(f.control<QLineEdit>("y28")->isEnabled());
        QVERIFY(f.threadCount.isEnabled());
        // Options ticked but an empty list.
        QVERIFY(!tab.startButton()->isEnabled());

        QCOMPARE(f.stored("z6"), QStringLiteral("95%"));
        QCOMPARE(f.stored("h1"), QStringLiteral("7"));
        QCOMPARE(f.stored("z10"), QStringLiteral("原视频"));
        QCOMPARE(f.stored("z12"), QStringLiteral("1.1"));
        QCOMPARE(f.stored("x8"), QStringLiteral("n"));
        // The emoji lies outside the 16-bit range and takes two QChars, so this also proves that
        // such text survives being saved and loaded.
        QCOMPARE(f.stored("y6"), QStringLiteral("滚动 😀 字幕"));
    }

    // Every option box writes its flag when ticked and unticked, and shows its tip (if it has
    // one) only when ticked.
    void tickingWritesTheFlagAndShowsTheTip_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tip");
        const QHash<QString, QString> tips{
            {"x14", "某种程度上提高视频画面的清晰度。"},
            {"x16", "如果字幕【向右】滚动的话，建议把文字顺序颠倒一下。\n如果字幕【向左】滚动的话，文字的顺序"
                    "建议不要颠倒。"},
            {"x17", "如果选择【去除视频声音】，再选择合并新的音频，新音频的音量不变，也就是替换原音频。\n"
                    "如果没有选择【去除视频声音】，再选择合并新的音频，新音频的音量会降低，旧声音音量不变，"
                    "也就是添加背景音频。"},
            {"x18", "可以添加png透明图片。\n也可以添加gif动图。"},
            {"x21", "将指定区域打成马赛克。建议先拿一个比较短的视频来调试水印的位置。\n"
                    "成功后，再批量操作相同尺寸并且相同水印位置的视频。"},
            {"x27", "背景图片请用PS等软件设计成新视频的大小。\n比如：1280*720或720*1280等视频常规尺寸\n"
                    "如果背景图尺寸小于原视频的话，可能导致视频变形。"},
            {"x28", "如果视频画面不符合裁切条件，会裁切失败！\n批量裁切视频前，请选择尺寸完全一致的视频。\n"
                    "如果不满足裁切条件，将会跳过裁切步骤，继续保存新视频。"},
            {"x29", "模式一为有损压缩，模式二为无损压缩。\n推荐用模式二无损压缩视频，清晰度看不出变化。\n"
                    "模式一力度越大，压缩越多，画面越不清晰。"},
            {"x30", "倍速数值越大，播放速度越慢。大于1为慢速度，小于1为快速。\n"
                    "比如：一个视频有10分钟，设置为0.5，这个视频就变成5分钟的。"},
            {"x33",
             "自定义程序命令，老手专用，新手可以忽略本功能。\n用一个ffmpeg命令，来批量完成视频剪辑工作。"},
        };
        // An option missing from the table gets an empty tip from value(), and the test then
        // expects that ticking it shows nothing.
        for (const auto &option : OptionBoxes)
            QTest::newRow(qPrintable(option.first)) << option.first << tips.value(option.first);
    }
    void tickingWritesTheFlagAndShowsTheTip()
    {
        QFETCH(QString, key);
        QFETCH(QString, tip);
        Fixture f;
        f.start();
        QCheckBox *box = f.box(key);
        // click() emits clicked as a user's press does, and ticks the box before the handler runs.
        box->click();
        QCOMPARE(f.stored(key), QStringLiteral("y"));
        QCOMPARE(shownTip(), tip);
        verifyEnabling(f);
        // The first tip has to be gone before the box is unticked, or the check for an empty tip
        // below would still find it.
        hideTip();
        box->click();
        QCOMPARE(f.stored(key), QStringLiteral("n"));
        QCOMPARE(shownTip(), QString());
        verifyEnabling(f);
    }

    void encoderOptionsAreKept()
    {
        Fixture f;
        f.start();
        // The count is typed before the box is ticked, so the refresh caused by the tick has to
        // pick up both values.
        f.threadCount.setText(QStringLiteral("4"));
        f.threads.click();
        QCOMPARE(f.stored("x31"), QStringLiteral("y"));
        QCOMPARE(f.stored("y34"), QStringLiteral("4"));
        QVERIFY(f.threadCount.isEnabled());
        f.gpu.click();
        QCOMPARE(shownTip(), QStringLiteral("用Nvidia显卡解码，未必会比CPU解码更快。"));
        QCOMPARE(f.stored("x32"), QStringLiteral("y"));
        QCOMPARE(f.optionsText(), QStringLiteral(" -threads 4 -hwaccel auto"));

        // A typed count waits for the next refresh, in the settings file too.
        f.threadCount.setText(QStringLiteral("8"));
        QCOMPARE(f.stored("y34"), QStringLiteral("4"));
        f.quit();
        QCOMPARE(f.stored("y34"), QStringLiteral("8"));
        // No tab is attached at this point, so the change is not saved. It puts the controls in
        // the state of a fresh main window, and the ticks found after start() can only come from
        // the settings.
        f.threads.setChecked(false);
        f.gpu.setChecked(false);
        f.start();
        QVERIFY(f.threads.isChecked());
        QVERIFY(f.gpu.isChecked());
        QCOMPARE(f.optionsText(), QStringLiteral(" -threads 8 -hwaccel auto"));
    }

    void exclusiveRotation()
    {
        Fixture f;
        f.start();
        QCheckBox *clockwise = f.box("x8");
        QCheckBox *counter = f.box("x9");
        counter->click();
        clockwise->click();
        QVERIFY(clockwise->isChecked());
        QVERIFY(!counter->isChecked());
        // Both flags are compared as one string, clockwise first: "yn" means x8 is on and x9 off.
        // The click on one box has to save the other's cleared flag too.
        QCOMPARE(f.stored("x8") + f.stored("x9"), QStringLiteral("yn"));
        counter->click();
        QCOMPARE(f.stored("x8") + f.stored("x9"), QStringLiteral("ny"));
        // Unticking changes nothing else.
        counter->click();
        QCOMPARE(f.stored("x8") + f.stored("x9"), QStringLiteral("nn"));
    }

    // The mode and position boxes refresh when the user picks an item.
    void choicesThatRefresh_data()
    {
        // Each row pairs an option box with a choice that matters only while that box is ticked,
        // one item that enables the dependent control and one that disables it.
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("choiceKey");
        QTest::addColumn<QString>("enabling");
        QTest::addColumn<QString>("disabling");
        QTest::addColumn<QString>("dependentKey");
        QTest::newRow("mode") << "x29"
                              << "z11"
                              << "模式一"
                              << "模式二"
                              << "h1";
        QTest::newRow("position") << "x27"
                                  << "z9"
                                  << "自定义"
                                  << "居中"
                                  << "y28";
    }
    void choicesThatRefresh()
    {
        QFETCH(QString, option);
        QFETCH(QString, choiceKey);
        QFETCH(QString, enabling);
        QFETCH(QString, disabling);
        QFETCH(QString, dependentKey);
        Fixture f;
        // Starts from the disabling item so that ticking the option box alone leaves the dependent
        // control disabled.
        f.store(choiceKey, disabling);
        f.start();
        QWidget *dependent = f.panel()->control(dependentKey);
        QComboBox *choice = f.control<QComboBox>(choiceKey);
        f.box(option)->click();
        QVERIFY(!dependent->isEnabled());
        // Setting the text from code does not emit activated, which Qt reserves for a choice made
        // by the user, so the signal is sent by hand after the item has changed.
        const auto choose = [&](const QString &item) {
            choice->setCurrentText(item);
            emit choice->activated(choice->currentIndex());
        };
        choose(enabling);
        QVERIFY(dependent->isEnabled());
        QCOMPARE(f.stored(choiceKey), enabling);
        choose(disabling);
        QVERIFY(!dependent->isEnabled());
        // Without its option box the choice enables nothing.
        f.box(option)->click();
        choose(enabling);
        QVERIFY(!dependent->isEnabled());
    }

    void startButtonFollowsListAndOptions()
    {
        Fixture f;
        ClipTab &tab = f.start();
        f.box("x15")->click();
        // An option alone is not enough: the list is still empty. Either condition failing keeps
        // the button disabled, whichever was met first.
        QVERIFY(!tab.startButton()->isEnabled());
        f.addRows(2);
        QVERIFY(tab.startButton()->isEnabled());
        f.box("x15")->click();
        QVERIFY(!tab.startButton()->isEnabled());
        // The encoder options do not count.
        f.threads.click();
        QVERIFY(!tab.startButton()->isEnabled());
        f.box("x33")->click();
        QVERIFY(tab.startButton()->isEnabled());

        // Pressing it starts a batch over the rows (here files that do not exist).
        tab.startButton()->click();
        // Checked without processing events after the click, so the caption and the locked list
        // have to change during the click itself.
        QCOMPARE(tab.startButton()->text(), QStringLiteral("停止剪辑"));
        QVERIFY(!tab.list()->addButton()->isEnabled());
        // Waits for the batch to end by itself. Both files are missing, so no encoding takes place
        // and the default timeout is enough.
        QTRY_COMPARE(tab.startButton()->text(), QStringLiteral("开始剪辑"));
        QCOMPARE(tab.list()->model()->count(), 2);
        // The second row has its status too, so a missing file does not end the batch early.
        QCOMPARE(tab.list()->model()->text(1, 3), QStringLiteral("文件不存在"));
        QVERIFY(tab.list()->addButton()->isEnabled());

        tab.list()->clear();
        QVERIFY(!tab.startButton()->isEnabled());
    }

    // Controls without a handler reach the file through the shutdown save.
    void shutdownStoresUnhandledChanges()
    {
        Fixture f;
        f.start();
        // The two options come first because Qt ignores click() on a disabled button, and the
        // colour button and the radio button depend on them. These ticks are also the last
        // refreshes before quit(), so the file holds the earlier values of everything changed
        // below.
        f.box("x16")->click();
        f.box("x33")->click();
        f.chosenColour = QColor(1, 2, 3);
        f.panel()->colourButton()->click();
        f.control<QSlider>("h1")->setValue(3);
        f.control<QLineEdit>("y4")->setText(QStringLiteral("12"));
        f.control<QComboBox>("z2")->setCurrentText(QStringLiteral("41"));
        f.control<QComboBox>("z8")->setCurrentText(QStringLiteral("70%"));
        f.panel()->subtitleTextBox()->setText(QStringLiteral("新字幕"));
        f.control<QRadioButton>("dd33")->click();
        // Four values joined together: colour 65535, slider 10, y4 at 3 and radio "b". They are
        // still the defaults although the widgets already show something else.
        QCOMPARE(f.stored("ys") + f.stored("h1") + f.stored("y4") + f.stored("dd33"),
                 QStringLiteral("65535103b"));

        f.quit();
        // Red is the lowest byte, so the colour (1, 2, 3) becomes 1 + 512 + 196608 = 197121.
        QCOMPARE(f.stored("ys"), QString::number(1 + 2 * 256 + 3 * 65536));
        QCOMPARE(f.stored("h1"), QStringLiteral("3"));
        QCOMPARE(f.stored("y4"), QStringLiteral("12"));
        QCOMPARE(f.stored("z2"), QStringLiteral("41"));
        QCOMPARE(f.stored("z8"), QStringLiteral("70%"));
        QCOMPARE(f.stored("y6"), QStringLiteral("新字幕"));
        QCOMPARE(f.stored("dd33"), QStringLiteral("a"));

        // A cancelled colour dialog keeps the colour.
        f.start();
        // An invalid colour is what the hook returns for a cancelled dialog.
        f.chosenColour = QColor();
        f.panel()->colourButton()->click();
        QCOMPARE(f.panel()->colourButton()->colour(), 1 + 2 * 256 + 3 * 65536);
    }

    void radioAfterOptionsShowsItsTipWithoutRefresh()
    {
        Fixture f;
        f.start();
        f.box("x33")->click();
        f.control<QRadioButton>("dd33")->click();
        // This unsaved change reveals a refresh: if the radio button saved the section, h1 would
        // be stored as 4 instead of 10. The radio value cannot show it, since it is back at "b"
        // either way.
        f.control<QSlider>("h1")->setValue(4);
        // Removes the tip that ticking x33 brought up, so the one read below belongs to the radio
        // button.
        hideTip();
        f.panel()->afterOptionsButton()->click();
        QCOMPARE(shownTip(), QStringLiteral("在所有选项后面，压缩视频选项的前面执行。"));
        // No refresh: the file still holds the earlier state.
        QCOMPARE(f.stored("dd33") + f.stored("h1"), QStringLiteral("b10"));
    }

    void frameRateBoxShowsItsTipOnFocus()
    {
        Fixture f;
        f.start();
        // The event is sent directly to the box, because real keyboard focus depends on the window
        // being active, which a test run cannot count on.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(f.panel()->control("y12"), &focus);
        QCOMPARE(shownTip(), QStringLiteral("数值越大，视频越流畅。通常设置为30~60左右。"));
    }

    void fileAndFolderPickers()
    {
        Fixture f;
        f.start();
        const QString sep = Platform::separator();
        // The folder is never created: the hooks only hand the path back. The space in its name
        // has to come through unchanged.
        const QString music = f.dir.path() + sep + QStringLiteral("音 乐");
        QLineEdit *audio = f.control<QLineEdit>("y7");
        // Ticks the options that the picker buttons belong to, so that the buttons react to
        // click().
        for (const char *key : {"x17", "x18", "x24", "x27"})
            f.box(key)->click();
        // Typing here saves nothing, so finding the 7 in the file later proves that the picker
        // button saved the whole section.
        f.control<QLineEdit>("y4")->setText(QStringLiteral("7"));

        // Cancelled: the box stays, the section is saved all the same.
        f.panel()->singleAudioButton()->click();
        QCOMPARE(f.calls.size(), 1);
        // The part between the two bars is where the dialog opens. It is empty as the box is empty
        // and no audio file has been chosen yet.
        QCOMPARE(f.calls.takeFirst(), QStringLiteral("file|单个音频||音频文件 (*.mp3 *.wav *.aac)"));
        QCOMPARE(audio->text(), QString());
        QCOMPARE(f.stored("y4"), QStringLiteral("7"));

        f.chosenFile = music + sep + QStringLiteral("a.mp3");
        f.panel()->singleAudioButton()->click();
        QCOMPARE(audio->text(), f.chosenFile);
        QCOMPARE(f.stored("y7"), f.chosenFile);
        f.calls.clear();

        // The box's folder, with the last file offered again.
        f.chosenFile.clear();
        f.panel()->singleAudioButton()->click();
        QCOMPARE(f.calls.takeFirst(), QStringLiteral("file|单个音频|") + music + sep +
                                          QStringLiteral("a.mp3|音频文件 (*.mp3 *.wav *.aac)"));

        // A folder replaces the file, with one separator after it.
        f.chosenFolder = music;
        // The folder dialog is given no starting place, even though the box holds the path of a
        // file at this moment.
        f.panel()->randomAudioButton()->click();
        QCOMPARE(f.calls.takeFirst(), QStringLiteral("folder|选择音频文件所在的文件夹|"));
        QCOMPARE(audio->text(), music + sep);
        QCOMPARE(f.stored("y7"), music + sep);
        // This time the chosen folder already ends in a separator, and the box must not get a
        // second one.
        f.chosenFolder = music + sep;
        f.panel()->randomAudioButton()->click();
        QCOMPARE(audio->text(), music + sep);
        f.calls.clear();

        // The image dialog is shared: an empty box opens where another image button chose last.
        const QString pictures = f.dir.path() + sep + QStringLiteral("图");
        f.chosenFile = pictures + sep + QStringLiteral("logo.png");
        f.panel()->watermarkButton()->click();
        QCOMPARE(f.stored("y8"), f.chosenFile);
        f.chosenFile = pictures + sep + QStringLiteral("top.jpg");
        // The box for the upper image is still empty, so the dialog starts from logo.png, the file
        // just chosen for the watermark.
        f.panel()->upperImageButton()->click();
        QCOMPARE(f.calls.at(1), QStringLiteral("file|选择上图|") + pictures + sep +
                                    QStringLiteral("logo.png|图片文件 (*.jpg *.gif *.png *.jpeg)"));
        QCOMPARE(f.stored("y25"), f.chosenFile);
        f.chosenFile = pictures + sep + QStringLiteral("bottom.jpg");
        f.panel()->lowerImageButton()->click();
        QCOMPARE(f.stored("y26"), f.chosenFile);
        f.panel()->singleImageButton()->click();
        QCOMPARE(f.stored("y27"), f.chosenFile);
        // The folder replaces the single image in the same box, y27, and gets its closing
        // separator as the audio folder did.
        f.chosenFolder = pictures;
        f.panel()->randomImageButton()->click();
        QCOMPARE(f.calls.last(), QStringLiteral("folder|选择背景图片所在的文件夹|"));
        QCOMPARE(f.stored("y27"), pictures + sep);

        // The dialogs' places live only while the program runs; the boxes are restored.
        f.quit();
        f.calls.clear();
        f.chosenFile.clear();
        f.start();
        QCOMPARE(f.control<QLineEdit>("y25")->text(), pictures + sep + QStringLiteral("top.jpg"));
        // The restored path has to be cleared first, or the dialog would start from it. With the
        // box empty, the missing start place shows that the last choice was forgotten with the old
        // tab.
        f.control<QLineEdit>("y8")->clear();
        f.panel()->watermarkButton()->click();
        QCOMPARE(f.calls.takeFirst(),
                 QStringLiteral("file|选择水印图片||图片文件 (*.jpg *.gif *.png *.jpeg)"));
    }

    void reversal()
    {
        Fixture f;
        // Stored before the start so that the file holds a known text, against which the check
        // after the reversal can show that nothing was saved.
        f.store("y6", QStringLiteral("ab中文"));
        f.start();
        f.box("x16")->click();
        QPushButton *reverse = f.panel()->reverseButton();
        QVERIFY(reverse->isEnabled());
        reverse->click();
        QCOMPARE(f.panel()->subtitleTextBox()->text(), QStringLiteral("文中ba"));
        // No save of its own.
        QCOMPARE(f.stored("y6"), QStringLiteral("ab中文"));
        // The emoji is a pair of QChars. Reversing one QChar at a time would swap its halves and
        // break it, so the reversal has to move whole characters; reversing twice then gives the
        // original back.
        f.panel()->subtitleTextBox()->setText(QStringLiteral("字😀幕"));
        reverse->click();
        QCOMPARE(f.panel()->subtitleTextBox()->text(), QStringLiteral("幕😀字"));
        reverse->click();
        QCOMPARE(f.panel()->subtitleTextBox()->text(), QStringLiteral("字😀幕"));
        // An empty text stays empty and the button causes no error.
        f.panel()->subtitleTextBox()->clear();
        reverse->click();
        QCOMPARE(f.panel()->subtitleTextBox()->text(), QString());
    }

    // The font list fills in the background and selects the stored font, or a font that draws
    // Chinese when the stored one is not installed. The stored font stays what the user chose:
    // neither the start-up save, a later save nor the one at quitting replaces it.
    void fontList_data()
    {
        QTest::addColumn<QString>("storedFont"); // empty: fresh settings
        QTest::addColumn<QString>("selected");   // empty: the system's font for Chinese
        // The rows depend on the machine: this font has to be installed, and 宋体 and 黑体 must be
        // absent for the last two rows to reach the fallback.
        const QString wqy = QStringLiteral("WenQuanYi Micro Hei(wqy-microhei)");
        QTest::newRow("prefix, case ignored") << "wenquanyi micro hei(wqy" << wqy;
        QTest::newRow("whole entry") << wqy << wqy;
        QTest::newRow("not installed: a font for Chinese") << "宋体"
                                                           << "";
        QTest::newRow("fresh settings, no 黑体 here") << ""
                                                      << "";
    }
    void fontList()
    {
        QFETCH(QString, storedFont);
        QFETCH(QString, selected);
        Fixture f;
        // For the fresh settings row nothing is stored, so the first save writes the default name,
        // and that is the value that has to be kept.
        if (!storedFont.isEmpty())
            f.store(Settings::Key::SubtitleFont, storedFont);
        const QString kept = storedFont.isEmpty() ? Settings::Default::SubtitleFont : storedFont;
        ClipTab &tab = f.start();
        // The start-up save ran before the list could fill.
        QCOMPARE(f.panel()->fontBox()->count(), 0);
        QCOMPARE(f.stored(Settings::Key::SubtitleFont), kept);
        // Causes a save while the font box is still empty; the stored name must not be replaced by
        // the empty selection.
        f.box("x10")->click();
        QCOMPARE(f.stored(Settings::Key::SubtitleFont), kept);

        QTRY_VERIFY_WITH_TIMEOUT(tab.fontListFilled(), 60000);
        QComboBox *box = f.panel()->fontBox();
        QVERIFY(box->count() > 0);
        const QList<Platform::FontFile> fonts = Platform::systemFonts();
        // With no entry named in the row, the expected one is looked up from the file the platform
        // gives for Chinese, in the same font list the box is filled from.
        const QString expected =
            selected.isEmpty() ? FontList::entryOfFile(fonts, Platform::chineseFontFile()) : selected;
        QVERIFY(!expected.isEmpty());
        QCOMPARE(box->currentText(), expected);
        QCOMPARE(tab.record().subtitleFont, expected);
        // The record holds the entry's text, while the batch needs a font file, so the entry has
        // to lead to a file that exists and has a glyph for each character of the sample.
        QVERIFY(QFileInfo(tab.subtitleFontFile()).isFile());
        QCOMPARE(Platform::charactersMissing(tab.subtitleFontFile(), QStringLiteral("100% 中文")), QString());
        f.box("x10")->click();
        QCOMPARE(f.stored(Settings::Key::SubtitleFont), kept);
        f.quit();
        QCOMPARE(f.stored(Settings::Key::SubtitleFont), kept);
    }

    // A font the user chooses in the box is stored with the next save and selected at the next
    // start.
    void fontChosenByTheUser()
    {
        Fixture f;
        f.store(Settings::Key::SubtitleFont, QStringLiteral("宋体"));
        ClipTab &tab = f.start();
        QTRY_VERIFY_WITH_TIMEOUT(tab.fontListFilled(), 60000);
        f.box("x16")->click();
        QComboBox *box = f.panel()->fontBox();
        QVERIFY(box->count() > 1);
        // Takes a neighbouring entry, one key press away: from index 0 it goes to 1, from index 3
        // to 2.
        const int other = box->currentIndex() == 0 ? 1 : box->currentIndex() - 1;
        // A key press counts as the user's own choice, which setting the index from code would not
        // imitate.
        box->setFocus();
        QTest::keyClick(box, other > box->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(box->currentIndex(), other);
        const QString chosen = box->itemText(other);
        // The box has no handler of its own: the choice waits for the next save.
        QCOMPARE(f.stored(Settings::Key::SubtitleFont), QStringLiteral("宋体"));
        // An unrelated option is enough to store the font, since every refresh saves the whole
        // section.
        f.box("x10")->click();
        QCOMPARE(f.stored(Settings::Key::SubtitleFont), chosen);
        f.quit();
        QCOMPARE(f.stored(Settings::Key::SubtitleFont), chosen);

        ClipTab &again = f.start();
        // The second tab fills its own list in the background again, and the stored font can be
        // selected only once that is done.
        QTRY_VERIFY_WITH_TIMEOUT(again.fontListFilled(), 60000);
        QCOMPARE(f.panel()->fontBox()->currentText(), chosen);
    }

    void layoutFitsTheWindow()
    {
        Fixture f;
        ClipTab &tab = f.start();
        // The tab page of a 1020 pixel wide window.
        QVERIFY2(tab.minimumSizeHint().width() <= 990,
                 qPrintable(QString::number(tab.minimumSizeHint().width())));
    }
};

QTEST_MAIN(TestClipTab)
#include "tst_clip_tab.moc"
