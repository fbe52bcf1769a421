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
        const auto shown = [&] {
            return QList<bool>{panel.batchBar()->isVisible(), panel.batchLabel()->isVisible(),
                               panel.itemBar()->isVisible(), panel.itemLabel()->isVisible()};
        };
        QCOMPARE(shown(), QList<bool>({true, true, true, true}));
        panel.finishBatch();
        QCOMPARE(shown(), QList<bool>({false, false, false, false}));

        panel.setItem(70, QStringLiteral("70 %"));
        panel.startBatch(5);
        QCOMPARE(shown(), QList<bool>({true, true, true, true}));
        QCOMPARE(panel.itemLabel()->text(), QStringLiteral("0 %"));
        QCOMPARE(panel.itemBar()->value(), 0);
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
};

QTEST_MAIN(TestProgressPanel)
#include "tst_progress_panel.moc"
