/*
 * Checks the log kept for each batch item, from its text to its place on disk. Command lines are
 * proved by running them in a real shell, and long output by counting what is left of it. A RunLog
 * collects runs and notes, and ItemLog::text joins them with a RowOutcome. The folder tests write
 * real files under a temporary directory.
 */
#include "core/encoder/RunLog.h"
#include "core/jobs/batch/ItemLog.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/platform/Platform.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// An item's log: the commands as lines a shell runs as they were run, the output kept within its
// bound with its start and its end, the checks; the files, and the window's folder of the latest
// batches.
class TestItemLog : public QObject
{
    Q_OBJECT

private slots:
    void shellLineRunsAsGiven_data();
    void shellLineRunsAsGiven();
    void boundKeepsStartAndEnd();
    void textTellsRunsAndChecks();
    void fileNames_data();
    void fileNames();
    void batchFoldersKeepTheirBound();
};

void TestItemLog::shellLineRunsAsGiven_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("plain") << QStringList{"-i", "/v/a.mp4", "-y", "/out/a.mkv"};
    QTest::newRow("blanks and quotes") << QStringList{"/v/a b.mp4", "it's", "say \"hi\""};
    // Unquoted, these would be expanded, split into several commands or lose their backslashes.
    QTest::newRow("shell characters") << QStringList{"$HOME", "`id`", "a;b|c&d", "*.mp4", "\\back\\slash"};
    // The last argument is empty and must still arrive as one, printed as "[]".
    QTest::newRow("a line break, a dash, Chinese") << QStringList{"two\nlines", "-rf", "旅行 1.mp4", ""};
}

void TestItemLog::shellLineRunsAsGiven()
{
    QFETCH(QStringList, arguments);
    // printf prints each argument on a line of its own, as the shell handed it over.
    QProcess shell;
    // The doubled backslash hands printf a literal \n to expand. printf repeats its format for
    // each argument, and the brackets make empty arguments and line breaks visible.
    shell.start("sh", {"-c", Platform::shellLine("printf", QStringList{"[%s]\\n"} + arguments)});
    QVERIFY(shell.waitForFinished(10000));
    QString expected;
    for (const QString &argument : arguments)
        expected += "[" + argument + "]\n";
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), expected);
}

void TestItemLog::boundKeepsStartAndEnd()
{
    // A CR LF pair becomes one line end, not two, and a lone CR becomes one as well.
    QCOMPARE(ItemLog::bounded("a\r\nb\rc\n", 100), QString("a\nb\nc\n"));
    // 1600 characters against a bound of 1000: the first quarter, 250, is kept from the start and
    // 750 from the end, which is 150 m and 600 t. The 600 cut out are 150 h and 450 m.
    const QString output = QString(400, 'h') + QString(600, 'm') + QString(600, 't');
    const QString kept = ItemLog::bounded(output, 1000);
    QVERIFY(kept.startsWith(QString(250, 'h') + "\n"));
    QVERIFY(kept.endsWith("\n" + QString(150, 'm') + QString(600, 't')));
    QVERIFY(kept.contains(JobTexts::LogCut.arg(600)));
    // Holds only while the text of LogCut contains no h, m or t of its own.
    QCOMPARE(kept.count('h') + kept.count('m') + kept.count('t'), 1000);
}

void TestItemLog::textTellsRunsAndChecks()
{
    RunLog log;
    RunResult probe;
    probe.command.addAll({"-v", "error", "/v/a b.mp4"});
    probe.started = true;
    probe.exitCode = 0;
    probe.console = "{}\n";
    // The last argument is the run's time in milliseconds: 40 is shown as 0.04 and 1250 as 1.25
    // seconds below.
    log.addRun("/usr/bin/ffprobe", probe, 40);
    RunResult encode;
    encode.command.addAll({"-i", "/v/a b.mp4", "-y", "/out/a.part-1.mkv"});
    encode.started = true;
    encode.exitCode = 1;
    // The carriage return has to end the progress line, or the 2000 x would not stand on a line of
    // their own as checked below.
    encode.console = "frame=1\r" + QString(2000, 'x') + "\nlast line\n";
    log.addRun("/run/bin/ffmpeg", encode, 1250);
    log.addNotes({"check one", "check two"});

    RowOutcome failed;
    failed.item = "a b.mp4";
    failed.status = "转换失败";
    failed.reason = JobTexts::ReasonDamaged;
    failed.detail = "last line";
    const QString text = ItemLog::text(failed, log);
    const QStringList lines = text.split('\n');
    QCOMPARE(lines.mid(0, 4), (QStringList{JobTexts::LogItem.arg("a b.mp4"), JobTexts::LogStatus.arg("转换失败"),
                                           JobTexts::LogReason.arg(JobTexts::ReasonDamaged),
                                           JobTexts::LogDetail.arg("last line")}));
    QVERIFY(lines.contains("'/usr/bin/ffprobe' '-v' 'error' '/v/a b.mp4'"));
    QVERIFY(lines.contains("'/run/bin/ffmpeg' '-i' '/v/a b.mp4' '-y' '/out/a.part-1.mkv'"));
    QVERIFY(lines.contains(JobTexts::LogExited.arg(0).arg("0.04")));
    QVERIFY(lines.contains(JobTexts::LogExited.arg(1).arg("1.25")));
    // A failed item's output whole; a finished one's within its smaller bound.
    QVERIFY(lines.contains(QString(2000, 'x')));
    // Notes come after all runs, one to a line, in the order given.
    QVERIFY(text.endsWith("check one\ncheck two\n"));
    RowOutcome done = failed;
    done.success = true;
    encode.console = QString(ItemLog::DoneOutput * 2, 'y');
    // A fresh log, so that the size measured is that of a single run; the 1000 characters to spare
    // are for the heading, the command and the mark of the cut.
    RunLog big;
    big.addRun("/run/bin/ffmpeg", encode, 10);
    QVERIFY(ItemLog::text(done, big).size() < ItemLog::DoneOutput + 1000);
}

void TestItemLog::fileNames_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    // Rows count from 0 and file names from 1, padded to four digits so that names sort in row
    // order.
    QTest::newRow("first") << 0 << "旅行 1.mp4" << "0001 旅行 1.mp4.log";
    // Each character is replaced by one underscore, the tab included, so two in a row give two.
    QTest::newRow("characters no system takes") << 41 << "a:b\\c*d?\"e<f>|g\th" << "0042 a_b_c_d__e_f__g_h.log";
    // A number past four digits is kept whole, while the item's name is cut to 60 characters.
    QTest::newRow("long") << 12344 << QString(100, 'n') << "12345 " + QString(60, 'n') + ".log";
}

void TestItemLog::fileNames()
{
    QFETCH(int, row);
    QFETCH(QString, item);
    QFETCH(QString, name);
    QCOMPARE(ItemLog::fileName(row, item), name);
}

void TestItemLog::batchFoldersKeepTheirBound()
{
    QTemporaryDir dir;
    const QString logs = dir.filePath("data/logs");
    QVERIFY(QDir().mkpath(logs + "/notes")); // not a batch folder of the program's
    QStringList made;
    // With a bound of 3, the fourth and fifth call each have to remove the oldest batch folder.
    // Each folder gets a file, so removal has to work on folders that are not empty.
    for (int k = 0; k < 5; ++k) {
        const QString folder = ItemLog::batchFolder(logs, "conversion", 3);
        QVERIFY(!folder.isEmpty());
        QVERIFY(!ItemLog::write(folder, k, "a.mp4", "log").isEmpty());
        made << QDir(folder).dirName();
    }
    // Folders made within the same moment still need names of their own.
    QCOMPARE(made.size(), int(QSet<QString>(made.begin(), made.end()).size()));
    QStringList left = QDir(logs).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // The listing is sorted by name, so this also demands that names sort in the order the folders
    // were made. "notes" neither counts towards the bound nor is removed.
    QCOMPARE(left, (QStringList{made.at(2), made.at(3), made.at(4), "notes"}));
    QCOMPARE(QDir(logs + "/" + made.at(4)).entryList(QDir::Files), QStringList{"0005 a.mp4.log"});
}

QTEST_GUILESS_MAIN(TestItemLog)
#include "tst_item_log.moc"
