/*
 * Checks how a status text and a position turn into a percentage, a label and a bar value. A table
 * feeds one update() call per row on a fresh ItemProgress. The percentage is expected raw, so it
 * may be negative or above 100, while label and bar stay within 0 to 100 and jump to 100 on some
 * end states. A second test sends two updates through the callback from handler() and checks both
 * the forwarded labels and the text kept in the object.
 */
#include "core/encoder/ItemProgress.h"

#include <QtTest>

class ItemProgressTest : public QObject
{
    Q_OBJECT
private slots:
    void update_data();
    void update();
    void handlerForwardsEachUpdate();
};

void ItemProgressTest::update_data()
{
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("bar");
    const QString running = QStringLiteral("正常运行");
    QTest::newRow("half") << "00:02:10" << running << "00:01:05" << 50 << "50 %" << 50;
    // 137 s of 130 s is 105.38, so percent is 105 while label and bar stop at 100.
    QTest::newRow("beyond duration") << "00:02:10" << running << "00:02:17" << 105 << "100 %" << 100;
    QTest::newRow("far beyond a short duration")
        << "00:00:01" << running << "00:01:40" << 10000 << "100 %" << 100;
    QTest::newRow("negative duration") << "-1:00:00" << running << "00:30:00" << -50 << "0 %" << 0;
    QTest::newRow("hundred hours") << "100:00:00" << running << "50:00:00" << 50 << "50 %" << 50;
    QTest::newRow("empty duration") << "" << running << "00:01:05" << 0 << "0 %" << 0;
    QTest::newRow("zero duration") << "00:00:00" << running << "00:01:05" << 0 << "0 %" << 0;
    QTest::newRow("no position yet") << "00:02:10" << running << "" << 0 << "0 %" << 0;
    // 57 s of 200 s is exactly 28.5, which has to go up to 29.
    QTest::newRow("half rounds up") << "00:03:20" << running << "00:00:57" << 29 << "29 %" << 29;
    // In doubles 0.29 * 100 lands just under 29, so cutting it to an integer would show 28.
    QTest::newRow("exact hundredths") << "00:01:40" << running << "00:00:29" << 29 << "29 %" << 29;
    QTest::newRow("done") << "00:02:10"
                          << "任务完成"
                          << "00:01:05" << 50 << "100 %" << 100;
    // 10 s of 130 s is 7.69, rounded to 8; this status fills the bar, unlike the missing file
    // below.
    QTest::newRow("io error") << "00:02:10"
                              << "输入输出错误"
                              << "00:00:10" << 8 << "100 %" << 100;
    QTest::newRow("missing file keeps percent") << "00:02:10"
                                                << "文件不存在"
                                                << "00:01:05" << 50 << "50 %" << 50;
    QTest::newRow("encoder missing") << "00:02:10"
                                     << ""
                                     << "" << 0 << "0 %" << 0;
}

void ItemProgressTest::update()
{
    QFETCH(QString, duration);
    QFETCH(QString, status);
    QFETCH(QString, position);
    QFETCH(int, percent);
    QFETCH(QString, label);
    QFETCH(int, bar);

    ItemProgress progress;
    progress.setDuration(duration);
    // A different text goes in first, so the check of resultText() proves that update() replaced
    // it, even with an empty status.
    progress.setResultText(QStringLiteral("正在转换"));
    const ItemProgress::Display shown = progress.update(status, position);
    QCOMPARE(shown.percent, percent);
    QCOMPARE(shown.label, label);
    QCOMPARE(shown.bar, bar);
    QCOMPARE(progress.resultText(), status);
    QCOMPARE(ItemProgress::percentFor(position, duration), percent);
}

void ItemProgressTest::handlerForwardsEachUpdate()
{
    ItemProgress progress;
    progress.setDuration(QStringLiteral("00:00:10"));
    QStringList labels;
    // The handler changes this very object, as the last check shows, so progress must outlive it.
    const ProgressHandler handler =
        progress.handler([&](const ItemProgress::Display &d) { labels << d.label; });
    handler(QStringLiteral("正常运行"), QStringLiteral("00:00:05"));
    handler(QStringLiteral("任务完成"), QStringLiteral("00:00:10"));
    QCOMPARE(labels, QStringList({"50 %", "100 %"}));
    QCOMPARE(progress.resultText(), QStringLiteral("任务完成"));
}

QTEST_GUILESS_MAIN(ItemProgressTest)
#include "tst_item_progress.moc"
