/*
 * Runs each faulty clip line through both CliOptions::parse and PlanOptions::parse and asks for
 * the same reason from both, so the two commands cannot drift apart. Accepted lines are checked
 * field by field in the Clip struct, once with nearly everything set and once with only the
 * required words. The help text is then held against the options the command takes and those it
 * refuses.
 */
#include "cli/CliOptions.h"
#include "cli/CliTexts.h"
#include "cli/ClipCliTexts.h"
#include "cli/plan/PlanOptions.h"

#include <QtTest>

using CliOptions::Action;

// The command line of korimbo-cli clip: the convert line's options without those the clip job
// has no use for, the clip formats, and the settings file of the options; the same for its plan.
class TestClipLine : public QObject
{
    Q_OBJECT

private:
    // Adds the program's name that the parser expects first; the plan lines below are built
    // without this helper, since they need "plan" after the name.
    static CliOptions::Parsed parse(const QStringList &arguments)
    {
        return CliOptions::parse(QStringList{QStringLiteral("korimbo-cli")} + arguments);
    }

private slots:
    // No column for the usage: it is the same for all rows and usageErrors holds it.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no format") << QStringList{"clip", "a.mp4"} << CliTexts::MissingFormat();
        QTest::newRow("a sound format") << QStringList{"clip", "-f", "mp3", "a.mp4"}
                                        << CliTexts::UnknownFormat().arg("mp3", "mp4、flv、mov、mkv、ts、wmv");
        // This option and --delete-source are valid for convert, so these two rows check that clip
        // does not inherit them.
        QTest::newRow("beside") << QStringList{"clip", "-f", "mp4", "--beside", "a.mp4"}
                                << CliTexts::UnknownOption().arg("--beside");
        QTest::newRow("delete source") << QStringList{"clip", "-f", "mp4", "--delete-source", "a.mp4"}
                                       << CliTexts::UnknownOption().arg("--delete-source");
        // A value made of a space is refused; leaving the option out altogether is fine and gives
        // an empty optionsFile.
        QTest::newRow("blank options file")
            << QStringList{"clip", "-f", "mp4", "--options", " ", "a.mp4"} << ClipCliTexts::BlankOptionsFile();
        // The options file is not an input, so c.ini does not satisfy the need for one. The text
        // is clip's own, not the one convert uses.
        QTest::newRow("no inputs") << QStringList{"clip", "-f", "mp4", "--options", "c.ini"}
                                   << ClipCliTexts::MissingInputs();
        QTest::newRow("jobs zero") << QStringList{"clip", "-f", "mp4", "-j", "0", "a.mp4"}
                                   << CliTexts::NotACount().arg("-j", "0");
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        const CliOptions::Parsed p = parse(arguments);
        QCOMPARE(p.action, Action::UsageError);
        // Compared as a whole, so a row must give the complete text and not a part of it.
        QCOMPARE(p.text, reason);
        QCOMPARE(p.usage, QStringLiteral("clip")); // the help the error points to
        // The plan takes the same line by the same rules.
        const PlanOptions::Parsed planned =
            PlanOptions::parse(QStringList{"korimbo-cli", "plan"} + arguments);
        QCOMPARE(planned.action, PlanOptions::Action::UsageError);
        QCOMPARE(planned.text, reason);
        // The usage keeps both words, so the error leads to the help of the plan and not to that
        // of the clip run.
        QCOMPARE(planned.usage, QStringLiteral("plan clip"));
    }

    void clipOptions()
    {
        const CliOptions::Parsed p = parse({"clip",      "a.mp4",     "-f",         "WMV",
                                            "-o",        "out dir",   "--options",  "选项/config.ini",
                                            "-j",        "2",         "--existing", "replace",
                                            "--json",    "-q",        "--threads",  "3",
                                            "--hwaccel", "--encoder", "/opt/ff",    "clips/",
                                            "-"});
        QCOMPARE(p.action, Action::Clip);
        const CliOptions::Clip &c = p.clip;
        // Typed as WMV, stored in lower case.
        QCOMPARE(c.format, QStringLiteral("wmv"));
        QCOMPARE(c.outputFolder, QStringLiteral("out dir"));
        QCOMPARE(c.optionsFile, QStringLiteral("选项/config.ini"));
        QCOMPARE(c.jobs, 2);
        QCOMPARE(c.existing, ExistingOutput::Replace);
        QVERIFY(c.json && c.quiet && c.hwaccel);
        QCOMPARE(c.threads, QStringLiteral("3"));
        QCOMPARE(c.encoder, QStringLiteral("/opt/ff"));
        // Inputs on either side of the options end up in one list, in the order typed.
        QCOMPARE(c.inputs, (QStringList{"a.mp4", "clips/", "-"}));

        // Defaults: the window's settings file, the current folder, existing new videos left alone.
        const CliOptions::Clip d = parse({"clip", "-f", "mp4", "a.mp4"}).clip;
        QVERIFY(d.optionsFile.isEmpty() && d.outputFolder.isEmpty());
        QCOMPARE(d.existing, ExistingOutput::Skip);
        QCOMPARE(d.jobs, 1);

        // The job's own words are parsed into plan.job, a result of the same kind as for a direct
        // run, while --root belongs to the plan and is kept as typed in plan.roots.
        const PlanOptions::Parsed planned =
            PlanOptions::parse({"korimbo-cli", "plan", "clip", "-f", "mp4", "--root", "M=/srv/m", "a.mp4"});
        QCOMPARE(planned.action, PlanOptions::Action::Plan);
        QCOMPARE(planned.plan.job.action, Action::Clip);
        QCOMPARE(planned.plan.roots, QStringList{"M=/srv/m"});
    }

    void help()
    {
        const QString clip = parse({"clip", "--help"}).text;
        for (const QString &option : {"--options", "--format", "--output", "--existing", "--jobs", "--json",
                                      "--quiet", "--encoder", "INPUT..."})
            QVERIFY2(clip.contains(option), qPrintable(option));
        // Options that the parser refuses for clip must not be offered by its help; the rows
        // "beside" and "delete source" are the other half of this rule.
        QVERIFY(!clip.contains(QStringLiteral("--beside")) &&
                !clip.contains(QStringLiteral("--delete-source")));
        QVERIFY(clip.contains(CliTexts::ExitStatusHeading()));
        // The spaces around the word tie the match to an entry in the list of commands, so that
        // "clip" inside a sentence does not pass for one.
        QVERIFY(parse({"--help"}).text.contains(QStringLiteral("  clip ")));
    }
};

QTEST_GUILESS_MAIN(TestClipLine)
#include "tst_clip_line.moc"
