/*
 * Hands whole argument lists, program name first, to PlanOptions::parse and checks the Parsed
 * value that comes back: its action first, then the part that goes with that action. A run's
 * choice of items needs a second step, because the length of the plan is not on the command line:
 * selected takes the item count and answers with indexes or with an error text. Usage errors
 * instead carry a message and the name of the command whose help applies.
 */
#include "cli/plan/PlanOptions.h"

#include <QtTest>

// The command lines of plan, run and status: which items a worker takes, the job line handed to
// the job's own rules, and the usage errors.
class TestPlanOptions : public QObject
{
    Q_OBJECT

private slots:
    void chosenItems_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QVector<int>>("items");
        QTest::newRow("none named: all") << QStringList{} << QVector<int>{0, 1, 2, 3, 4, 5, 6};
        QTest::newRow("one") << QStringList{"--item", "3"} << QVector<int>{3};
        // The answer is sorted and free of repeats: 5, 1, 5 becomes 1, 5, so naming an item twice
        // does not list it twice.
        QTest::newRow("several, in index order, once each")
            << QStringList{"--item", "5", "--item", "1", "--item", "5"} << QVector<int>{1, 5};
        QTest::newRow("a range") << QStringList{"--items", "2-4"} << QVector<int>{2, 3, 4};
        QTest::newRow("a range of one") << QStringList{"--items", "6-6"} << QVector<int>{6};
        // Worker k of n takes the indexes that leave k when divided by n. With seven items 0/3
        // gives 0, 3, 6 and 2/3 gives 2, 5, so the shares neither overlap nor leave an item out.
        QTest::newRow("worker 0 of 3") << QStringList{"--worker", "0/3"} << QVector<int>{0, 3, 6};
        QTest::newRow("worker 2 of 3") << QStringList{"--worker", "2/3"} << QVector<int>{2, 5};
        // The two options add up; they do not narrow each other, or item 6 would be lost here.
        QTest::newRow("range and item")
            << QStringList{"--items", "0-1", "--item", "6"} << QVector<int>{0, 1, 6};
    }
    void chosenItems()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QVector<int>, items);
        const PlanOptions::Parsed p =
            PlanOptions::parse(QStringList{"korimbo-cli", "run", "plan.jsonl"} + arguments);
        QCOMPARE(p.action, PlanOptions::Action::Run);
        QCOMPARE(p.run.plan, QStringLiteral("plan.jsonl"));
        QString error;
        // The plan is taken to have seven items, so valid indexes run from 0 to 6; the expected
        // lists in the data rows depend on this number.
        QCOMPARE(p.run.selected(7, error), items);
        QVERIFY(error.isEmpty());
    }

    void itemBeyondThePlan()
    {
        // Index 7 is the first one past the end. The range 5-9 starts inside the plan, yet it is
        // refused as a whole and not cut down to 5 and 6.
        for (const QStringList &arguments : {QStringList{"--item", "7"}, QStringList{"--items", "5-9"}}) {
            const PlanOptions::Parsed p = PlanOptions::parse(QStringList{"k", "run", "p"} + arguments);
            QString error;
            QVERIFY(p.run.selected(7, error).isEmpty());
            QVERIFY(!error.isEmpty());
        }
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("command"); // whose help the error points to
        QTest::newRow("run without plan") << QStringList{"run"} << "run";
        QTest::newRow("run with two plans") << QStringList{"run", "a", "b"} << "run";
        QTest::newRow("negative item") << QStringList{"run", "p", "--item", "-1"} << "run";
        QTest::newRow("item not a number") << QStringList{"run", "p", "--item", "x"} << "run";
        QTest::newRow("range backwards") << QStringList{"run", "p", "--items", "4-2"} << "run";
        // Workers count from 0, so the last one of three is 2/3.
        QTest::newRow("worker beyond its count") << QStringList{"run", "p", "--worker", "3/3"} << "run";
        QTest::newRow("worker of none") << QStringList{"run", "p", "--worker", "0/0"} << "run";
        QTest::newRow("zero lease") << QStringList{"run", "p", "--lease", "0"} << "run";
        QTest::newRow("status without plan") << QStringList{"status"} << "status";
        QTest::newRow("plan without job") << QStringList{"plan", "--root", "M=/m"} << "plan";
        QTest::newRow("plan of an unknown job") << QStringList{"plan", "status", "x"} << "plan";
        // The missing options are convert's own, so the error names both words. Where plan itself
        // refuses a line, as in the dry run rows, the usage is just "plan".
        QTest::newRow("plan with the job's own error")
            << QStringList{"plan", "convert", "a.mp4"} << "plan convert";
        QTest::newRow("plan of a dry run") << QStringList{"plan", "merge", "--first", "a", "--second", "b",
                                                          "-f",   "mp4",   "-o",      "o", "--dry-run"}
                                           << "plan";
        QTest::newRow("plan of a clip dry run")
            << QStringList{"plan", "clip", "-f", "mp4", "-o", "o", "--dry-run", "a.mp4"} << "plan";
        QTest::newRow("plan with the items' logs")
            << QStringList{"plan", "convert", "-f", "mp4", "-o", "o", "--log", "logs", "a.mp4"} << "plan";
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, command);
        const PlanOptions::Parsed p = PlanOptions::parse(QStringList{"korimbo-cli"} + arguments);
        QCOMPARE(p.action, PlanOptions::Action::UsageError);
        QVERIFY(!p.text.isEmpty());
        QCOMPARE(p.usage, command);
    }

    // A planned job's errors after the parse (a bad --root) point to the help of both.
    void planLineKnowsItsHelp()
    {
        const PlanOptions::Parsed p =
            PlanOptions::parse({"korimbo-cli", "plan", "clip", "-f", "mp4", "-o", "o", "a.mp4"});
        QCOMPARE(p.action, PlanOptions::Action::Plan);
        QCOMPARE(p.plan.job.usage, QStringLiteral("plan clip"));
    }

    // --root, anywhere on the line, belongs to the plan; the rest is read by convert's own rules.
    void planLine()
    {
        const PlanOptions::Parsed p =
            PlanOptions::parse({"korimbo-cli", "plan", "--root", "MEDIA=/srv/m", "convert", "-f", "mkv",
                                "--root=OUT=/srv/o", "-o", "/srv/o", "--delete-source", "/srv/m/a.mp4"});
        QCOMPARE(p.action, PlanOptions::Action::Plan);
        // Both spellings are accepted, and the roots keep their order on the line. Only the equals
        // sign after --root is cut away; the one inside "OUT=/srv/o" stays part of the value.
        QCOMPARE(p.plan.roots, (QStringList{"MEDIA=/srv/m", "OUT=/srv/o"}));
        QCOMPARE(p.plan.job.action, CliOptions::Action::Convert);
        QCOMPARE(p.plan.job.convert.format, QStringLiteral("mkv"));
        QVERIFY(p.plan.job.convert.deleteSource);
        // A root left behind in the job's line would turn up here as a second input.
        QCOMPARE(p.plan.job.convert.inputs, QStringList{"/srv/m/a.mp4"});
    }
};

QTEST_GUILESS_MAIN(TestPlanOptions)
#include "tst_plan_options.moc"
