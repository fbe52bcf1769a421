/*
 * Runs real FFmpeg batches through the clip tab and checks what the user sees of them. A test
 * builds a fixture on its own temporary folder, adds rows, ticks options and clicks the one button
 * that both starts and stops. Control goes from the button to the controller, and results come
 * back through its signals, the status cells and tooltips of the list model, the output folder and
 * the recorded messages. Source clips are made once and shared, so tests write to the fixture's
 * folder and leave the clips as they are. The child process check after a test relies on the
 * fixture having shut down by then.
 */
#include "TestSupport.h"

#include "core/clip/ClipTexts.h"
#include "core/clip/FontList.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/clip/ClipJobTexts.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "core/platform/SystemFonts.h"
#include "core/settings/SettingsKeys.h"
#include "gui/clip/ClipController.h"
#include "gui/clip/ClipOptionsPanel.h"
#include "gui/clip/ClipTab.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// The clip tab on a run directory whose encoder is the real FFmpeg, with a recorded message box.
struct Fixture {
    // Members are destroyed in reverse order, so the folder outlives the context and the tab that
    // work in it. Keep it first.
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    // The tab gets pointers to these three controls rather than owning them, so they must stay
    // declared before `tab` to outlive it.
    QCheckBox threads{QStringLiteral("多线程")};
    QLineEdit threadCount{QStringLiteral("2")};
    QCheckBox gpu{QStringLiteral("GPU加速（用显卡解码）")};
    std::unique_ptr<ClipTab> tab;
    QStringList messages;

    Fixture()
    {
        QDir().mkpath(dir.filePath("bin"));
        // The run directory gets a link named ffmpeg instead of a copy, placed before the context
        // is built on that directory.
        QFile::link(TestSupport::realFfmpeg(), dir.filePath("bin/ffmpeg"));
        context = std::make_unique<AppContext>(dir.path());
        PathUtils::ensureFolder(context->paths.settingsFolder);
        tab = std::make_unique<ClipTab>(*context, ShellHooks{}, dir.path(),
                                        EncoderControls{&threads, &threadCount, &gpu});
        // Takes the place of the real message box and records "title|text", so a test can compare
        // a refusal as one string and no dialog waits for a click.
        tab->clip()->setMessageBox([this](QWidget *, const QString &title, const QString &text) {
            messages << title + QLatin1Char('|') + text;
        });
        // A save folder is set by default, so a start gets past that check; the "no save folder"
        // case empties it again.
        tab->saveLocation()->folderBox()->setText(dir.filePath("out"));
        tab->show();
    }
    // The body runs while all members still exist: child processes are shut down first, then the
    // tab, and only afterwards are the tab, the controls, the context and the folder destroyed.
    ~Fixture()
    {
        context->children.shutdown();
        tab->shutdown();
    }
    QCheckBox *box(const QString &key) const { return tab->options()->optionBox(key); }
    void addRow(const QString &path) const { tab->list()->model()->appendRow(path); }
    MediaListModel *model() const { return tab->list()->model(); }
    QPushButton *start() const { return tab->startButton(); }
};

} // namespace

// "开始剪辑" on the clip tab: the batch it starts, its stop, and the starts it refuses.
class TestClipController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip here, before the first test, makes Qt Test skip all the tests of the class.
        if (TestSupport::realFfmpeg().isEmpty())
            QSKIP("FFmpeg is not installed");
        QVERIFY(TestSupport::makeClip(m_clips.filePath("a.mp4"), 2.0));
        QVERIFY(TestSupport::makeClip(m_clips.filePath("b.mp4"), 2.0));
    }

    // Qt Test calls this after each test function and each data row. The fixture is local to the
    // test and already gone, so an ffmpeg child found here has outlived its shutdown.
    void cleanup() { QVERIFY(TestSupport::childProcesses("ffmpeg").isEmpty()); }

    void batchWritesRowsAndLocksTheList()
    {
        Fixture f;
        f.addRow(m_clips.filePath("a.mp4"));
        f.addRow(m_clips.filePath("missing.mp4"));
        f.box("x8")->click();
        f.tab->formatButtons().at(3)->click(); // MKV
        QSignalSpy started(f.tab->clip(), &ClipController::jobStarted);
        QSignalSpy finished(f.tab->clip(), &ClipController::jobFinished);

        f.start()->click();
        // Checked with no event loop in between, so the signal must be emitted during the click
        // itself. Its argument is 2: the missing file counts as a row of the batch.
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.at(0).at(0).toInt(), 2);
        QCOMPARE(f.start()->text(), ClipJobTexts::StopCaption);
        QVERIFY(f.start()->isEnabled());
        QVERIFY(!f.tab->list()->addButton()->isEnabled());
        // Unticking every option meanwhile keeps the stop button usable.
        f.box("x8")->click();
        QVERIFY(f.start()->isEnabled());

        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);
        QCOMPARE(f.start()->text(), ClipJobTexts::StartCaption);
        QVERIFY(!f.start()->isEnabled()); // no option is ticked any more
        QVERIFY(f.tab->list()->addButton()->isEnabled());
        QCOMPARE(f.model()->text(0, 2), QStringLiteral("00:00:02"));
        QCOMPARE(f.model()->text(0, 3), QStringLiteral("任务完成"));
        QCOMPARE(f.model()->text(1, 3), QStringLiteral("文件不存在"));
        // The file is written as MKV although x8 was unticked while the batch ran.
        QCOMPARE(TestSupport::ffprobeValue(f.dir.filePath("out/a.mkv"), "stream=width", "v:0"),
                 QStringLiteral("120"));
        // A missing source is reported in its own row and does not raise a message.
        QVERIFY(f.messages.isEmpty());
    }

    // A finished row's status cell names the file it wrote: here not the name the user's own
    // file already had.
    void finishedRowNamesTheFileItWrote()
    {
        Fixture f;
        QVERIFY(TestSupport::writeFile(f.dir.filePath("out/a.mkv"), "the user's own"));
        f.addRow(m_clips.filePath("a.mp4"));
        f.addRow(m_clips.filePath("missing.mp4"));
        f.box("x8")->click();
        f.tab->formatButtons().at(3)->click(); // MKV
        QSignalSpy finished(f.tab->clip(), &ClipController::jobFinished);
        f.start()->click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);

        const QString written = QDir::toNativeSeparators(f.dir.filePath("out/a_2.mkv"));
        QCOMPARE(f.model()->text(0, 3), QStringLiteral("任务完成"));
        QCOMPARE(f.model()->data(f.model()->index(0, 3), Qt::ToolTipRole).toString(), written);
        // A failed row has no file to name, so its tooltip gives the reason, worded differently
        // from the cell.
        QCOMPARE(f.model()->data(f.model()->index(1, 3), Qt::ToolTipRole).toString(),
                 QStringLiteral("源文件不存在"));
        QCOMPARE(TestSupport::readFile(f.dir.filePath("out/a.mkv")), QByteArray("the user's own"));
        // The source lasts 2 seconds; the margin allows for the encoder's rounding while still
        // catching an empty or cut-off file.
        QVERIFY(TestSupport::ffprobeDuration(written) > 1.5);
        // The next batch's status replaces the name.
        f.model()->setText(0, 3, QStringLiteral("正在剪辑"));
        QCOMPARE(f.model()->data(f.model()->index(0, 3), Qt::ToolTipRole).toString(),
                 QStringLiteral("正在剪辑"));
    }

    void stopEndsAfterTheRowInProgress()
    {
        Fixture f;
        for (int i = 0; i < 4; ++i)
            f.addRow(m_clips.filePath(i % 2 ? "a.mp4" : "b.mp4"));
        f.box("x14")->click();
        QSignalSpy finished(f.tab->clip(), &ClipController::jobFinished);
        f.start()->click();
        // The second click follows before events are processed, so the first row is still in
        // progress. The stop is then pending: the button shows the stopping caption and stays
        // disabled until the batch ends.
        f.start()->click();
        QCOMPARE(f.start()->text(), ClipJobTexts::StoppingCaption);
        QVERIFY(!f.start()->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);
        QCOMPARE(f.start()->text(), ClipJobTexts::StartCaption);
        QVERIFY(f.start()->isEnabled());
        // The last row was never reached, so its status is still empty, and fewer than four files
        // exist.
        QCOMPARE(f.model()->text(3, 3), QString());
        QVERIFY(QDir(f.dir.filePath("out")).entryList(QDir::Files).size() < 4);
    }

    void anotherJobKeepsTheBatchFromStarting()
    {
        Fixture f;
        f.addRow(m_clips.filePath("a.mp4"));
        f.box("x14")->click();
        QVERIFY(f.start()->isEnabled());
        f.tab->clip()->setOtherJobRunning(true);
        QVERIFY(!f.start()->isEnabled());
        // Calls the controller directly, since a click on the disabled button would do nothing;
        // the controller itself must refuse too.
        f.tab->clip()->click();
        QCOMPARE(f.start()->text(), ClipJobTexts::StartCaption);
        f.tab->clip()->setOtherJobRunning(false);
        QVERIFY(f.start()->isEnabled());
    }

    void startsRefusedWithAMessage_data()
    {
        QTest::addColumn<QStringList>("ticks");
        // Tells where `text` goes: "folder" is the save folder box, "custom" the stored setting,
        // empty means nowhere, and anything else is the key of a line edit on the options panel.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        QTest::newRow("no save folder") << QStringList{"x14"} << "folder"
                                        << "" << ClipJobTexts::NoSaveFolder.text();
        QTest::newRow("trim seconds not a number")
            << QStringList{"x4"} << "y4"
            << "abc" << ClipJobTexts::BadNumber.arg(ClipTexts::TrimHead);
        QTest::newRow("no watermark chosen")
            << QStringList{"x18"} << ""
            << "" << ClipJobTexts::NoFileChosen.arg(ClipTexts::ImageWatermark);
        QTest::newRow("no subtitle text") << QStringList{"x16"} << "y6"
                                          << "" << ClipJobTexts::NoSubtitleText.arg(ClipTexts::Subtitle);
        QTest::newRow("custom text with an open quote")
            << QStringList{"x33"} << "custom"
            << "-metadata 'x" << ClipJobTexts::UnclosedQuote.arg(ClipTexts::Advanced + QStringLiteral("："));
    }

    void startsRefusedWithAMessage()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Fixture f;
        f.addRow(m_clips.filePath("a.mp4"));
        for (const QString &tick : ticks)
            f.box(tick)->click();
        if (key == "folder")
            f.tab->saveLocation()->folderBox()->setText(text);
        else if (key == "custom")
            f.context->settings.write(Settings::Section::Clip, Settings::ClipKey::CustomArguments, text);
        else if (!key.isEmpty())
            qobject_cast<QLineEdit *>(f.tab->options()->control(key))->setText(text);

        f.start()->click();
        // Comparing the whole list also proves that one click gives exactly one message.
        QCOMPARE(f.messages, QStringList{ClipJobTexts::MessageTitle + "|" + message});
        QCOMPARE(f.start()->text(), ClipJobTexts::StartCaption);
        QVERIFY(f.tab->list()->addButton()->isEnabled());
        QCOMPARE(f.model()->text(0, 3), QString());
    }

    // A subtitle font without glyphs for some of the text refuses the start and names the font;
    // the font the box stands in for a missing "黑体" draws Chinese and lets the batch run.
    void subtitleFontMustDrawTheText()
    {
        Fixture f;
        f.addRow(m_clips.filePath("a.mp4"));
        f.box("x16")->click();
        f.tab->options()->subtitleTextBox()->setText(QStringLiteral("100% 中文"));
        // The font box is filled some time after the tab is made, so its current entry is read
        // only once the list is complete.
        QTRY_VERIFY_WITH_TIMEOUT(f.tab->fontListFilled(), 60000);
        QComboBox *fonts = f.tab->options()->fontBox();
        const QString standIn = fonts->currentText();

        QString latin; // an entry of a font without Chinese characters
        const QList<Platform::FontFile> system = Platform::systemFonts();
        // There is no break, so the last matching entry wins. Testing one character is enough to
        // pick a candidate.
        for (const QString &entry : FontList::entries(system)) {
            if (!Platform::charactersMissing(FontList::fileOf(system, entry), QStringLiteral("中")).isEmpty())
                latin = entry;
        }
        QVERIFY2(!latin.isEmpty(), "no font without Chinese characters installed");
        fonts->setCurrentIndex(fonts->findText(latin));
        f.start()->click();
        // Of "100% 中文" the message lists just the two characters the font lacks, not the whole
        // text.
        QCOMPARE(f.messages, QStringList{ClipJobTexts::MessageTitle + "|" +
                                         ClipJobTexts::FontCannotDraw.arg(ClipTexts::Subtitle, latin,
                                                                          QStringLiteral("中文"))});
        QCOMPARE(f.start()->text(), ClipJobTexts::StartCaption);

        fonts->setCurrentIndex(fonts->findText(standIn));
        QSignalSpy finished(f.tab->clip(), &ClipController::jobFinished);
        f.start()->click();
        // Still the one message from the refused start: the second start added none.
        QCOMPARE(f.messages.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);
        QCOMPARE(f.model()->text(0, 3), QStringLiteral("任务完成"));
    }

private:
    QTemporaryDir m_clips;
};

QTEST_MAIN(TestClipController)
#include "tst_clip_controller.moc"
