/*
 * Tests the merge options on their own against a settings file, and the merge tab inside the main
 * window with real clips and FFmpeg. The run folder and two source clips are made once; every test
 * then starts with a new context and no stored settings, and ends with a check that no ffmpeg
 * process is left. The window tests fill the lists, choose a save folder, press start and follow
 * the controllers' signals. Message boxes are collected in m_messages instead of being shown.
 */
#include "TestSupport.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/merge/MergeTexts.h"
#include "core/jobs/merge/Transitions.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "core/settings/SettingsKeys.h"
#include "gui/app/MainWindow.h"
#include "gui/convert/ConversionController.h"
#include "gui/convert/ConvertTab.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/merge/MergeController.h"
#include "gui/merge/MergeOptionsGroup.h"
#include "gui/merge/MergeTab.h"
#include "gui/widgets/FormatGroup.h"
#include "gui/widgets/ProgressPanel.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace
{
// Stands for a key that is not stored. As a read default it tells a missing key from an empty
// value, and store() takes it as an order to write nothing.
const QString Absent = QStringLiteral("<absent>");
} // namespace

// The merge tab offscreen: its stored options, the transition box following its check box, and
// a merge run from the window with the real FFmpeg, locking the conversion out and back in.
class TestMergeTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storedOptionsAreRestored_data();
    void storedOptionsAreRestored();
    void userChoicesAreStored();
    void mergeRunsAndLocksTheConversionOut();
    void conversionLocksTheMergeOut();
    void randomTransitionsAreNamed();
    void emptySaveFolderStartsNothing();
    void saveFolderInTheWorkAreaStartsNothing_data();
    void saveFolderInTheWorkAreaStartsNothing();

private:
    // The merge options are kept in the Clip section, so both helpers use that one.
    QString setting(const QString &key) const
    {
        return m_context->settings.read(Settings::Section::Clip, key, Absent);
    }
    void store(const QString &key, const QString &value)
    {
        if (value != Absent)
            m_context->settings.write(Settings::Section::Clip, key, value);
    }
    std::unique_ptr<MainWindow> openWindow();

    QTemporaryDir m_root;
    QString m_clipA;
    QString m_clipB;
    // Replaced before each test and each data row. Windows and option groups are built on it, so
    // they must be gone by then; as locals of the tests they are.
    std::unique_ptr<AppContext> m_context;
    QStringList m_messages; // "title|text" of each message box
};

void TestMergeTab::initTestCase()
{
    // Skipping here skips every test of the class, including those that need no FFmpeg.
    if (TestSupport::realFfmpeg().isEmpty())
        QSKIP("FFmpeg is not installed");
    QVERIFY(QDir().mkpath(m_root.filePath("run/bin")));
    // Linked below run, the folder that init() hands to AppContext.
    QVERIFY(QFile::link(TestSupport::realFfmpeg(), m_root.filePath("run/bin/ffmpeg")));
    m_clipA = QDir::toNativeSeparators(m_root.filePath("a.mp4"));
    m_clipB = QDir::toNativeSeparators(m_root.filePath("b.mp4"));
    QVERIFY(TestSupport::makeClip(m_clipA, 1.0));
    QVERIFY(TestSupport::makeClip(m_clipB, 1.0));
}

void TestMergeTab::init()
{
    // Removed before the context is built, so that no value stored by one test reaches the next.
    // On the first run there is no file and the failed removal does not matter.
    QFile::remove(m_root.filePath("run/data/config.ini"));
    m_context = std::make_unique<AppContext>(m_root.filePath("run"));
    PathUtils::ensureFolder(m_context->paths.settingsFolder);
    m_messages.clear();
}

// The test's local window is already destroyed when this runs, so a process found here has
// outlived it.
void TestMergeTab::cleanup()
{
    QVERIFY(TestSupport::childProcesses("ffmpeg").isEmpty());
}

std::unique_ptr<MainWindow> TestMergeTab::openWindow()
{
    auto window = std::make_unique<MainWindow>(*m_context, ShellHooks{});
    // Installed before the window is shown, so a message ends up in m_messages and no modal box
    // can stall the test.
    window->mergeTab()->merge()->setMessageBox([this](QWidget *, const QString &title, const QString &text) {
        m_messages << title + QLatin1Char('|') + text;
    });
    window->show();
    return window;
}

void TestMergeTab::storedOptionsAreRestored_data()
{
    QTest::addColumn<QString>("zctx");
    QTest::addColumn<QString>("zctx1");
    QTest::addColumn<QString>("hbtitle");
    QTest::addColumn<bool>("transition");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("titleFromFirst");

    // With nothing stored, the transition is on, the random entry is chosen and the title comes
    // from the first video.
    QTest::newRow("fresh settings") << Absent << Absent << Absent << true << 0 << "随机特效" << true;
    QTest::newRow("off, slide left, second title") << "b"
                                                   << "9"
                                                   << "b" << false << 9 << "向左滑动" << false;
    QTest::newRow("last transition") << "a"
                                     << "31"
                                     << "a" << true << 31 << "指针效果" << true;
    // Apart from a missing key, just the lower-case a switches an option on; A counts as off, like
    // b.
    QTest::newRow("compared exactly") << "A"
                                      << "1"
                                      << "A" << false << 1 << "渐变渐入" << false;
    // The list has 32 entries, numbered 0 to 31, so 32 selects nothing: index -1 and an empty
    // text.
    QTest::newRow("index beyond the list") << "a"
                                           << "32"
                                           << "a" << true << -1 << "" << true;
    // Text that is no number also selects nothing; it does not fall back to entry 0.
    QTest::newRow("index not a number") << "a"
                                        << "x"
                                        << "a" << true << -1 << "" << true;
}

void TestMergeTab::storedOptionsAreRestored()
{
    QFETCH(QString, zctx);
    QFETCH(QString, zctx1);
    QFETCH(QString, hbtitle);
    QFETCH(bool, transition);
    QFETCH(int, index);
    QFETCH(QString, shown);
    QFETCH(bool, titleFromFirst);
    // The values have to be stored first, because the options group takes them over when it is
    // constructed.
    store(Settings::Key::Transition, zctx);
    store(Settings::Key::TransitionIndex, zctx1);
    store(Settings::Key::MergeTitle, hbtitle);

    MergeOptionsGroup options(m_context->settings);
    QCOMPARE(options.transitionList()->count(), 32);
    QCOMPARE(options.transitionList()->itemText(0), QStringLiteral("随机特效"));
    QCOMPARE(options.transitionBox()->isChecked(), transition);
    QCOMPARE(options.transitionList()->isEnabled(), transition);
    QCOMPARE(options.transitionIndex(), index);
    QCOMPARE(options.transitionList()->currentText(), shown);
    QCOMPARE(options.titleFromFirstButton()->isChecked(), titleFromFirst);
    QCOMPARE(options.titleFromSecondButton()->isChecked(), !titleFromFirst);
}

void TestMergeTab::userChoicesAreStored()
{
    store(Settings::Key::TransitionIndex, "9");
    MergeOptionsGroup options(m_context->settings);
    options.show();
    // The key press further down needs a visible window in which the list can take the focus.
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    // Setting a control from code stores nothing.
    options.titleFromSecondButton()->setChecked(true);
    QCOMPARE(setting(Settings::Key::MergeTitle), Absent);

    options.transitionBox()->click();
    QCOMPARE(setting(Settings::Key::Transition), QStringLiteral("b"));
    // Switching the transition off keeps the chosen index, so switching it on again finds the same
    // entry.
    QCOMPARE(setting(Settings::Key::TransitionIndex), QStringLiteral("9"));
    QVERIFY(!options.transitionList()->isEnabled());

    options.transitionBox()->click();
    QCOMPARE(setting(Settings::Key::Transition), QStringLiteral("a"));
    QVERIFY(options.transitionList()->isEnabled());
    // Possible just now, after the second click: a disabled list takes neither focus nor keys.
    // Down then moves the choice from 9 to 10.
    options.transitionList()->setFocus();
    QTest::keyClick(options.transitionList(), Qt::Key_Down);
    QCOMPARE(setting(Settings::Key::TransitionIndex), QStringLiteral("10"));

    // The second button is already checked from code, so the first is clicked before it. That way
    // both clicks change the state and have something to store.
    options.titleFromFirstButton()->click();
    QCOMPARE(setting(Settings::Key::MergeTitle), QStringLiteral("a"));
    options.titleFromSecondButton()->click();
    QCOMPARE(setting(Settings::Key::MergeTitle), QStringLiteral("b"));
}

void TestMergeTab::mergeRunsAndLocksTheConversionOut()
{
    store(Settings::Key::Transition, "b");
    auto w = openWindow();
    MergeTab *tab = w->mergeTab();
    // The missing file gives the batch one video that works and one that fails: two first rows
    // times one second row make two new videos.
    tab->firstList()->model()->appendRows(
        {m_clipA, QDir::toNativeSeparators(m_root.filePath("missing.mp4"))});
    tab->secondList()->model()->appendRows({m_clipB});
    tab->formatGroup()->buttons().at(3)->setChecked(true); // MKV
    const QString folder = QDir::toNativeSeparators(m_root.filePath("out/tab"));
    tab->saveLocation()->folderBox()->setText(folder);
    w->convertTab()->list()->model()->appendRows({m_clipA});
    // Created before the start, so the signal cannot be missed.
    QSignalSpy finished(tab->merge(), &MergeController::jobFinished);

    tab->startButton()->click();
    // While the job runs the same button serves to stop it, so it has to stay enabled.
    QCOMPARE(tab->startButton()->text(), MergeTexts::StopCaption);
    QVERIFY(tab->startButton()->isEnabled());
    QCOMPARE(w->progressPanel()->batchLabel()->text(), QStringLiteral("1 / 2"));
    for (MediaListPanel *list : {tab->firstList(), tab->secondList()}) {
        QVERIFY(list->isLocked());
        QVERIFY(!list->addButton()->isEnabled());
    }
    QVERIFY(!tab->mergeAllFirstBox()->isEnabled());
    // A row dropped meanwhile changes the counts but frees none of the held controls.
    tab->secondList()->model()->appendRows({m_clipA});
    // The second list now has two rows, which would normally free this box, but the running job
    // still holds it.
    QVERIFY(!tab->mergeAllSecondBox()->isEnabled());
    QCOMPARE(tab->startButton()->text(), MergeTexts::StopCaption);
    QVERIFY(!w->convertButton()->isEnabled());
    QVERIFY(!w->convertTab()->startButton()->isEnabled());
    // click() does nothing on a disabled button, so no conversion starts and its list stays
    // unlocked.
    w->convertTab()->startButton()->click();
    QVERIFY(!w->convertTab()->list()->isLocked());

    // Returns as soon as the signal arrives; the three minutes are an upper limit, not a delay.
    QVERIFY(finished.wait(180000));
    QCOMPARE(tab->startButton()->text(), MergeTexts::StartCaption);
    QVERIFY(tab->startButton()->isEnabled());
    QVERIFY(tab->mergeAllSecondBox()->isEnabled());
    QVERIFY(!tab->firstList()->isLocked());
    QVERIFY(w->convertButton()->isEnabled());
    QVERIFY(w->convertTab()->startButton()->isEnabled());
    // The merge fills in the length of the sources it has read, here clips of one second.
    QCOMPARE(tab->firstList()->model()->text(0, 2), QStringLiteral("00:00:01"));
    QCOMPARE(tab->secondList()->model()->text(0, 2), QStringLiteral("00:00:01"));
    // The row that could not be read is marked as the conversion marks its failed rows, and the
    // counts are given (offscreen there is no tray: in the title, until the next batch).
    QCOMPARE(tab->firstList()->model()->text(1, 2), QStringLiteral("合并失败"));
    QVERIFY(tab->firstList()->model()->isWarning(1, 2));
    QVERIFY(!tab->firstList()->model()->isWarning(0, 2));
    QVERIFY(!tab->secondList()->model()->isWarning(0, 2));
    QCOMPARE(w->windowTitle(), QStringLiteral("Korimbo V14.0 - 合并完成：成功 1 个，失败 1 个"));
    // The name is made of the first-list row, the second-list row and the first source's name. No
    // 1_2 file appears for the row added during the run, because the batch was fixed at the start.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"1_1_a.mkv"});
    // The user learns which new video failed and why, the row's tooltip with FFmpeg's line too.
    QCOMPARE(m_messages,
             QStringList{"友情提示|共 2 个新视频，其中 1 个合并失败：\n2_1_missing.mkv：源文件不存在"});
    // The tooltip begins with the reason in plain words and ends with FFmpeg's own line. The text
    // between them is left open.
    const QString tip = tab->firstList()->model()->data(tab->firstList()->model()->index(1, 2), Qt::ToolTipRole).toString();
    QVERIFY2(tip.startsWith("源文件不存在\n") && tip.endsWith("missing.mp4: No such file or directory"), qPrintable(tip));

    // The next batch starts with a plain title and without the old marks.
    tab->firstList()->model()->removeRow(1);
    // One first row is left and the second list has two, so this batch makes 1 x 2 = 2 videos and
    // neither fails.
    tab->startButton()->click();
    // Checked right after the start, while the new batch is still running, because its end changes
    // the title again.
    QCOMPARE(w->windowTitle(), QStringLiteral("Korimbo V14.0"));
    QVERIFY(finished.wait(180000));
    QCOMPARE(w->windowTitle(), QStringLiteral("Korimbo V14.0 - 合并完成：成功 2 个，失败 0 个"));
}

// With "随机特效" (fresh settings), the message at the end names each new video's transition, and
// says so of one whose parts were too short to cross over.
void TestMergeTab::randomTransitionsAreNamed()
{
    const QString two = QDir::toNativeSeparators(m_root.filePath("two.mp4"));
    TestSupport::ClipOptions clip;
    clip.size = QStringLiteral("64x48");
    // The clip is encoded just once; a file that is already there is used again.
    QVERIFY(QFileInfo::exists(two) || TestSupport::makeClip(two, clip));
    auto w = openWindow();
    MergeTab *tab = w->mergeTab();
    tab->firstList()->model()->appendRows({two});
    // Gives two new videos: the clip joined with itself, and the clip joined with the one-second
    // m_clipA, which is too short for a transition.
    tab->secondList()->model()->appendRows({two, m_clipA});
    tab->formatGroup()->buttons().at(3)->setChecked(true); // MKV
    tab->saveLocation()->folderBox()->setText(QDir::toNativeSeparators(m_root.filePath("out/random")));
    QSignalSpy finished(tab->merge(), &MergeController::jobFinished);
    tab->startButton()->click();
    QVERIFY(finished.wait(180000));

    QCOMPARE(m_messages.size(), 1);
    const QStringList lines = m_messages.first().split(QLatin1Char('\n'));
    // One heading and one line for each of the two new videos.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QStringLiteral("友情提示|各新视频的转场特效："));
    // The choice is random, so the test accepts any label from the known list. section() returns
    // what follows the first full-width colon.
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("1_1_two.mkv：")) &&
                 Transitions::shownLabels().contains(lines.at(1).section(QStringLiteral("："), 1)),
             qPrintable(lines.at(1)));
    QCOMPARE(lines.at(2), QStringLiteral("1_2_two.mkv：无（片段太短，直接拼接）"));
    // A source row's log is that of the latest new video it is part of.
    const QString second = TestSupport::readFile(tab->secondList()->model()->logFile(1));
    QVERIFY(second.startsWith(QStringLiteral("项目：1_2_two.mkv\n")));
    // Row 0 of the first list is part of both videos and ends up with the log of the later one.
    // That is the same file as for row 1 of the second list, which belongs to 1_2 alone.
    QCOMPARE(tab->firstList()->model()->logFile(0), tab->secondList()->model()->logFile(1));
}

void TestMergeTab::conversionLocksTheMergeOut()
{
    auto w = openWindow();
    MergeTab *tab = w->mergeTab();
    tab->firstList()->model()->appendRows({m_clipA});
    tab->secondList()->model()->appendRows({m_clipB});
    // Shown to be enabled beforehand, so that the change after the conversion starts can be put
    // down to the conversion.
    QVERIFY(tab->startButton()->isEnabled());
    w->convertTab()->list()->model()->appendRows({m_clipA, m_clipB});
    w->convertTab()->saveLocation()->folderBox()->setText(
        QDir::toNativeSeparators(m_root.filePath("out/conv")));
    QSignalSpy finished(w->convertTab()->conversion(), &ConversionController::jobFinished);
    QSignalSpy mergeStarted(tab->merge(), &MergeController::jobStarted);

    w->convertTab()->startButton()->click();
    QVERIFY(!tab->startButton()->isEnabled());
    // New rows change the total but do not free the start button.
    tab->firstList()->model()->appendRows({m_clipB});
    QVERIFY(!tab->startButton()->isEnabled());
    // A running conversion holds the merge's start button but not this box, which keeps following
    // its list.
    QVERIFY(tab->mergeAllFirstBox()->isEnabled());
    // Tries both ways in: the disabled button ignores the click, and the controller, called
    // directly, has to refuse by itself.
    tab->startButton()->click();
    tab->merge()->click();
    QCOMPARE(mergeStarted.count(), 0);

    QVERIFY(finished.wait(120000));
    QVERIFY(tab->startButton()->isEnabled());
}

void TestMergeTab::emptySaveFolderStartsNothing()
{
    auto w = openWindow();
    MergeTab *tab = w->mergeTab();
    tab->firstList()->model()->appendRows({m_clipA});
    tab->secondList()->model()->appendRows({m_clipB});
    // A folder of blanks counts as empty.
    tab->saveLocation()->folderBox()->setText(QStringLiteral("  "));
    QSignalSpy started(tab->merge(), &MergeController::jobStarted);
    tab->startButton()->click();
    QCOMPARE(started.count(), 0);
    QCOMPARE(m_messages, QStringList{"友情提示|请先选择新视频的保存位置！"});
    QCOMPARE(tab->startButton()->text(), MergeTexts::StartCaption);
    // The refusal comes before anything is locked, so the lists stay usable and the caption does
    // not change.
    QVERIFY(!tab->firstList()->isLocked());
}

void TestMergeTab::saveFolderInTheWorkAreaStartsNothing_data()
{
    QTest::addColumn<QString>("folder"); // relative folders are taken from the run directory
    QTest::newRow("the work area") << "work";
    QTest::newRow("a folder inside it") << "work/korimbo-merge-x/v_temp2";
    // The first part and the .. cancel out, leaving work/new. The check must therefore compare the
    // resolved path, not the text as typed.
    QTest::newRow("spelled through ..") << "新媒体/../work/new";
}

void TestMergeTab::saveFolderInTheWorkAreaStartsNothing()
{
    QFETCH(QString, folder);
    auto w = openWindow();
    MergeTab *tab = w->mergeTab();
    tab->firstList()->model()->appendRows({m_clipA});
    tab->secondList()->model()->appendRows({m_clipB});
    tab->saveLocation()->folderBox()->setText(folder);
    QSignalSpy started(tab->merge(), &MergeController::jobStarted);
    tab->startButton()->click();
    QCOMPARE(started.count(), 0);
    // The message names the work folder the user has to avoid.
    QCOMPARE(m_messages, QStringList{"友情提示|" + MergeTexts::SaveFolderInWorkArea.arg(m_context->workDir)});
    QVERIFY(!tab->firstList()->isLocked());
    // Matters for the last data row, which resolves to this folder: the start has to be refused
    // before the save folder is created.
    QVERIFY(!QFileInfo::exists(m_context->paths.workArea + "/new"));
}

QTEST_MAIN(TestMergeTab)
#include "tst_merge_tab.moc"
