/*
 * Checks the closing sentence of a batch: each table row gives a job, four counts and the exact
 * text expected, and the test builds an outcome from the numbers and compares its text with the
 * row.
 */
#include "core/jobs/batch/BatchOutcome.h"

#include <QTest>

class TestBatchOutcome : public QObject
{
    Q_OBJECT

private slots:
    void endWord_data()
    {
        QTest::addColumn<int>("job");
        QTest::addColumn<int>("succeeded");
        QTest::addColumn<int>("failed");
        QTest::addColumn<int>("notRun");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("word");
        const int conversion = int(BatchOutcome::Job::Conversion);
        const int merge = int(BatchOutcome::Job::Merge);
        const int clip = int(BatchOutcome::Job::Clip);
        QTest::newRow("conversion") << conversion << 48 << 2 << 0 << 0 << "转换完成：成功 48 个，失败 2 个";
        // A notRun above 0 swaps 完成 for 已停止 and adds the part with that count; at 0 the part is
        // left out, while a failed count of 0 is still printed.
        QTest::newRow("conversion stopped")
            << conversion << 3 << 0 << 7 << 0 << "转换已停止：成功 3 个，失败 0 个，未转换 7 个";
        QTest::newRow("merge") << merge << 4 << 0 << 0 << 0 << "合并完成：成功 4 个，失败 0 个";
        QTest::newRow("merge stopped")
            << merge << 1 << 1 << 2 << 0 << "合并已停止：成功 1 个，失败 1 个，未合并 2 个";
        QTest::newRow("clip") << clip << 0 << 3 << 0 << 0 << "剪辑完成：成功 0 个，失败 3 个";
        QTest::newRow("clip stopped")
            << clip << 2 << 0 << 1 << 0 << "剪辑已停止：成功 2 个，失败 0 个，未剪辑 1 个";
        QTest::newRow("conversion resumed")
            << conversion << 4 << 0 << 0 << 2 << "转换完成：成功 4 个，失败 0 个，跳过已完成 2 个";
        // Both optional parts at once: the 2 not run come before the 3 skipped.
        QTest::newRow("clip resumed and stopped")
            << clip << 1 << 1 << 2 << 3 << "剪辑已停止：成功 1 个，失败 1 个，未剪辑 2 个，跳过已完成 3 个";
    }
    void endWord()
    {
        QFETCH(int, job);
        QFETCH(int, succeeded);
        QFETCH(int, failed);
        QFETCH(int, notRun);
        QFETCH(int, skipped);
        QFETCH(QString, word);
        // The three counts go in by position and are all int here, so a swapped pair would still
        // compile.
        BatchOutcome outcome{BatchOutcome::Job(job), succeeded, failed, notRun};
        outcome.skipped = skipped;
        QCOMPARE(outcome.endWord(), word);
    }
};

QTEST_GUILESS_MAIN(TestBatchOutcome)
#include "tst_batch_outcome.moc"
