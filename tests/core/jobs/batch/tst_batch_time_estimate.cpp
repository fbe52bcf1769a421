#include "core/jobs/batch/BatchTimeEstimate.h"

#include <QTest>
#include <cmath>

namespace
{

// Plays a script on a fresh estimate and collects every answer. Steps, blank separated:
// "start:T" begins the next item at T ms, "dur:S" and "pos:S" set its duration and position in
// seconds, "finish:T" ends it at T ms, "ask:T" records secondsLeft(T).
QList<int> play(int items, const QString &script)
{
    BatchTimeEstimate estimate(items);
    QList<int> answers;
    int current = -1;
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString name = step.section(QLatin1Char(':'), 0, 0);
        const double value = step.section(QLatin1Char(':'), 1).toDouble();
        if (name == QLatin1String("start"))
            estimate.startItem(++current, qint64(value));
        else if (name == QLatin1String("dur"))
            estimate.setDuration(current, value);
        else if (name == QLatin1String("pos"))
            estimate.setPosition(current, value);
        else if (name == QLatin1String("finish"))
            estimate.finishItem(current, qint64(value));
        else if (name == QLatin1String("ask"))
            answers << estimate.secondsLeft(qint64(value));
        else
            qFatal("unknown step %s", qPrintable(step));
    }
    return answers;
}

} // namespace

class TestBatchTimeEstimate : public QObject
{
    Q_OBJECT

private slots:
    void scripts_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<int>>("answers");

        QTest::newRow("nothing to judge by yet")
            << 3 << "ask:0 start:0 ask:0 dur:10 ask:1000 pos:0 ask:1000" << QList<int>{-1, -1, -1, -1};
        // 10 s clips encoded at twice their speed: the first item's pace stands for the next.
        QTest::newRow("known durations at a steady pace")
            << 2
            << "start:0 dur:10 pos:2 ask:1000 pos:6 ask:3000 finish:5000 ask:5000 "
               "start:5000 dur:10 pos:4 ask:7000 finish:10000 ask:10000"
            << QList<int>{9, 7, 5, 3, 0};
        // Playlists without a duration: each counts as the average item done so far.
        QTest::newRow("unknown durations take the average item")
            << 3 << "start:0 finish:8000 start:8000 ask:10000 ask:20000 finish:20000 start:20000 ask:21000"
            << QList<int>{14, 8, 9};
        QTest::newRow("probed items keep their pace beside a playlist")
            << 3
            << "start:0 dur:10 finish:5000 start:5000 ask:6000 finish:20000 start:20000 dur:20 pos:4 "
               "ask:22000"
            << QList<int>{9, 8};
        QTest::newRow("a failed probe counts as unknown")
            << 2 << "start:0 dur:0 pos:3 ask:1000 finish:4000 start:4000 dur:-1 pos:2 ask:5000"
            << QList<int>{-1, 3};
        QTest::newRow("position past the end is the end")
            << 2 << "start:0 dur:10 pos:30 ask:5000" << QList<int>{5};
        QTest::newRow("an item slower than the average is never negative")
            << 2 << "start:0 finish:2000 start:2000 ask:60000" << QList<int>{0};
        QTest::newRow("a clock running backwards is no time at all")
            << 2 << "start:5000 dur:10 pos:1 ask:4000 finish:4000 ask:4000" << QList<int>{-1, 0};
        QTest::newRow("batch over") << 1 << "start:0 dur:4 pos:4 finish:3000 ask:9000" << QList<int>{0};
    }
    void scripts()
    {
        QFETCH(int, items);
        QFETCH(QString, script);
        QFETCH(QList<int>, answers);
        QCOMPARE(play(items, script), answers);
    }

    // Five 8-second clips at four times their speed, asked every quarter second: the estimate is
    // there from the first position on, falls with the clock and ends at zero.
    void steadyBatchCountsDown()
    {
        const int items = 5;
        BatchTimeEstimate estimate(items);
        QList<int> answers;
        for (int item = 0; item < items; ++item) {
            const qint64 start = item * 2000;
            estimate.startItem(item, start);
            estimate.setDuration(item, 8);
            for (int ms = 250; ms < 2000; ms += 250) {
                estimate.setPosition(item, ms / 250.0);
                answers << estimate.secondsLeft(start + ms);
                QCOMPARE(answers.last(), int(std::ceil((items * 2000 - start - ms) / 1000.0)));
            }
            estimate.finishItem(item, start + 2000);
        }
        answers << estimate.secondsLeft(items * 2000);
        QCOMPARE(answers.first(), 10);
        QCOMPARE(answers.last(), 0);
        for (int i = 1; i < answers.size(); ++i)
            QVERIFY(answers.at(i) <= answers.at(i - 1));
    }

    void label_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown") << -1 << "";
        QTest::newRow("zero") << 0 << "剩余 00:00:00";
        QTest::newRow("seconds") << 59 << "剩余 00:00:59";
        QTest::newRow("minutes") << 61 << "剩余 00:01:01";
        QTest::newRow("hours") << 3 * 3600 + 25 * 60 + 7 << "剩余 03:25:07";
        QTest::newRow("a hundred hours") << 100 * 3600 << "剩余 100:00:00";
    }
    void label()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(BatchTimeEstimate::label(seconds), text);
    }
};

QTEST_GUILESS_MAIN(TestBatchTimeEstimate)
#include "tst_batch_time_estimate.moc"
