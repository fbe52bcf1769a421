/*
 * Checks one list panel through its buttons, menu, keys, drops and folder scan. A fixture gives
 * each test a temporary run folder and replaces the dialogs, message boxes and URL opening with
 * recorders, so nothing waits for a user. Tests set the canned answers, trigger an action, then
 * compare the model's cells with what was recorded. Folder scans finish later, so those tests let
 * the event loop run until the panel stops scanning.
 */
#include "core/jobs/AppContext.h"
#include "core/lists/ListTexts.h"
#include "core/lists/MediaListModel.h"
#include "core/settings/SettingsKeys.h"
#include "gui/lists/MediaListPanel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace
{

// The hooks and the message box capture this, so a fixture has to outlive the panels it makes. The
// tests ensure that by declaring it first.
struct Fixture {
    QTemporaryDir run;
    // Built from run.path(), so run must stay declared above it; members are initialised in
    // declaration order.
    AppContext context{run.path()};
    ShellHooks hooks;
    QList<QUrl> opened;
    // Read when the folder dialog would open, so a test can change it between two clicks.
    QString chosenFolder;
    QStringList messages;

    Fixture()
    {
        QDir().mkpath(context.paths.settingsFolder);
        hooks.open = [this](const QUrl &url) { opened << url; };
        hooks.chooseFolder = [this](QWidget *, const QString &, const QString &) { return chosenFolder; };
    }

    // Makes a panel of the given kind with the recorders in place. lastUsed is the folder the file
    // dialog starts in until files have been picked.
    std::unique_ptr<MediaListPanel> panel(MediaListKind kind, const QString &lastUsed = QString())
    {
        auto p = std::make_unique<MediaListPanel>(kind, context, hooks, lastUsed);
        // A dialog that a test did not plan for aborts the run at once instead of blocking on
        // input. The return after it gives the lambda its result type.
        p->setFileChooser([](QWidget *, const QString &, const QString &, const QString &) {
            qFatal("unexpected file dialog");
            return QStringList();
        });
        p->setMessageBox(
            [this](QWidget *, const QString &title, const QString &text) { messages << title + "|" + text; });
        return p;
    }
};

QStringList column(const MediaListModel *model, int c)
{
    QStringList cells;
    for (int row = 0; row < model->count(); ++row)
        cells << model->text(row, c);
    return cells;
}

void fill(MediaListPanel &panel, int rows)
{
    for (int i = 0; i < rows; ++i)
        panel.model()->appendRow(QStringLiteral("/v/%1.mp4").arg(i));
}

// Creates an empty file. A failed QVERIFY marks the test as failed but returns just from this
// helper, so the calling test carries on.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Finds a row menu entry by its exact caption. Callers use the result unchecked, so the caption
// they pass has to exist in that panel's menu.
QAction *menuAction(MediaListPanel &panel, const QString &text)
{
    for (QAction *action : panel.rowMenu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

class TestMediaListPanel : public QObject
{
    Q_OBJECT
private slots:
    void dialogIntakeRemembersFolder();
    void dropTakesOnlyVideoFiles_data();
    void dropTakesOnlyVideoFiles();
    void deletionKeepsNumberCells();
    void invertSelection();
    void lockedListRefusesMenuEditing_data();
    void lockedListRefusesMenuEditing();
    void conversionListKeys();
    void playAndOpenFolder();
    void folderScanEndsOnItsLastRow();
    void folderScanDisablesItsButtonUntilDone();
    void warningCellsAreDrawnInTheWarningColour();
};

void TestMediaListPanel::dialogIntakeRemembersFolder()
{
    Fixture f;
    const QString start = f.run.filePath("start") + "/";
    auto panel = f.panel(MediaListKind::Merge1, start);
    QStringList openedIn;
    QStringList answer{"/d/v/a.mp4", "/d/v/b.avi"};
    QStringList seen;
    // Replaces the aborting chooser. It captures answer by reference, so changing that list later
    // alters what the next dialog returns.
    panel->setFileChooser([&](QWidget *, const QString &title, const QString &folder, const QString &filter) {
        // The button state is sampled while the dialog is open: the leading 0 expected below means
        // the add button is disabled for that time.
        seen << QStringLiteral("%1|%2|%3").arg(panel->addButton()->isEnabled()).arg(title, filter);
        openedIn << folder;
        return answer;
    });
    panel->addButton()->click();
    QCOMPARE(
        seen,
        QStringList{
            "0|请选择要合并的原视频１|视频文件 (*.mp4 *.wmv *.flv *.ts *.mov *.mkv *.avi);;所有格式 (*)"});
    QCOMPARE(column(panel->model(), 0), (QStringList{"1", "2"}));
    QCOMPARE(column(panel->model(), 1), answer);
    // The folder is taken from the picked files and keeps its trailing slash: /d/v/a.mp4 gives
    // /d/v/. This panel kind stores it under openFolder(2).
    QCOMPARE(f.context.settings.read(Settings::Section::Sources, Settings::Key::openFolder(2)),
             QStringLiteral("/d/v/"));
    QVERIFY(panel->addButton()->isEnabled());

    answer.clear(); // cancelled: nothing added, folder kept
    panel->addButton()->click();
    // The first dialog opened in the folder given at construction, the second in the one
    // remembered from the first pick.
    QCOMPARE(openedIn, (QStringList{start, "/d/v/"}));
    QCOMPARE(panel->model()->count(), 2);
    QCOMPARE(panel->lastUsedFolder(), QStringLiteral("/d/v/"));
    QCOMPARE(panel->countLabel()->text(), QStringLiteral("共 2 个视频"));
}

void TestMediaListPanel::dropTakesOnlyVideoFiles_data()
{
    QTest::addColumn<bool>("asUrls");
    QTest::newRow("file urls") << true;
    QTest::newRow("text with CR LF") << false;
}

void TestMediaListPanel::dropTakesOnlyVideoFiles()
{
    QFETCH(bool, asUrls);
    Fixture f;
    QTemporaryDir files;
    touch(files.filePath("a.mp4"));
    touch(files.filePath("readme.txt"));
    QVERIFY(QDir(files.path()).mkdir("clips"));
    const QStringList dropped{files.filePath("a.mp4"), files.filePath("readme.txt"), files.filePath("clips")};

    auto panel = f.panel(MediaListKind::Convert);
    panel->resize(600, 300);
    panel->show();
    panel->setLocked(true); // drops are taken even while a job holds the list
    // The drag events hold a bare pointer to this data and do not own it, so it must live past
    // both of them and is deleted at the end.
    auto *mime = new QMimeData;
    if (asUrls) {
        QList<QUrl> urls;
        for (const QString &path : dropped)
            urls << QUrl::fromLocalFile(path);
        mime->setUrls(urls);
    } else {
        // The closing line break leaves an empty piece after the last path, which must not turn
        // into a row.
        mime->setText(dropped.join("\r\n") + "\r\n");
    }
    QWidget *viewport = panel->view()->viewport();
    const QPoint at = viewport->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // Of the three dropped paths the text file and the folder are left out, and the remaining row
    // is numbered 1.
    QCOMPARE(column(panel->model(), 1), QStringList{files.filePath("a.mp4")});
    QCOMPARE(panel->model()->text(0, 0), QStringLiteral("1"));
    delete mime;
}

void TestMediaListPanel::deletionKeepsNumberCells()
{
    Fixture f;
    auto panel = f.panel(MediaListKind::Clip);
    QSignalSpy counts(panel.get(), &MediaListPanel::countChanged);
    fill(*panel, 6);
    // Selecting a row adds to the selection, so all three rows are selected when the button is
    // clicked.
    for (int row : {1, 3, 4})
        panel->setRowSelected(row, true);
    panel->deleteButton()->click();
    // Rows 1, 3 and 4 carried the numbers 2, 4 and 5. The survivors keep their old numbers;
    // nothing is renumbered.
    QCOMPARE(column(panel->model(), 0), (QStringList{"1", "3", "6"}));
    QVERIFY(panel->deleteButton()->isEnabled());
    QCOMPARE(panel->countLabel()->text(), QStringLiteral("共 3 个视频"));
    QCOMPARE(counts.last().at(0).toInt(), 3);

    panel->deleteButton()->click(); // nothing selected: nothing goes
    QCOMPARE(panel->model()->count(), 3);
    panel->clearButton()->click();
    QCOMPARE(panel->countLabel()->text(), QStringLiteral("共 0 个视频"));
}

void TestMediaListPanel::invertSelection()
{
    Fixture f;
    auto panel = f.panel(MediaListKind::Merge2);
    fill(*panel, 4);
    panel->setRowSelected(0, true);
    panel->setRowSelected(2, true);
    panel->invertButton()->click();
    QCOMPARE(panel->selectedRows(), (QList<int>{1, 3}));
    // Inverting 0 and 2 among four rows selects 1 and 3, and the current row moves to the first of
    // these.
    QCOMPARE(panel->currentRow(), 1);
    panel->selectAllButton()->click();
    QCOMPARE(panel->selectedRows(), (QList<int>{0, 1, 2, 3}));
}

void TestMediaListPanel::lockedListRefusesMenuEditing_data()
{
    // The kind travels as an int and is cast back to the enum in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("message");
    // The wording follows both the panel's kind, which names the running job, and the refused
    // action.
    QTest::newRow("conversion delete") << int(MediaListKind::Convert) << "删除已选择"
                                       << "正在转换视频，请勿删除！";
    QTest::newRow("conversion clear") << int(MediaListKind::Convert) << "清空表格"
                                      << "正在转换视频，请勿清空！";
    QTest::newRow("merge clear") << int(MediaListKind::Merge1) << "清空表格"
                                 << "正在合并视频，请勿清空！";
    QTest::newRow("clip delete") << int(MediaListKind::Clip) << "删除已选择"
                                 << "正在剪辑视频，请勿删除！";
}

void TestMediaListPanel::lockedListRefusesMenuEditing()
{
    QFETCH(int, kind);
    QFETCH(QString, item);
    QFETCH(QString, message);
    Fixture f;
    auto panel = f.panel(static_cast<MediaListKind>(kind));
    fill(*panel, 3);
    panel->setRowSelected(1, true);
    panel->setLocked(true);
    QVERIFY(panel->isLocked());
    // These buttons would change the list, so the lock disables them. The menu entries can still
    // be triggered and have to refuse by themselves, as checked further down.
    for (QPushButton *b :
         {panel->addButton(), panel->addFolderButton(), panel->deleteButton(), panel->clearButton()})
        QVERIFY(!b->isEnabled());
    // Not every kind of panel has to have this button, so a null pointer is skipped.
    if (panel->streamButton())
        QVERIFY(!panel->streamButton()->isEnabled());
    QVERIFY(panel->selectAllButton()->isEnabled());
    QVERIFY(panel->invertButton()->isEnabled());

    menuAction(*panel, item)->trigger();
    QCOMPARE(f.messages, QStringList{"友情提示|" + message});
    QCOMPARE(panel->model()->count(), 3);

    panel->setLocked(false);
    QVERIFY(panel->addButton()->isEnabled());
    menuAction(*panel, item)->trigger();
    // Deleting leaves two rows and clearing leaves none, so one comparison serves both entries.
    // The message count staying at 1 shows that the unlocked list raised no second refusal.
    QVERIFY(panel->model()->count() < 3);
    QCOMPARE(f.messages.size(), 1);
}

void TestMediaListPanel::conversionListKeys()
{
    Fixture f;
    auto panel = f.panel(MediaListKind::Convert);
    fill(*panel, 3);
    // The shortcut needs Ctrl alone: with Shift held as well, it must select nothing.
    QTest::keyClick(panel->view(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(panel->selectedRows().isEmpty());
    QTest::keyClick(panel->view(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(panel->selectedRows(), (QList<int>{0, 1, 2}));

    panel->setLocked(true);
    // All three rows are still selected here, so an ignored lock would empty the list.
    QTest::keyClick(panel->view(), Qt::Key_Delete);
    QCOMPARE(panel->model()->count(), 3);
    panel->setLocked(false);
    // Dropping the full selection first limits the next Delete to row 1, which leaves the numbers
    // 1 and 3.
    panel->view()->clearSelection();
    panel->setRowSelected(1, true);
    QTest::keyClick(panel->view(), Qt::Key_Delete);
    QCOMPARE(column(panel->model(), 0), (QStringList{"1", "3"}));
}

void TestMediaListPanel::playAndOpenFolder()
{
    Fixture f;
    // The address of a stream is appended to this prefix as it stands, giving the first URL
    // expected at the end.
    f.context.settings.write(Settings::Section::Program, Settings::Key::WebPlayer,
                             "https://p.example/?play=");
    auto panel = f.panel(MediaListKind::Convert);
    panel->model()->appendRows({"/v/a.mp4", "http://h.example/live/a.m3u8", "/v/b.M3U8"});

    menuAction(*panel, "播放原视频")->trigger(); // no row selected: nothing
    QVERIFY(f.opened.isEmpty());

    // Row 2 is selected before row 1 to show that position decides, not the order of selecting.
    panel->setRowSelected(2, true);
    panel->setRowSelected(1, true); // the lowest selected row is the one played
    menuAction(*panel, "播放原视频")->trigger();
    menuAction(*panel, "打开原视频文件夹")->trigger(); // an address has no folder
    panel->view()->clearSelection();
    panel->setRowSelected(2, true);
    // A local playlist opens as a file; the web player prefix is used for the http address in row
    // 1.
    menuAction(*panel, "播放原视频")->trigger();
    panel->view()->clearSelection();
    panel->setRowSelected(0, true);
    // Double-clicking plays row 0 just as the menu entry would, which adds /v/a.mp4 to the opened
    // URLs.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel->view()->viewport(), &doubleClick);
    menuAction(*panel, "打开原视频文件夹")->trigger();
    // Five actions ran with a row selected, but there are four URLs, since asking for the folder
    // of an http address opens nothing. The order matches the order of the actions.
    QCOMPARE(f.opened, (QList<QUrl>{QUrl("https://p.example/?play=http://h.example/live/a.m3u8"),
                                    QUrl::fromLocalFile("/v/b.M3U8"), QUrl::fromLocalFile("/v/a.mp4"),
                                    QUrl::fromLocalFile("/v/")}));
}

void TestMediaListPanel::folderScanDisablesItsButtonUntilDone()
{
    Fixture f;
    QTemporaryDir files;
    QVERIFY(QDir(files.path()).mkpath("sub"));
    touch(files.filePath("sub/a.mp4"));
    touch(files.filePath("b.ts"));
    touch(files.filePath("c.txt"));
    auto panel = f.panel(MediaListKind::Convert);

    f.chosenFolder = files.filePath("missing"); // not a folder: nothing happens
    panel->addFolderButton()->click();
    QVERIFY(!panel->isScanning());

    // The spaces around the path must be trimmed, otherwise it would not name an existing folder.
    f.chosenFolder = "  " + files.path() + " ";
    panel->addFolderButton()->click();
    // The click returns while the scan is still running, so the states in between can be checked
    // here. The rows arrive later, while QTRY_VERIFY runs the event loop.
    QVERIFY(panel->isScanning());
    QVERIFY(!panel->addFolderButton()->isEnabled());
    QVERIFY(panel->addButton()->isEnabled());
    panel->setLocked(true);
    panel->setLocked(false); // a job ending meanwhile must not re-enable the running scan's button
    QVERIFY(!panel->addFolderButton()->isEnabled());
    QTRY_VERIFY(!panel->isScanning());
    QVERIFY(panel->addFolderButton()->isEnabled());
    // Files in the subfolder come before those of the folder itself, and c.txt is skipped.
    QCOMPARE(column(panel->model(), 1), (QStringList{files.filePath("sub/a.mp4"), files.filePath("b.ts")}));
    QVERIFY(f.messages.isEmpty());

    // A video whose name is bytes that are no UTF-8 cannot be added: the scan says so once done.
    const QByteArray raw = QFile::encodeName(files.filePath("sub")) + "/bad\xff.mp4";
    // The byte 0xff never occurs in UTF-8, so the file is created through the POSIX call with the
    // raw name. If open fails it returns -1, close(-1) fails too, and the check catches both.
    QVERIFY(::close(::open(raw.constData(), O_WRONLY | O_CREAT, 0600)) == 0);
    panel->addFolderButton()->click();
    QTRY_VERIFY(!panel->isScanning());
    // The second scan adds the two readable names again: 2 + 2 = 4. Rows already in the list are
    // not filtered out.
    QCOMPARE(panel->model()->count(), 4);
    QCOMPARE(f.messages, QStringList{"友情提示|" + ListTexts::namesLeftOut(1)});
}

void TestMediaListPanel::folderScanEndsOnItsLastRow()
{
    Fixture f;
    QTemporaryDir files;
    const int count = 20000;
    // The numbers are padded to five digits, as in 00042.mp4, so sorting by name equals sorting by
    // number.
    for (int i = 0; i < count; ++i)
        touch(files.filePath(QStringLiteral("%1.mp4").arg(i, 5, 10, QLatin1Char('0'))));
    auto panel = f.panel(MediaListKind::Convert);
    panel->resize(600, 400);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));

    // Starts the scan directly, without the button and the folder dialog.
    panel->startFolderScan(files.path());
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isScanning(), 60000);
    QCOMPARE(panel->model()->count(), count);
    // Every appended batch is scrolled into view, the last one included.
    QTableView *view = panel->view();
    // Two pixels above the viewport's lower edge must lie the last row, 19999. The check is
    // retried because scrolling may finish a little after the scan does.
    QTRY_COMPARE(view->rowAt(view->viewport()->height() - 2), count - 1);
}

// Rendered offscreen: the marked status cell holds pixels of the warning colour, its unmarked
// neighbour with the same text holds none.
void TestMediaListPanel::warningCellsAreDrawnInTheWarningColour()
{
    Fixture f;
    auto panel = f.panel(MediaListKind::Convert);
    panel->resize(1400, 400);
    panel->show();
    fill(*panel, 2);
    for (int row = 0; row < 2; ++row)
        panel->model()->setText(row, 2, QStringLiteral("转换失败"));
    panel->model()->setWarning(1, 2, true);

    QTableView *view = panel->view();
    // grab() paints the widget into a pixmap itself, so the test need not wait for the window to
    // be exposed.
    const QImage image = view->viewport()->grab().toImage();
    const auto warningPixels = [&](int row) {
        // Clipping to the viewport keeps the pixel reads inside the image.
        const QRect cell = view->visualRect(panel->model()->index(row, 2)) & view->viewport()->rect();
        // A cell too narrow to show its text would make a count of zero meaningless. QVERIFY
        // cannot be used in a lambda that returns an int, because it returns without a value.
        if (cell.width() < 40)
            qFatal("status cell not shown");
        int found = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                // The image is in device pixels while the cell is in logical ones: at a ratio of
                // 2, point (10, 5) is read at (20, 10).
                const QColor c = image.pixelColor(x * image.devicePixelRatio(), y * image.devicePixelRatio());
                // The comparison yields a bool, so each strongly red pixel adds 1.
                found += c.red() > 150 && c.green() < 110 && c.blue() < 110;
            }
        }
        return found;
    };
    QCOMPARE(warningPixels(0), 0);
    // A low threshold instead of an exact count, since glyph edges differ with the font and its
    // smoothing.
    QVERIFY(warningPixels(1) > 10);
}

QTEST_MAIN(TestMediaListPanel)
#include "tst_media_list_panel.moc"
