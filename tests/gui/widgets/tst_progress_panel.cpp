/*
 * Checks a batch progress panel through its widgets: two bars, their labels and a time-left label.
 * Each test builds its own panel, drives it with calls such as startBatch, setItem and
 * finishBatch, then reads the widgets back. The panel has to be shown first, because isVisible()
 * is false for a child of a hidden window.
 */
#include "gui/widgets/ProgressPanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

class TestProgressPanel : public QObject
{
    Q_OBJECT

private slots:
    void progressPanelFollowsABatch()
    {
        ProgressPanel panel;
        panel.show();
        // Reads the widgets afresh at each call, so one comparison covers the whole batch and item
        // display.
        const auto shown = [&] {
            return QList<bool>{panel.batchBar()->isVisible(), panel.batchLabel()->isVisible(),
                               panel.itemBar()->isVisible(), panel.itemLabel()->isVisible()};
        };
        QCOMPARE(shown(), QList<bool>({true, true, true, true}));
        panel.finishBatch();
        QCOMPARE(shown(), QList<bool>({false, false, false, false}));

        // Leaves a stale 70 behind while the widgets are hidden, so the checks after startBatch
        // prove a reset and not just a reappearance.
        panel.setItem(70, QStringLiteral("70 %"));
        panel.startBatch(5);
        QCOMPARE(shown(), QList<bool>({true, true, true, true}));
        QCOMPARE(panel.itemLabel()->text(), QStringLiteral("0 %"));
        QCOMPARE(panel.itemBar()->value(), 0);
        // A fresh batch already reads "1 / 5" while its bar still stands at 0.
        QCOMPARE(panel.batchLabel()->text(), QStringLiteral("1 / 5"));
        QCOMPARE(panel.batchBar()->maximum(), 5);
        QCOMPARE(panel.batchBar()->value(), 0);

        panel.setBatch(3, 5);
        QCOMPARE(panel.batchLabel()->text(), QStringLiteral("3 / 5"));
        QCOMPARE(panel.batchBar()->value(), 3);
        // The label may read beyond 100 % while the bar stops at its end.
        panel.setItem(180, QStringLiteral("180 %"));
        QCOMPARE(panel.itemLabel()->text(), QStringLiteral("180 %"));
        QCOMPARE(panel.itemBar()->value(), 100);
        panel.setItem(-5, QStringLiteral("0 %"));
        QCOMPARE(panel.itemBar()->value(), 0);
    }

    // The estimate sits beside the counter in its own label; the counter keeps its "N / T".
    void timeLeftBesideTheCounter()
    {
        ProgressPanel panel;
        panel.show();
        panel.startBatch(4);
        QCOMPARE(panel.timeLeftLabel()->text(), QString());
        QVERIFY(panel.timeLeftLabel()->isVisible());
        panel.setBatch(2, 4);
        // 10800 + 1500 + 7 = 12307 seconds, shown with two digits per field.
        panel.setTimeLeft(3 * 3600 + 25 * 60 + 7);
        QCOMPARE(panel.timeLeftLabel()->text(), QStringLiteral("剩余 03:25:07"));
        QCOMPARE(panel.batchLabel()->text(), QStringLiteral("2 / 4"));
        // A common parent also puts both geometries in the same coordinates, which the position
        // checks below rely on.
        QCOMPARE(panel.timeLeftLabel()->parentWidget(), panel.batchLabel()->parentWidget());
        QVERIFY(panel.timeLeftLabel()->geometry().left() >= panel.batchLabel()->geometry().right());
        QCOMPARE(panel.timeLeftLabel()->geometry().top(), panel.batchLabel()->geometry().top());
        // A negative estimate empties the label.
        panel.setTimeLeft(-1);
        QCOMPARE(panel.timeLeftLabel()->text(), QString());

        panel.setTimeLeft(42);
        panel.finishBatch();
        QVERIFY(!panel.timeLeftLabel()->isVisible());
        panel.startBatch(1); // a new batch starts without the old estimate
        QCOMPARE(panel.timeLeftLabel()->text(), QString());
    }
};

QTEST_MAIN(TestProgressPanel)
#include "tst_progress_panel.moc"
