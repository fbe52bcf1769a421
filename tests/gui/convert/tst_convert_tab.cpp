/*
 * Clicks through a ConvertTab as a user would and checks the button captions, the list lock, the
 * stored settings, the files written and the status column. One run folder and one generated clip
 * serve the whole class, while init() and cleanup() give each test its own context and tab over
 * them. A conversion starts inside the button click and ends later, so tests read the start's
 * effects at once and wait on a jobFinished spy for the rest. Files outlive the test that wrote
 * them unless it removes them.
 */
#include "TestSupport.h"

#include "core/encoder/EncoderTexts.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/convert/ConvertTexts.h"
#include "core/lists/MediaListModel.h"
#include "core/settings/SettingsKeys.h"
#include "gui/convert/ConversionController.h"
#include "gui/convert/ConvertTab.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/widgets/FormatGroup.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>
#include <memory>

// The conversion controls of the tab "视频转换", offscreen, with the real FFmpeg.
class TestConvertTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyListDoesNothing();
    void startStopLocksAndReleasesTheList();
    void besideSourceIsStoredAndUsed();
    void saveFolderIsCheckedBeforeStart_data();
    void saveFolderIsCheckedBeforeStart();
    void finishedRowNamesWhatItLeftOut();
    void statusColumnShowsEveryStatusWhole();

private:
    QString status(int row) const { return m_tab->list()->model()->text(row, 2); }
    // Falls back to "unset" for a missing key, so a test can tell a value that was never stored
    // from one stored as empty text.
    QString setting(const QString &key) const
    {
        return m_context->settings.read(Settings::Section::Convert, key, QStringLiteral("unset"));
    }

    QTemporaryDir m_root;
    QString m_clip;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<ConvertTab> m_tab;
    // Set only while a test has put the gated program in the encoder's place; cleanup() takes a
    // non-null value as the sign that the link must be restored.
    std::unique_ptr<TestSupport::GatedEncoder> m_gate;
};

void TestConvertTab::initTestCase()
{
    // A skip in initTestCase() skips every test of the class, not just this function.
    if (TestSupport::realFfmpeg().isEmpty())
        QSKIP("FFmpeg is not installed");
    QVERIFY(QDir().mkpath(m_root.filePath("run/bin")));
    QVERIFY(QDir().mkpath(m_root.filePath("run/data")));
    // The encoder is a link rather than a copy, so a test can swap the program by replacing the
    // link.
    QVERIFY(QFile::link(TestSupport::realFfmpeg(), m_root.filePath("run/bin/ffmpeg")));
    m_clip = QDir::toNativeSeparators(m_root.filePath("clip.mp4"));
    QVERIFY(TestSupport::makeClip(m_clip, 1.0));
}

void TestConvertTab::init()
{
    // Removed before the context is built, so that what one test stored is not there for the next.
    // On the first run there may be no file, and the result is ignored.
    QFile::remove(m_root.filePath("run/data/config.ini"));
    m_context = std::make_unique<AppContext>(m_root.filePath("run"));
    m_tab = std::make_unique<ConvertTab>(*m_context, ShellHooks{}, m_root.path());
}

void TestConvertTab::cleanup()
{
    m_tab->shutdown();
    m_tab.reset();
    if (m_gate) {
        m_gate.reset();
        // QFile::link() does not replace an existing file, so the gated link has to go before the
        // real one is made.
        QFile::remove(m_root.filePath("run/bin/ffmpeg"));
        QVERIFY(QFile::link(TestSupport::realFfmpeg(), m_root.filePath("run/bin/ffmpeg")));
    }
    // An ffmpeg child that outlives the tab fails the test that started it, not a later one.
    QVERIFY(TestSupport::childProcesses("ffmpeg").isEmpty());
}

void TestConvertTab::emptyListDoesNothing()
{
    // The spy has to exist before the click, because jobStarted is emitted during it.
    QSignalSpy started(m_tab->conversion(), &ConversionController::jobStarted);
    m_tab->startButton()->click();
    QCOMPARE(m_tab->startButton()->text(), ConvertTexts::StartCaption);
    QVERIFY(m_tab->startButton()->isEnabled());
    QCOMPARE(started.count(), 0);
    QVERIFY(!m_tab->list()->isLocked());
}

void TestConvertTab::startStopLocksAndReleasesTheList()
{
    // The first row's encoder waits at a gate, so the stop surely comes while it runs.
    m_gate = std::make_unique<TestSupport::GatedEncoder>(m_root.filePath("gate"));
    QVERIFY(m_gate->isValid());
    QFile::remove(m_root.filePath("run/bin/ffmpeg"));
    QVERIFY(QFile::link(m_gate->program(), m_root.filePath("run/bin/ffmpeg")));
    init();
    MediaListModel *model = m_tab->list()->model();
    // The same clip twice: row 0 is the one running at the stop, row 1 the one the stop must keep
    // from starting.
    model->appendRows({m_clip, m_clip});
    // A leftover from an earlier run, planted to show that a start replaces it.
    model->setText(0, 2, QStringLiteral("old status"));
    m_tab->formatGroup()->buttons().at(2)->setChecked(true); // MOV
    const QString folder = QDir::toNativeSeparators(m_root.filePath("out/tab"));
    m_tab->saveLocation()->folderBox()->setText(folder);
    QSignalSpy started(m_tab->conversion(), &ConversionController::jobStarted);
    QSignalSpy finished(m_tab->conversion(), &ConversionController::jobFinished);

    m_tab->startButton()->click();
    // No waiting from here to the folder check: signal, caption, lock, stored settings and the new
    // folder must all be there when click() returns.
    QCOMPARE(started.count(), 1);
    // The signal's first argument is the number of rows in the job, here 2.
    QCOMPARE(started.first().first().toInt(), 2);
    QCOMPARE(m_tab->startButton()->text(), ConvertTexts::StopCaption);
    QVERIFY(m_tab->startButton()->isEnabled());
    QVERIFY(m_tab->list()->isLocked());
    QVERIFY(!m_tab->list()->addButton()->isEnabled());
    QVERIFY(!m_tab->list()->streamButton()->isEnabled());
    QVERIFY(status(0) != QStringLiteral("old status"));
    QCOMPARE(setting(Settings::Key::SaveMode), Settings::Value::SaveInFolder);
    QCOMPARE(setting(Settings::Key::SaveFolder), folder);
    QVERIFY(QDir(folder).exists());

    // Stop during the first row: it finishes, the second stays untouched.
    QTRY_VERIFY_WITH_TIMEOUT(m_gate->hasStarted(), 60000);
    // The same button now asks for the stop. It stays disabled until the running row ends, so a
    // second request cannot be made.
    m_tab->startButton()->click();
    QCOMPARE(m_tab->startButton()->text(), ConvertTexts::StoppingCaption);
    QVERIFY(!m_tab->startButton()->isEnabled());
    // Released only after the stopping caption was checked; with the gate open earlier, the row
    // could end and the caption be back at start.
    QVERIFY(m_gate->release());
    QVERIFY(finished.wait(60000));

    QCOMPARE(m_tab->startButton()->text(), ConvertTexts::StartCaption);
    QVERIFY(m_tab->startButton()->isEnabled());
    QVERIFY(!m_tab->list()->isLocked());
    QVERIFY(m_tab->list()->streamButton()->isEnabled());
    QCOMPARE(status(0), EncoderTexts::statusDone());
    QCOMPARE(status(1), QString());
    // The whole folder is compared, so an output of the second row or a leftover partial file
    // would fail here too.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"clip.mov"});
}

void TestConvertTab::besideSourceIsStoredAndUsed()
{
    m_tab->list()->model()->appendRows({m_clip});
    m_tab->saveLocation()->besideSourceButton()->setChecked(true);
    QSignalSpy finished(m_tab->conversion(), &ConversionController::jobFinished);

    m_tab->startButton()->click();
    QCOMPARE(setting(Settings::Key::SaveMode), Settings::Value::SaveBesideSource);
    // wait() counts only a signal that arrives after it is called, so nothing that runs the event
    // loop belongs between the click and this line.
    QVERIFY(finished.wait(60000));
    QCOMPARE(status(0), EncoderTexts::statusDone());
    // The source already holds the name clip.mp4, hence "_new". Removing the file proves it was
    // written and frees the name for the data row below that expects it again.
    QVERIFY(QFile::remove(m_root.filePath("clip_new.mp4")));
}

void TestConvertTab::saveFolderIsCheckedBeforeStart_data()
{
    QTest::addColumn<QString>("folderText");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("address");
    QTest::addColumn<QString>("output"); // relative to the test folder; empty: refused

    QTest::newRow("empty folder") << "" << false << false << "";
    QTest::newRow("blank folder") << "   " << false << false << "";
    // An address has no folder to save beside, so the folder box counts even in this mode and an
    // empty one is refused. The next row differs only in using a local file, and starts.
    QTest::newRow("empty, address beside its source") << "" << true << true << "";
    QTest::newRow("empty, files beside their source") << "" << true << false << "clip_new.mp4";
    // Relative to the run folder, not to the working directory or the encoder's folder.
    QTest::newRow("relative folder") << "rel/out" << false << false << "run/rel/out/clip.mp4";
}

void TestConvertTab::saveFolderIsCheckedBeforeStart()
{
    QFETCH(QString, folderText);
    QFETCH(bool, beside);
    QFETCH(bool, address);
    QFETCH(QString, output);
    QStringList messages;
    // Records each message as "title|text" instead of showing a box that would wait for a user.
    m_tab->conversion()->setMessageBox([&](QWidget *, const QString &title, const QString &text) {
        messages << title + QLatin1Char('|') + text;
    });
    // The one data row with an address is refused before the job starts, so nothing is converted
    // from it.
    m_tab->list()->model()->appendRows(
        {address ? QStringLiteral("http://127.0.0.1:9/x/index.m3u8") : m_clip});
    (beside ? m_tab->saveLocation()->besideSourceButton() : m_tab->saveLocation()->inFolderButton())
        ->setChecked(true);
    m_tab->saveLocation()->folderBox()->setText(folderText);
    QSignalSpy started(m_tab->conversion(), &ConversionController::jobStarted);
    QSignalSpy finished(m_tab->conversion(), &ConversionController::jobFinished);

    m_tab->startButton()->click();
    if (output.isEmpty()) {
        QCOMPARE(messages, QStringList{ConvertTexts::MessageTitle + "|" + ConvertTexts::NoSaveFolder});
        QCOMPARE(started.count(), 0);
        QCOMPARE(m_tab->startButton()->text(), ConvertTexts::StartCaption);
        QVERIFY(!m_tab->list()->isLocked());
        // Nothing stored: the refused value does not come back at the next start.
        QCOMPARE(setting(Settings::Key::SaveFolder), QStringLiteral("unset"));
        QCOMPARE(setting(Settings::Key::SaveMode), QStringLiteral("unset"));
        return;
    }
    QVERIFY(messages.isEmpty());
    QVERIFY(finished.wait(60000));
    QCOMPARE(status(0), EncoderTexts::statusDone());
    QVERIFY(QFile::remove(m_root.filePath(output)));
    // The setting keeps the text as typed: "rel/out" is stored, not the full path it was resolved
    // to.
    if (!beside)
        QCOMPARE(setting(Settings::Key::SaveFolder), folderText);
}

// A finished row's tooltip names its output and what of the source the output leaves out.
void TestConvertTab::finishedRowNamesWhatItLeftOut()
{
    const QString source = QDir::toNativeSeparators(m_root.filePath("every.mkv"));
    QVERIFY(TestSupport::makeClipWithEveryTrack(source));
    m_tab->list()->model()->appendRows({source});
    m_tab->formatGroup()->buttons().at(1)->setChecked(true); // FLV
    const QString folder = QDir::toNativeSeparators(m_root.filePath("out/left"));
    m_tab->saveLocation()->folderBox()->setText(folder);
    QSignalSpy finished(m_tab->conversion(), &ConversionController::jobFinished);

    m_tab->startButton()->click();
    QVERIFY(finished.wait(60000));
    QCOMPARE(status(0), EncoderTexts::statusDone());
    const MediaListModel *model = m_tab->list()->model();
    // The first line is the output's path, the second the losses: tracks with their number and
    // codec, chapters without either.
    QCOMPARE(
        model->data(model->index(0, 2), Qt::ToolTipRole).toString(),
        folder + QDir::separator() +
            QStringLiteral("every.flv\n未保留：音轨 #2（aac）、字幕 #3（subrip）、封面 #4（png）、章节"));
}

// Each status, a failed row's in bold, fits its cell whole ("任务完成（已重新编码）" was cut); the
// table keeps its width.
void TestConvertTab::statusColumnShowsEveryStatusWhole()
{
    MediaListPanel *list = m_tab->list();
    QTableView *view = list->view();
    int total = 0;
    for (int k = 0; k < 3; ++k)
        total += view->columnWidth(k);
    // 965 in all before any row is added; the last two checks measure against this start.
    QCOMPARE(total, 60 + 805 + 100);
    MediaListModel *model = list->model();
    for (const QString &status : ConvertTexts::rowStatuses()) {
        const int row = model->appendRow(m_clip);
        model->setText(row, 2, status);
        // Every row is marked, not just failures, so each text is measured in bold, its wider
        // form.
        model->setWarning(row, 2, true);
    }
    for (int row = 0; row < model->count(); ++row) {
        // The size hint is the width the cell wants for its text, font and margins; a narrower
        // column would cut the text.
        const int needed = view->sizeHintForIndex(model->index(row, 2)).width();
        QVERIFY2(needed <= view->columnWidth(2),
                 qPrintable(QStringLiteral("%1: %2 > %3").arg(model->text(row, 2)).arg(needed).arg(view->columnWidth(2))));
    }
    // The sum must still be 965, so whatever the status column gained came from the other two: at
    // 180, they would share 785.
    QCOMPARE(view->columnWidth(0) + view->columnWidth(1) + view->columnWidth(2), total);
    // Proves that the column really grew from its 100; otherwise the loop above could pass just
    // because the texts were short.
    QVERIFY(view->columnWidth(2) > 100);
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it or the
// program does not link.
QTEST_MAIN(TestConvertTab)
#include "tst_convert_tab.moc"
