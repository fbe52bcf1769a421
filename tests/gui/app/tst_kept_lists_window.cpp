#include "StallMeter.h"
#include "core/jobs/AppContext.h"
#include "core/lists/KeptLists.h"
#include "core/lists/ListKeeper.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "gui/app/ListKeeping.h"
#include "gui/app/MainWindow.h"
#include "gui/app/TrayIcon.h"
#include "gui/clip/ClipTab.h"
#include "gui/convert/ConversionController.h"
#include "gui/convert/ConvertTab.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/merge/MergeTab.h"
#include "gui/streams/StreamAddressDialog.h"
#include "gui/widgets/FormatGroup.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "TestSupport.h"

// The window's lists kept while it runs: all four lists and the address window's box come back
// after an abnormal end, files of the command line join them, and a long list is written off the
// window's thread, once after the scan that filled it.
class TestKeptListsWindow : public QObject
{
    Q_OBJECT

private slots:
    void listsAndAddressBoxComeBack();
    void longListWrittenOnceAfterTheScan();
    void quitWhileABatchRunsKeepsTheLists_data();
    void quitWhileABatchRunsKeepsTheLists();

private:
    static QStringList sources(const MediaListPanel *panel)
    {
        QStringList rows;
        for (int row = 0; row < panel->model()->count(); ++row)
            rows << panel->model()->text(row, 1);
        return rows;
    }
    // Opens the address window from the conversion tab and runs `inside` while it is open.
    static void withAddressWindow(MainWindow &w, const std::function<void(StreamAddressDialog *)> &inside)
    {
        QTimer::singleShot(0, &w, [&] {
            auto *dialog = qobject_cast<StreamAddressDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            inside(dialog);
            dialog->reject();
        });
        w.convertTab()->list()->streamButton()->click();
    }
};

void TestKeptListsWindow::listsAndAddressBoxComeBack()
{
    QTemporaryDir dir;
    AppContext context(dir.path());
    PathUtils::ensureFolder(context.paths.settingsFolder);
    const QString kept = dir.filePath("data/lists.dat");
    const QString box = QStringLiteral("http://h/1.m3u8\nhttp://h/2.m3u8");
    {
        MainWindow w(context, ShellHooks{});
        QVERIFY(!w.offerKeptLists());
        w.convertTab()->list()->model()->appendRows({"/v/a.mp4", "/v/b:c.mp4"});
        w.mergeTab()->firstList()->model()->appendRows({"/v/m1.mp4"});
        w.mergeTab()->secondList()->model()->appendRows({"/v/m2.mp4"});
        w.clipTab()->list()->model()->appendRows({"/v/clip.mp4"});
        // The tabs' choices their rows' statuses depend on come back with the rows.
        w.convertTab()->formatGroup()->buttons().at(3)->setChecked(true);
        w.convertTab()->saveLocation()->folderBox()->setText("/v/out");
        w.clipTab()->formatButtons().at(2)->setChecked(true);
        // The program goes away while the address window is open with text in its box.
        withAddressWindow(w, [&](StreamAddressDialog *dialog) {
            dialog->addressBox()->setPlainText(box);
            w.listKeeping()->keeper()->flush();
            QVERIFY(QFile::copy(kept, dir.filePath("at-the-end")));
        });
    } // no orderly exit
    QFile::remove(kept);
    QVERIFY(QFile::copy(dir.filePath("at-the-end"), kept));

    ShellHooks hooks;
    int asked = 0;
    hooks.confirmRestore = [&](QWidget *) { return ++asked > 0; };
    MainWindow w(context, hooks);
    QVERIFY(w.offerKeptLists());
    QCOMPARE(asked, 1);
    QCOMPARE(sources(w.convertTab()->list()), (QStringList{"/v/a.mp4", "/v/b:c.mp4"}));
    QCOMPARE(sources(w.mergeTab()->firstList()), QStringList{"/v/m1.mp4"});
    QCOMPARE(sources(w.mergeTab()->secondList()), QStringList{"/v/m2.mp4"});
    QCOMPARE(sources(w.clipTab()->list()), QStringList{"/v/clip.mp4"});
    QVERIFY(w.convertTab()->formatGroup()->buttons().at(3)->isChecked());
    QCOMPARE(w.convertTab()->saveLocation()->folderText(), QStringLiteral("/v/out"));
    QVERIFY(w.clipTab()->formatButtons().at(2)->isChecked());

    // A file given on the command line joins the rows that came back.
    const QString given = dir.filePath("given.mp4");
    QVERIFY(TestSupport::writeFile(given));
    w.addToConversionList({given});
    QCOMPARE(sources(w.convertTab()->list()).size(), 3);
    QCOMPARE(w.convertTab()->list()->model()->text(2, 0), QStringLiteral("3"));

    // The box comes back at the window's first opening only.
    QString shown;
    withAddressWindow(w, [&](StreamAddressDialog *dialog) { shown = dialog->addressBox()->toPlainText(); });
    QCOMPARE(shown, box);
    withAddressWindow(w, [&](StreamAddressDialog *dialog) { shown = dialog->addressBox()->toPlainText(); });
    QCOMPARE(shown, QString());

    w.listKeeping()->keeper()->flush();
    const std::optional<KeptLists> now = KeptLists::read(kept);
    QVERIFY(now);
    QCOMPARE(now->list(MediaListKind::Convert)->rows.size(), 3);
    QCOMPARE(now->addressBox, QString());
}

// A scan adds its rows slice by slice; the lists are written once, after it. A very long list is
// written off the window's thread: taking it costs the window thread next to nothing, which is
// told by the thread's own CPU time between two ticks of the event loop, so a loaded machine
// cannot upset the check (the benchmark kept_lists_bench measures the stall itself).
void TestKeptListsWindow::longListWrittenOnceAfterTheScan()
{
    QTemporaryDir dir;
    AppContext context(dir.path());
    PathUtils::ensureFolder(context.paths.settingsFolder);
    for (int folder = 0; folder < 20; ++folder) {
        for (int i = 0; i < 100; ++i)
            QVERIFY(
                TestSupport::writeFile(dir.filePath(QStringLiteral("tree/%1/v%2.mp4").arg(folder).arg(i))));
    }
    MainWindow w(context, ShellHooks{});
    w.show();
    ListKeeper *keeper = w.listKeeping()->keeper();
    QSignalSpy written(keeper, &ListKeeper::written);
    MediaListPanel *list = w.convertTab()->list();
    list->startFolderScan(dir.filePath("tree"));
    QTRY_VERIFY_WITH_TIMEOUT(!list->isScanning(), 60000);
    QCOMPARE(list->model()->count(), 2000);
    QVERIFY(written.count() == 1 || written.wait(30000));
    QTest::qWait(1500);
    QCOMPARE(written.count(), 1);
    QCOMPARE(KeptLists::read(keeper->filePath())->list(MediaListKind::Convert)->rows.size(), 2000);

    QStringList many;
    for (int i = 0; i < 200000; ++i)
        many << QStringLiteral("/videos/folder%1/holiday %2.mp4").arg(i / 1000).arg(i);
    list->model()->appendRows(many);
    StallMeter meter;
    meter.start();
    QVERIFY(written.wait(60000));
    meter.stop();
    QCOMPARE(written.count(), 2);
    QCOMPARE(written.last().first().toBool(), true);
    QVERIFY2(meter.longestCpu() < 50, qPrintable(QString::number(meter.longestCpu())));
    QCOMPARE(KeptLists::read(keeper->filePath())->list(MediaListKind::Convert)->rows.size(), 202000);
}

void TestKeptListsWindow::quitWhileABatchRunsKeepsTheLists_data()
{
    QTest::addColumn<bool>("byTheTray"); // "退出软件" without the question, else the window's close
    QTest::newRow("the close question answered yes") << false;
    QTest::newRow("the tray's quit") << true;
}

// Quitting while a conversion runs keeps the lists as a crash would: the next start offers the
// rows back, the one cut off and those not begun to run again.
void TestKeptListsWindow::quitWhileABatchRunsKeepsTheLists()
{
    QFETCH(bool, byTheTray);
    if (TestSupport::realFfmpeg().isEmpty())
        QSKIP("FFmpeg is not installed");
    QTemporaryDir dir;
    AppContext context(dir.path());
    PathUtils::ensureFolder(context.paths.settingsFolder);
    QVERIFY(QDir().mkpath(context.paths.encoderFolder));
    QStringList clips;
    for (const char *name : {"a.mp4", "b.mp4", "c.mp4"}) {
        clips << dir.filePath(name);
        QVERIFY(TestSupport::makeClip(clips.last(), 0.5));
    }
    const TestSupport::GatedEncoder gate(dir.filePath("gate"));
    QVERIFY(gate.isValid());
    QVERIFY(QFile::link(gate.program(), context.paths.encoder));
    const QString kept = QDir(context.paths.dataFolder).filePath("lists.dat");
    ShellHooks hooks;
    hooks.inform = [](QWidget *, const QString &, const QString &) {};
    hooks.confirmQuit = [](QWidget *) { return true; };
    int asked = 0;
    hooks.confirmRestore = [&](QWidget *) { return ++asked > 0; };
    {
        MainWindow w(context, hooks);
        QVERIFY(!w.offerKeptLists());
        w.convertTab()->saveLocation()->folderBox()->setText(dir.filePath("out"));
        w.addToConversionList(clips);
        w.show();
        w.convertTab()->startButton()->click();
        // The gate holds the first row's run.
        QTRY_VERIFY_WITH_TIMEOUT(gate.hasStarted(), 60000);
        if (byTheTray)
            emit w.tray()->quitRequested();
        else
            QVERIFY(w.close());
        QVERIFY(w.isShutDown());
    }
    const std::optional<KeptLists> lists = KeptLists::read(kept);
    QVERIFY(lists && lists->list(MediaListKind::Convert));
    QCOMPARE(lists->list(MediaListKind::Convert)->rows.size(), 3);

    MainWindow next(context, hooks);
    QVERIFY(next.offerKeptLists());
    QCOMPARE(asked, 1);
    QCOMPARE(sources(next.convertTab()->list()), clips);
}

QTEST_MAIN(TestKeptListsWindow)
#include "tst_kept_lists_window.moc"
