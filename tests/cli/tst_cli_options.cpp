/*
 * Feeds argument lists to CliOptions::parse and checks the Parsed it returns: the action first,
 * then the text or the option struct that belongs to that action. Most cases are tables: a slot
 * ending in _data fills the rows, and Qt Test then calls the slot of the same name once for each
 * row, which fetches the columns by name. Column names must therefore match between the two, as a
 * misspelt one fails only at run time. The rows share no state except the application version,
 * which initTestCase sets before the first of them.
 */
#include "cli/CliOptions.h"
#include "cli/CliTexts.h"

#include <QtTest>

using CliOptions::Action;

// Lets an Action travel in a QVariant, which is how a test table stores a cell; the "action"
// column of helpAndVersion_data relies on it. It has to stand outside any namespace and ahead of
// the first use as a column type.
Q_DECLARE_METATYPE(CliOptions::Action)

// The command line of korimbo-cli: what each argument list asks for, and every usage error with
// its reason.
class TestCliOptions : public QObject
{
    Q_OBJECT

private:
    // The real parser expects the program's name as the first element, as in argv, so it is put in
    // front here and the rows hold only what a user types after it.
    static CliOptions::Parsed parse(const QStringList &arguments)
    {
        // The qualified name matters: inside the class a bare parse would find this helper again
        // and recurse.
        return CliOptions::parse(QStringList{QStringLiteral("korimbo-cli")} + arguments);
    }

private slots:
    // Qt Test runs this once before the other slots. The "--version" row looks for this very
    // string in the text, so the two change together.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("14.0")); }

    // Each row breaks one rule on an otherwise plausible line. When adding one, keep the rest of
    // the line valid, or the error found first may be a different one.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("command"); // whose help the error points to

        // Left null for errors that are met before a command is recognised; a null QString
        // compares equal to an empty one, so the row asks that no command be named.
        const QString top;
        const QString convert = QStringLiteral("convert");
        QTest::newRow("nothing") << QStringList{} << CliTexts::MissingCommand() << top;
        QTest::newRow("unknown command")
            << QStringList{"transcode", "a.mp4"} << CliTexts::UnknownCommand().arg("transcode") << top;
        // The same -j is valid after convert. Ahead of the command it belongs to nobody, so it is
        // reported as unknown and the later "convert" does not become the usage.
        QTest::newRow("option before the command")
            << QStringList{"-j", "2", "convert"} << CliTexts::UnknownOption().arg("-j") << top;
        QTest::newRow("no format") << QStringList{"convert", "a.mp4"} << CliTexts::MissingFormat() << convert;
        // The reason carries the rejected name and the whole list of formats, in this order.
        // Adding a format to convert changes this text and must be followed here.
        QTest::newRow("unknown format")
            << QStringList{"convert", "-f", "avi", "a.mp4"}
            << CliTexts::UnknownFormat().arg("avi", "mp4、flv、mov、mkv、ts、wmv、mp3") << convert;
        // Here -f is the last word, so there is nothing to take as its value. The row asks only
        // that the message name the option, not for its full wording.
        QTest::newRow("format without value")
            << QStringList{"convert", "a.mp4", "-f"} << QStringLiteral("-f") << convert;
        // A value of spaces alone counts as no folder at all, although the option did get a value.
        QTest::newRow("blank folder") << QStringList{"convert", "-f", "mkv", "-o", " ", "a"}
                                      << CliTexts::BlankOutputFolder() << convert;
        // Both options say where the output goes, so giving the two together is refused rather
        // than letting one win.
        QTest::newRow("folder and beside")
            << QStringList{"convert", "-f", "mkv", "-o", "/out", "--beside", "a"}
            << CliTexts::OutputAndBeside() << convert;
        // Zero is a number but not a count: the lowest accepted value is above it.
        QTest::newRow("jobs zero") << QStringList{"convert", "-f", "mkv", "-j", "0", "a"}
                                   << CliTexts::NotACount().arg("-j", "0") << convert;
        // The message names the option as "-j" although the line spells it --jobs=, so the
        // expected text uses the short form whichever was typed.
        QTest::newRow("jobs text") << QStringList{"convert", "-f", "mkv", "--jobs=two", "a"}
                                   << CliTexts::NotACount().arg("-j", "two") << convert;
        // The word after --threads is taken as its value even with a leading dash. Were "-3" read
        // as an option, the error would be an unknown option instead of a bad count.
        QTest::newRow("threads negative") << QStringList{"convert", "-f", "mkv", "--threads", "-3", "a"}
                                          << CliTexts::NotACount().arg("--threads", "-3") << convert;
        QTest::newRow("no inputs") << QStringList{"convert", "-f", "mkv"} << CliTexts::MissingInputs()
                                   << convert;
        // Accepted words seen in the other tests are "number" and "replace"; "overwrite" is close
        // in meaning but has to be refused, not mapped to one of them.
        QTest::newRow("unknown existing policy")
            << QStringList{"convert", "-f", "mkv", "--existing", "overwrite", "a"}
            << CliTexts::UnknownExisting().arg("overwrite") << convert;
        // Once the command is known, even an unknown option points to that command's help and not
        // to the general one.
        QTest::newRow("unknown convert option") << QStringList{"convert", "-f", "mkv", "--fast", "a"}
                                                << CliTexts::UnknownOption().arg("--fast") << convert;

        const QString merge = QStringLiteral("merge");
        // A valid pair of lists, appended to rows whose error lies elsewhere. It goes last because
        // a list keeps collecting inputs until the other one is named.
        const QStringList lists{"--first", "a.mp4", "--second", "b.mp4"};
        QTest::newRow("merge without first")
            << QStringList{"merge", "--second", "b.mp4", "-f", "mp4", "-o", "out"} << CliTexts::MissingFirst()
            << merge;
        // The word after --first is another option, so the list stays empty instead of swallowing
        // "--second" as a file. An empty list gives the same error as a list never named.
        QTest::newRow("merge with an empty first")
            << QStringList{"merge", "--first", "--second", "b.mp4", "-f", "mp4", "-o", "out"}
            << CliTexts::MissingFirst() << merge;
        QTest::newRow("merge without second")
            << QStringList{"merge", "--first", "a.mp4", "-f", "mp4", "-o", "out"} << CliTexts::MissingSecond()
            << merge;
        QTest::newRow("merge without folder")
            << QStringList{"merge", "-f", "mp4"} + lists << CliTexts::MissingOutput() << merge;
        // Convert takes mp3, merge does not: the list of formats in the message is the one above
        // without its last entry.
        QTest::newRow("merge to mp3")
            << QStringList{"merge", "-f", "mp3", "-o", "out"} + lists
            << CliTexts::UnknownFormat().arg("mp3", "mp4、flv、mov、mkv、ts、wmv") << merge;
        QTest::newRow("unknown transition")
            << QStringList{"merge", "-f", "mp4", "-o", "out", "--transition", "spin"} + lists
            << CliTexts::UnknownTransition().arg("spin") << merge;
        QTest::newRow("unknown title")
            << QStringList{"merge", "-f", "mp4", "-o", "out", "--title", "third"} + lists
            << CliTexts::UnknownTitle().arg("third") << merge;
        // An input is only accepted after --first or --second. Here x.mp4 comes before either, so
        // it has no list to join and is named in the error, even though both lists follow.
        QTest::newRow("input outside both lists")
            << QStringList{"merge", "x.mp4", "-f", "mp4", "-o", "out"} + lists
            << CliTexts::UnexpectedArgument().arg("x.mp4") << merge;
        QTest::newRow("unknown merge existing policy")
            << QStringList{"merge", "-f", "mp4", "-o", "out", "--existing", "overwrite"} + lists
            << CliTexts::UnknownExisting().arg("overwrite") << merge;
        // An option known to convert is still unknown here: each command is checked against its
        // own set.
        QTest::newRow("merge takes no -j")
            << QStringList{"merge", "-f", "mp4", "-o", "out", "-j", "2"} + lists
            << CliTexts::UnknownOption().arg("-j") << merge;
        // The clip command refuses mp3 with the same list of formats as merge.
        QTest::newRow("clip") << QStringList{"clip", "-f", "mp3", "a.mp4"}
                              << CliTexts::UnknownFormat().arg("mp3", "mp4、flv、mov、mkv、ts、wmv")
                              << QStringLiteral("clip");
        // The unknown word after help is treated as an unknown command, so the text and the
        // general usage equal those of the "unknown command" row.
        QTest::newRow("help of an unknown command")
            << QStringList{"help", "transcode"} << CliTexts::UnknownCommand().arg("transcode") << top;
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        QFETCH(QString, command);
        const CliOptions::Parsed p = parse(arguments);
        QCOMPARE(p.action, Action::UsageError);
        // Looks for the reason inside the text instead of comparing the whole, since the text may
        // say more and the "format without value" row gives only a fragment. The full text is
        // printed on failure.
        QVERIFY2(p.text.contains(reason), qPrintable(p.text));
        // An error must stay on one line; the longer help is only referred to through usage.
        QVERIFY(!p.text.contains(QLatin1Char('\n')));
        QCOMPARE(p.usage, command);
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        // Words the text has to contain. The list need not be complete: a new option does not
        // break a row until it is added here.
        QTest::addColumn<QStringList>("mentions");

        const QStringList top{"convert", "merge", "--version", "--help"};
        const QStringList convert{"convert",         "--format",  "--output",  "--beside",
                                  "--delete-source", "--threads", "--hwaccel", "--jobs",
                                  "--quiet",         "--json",    "--encoder", "INPUT..."};
        QTest::newRow("--help") << QStringList{"--help"} << Action::Help << top;
        QTest::newRow("-h") << QStringList{"-h"} << Action::Help << top;
        QTest::newRow("convert --help") << QStringList{"convert", "--help"} << Action::Help << convert;
        // The order of the two words does not matter: a command after --help still selects that
        // command's help.
        QTest::newRow("--help convert") << QStringList{"--help", "convert"} << Action::Help << convert;
        // A job count of 0 is a usage error elsewhere, but a request for help anywhere on the line
        // takes precedence over it.
        QTest::newRow("help wins over errors")
            << QStringList{"convert", "-j", "0", "--help"} << Action::Help << convert;
        QTest::newRow("merge --help")
            << QStringList{"merge", "--help"} << Action::Help
            << QStringList{"--first", "--second", "--join-first", "--join-second", "--transition",
                           "--title", "--format", "--output",     "--encoder"};
        QTest::newRow("--version") << QStringList{"--version"} << Action::Version << QStringList{"14.0"};
        // The bare word gives the general help, which must also mention the help command itself.
        QTest::newRow("help") << QStringList{"help"} << Action::Help << top + QStringList{"help"};
        QTest::newRow("help convert") << QStringList{"help", "convert"} << Action::Help << convert;
        // Repeated "help" words collapse into one, and what follows the command is not judged: "-j
        // 0" raises no error here.
        QTest::newRow("help help convert, options and all")
            << QStringList{"help", "help", "convert", "-j", "0"} << Action::Help << convert;
    }

    void helpAndVersion()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QStringList, mentions);
        const CliOptions::Parsed p = parse(arguments);
        QCOMPARE(p.action, action);
        // On failure the message gives the missing word followed by the whole text, since the
        // comparison alone would not tell which word it was.
        for (const QString &m : mentions)
            QVERIFY2(p.text.contains(m), qPrintable(m + QStringLiteral(" missing in:\n") + p.text));
    }

    // "help COMMAND" is read as "COMMAND --help" before plan, run and status are told apart.
    void helpCommand_data()
    {
        // Both columns leave out the program's name; helpCommand puts it in front of each.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("read");
        QTest::newRow("alone") << QStringList{"help"} << QStringList{"--help"};
        QTest::newRow("a command") << QStringList{"help", "run"} << QStringList{"run", "--help"};
        // All words after help are kept in order and --help goes to the very end, so a command of
        // two words such as "plan merge" stays together.
        QTest::newRow("a planned job")
            << QStringList{"help", "plan", "merge"} << QStringList{"plan", "merge", "--help"};
        // The second help is dropped, not turned into a command: the result equals that of a
        // single one.
        QTest::newRow("help twice") << QStringList{"help", "help"} << QStringList{"--help"};
        // Only a leading help is rewritten. Further on it is an ordinary input, and the list comes
        // back unchanged.
        QTest::newRow("an input named help")
            << QStringList{"convert", "-f", "mkv", "help"} << QStringList{"convert", "-f", "mkv", "help"};
        // With the program's name alone the list must come back as it is, without a --help being
        // added.
        QTest::newRow("nothing") << QStringList{} << QStringList{};
    }
    void helpCommand()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, read);
        const QString program = QStringLiteral("korimbo-cli");
        QCOMPARE(CliOptions::helpCommandRead(QStringList{program} + arguments), QStringList{program} + read);
    }

    void convertOptions()
    {
        // Options after the inputs, "-" among them, "--" before a name that starts with a dash.
        const CliOptions::Parsed p = parse({"convert",
                                            "a.mp4",
                                            "-f",
                                            "MKV",
                                            "clips/",
                                            "-",
                                            "-o",
                                            "out dir",
                                            "--delete-source",
                                            "--threads",
                                            "4",
                                            "--hwaccel",
                                            "-j",
                                            "3",
                                            "-q",
                                            "--json",
                                            "--encoder",
                                            "/opt/ff",
                                            "--existing=number",
                                            "-0",
                                            "--",
                                            "-odd.mp4"});
        QCOMPARE(p.action, Action::Convert);
        const CliOptions::Convert &c = p.convert;
        // The format was typed as MKV and is stored in lower case, so later comparisons need only
        // one spelling.
        QCOMPARE(c.format, QStringLiteral("mkv"));
        QCOMPARE(c.outputFolder, QStringLiteral("out dir"));
        QVERIFY(!c.beside);
        QVERIFY(c.deleteSource);
        // The thread count stays text, while the job count two lines below is a number.
        QCOMPARE(c.threads, QStringLiteral("4"));
        QVERIFY(c.hwaccel);
        QCOMPARE(c.jobs, 3);
        QVERIFY(c.quiet);
        QVERIFY(c.json);
        QCOMPARE(c.encoder, QStringLiteral("/opt/ff"));
        QCOMPARE(c.existing, ExistingOutput::Number);
        // Set by the "-0" on the line, which is an option of its own and not a number or an input.
        QCOMPARE(c.separator, CliInputs::Separator::Nul);
        // Inputs keep the order typed, although options stand between them. The "--" itself is
        // dropped, "-" is kept as an input, and "-odd.mp4" is taken literally because it follows
        // the "--".
        QCOMPARE(c.inputs, (QStringList{"a.mp4", "clips/", "-", "-odd.mp4"}));
    }

    void convertDefaults()
    {
        const CliOptions::Parsed p = parse({"convert", "-f", "mp3", "--beside", "a.mp4"});
        QCOMPARE(p.action, Action::Convert);
        QCOMPARE(p.convert.format, QStringLiteral("mp3"));
        QVERIFY(p.convert.beside);
        // With --beside the folder stays empty; the flag and a folder are never both set on an
        // accepted line.
        QVERIFY(p.convert.outputFolder.isEmpty());
        QCOMPARE(p.convert.jobs, 1);
        // Empty text, not "0", stands for a thread count that was not given.
        QVERIFY(p.convert.threads.isEmpty());
        QVERIFY(!p.convert.hwaccel && !p.convert.deleteSource && !p.convert.quiet && !p.convert.json);
        QVERIFY(p.convert.encoder.isEmpty());
        QVERIFY(!p.convert.dryRun);
        QCOMPARE(p.convert.separator, CliInputs::Separator::Line);
        // Parsed from a second line, as p has to show the value without the option.
        QVERIFY(parse({"convert", "-f", "mp3", "--dry-run", "a"}).convert.dryRun);
        // Without --existing an output that is already there is left alone; replacing takes an
        // explicit word, as the next check shows.
        QCOMPARE(p.convert.existing, ExistingOutput::Skip);
        QCOMPARE(parse({"convert", "-f", "mp3", "--existing", "replace", "a"}).convert.existing,
                 ExistingOutput::Replace);
    }

    void mergeOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("transition");
        // Index 0 alone is ambiguous: it goes with no transition as well as with "random". The
        // transition flag tells the two apart, so both columns are needed.
        QTest::addColumn<int>("transitionIndex");
        QTest::addColumn<bool>("titleFromFirst");

        // Options may sit between the inputs; a list runs on until the other one is named.
        QTest::newRow("defaults") << QStringList{"--first",  "a.mp4", "clips/", "-f", "MP4",
                                                 "--second", "b.mp4", "-o",     "out"}
                                  << QStringList{"a.mp4", "clips/"} << QStringList{"b.mp4"} << false << 0
                                  << true;
        // An option with a value interrupts a list without ending it: "random" and "second" are
        // taken as values, while b2.mp4 and "-" still join the second list. The form --first=a.mp4
        // then opens the other list with its first entry.
        QTest::newRow("value options inside a list")
            << QStringList{"--second", "b1.mp4", "--transition",  "random", "b2.mp4", "--title",
                           "second",   "-",      "--first=a.mp4", "-f",     "mp4",    "--output=out"}
            << QStringList{"a.mp4"} << QStringList{"b1.mp4", "b2.mp4", "-"} << true << 0 << false;
        // A filter name is turned into its index, 9 for slideleft. The index follows the order of
        // the transitions, so a reordering shows up here.
        QTest::newRow("a filter name")
            << QStringList{"-f",        "mp4",     "-o",    "out",      "--transition",
                           "slideleft", "--first", "a.mp4", "--second", "b.mp4"}
            << QStringList{"a.mp4"} << QStringList{"b.mp4"} << true << 9 << true;
        // The label shown by the window is accepted as well and gives index 1. After "--" nothing
        // is an option any more, so the closing "--first" becomes a second entry of the second
        // list.
        QTest::newRow("the window's label, and -- before a dash name")
            << QStringList{"-f",      "mp4",   "-o",       "out", "--transition", "渐变渐入",
                           "--first", "a.mp4", "--second", "--",  "-b.mp4",       "--first"}
            << QStringList{"a.mp4"} << QStringList{"-b.mp4", "--first"} << true << 1 << true;
        // Naming "none" gives the same result as leaving the option out, as in the "defaults" row.
        QTest::newRow("none") << QStringList{"-f",   "mp4",     "-o",    "out",      "--transition",
                                             "none", "--first", "a.mp4", "--second", "b.mp4"}
                              << QStringList{"a.mp4"} << QStringList{"b.mp4"} << false << 0 << true;
    }

    void mergeOptions()
    {
        QFETCH(QStringList, arguments);
        const CliOptions::Parsed p = parse(QStringList{"merge"} + arguments);
        QCOMPARE(p.action, Action::Merge);
        const CliOptions::Merge &m = p.merge;
        // QTEST compares with the current row's column of that name, so these five columns need no
        // QFETCH.
        QTEST(m.first, "first");
        QTEST(m.second, "second");
        QTEST(m.transition, "transition");
        QTEST(m.transitionIndex, "transitionIndex");
        QTEST(m.titleFromFirst, "titleFromFirst");
        // The same for all rows, so it has no column: a new row must also ask for mp4, in either
        // case, and for the folder "out".
        QCOMPARE(m.format, QStringLiteral("mp4"));
        QCOMPARE(m.outputFolder, QStringLiteral("out"));
        QVERIFY(!m.joinFirst && !m.joinSecond);
    }

    // Covers the switches the table leaves out, on a line where some stand between inputs.
    void mergeJoinsAndRunOptions()
    {
        const CliOptions::Parsed p =
            parse({"merge", "--join-first", "--join-second", "--threads", "2", "--hwaccel", "-q", "--encoder",
                   "/opt/ff", "-f", "ts", "-o", "out", "--first", "a", "--null", "-", "--second", "b"});
        QCOMPARE(p.action, Action::Merge);
        QVERIFY(p.merge.joinFirst && p.merge.joinSecond);
        QCOMPARE(p.merge.threads, QStringLiteral("2"));
        QVERIFY(p.merge.hwaccel && p.merge.quiet && !p.merge.json);
        QCOMPARE(p.merge.encoder, QStringLiteral("/opt/ff"));
        QCOMPARE(p.merge.format, QStringLiteral("ts"));
        // The --null between "a" and "-" takes no value and does not end the list, so both inputs
        // land in first.
        QCOMPARE(p.merge.first, (QStringList{"a", "-"}));
        QCOMPARE(p.merge.separator, CliInputs::Separator::Nul);
        QCOMPARE(p.merge.existing, ExistingOutput::Skip);
        // Its value may stand inside a list, as the other options' values.
        const CliOptions::Parsed numbered = parse(
            {"merge", "-f", "ts", "-o", "out", "--first", "a", "--existing", "number", "--second", "b"});
        QCOMPARE(numbered.merge.existing, ExistingOutput::Number);
        QCOMPARE(numbered.merge.first, QStringList{"a"});
        // The logs' folder too.
        const CliOptions::Parsed logged = parse({"merge", "-f", "ts", "-o", "out", "--second", "b", "c", "--log",
                                                 "logs", "--verbose", "--first", "a"});
        // The word "logs" went to --log and not to this list, though it follows directly after the
        // list's inputs.
        QCOMPARE(logged.merge.second, (QStringList{"b", "c"}));
        QCOMPARE(logged.merge.logFolder, QStringLiteral("logs"));
        QVERIFY(logged.merge.verbose);
    }
};

// Builds a main with a QCoreApplication, so the tests run without a display. The .moc include
// below is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCliOptions)
#include "tst_cli_options.moc"
