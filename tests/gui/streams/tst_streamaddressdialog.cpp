/*
 * Exercises the dialog that gathers stream addresses in a text box and passes them to the
 * conversion list. While auto-paste is on, a clipboard watch appends new addresses to the box and
 * empties the clipboard; a plain text copy of the box follows its edits; OK filters the entries in
 * the background, rebuilds the list and closes the dialog. The watch and the transfer report
 * through the event loop, so the tests poll for results, or let a fixed time pass where nothing
 * may happen. The clipboard is shared by the whole process, so a test that reads it sets its text
 * first.
 */
#include "core/jobs/AppContext.h"
#include "core/lists/MediaListModel.h"
#include "gui/convert/ConvertTab.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/streams/ClipboardWatch.h"
#include "gui/streams/PlainTextMirror.h"
#include "gui/streams/StreamAddressDialog.h"

#include <QApplication>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Builds the dialog directly on a MediaListModel, except in the last test, which reaches it
// through the button of the conversion tab.
class TstStreamAddressDialog : public QObject
{
    Q_OBJECT

private slots:
    void opensEmpty();
    void clipboardWatch();
    void bigClipboard();
    void boxTextFollowsEdits();
    void okButton_data();
    void okButton();
    void closingEndsTransfer();
    void openedFromConversionTab();
};

namespace
{
QClipboard *clipboard()
{
    return QGuiApplication::clipboard();
}

// Several periods of the watch, so a pick-up that was going to happen has happened.
void letWatchRun()
{
    QTest::qWait(350);
}

// The conversion list holding the given sources, each with a status that a rebuild must blank.
void fill(MediaListModel &list, const QStringList &sources)
{
    list.appendRows(sources);
    // Column 2 is the status; column 1, which sourcesOf() reads, is the source.
    for (int row = 0; row < list.count(); ++row)
        list.setText(row, 2, QStringLiteral("任务完成"));
}

// Keeps the row order, so comparing the result checks the order as well as the content.
QStringList sourcesOf(const MediaListModel &list)
{
    QStringList sources;
    for (int row = 0; row < list.count(); ++row)
        sources += list.text(row, 1);
    return sources;
}
} // namespace

void TstStreamAddressDialog::opensEmpty()
{
    MediaListModel list(MediaListKind::Convert);
    StreamAddressDialog dialog(list);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("m3u8视频地址批量复制"));
    // The other tests rely on these two defaults: one click on a box is taken to turn auto-paste
    // on or the filter off.
    QVERIFY(!dialog.autoPasteBox()->isChecked());
    QVERIFY(dialog.filterBox()->isChecked());
    QVERIFY(dialog.addressBox()->toPlainText().isEmpty());

    dialog.addressBox()->setPlainText("http://h/a.m3u8");
    dialog.clearButton()->click();
    QVERIFY(dialog.addressBox()->toPlainText().isEmpty());
}

void TstStreamAddressDialog::clipboardWatch()
{
    clipboard()->setText("see http://h/a.m3u8 here");
    MediaListModel list(MediaListKind::Convert);
    StreamAddressDialog dialog(list);
    dialog.show();
    // Auto-paste is still off, so the address must stay on the clipboard however long the dialog
    // is open.
    letWatchRun();
    QCOMPARE(clipboard()->text(), QStringLiteral("see http://h/a.m3u8 here"));

    // A last line without a line break gets the batch glued to it.
    dialog.addressBox()->setPlainText("typed");
    dialog.autoPasteBox()->click();
    // Only the address is taken from the sentence, and a line break is added after it. "typed" had
    // none, so both end up on one line.
    QTRY_COMPARE(dialog.addressBox()->toPlainText(), QStringLiteral("typedhttp://h/a.m3u8\n"));
    // The emptied clipboard marks the text as picked up, so that the next tick does not find it
    // again.
    QVERIFY(clipboard()->text().isEmpty());
    QCOMPARE(dialog.addressBox()->textCursor().position(), dialog.addressBox()->toPlainText().size());

    // Already in the box: rejected on every tick, left on the clipboard.
    clipboard()->setText("http://h/a.m3u8");
    letWatchRun();
    QCOMPARE(clipboard()->text(), QStringLiteral("http://h/a.m3u8"));
    // The box has the address merely as the end of a longer line, and that is enough to count as
    // present.
    QCOMPARE(dialog.addressBox()->toPlainText(), QStringLiteral("typedhttp://h/a.m3u8\n"));

    // The watch is still armed after ticks that accepted nothing.
    clipboard()->setText("HTTP://H/B.M3U8,http://h/c.m3u8;x");
    QTRY_COMPARE(dialog.addressBox()->toPlainText(),
                 QStringLiteral("typedhttp://h/a.m3u8\nHTTP://H/B.M3U8\nhttp://h/c.m3u8\n"));
    QVERIFY(clipboard()->text().isEmpty());

    // TABs go before the search, even inside the mark.
    clipboard()->setText("http://h/e.m3\tu8");
    QTRY_VERIFY(dialog.addressBox()->toPlainText().endsWith(QStringLiteral("http://h/e.m3u8\n")));

    // The second click turns auto-paste off, after which a new address must be left on the
    // clipboard.
    dialog.autoPasteBox()->click();
    clipboard()->setText("http://h/d.m3u8");
    letWatchRun();
    QCOMPARE(clipboard()->text(), QStringLiteral("http://h/d.m3u8"));
    QVERIFY(!dialog.addressBox()->toPlainText().contains("d.m3u8"));
}

void TstStreamAddressDialog::bigClipboard()
{
    // Enough addresses for the indexed search and an append in many slices; one of them is in the
    // box already, and every one comes twice.
    QString copied;
    // Address 7 is in the box beforehand, so it stays at the top and the loop leaves it out. The
    // 40000 copied entries therefore come down to 19999 new lines, 20000 in the box.
    QString expected = QStringLiteral("http://h/7.m3u8\n");
    for (int i = 0; i < 20000; ++i) {
        const QString address = QStringLiteral("http://h/%1.m3u8").arg(i);
        // A blank and a Windows line break both act as separators; the box gets plain line breaks.
        copied += address + QStringLiteral(" ") + address + QStringLiteral("\r\n");
        if (i != 7)
            expected += address + QStringLiteral("\n");
    }
    clipboard()->setText(copied);
    MediaListModel list(MediaListKind::Convert);
    StreamAddressDialog dialog(list);
    dialog.show();
    // Filled before auto-paste is turned on, or the first tick would find the box empty and accept
    // address 7 in its normal place.
    dialog.addressBox()->setPlainText(QStringLiteral("http://h/7.m3u8\n"));
    QSignalSpy ticks(dialog.clipboardWatch(), &ClipboardWatch::tickDone);
    dialog.autoPasteBox()->click();
    // The empty clipboard serves as the sign that the append is finished. The comparisons directly
    // after it hold only if the clipboard is cleared after the last slice.
    QTRY_VERIFY_WITH_TIMEOUT(clipboard()->text().isEmpty(), 60000);
    QCOMPARE(dialog.addressBox()->toPlainText(), expected);
    QCOMPARE(dialog.boxText().text(), expected);
    QCOMPARE(dialog.addressBox()->textCursor().position(), expected.size());

    // Copying them all again finds nothing new and leaves the clipboard alone.
    clipboard()->setText(copied);
    const int before = ticks.size();
    // Waits for at least three finished ticks, so the outcome does not rest on a tick that had
    // begun before the text was copied.
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() > before + 2, 60000);
    QCOMPARE(clipboard()->text(), copied);
    QCOMPARE(dialog.addressBox()->toPlainText(), expected);
}

void TstStreamAddressDialog::boxTextFollowsEdits()
{
    MediaListModel list(MediaListKind::Convert);
    StreamAddressDialog dialog(list);
    dialog.show();
    QPlainTextEdit *box = dialog.addressBox();
    // The copy must equal the box after each kind of edit, not just in the end, because a wrong
    // offset in one edit would spoil the later ones.
    const auto same = [&] { return dialog.boxText().text() == box->toPlainText(); };

    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("http://h/a.m3u8"));
    QVERIFY(same());
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("b c"));
    QVERIFY(same());
    box->moveCursor(QTextCursor::Start);
    // Removes the first character and then puts a line break before the rest, so the text shrinks
    // and grows at the very start, where every later position shifts.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(same());
    // toPlainText() turns the no-break space into a blank and both Unicode separators into line
    // breaks, so the copy has to make the same replacements.
    box->insertPlainText(QString::fromUtf8("x\u00A0y\u2029z\u2028w"));
    QVERIFY(same());
    box->undo();
    QVERIFY(same());
    // Typing over a selection removes and inserts in one edit, here the whole text across several
    // lines.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("q"));
    QCOMPARE(dialog.boxText().text(), QStringLiteral("q"));
    box->setPlainText(QStringLiteral("one\ntwo\n"));
    QVERIFY(same());
    dialog.clearButton()->click();
    QCOMPARE(dialog.boxText().text(), QString());
    box->appendPlainText(QStringLiteral("tail"));
    QVERIFY(same());
}

// list is what the model holds beforehand, rows what it must hold after an accepted OK. A refused
// OK is compared with list instead, so rows is empty there.
void TstStreamAddressDialog::okButton_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("rows");

    // The transfer wants the extension in small letters, unlike the clipboard watch, which also
    // takes capitals. With no usable entry the dialog stays open.
    QTest::newRow("capital extension only does nothing")
        << QStringList{"http://h/1.m3u8"} << "http://h/2.M3U8\nhttp://h/3.M3U8" << true << false
        << QStringList();
    // The old rows 1 and 2 come first; from 2, 3, 3 in the box just one 3 is new, which gives 1,
    // 2, 3.
    QTest::newRow("filter on keeps old rows, each entry once")
        << QStringList{"http://h/1.m3u8", "http://h/2.m3u8"}
        << "http://h/2.m3u8\nhttp://h/3.m3u8\nhttp://h/3.m3u8" << true << true
        << QStringList{"http://h/1.m3u8", "http://h/2.m3u8", "http://h/3.m3u8"};
    // The box is taken line by line as it stands: row 1 is dropped and the blank line becomes a
    // row with an empty source.
    QTest::newRow("filter off replaces the list")
        << QStringList{"http://h/1.m3u8"} << "http://h/3.m3u8\n\nhttp://h/4.m3u8" << false << true
        << QStringList{"http://h/3.m3u8", "", "http://h/4.m3u8"};
}

void TstStreamAddressDialog::okButton()
{
    QFETCH(QStringList, list);
    QFETCH(QString, box);
    QFETCH(bool, filter);
    QFETCH(bool, accepted);
    QFETCH(QStringList, rows);

    MediaListModel model(MediaListKind::Convert);
    fill(model, list);
    StreamAddressDialog dialog(model);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    dialog.addressBox()->setPlainText(box);
    if (!filter)
        dialog.filterBox()->click();
    dialog.okButton()->click();

    if (!accepted) {
        // A refusal sends no signal to wait for, so some time passes to let a late close or list
        // change show itself.
        letWatchRun();
        QVERIFY(finished.isEmpty());
        QVERIFY(dialog.isVisible());
        QCOMPARE(sourcesOf(model), list);
        QCOMPARE(model.text(0, 2), QStringLiteral("任务完成"));
        return;
    }
    // The transfer works in the background, so the dialog closes some time after the click.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(sourcesOf(model), rows);
    // Rows kept from the old list are numbered anew from 1 and lose their status too, which shows
    // that the list was rebuilt and not just extended.
    for (int row = 0; row < model.count(); ++row) {
        QCOMPARE(model.text(row, 0), QString::number(row + 1));
        QVERIFY(model.text(row, 2).isEmpty());
    }
}

void TstStreamAddressDialog::closingEndsTransfer()
{
    // Big enough that the duplicate test is still running when the window is closed.
    QString box;
    for (int i = 0; i < 40000; ++i)
        box += QStringLiteral("https://cdn.example.com/v/%1/index.m3u8?sign=%2\n").arg(i).arg(i * 31);
    MediaListModel list(MediaListKind::Convert);
    fill(list, {"http://h/1.m3u8"});
    StreamAddressDialog dialog(list);
    dialog.show();
    dialog.addressBox()->setPlainText(box);
    dialog.okButton()->click();
    // reject() asks the worker to stop and waits for it, so coming back at all shows the transfer
    // ended; that a stop cuts it short rather than letting it run out is shown without a clock by
    // the transfer's own test (transferStopsWhenAsked), which a loaded machine cannot upset.
    dialog.reject();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Delivers whatever the worker may have queued before it stopped; a late result must not reach
    // the list after the dialog was rejected.
    QCoreApplication::processEvents();
    QCOMPARE(sourcesOf(list), QStringList{"http://h/1.m3u8"});
    QCOMPARE(list.text(0, 2), QStringLiteral("任务完成"));
}

void TstStreamAddressDialog::openedFromConversionTab()
{
    QTemporaryDir dir;
    AppContext context(dir.path());
    ShellHooks hooks;
    // The hooks are replaced so that no folder dialog opens and nothing is launched outside the
    // test.
    hooks.chooseFolder = [](QWidget *, const QString &, const QString &) { return QString(); };
    hooks.open = [](const QUrl &) {};
    hooks.confirmQuit = [](QWidget *) { return false; };
    ConvertTab tab(context, hooks, QString());
    tab.show();
    MediaListModel &list = *tab.list()->model();
    fill(list, {"http://h/1.m3u8"});

    bool modalOverTab = false;
    // Queued before the click below, because that click does not return while the modal dialog is
    // open. The timer fires inside the dialog's own event loop and operates it from there.
    QTimer::singleShot(0, &tab, [&] {
        auto *dialog = qobject_cast<StreamAddressDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            // Another modal window would keep the click from returning. Closing it lets the test
            // go on and fail at modalOverTab.
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        modalOverTab = dialog->parentWidget() == tab.window();
        dialog->addressBox()->setPlainText("http://h/1.m3u8\nhttp://h/2.m3u8");
        dialog->okButton()->click();
    });
    // Returns once the dialog has closed, so the list can be compared at once without polling.
    tab.list()->streamButton()->click();

    QVERIFY(modalOverTab);
    QCOMPARE(sourcesOf(list), (QStringList{"http://h/1.m3u8", "http://h/2.m3u8"}));
    QVERIFY(list.text(0, 2).isEmpty());
}

QTEST_MAIN(TstStreamAddressDialog)
#include "tst_streamaddressdialog.moc"
