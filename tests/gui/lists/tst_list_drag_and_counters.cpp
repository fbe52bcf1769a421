/*
 * Drives list panels with hand-made mouse events and model edits, and checks row dragging, the
 * label that trails the pointer, and the merge counters. The drag tests send press, moves and
 * release to the table's viewport, then read the outcome from the model and the selection. The
 * counter test ties two lists to a total, two check boxes and a start button, and watches them
 * react to row changes. The three tests build their own AppContext on one shared temporary folder.
 */
#include "core/jobs/AppContext.h"
#include "core/lists/MediaListModel.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/lists/MergeCounterBinding.h"
#include "gui/lists/MergeTotalLabel.h"
#include "gui/lists/RowDragController.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Reads column 1 from top to bottom, so the result shows row order whatever the number cells hold.
QStringList sources(const MediaListModel *model)
{
    QStringList cells;
    for (int row = 0; row < model->count(); ++row)
        cells << model->text(row, 1);
    return cells;
}

// sendEvent delivers synchronously, so the caller can check the effect on the next line. held is
// the button state after the event, which is why a release passes Qt::NoButton.
void send(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButtons held)
{
    // In Qt a move is caused by no button; the pressed one appears in the held set instead.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestListDragAndCounters : public QObject
{
    Q_OBJECT
private slots:
    void dragMovesRow_data();
    void dragMovesRow();
    void dragLabelFollowsPointer();
    void mergeCountersFollowTheLists();

private:
    QTemporaryDir m_run;
};

void TestListDragAndCounters::dragMovesRow_data()
{
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("t"); // -1: below the last row
    QTest::addColumn<int>("moves");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("r1 onto r3") << 1 << 3 << 3 << false << QStringList{"r0", "r2", "r3", "r1", "r4"}
                                << QList<int>{3};
    // Either way the dragged row ends at the target's index: r1 dropped on r3 lands at 3, behind
    // r3, while r3 dropped on r1 lands at 1, in front of it.
    QTest::newRow("r3 onto r1") << 3 << 1 << 3 << false << QStringList{"r0", "r3", "r1", "r2", "r4"}
                                << QList<int>{1};
    QTest::newRow("r1 below the last")
        << 1 << -1 << 3 << false << QStringList{"r0", "r2", "r3", "r4", "r1"} << QList<int>{4};
    QTest::newRow("plain click") << 1 << 1 << 0 << false << QStringList{"r0", "r1", "r2", "r3", "r4"}
                                 << QList<int>{1};
    // The same gesture as the first row, but the lock keeps the order and the pressed row stays
    // selected.
    QTest::newRow("locked list") << 1 << 3 << 3 << true << QStringList{"r0", "r1", "r2", "r3", "r4"}
                                 << QList<int>{1};
}

void TestListDragAndCounters::dragMovesRow()
{
    QFETCH(int, s);
    QFETCH(int, t);
    QFETCH(int, moves);
    QFETCH(bool, locked);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, selected);
    AppContext context(m_run.path());
    MediaListPanel panel(MediaListKind::Merge1, context, ShellHooks(), QString());
    panel.resize(1000, 400);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.model()->appendRows({"r0", "r1", "r2", "r3", "r4"});
    panel.setLocked(locked);
    QTableView *view = panel.view();
    QWidget *viewport = view->viewport();
    auto rowCentre = [&](int row) { return view->visualRect(panel.model()->index(row, 1)).center(); };
    const QPoint from = rowCentre(s);
    // For t = -1 the pointer goes 60 pixels below the centre of the last row, straight under the
    // start column.
    const QPoint to = t < 0 ? QPoint(from.x(), rowCentre(4).y() + 60) : rowCentre(t);

    send(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Multiplying before dividing makes the final step land exactly on the target. With three
    // moves the pointer stops at one third, two thirds and the end; with none the body never runs,
    // so nothing is divided by zero.
    for (int i = 1; i <= moves; ++i)
        send(viewport, QEvent::MouseMove, from + (to - from) * i / moves, Qt::LeftButton);
    send(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
    QCOMPARE(sources(panel.model()), after);
    QCOMPARE(panel.selectedRows(), selected);
    QCOMPARE(panel.model()->count(), 5);
}

void TestListDragAndCounters::dragLabelFollowsPointer()
{
    AppContext context(m_run.path());
    MediaListPanel panel(MediaListKind::Merge2, context, ShellHooks(), QString());
    panel.resize(1000, 400);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.model()->appendRows({"/v/甲.mp4", "/v/b.mp4"});
    panel.model()->setText(0, 2, "00:00:03");
    auto *drag = panel.findChild<RowDragController *>();
    QVERIFY(drag);
    QWidget *viewport = panel.view()->viewport();
    const QPoint from = panel.view()->visualRect(panel.model()->index(0, 1)).center();

    send(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(viewport, QEvent::MouseMove, from + QPoint(0, 20), Qt::LeftButton);
    QCOMPARE(drag->dragText(), QStringLiteral("  1  /v/甲.mp4  00:00:03"));
    QVERIFY(!drag->dragLabel() || !drag->dragLabel()->isVisible()); // seen from the second move on
    const QPoint second = from + QPoint(5, 25);
    send(viewport, QEvent::MouseMove, second, Qt::LeftButton);
    QLabel *label = drag->dragLabel();
    QVERIFY(label && label->isVisible());
    const QPoint expected = viewport->mapTo(panel.window(), second) + QPoint(10, 10);
    // The text has 23 characters, and the wide one counts twice, giving 24 units of 6 pixels: 144
    // wide.
    QCOMPARE(label->geometry(), QRect(expected, QSize(6 * 24, 12))); // the Chinese character counts two bytes
    QCOMPARE(label->text(), drag->dragText());

    send(viewport, QEvent::MouseMove, QPoint(-50, -50), Qt::LeftButton); // leaving the list ends the drag
    QVERIFY(!drag->isArmed());
    QCOMPARE(label->size(), QSize(0, 0));
    // The drag is already over, so this release above row 1 must not move anything.
    send(viewport, QEvent::MouseButtonRelease, panel.view()->visualRect(panel.model()->index(1, 1)).center(),
         Qt::NoButton);
    QCOMPARE(sources(panel.model()), (QStringList{"/v/甲.mp4", "/v/b.mp4"}));
}

void TestListDragAndCounters::mergeCountersFollowTheLists()
{
    AppContext context(m_run.path());
    MediaListPanel first(MediaListKind::Merge1, context, ShellHooks(), QString());
    MediaListPanel second(MediaListKind::Merge2, context, ShellHooks(), QString());
    QCheckBox all1("合并所有原视频１"), all2("合并所有原视频２");
    MergeTotalLabel total;
    QPushButton start("开始合并");
    MergeCounterBinding binding(&first, &second, &all1, &all2, &total, &start);
    // Checked before any row exists: the binding has to set the initial state itself, not wait for
    // a change.
    QCOMPARE(total.total(), 0);
    QVERIFY(!start.isEnabled());
    QVERIFY(!all1.isEnabled());

    first.model()->appendRows({"a", "b", "c"});
    second.model()->appendRows({"d", "e", "f", "g"});
    // Every first-list row pairs with every second-list row: 3 x 4 = 12.
    QCOMPARE(total.number()->text(), QStringLiteral("12"));
    QVERIFY(start.isEnabled());
    QVERIFY(all1.isEnabled());
    QCOMPARE(second.countLabel()->text(), QStringLiteral("共 4 个视频"));
    all1.click();
    // Merging the whole first list makes it count as one part: 1 x 4 = 4.
    QCOMPARE(total.total(), 4);

    for (QAction *action : first.rowMenu()->actions()) {
        if (action->text() == QStringLiteral("清空表格"))
            action->trigger();
    }
    QCOMPARE(first.countLabel()->text(), QStringLiteral("共 0 个视频"));
    QCOMPARE(total.total(), 0);
    QVERIFY(!start.isEnabled());
    QVERIFY(!all1.isEnabled());
    QVERIFY(all1.isChecked()); // only enabled states change
}

// The test class is defined in this source file, so the moc output has to be included after it.
QTEST_MAIN(TestListDragAndCounters)
#include "tst_list_drag_and_counters.moc"
