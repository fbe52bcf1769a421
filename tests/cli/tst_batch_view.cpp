/*
 * Checks what BatchView writes for a batch, by calling it as a running batch would and reading
 * what reaches its sinks. Capture keeps the raw message text and the JSON lines, and supplies the
 * terminal width and a clock that the tests move by hand. In terminal tests Screen replays the
 * same text, cursor movements included, so that the visible lines can be compared. Tests that care
 * about the order of clearing and printing look at the raw text instead. Each test starts with its
 * own Capture and view.
 */
#include "cli/BatchView.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

namespace
{

// The part of a terminal that the board uses: text, line breaks, carriage returns, cursor up and
// down, erase line, erase below. Anything else in the stream fails the test.
class Screen
{
public:
    // Cursor and lines carry over from one call to the next, as on a terminal. An escape sequence
    // must arrive whole within one call. A failed check leaves only this function; the test is
    // marked as failed but its caller goes on.
    void feed(const QString &text)
    {
        // Captures the optional count and the command letter: A up, B down, K erase line, J erase
        // below.
        static const QRegularExpression csi(QStringLiteral("^\\x1b\\[(\\d*)([ABKJ])"));
        for (int i = 0; i < text.size();) {
            const QChar c = text.at(i);
            if (c == QChar(0x1b)) {
                const QRegularExpressionMatch m = csi.match(QStringView(text).mid(i));
                QVERIFY2(m.hasMatch(), "unexpected escape sequence");
                // A missing count means 1, so "[A" moves up one row and "[2A" two. K and J ignore
                // the number here.
                const int n = m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
                const QChar op = m.captured(2).at(0);
                // Up stops at the top row. Down may pass the last row, as line() adds rows when
                // they are needed. J drops the rows below and cuts the current one at the cursor.
                if (op == QLatin1Char('A'))
                    m_row = qMax(0, m_row - n);
                else if (op == QLatin1Char('B'))
                    m_row += n;
                else if (op == QLatin1Char('K'))
                    line().clear(); // whole line; the cursor stays where it is
                else
                    m_lines.resize(m_row + 1), line().truncate(m_column);
                i += int(m.capturedLength());
                continue;
            }
            if (c == QLatin1Char('\n')) {
                ++m_row;
                m_column = 0;
            } else if (c == QLatin1Char('\r')) {
                // Only the cursor moves; the text stays until something erases it.
                m_column = 0;
            } else {
                // Writing anywhere but at the end of a line would need more than this screen.
                QCOMPARE(m_column, int(line().size()));
                // The column counts QChars, not display width: a wide character advances it by
                // one, and long lines do not wrap.
                line() += c;
                ++m_column;
            }
            ++i;
        }
    }
    QStringList lines() const
    {
        QStringList shown = m_lines;
        // Rows emptied by erasing at the bottom are not visible text. Empty rows between others
        // are kept, so a gap in the board would show.
        while (!shown.isEmpty() && shown.last().isEmpty())
            shown.removeLast();
        return shown;
    }

private:
    QString &line()
    {
        // Adds empty rows up to the cursor, so the reference is valid wherever the cursor has
        // moved.
        if (m_lines.size() <= m_row)
            m_lines.resize(m_row + 1);
        return m_lines[m_row];
    }
    QStringList m_lines;
    int m_row = 0;
    int m_column = 0;
};

// Back to the top of two rows drawn, each erased (erase-below alone from the screen's top corner
// would send them to some terminals' scrollback), then anything below.
const QString ClearTwoRows = QStringLiteral("\r\x1b[2A\x1b[2K\x1b[1B\x1b[2K\x1b[1A\x1b[J");

struct Capture {
    QString errors;
    QStringList results;
    qint64 now = 0;
    Screen screen;

    // The lambdas keep a pointer to this Capture, so it must stay in place for as long as the view
    // uses them. The width is fixed at 40 columns; a test that needs another replaces that sink.
    BatchView::Sinks sinks()
    {
        return {[this](const QString &t) {
                    errors += t;
                    screen.feed(t);
                },
                [this](const QString &t) { results << t; }, [] { return 40; }, [this] { return now; }};
    }
};

// The second name has a space and wide characters, so quoting or width mistakes show up in
// ordinary tests.
const QStringList Sources{QStringLiteral("/v/a.mp4"), QStringLiteral("/v/旅行 1.mp4"),
                          QStringLiteral("/v/c.txt")};

} // namespace

// What a batch shows: lines rewritten in place on a terminal, plain lines elsewhere, JSON per
// item, the exit status.
class TestBatchView : public QObject
{
    Q_OBJECT

private slots:
    void terminalRewritesRunningLinesInPlace()
    {
        Capture cap;
        BatchView view(BatchView::Mode::Terminal, false, Sources, cap.sinks());
        view.started(0);
        view.started(1);
        // The clock is in milliseconds. After 4 s, half done leaves another 4 s; 20 % done means
        // 20 s in all, so 16 s are left.
        cap.now = 4000;
        view.progress(0, 50);
        view.progress(1, 20);
        QCOMPARE(cap.screen.lines(),
                 (QStringList{"[1/3] a.mp4  50 %  0:04 left", "[2/3] 旅行 1.mp4  20 %  0:16 left"}));

        // The terminal echoes a typed Ctrl+C where the cursor stands, below the board.
        cap.screen.feed(QStringLiteral("^C"));
        // The finished line and the notice go above the rows still running, in the order they
        // came. The echoed "^C" is gone from the expected lines because the redraw erases
        // everything below the board.
        view.finished(0, true, QStringLiteral("任务完成"), QStringLiteral("/o/a.mkv"));
        view.started(2);
        view.notice(QStringLiteral("正在停止"));
        QCOMPARE(cap.screen.lines(),
                 (QStringList{"[1/3] a.mp4  任务完成  /o/a.mkv", "正在停止",
                              "[2/3] 旅行 1.mp4  20 %  0:16 left", "[3/3] c.txt  正在转换"}));

        // Row 3 ends before row 2, and the finished lines keep that order. The output path of a
        // failed row is not shown, although it is passed in.
        view.finished(2, false, QStringLiteral("转换失败"), QStringLiteral("/o/c.mkv"));
        view.finished(1, true, QStringLiteral("任务完成"), QStringLiteral("/o/旅行 1.mkv"));
        QCOMPARE(view.close(), 1);
        QCOMPARE(cap.screen.lines(),
                 (QStringList{"[1/3] a.mp4  任务完成  /o/a.mkv", "正在停止", "[3/3] c.txt  转换失败",
                              "[2/3] 旅行 1.mp4  任务完成  /o/旅行 1.mkv", "成功 2 个，失败 1 个"}));
    }

    void terminalLinesFitTheWidth()
    {
        Capture cap;
        // The name takes 38 columns, 17 wide characters and ".mp4", and "[1/1] " brings it to 44.
        // In QChars that is only 27, so a cut by string length would let the line through too
        // wide.
        BatchView view(BatchView::Mode::Terminal, false,
                       {QStringLiteral("/v/一个非常非常非常非常非常长的文件名.mp4")}, cap.sinks());
        view.started(0);
        view.progress(0, 5);
        const QStringList lines = cap.screen.lines();
        // A single line, since only one row runs; below 40 keeps the last column free, so the
        // terminal does not wrap.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(ItemLines::displayWidth(lines.first()) < 40, qPrintable(lines.first()));
    }

    void plainLinesOnly()
    {
        Capture cap;
        BatchView view(BatchView::Mode::Plain, false, Sources, cap.sinks());
        view.started(0);
        // Progress leaves no trace in plain mode: the expected text has just the start, the
        // verdict and the summary, with the two rows not started counted as not converted.
        view.progress(0, 50);
        view.finished(0, true, QStringLiteral("任务完成"), QStringLiteral("/o/a.mkv"));
        view.close();
        // No cursor movement, no carriage return: a log file reads as it was written.
        QCOMPARE(cap.errors, QStringLiteral("[1/3] a.mp4  正在转换\n[1/3] a.mp4  任务完成  /o/a.mkv\n"
                                            "成功 1 个，失败 0 个，未转换 2 个\n"));
    }

    void jsonAndExitStatus_data()
    {
        QTest::addColumn<QVector<int>>("outcomes"); // per row: 1 success, 0 failure, -1 never ran
        QTest::addColumn<int>("exitStatus");
        QTest::newRow("all done") << QVector<int>{1, 1, 1} << 0;
        QTest::newRow("one failed") << QVector<int>{1, 0, 1} << 1;
        QTest::newRow("one never ran") << QVector<int>{1, 1, -1} << 1;
    }

    void jsonAndExitStatus()
    {
        QFETCH(QVector<int>, outcomes);
        QFETCH(int, exitStatus);
        Capture cap;
        // The second argument turns on the JSON results, which go to their own sink and are
        // written even in quiet mode.
        BatchView view(BatchView::Mode::Quiet, true, Sources, cap.sinks());
        QString failures;
        for (int row = 0; row < outcomes.size(); ++row) {
            if (outcomes[row] < 0)
                continue;
            view.started(row);
            // Moves the clock between start and end, so each row that ran must report 1.5 seconds.
            cap.now += 1500;
            view.finished(row, outcomes[row] == 1,
                          outcomes[row] == 1 ? QStringLiteral("任务完成") : QStringLiteral("文件不存在"),
                          QStringLiteral("/o/%1.mkv").arg(row));
            if (outcomes[row] == 0)
                failures += QStringLiteral("[%1/3] %2  文件不存在\n").arg(row + 1).arg(Sources[row]);
        }
        QCOMPARE(view.close(), exitStatus);
        // Quiet: nothing but the failures, each by its whole source.
        QCOMPARE(cap.errors, failures);
        // One JSON line per source, including rows that did not run.
        QCOMPARE(cap.results.size(), outcomes.size());
        for (const QString &line : std::as_const(cap.results)) {
            QVERIFY(line.endsWith(QLatin1Char('\n')));
            const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
            // The row is found by its source, so the test does not depend on the order of the JSON
            // lines.
            const int row = int(Sources.indexOf(o.value("source").toString()));
            QVERIFY(row >= 0);
            const int outcome = outcomes[row];
            QCOMPARE(o.value("success").toBool(), outcome == 1);
            // A failed row was given an output path too, but its result must leave it empty.
            QCOMPARE(o.value("output").toString(),
                     outcome == 1 ? QStringLiteral("/o/%1.mkv").arg(row) : QString());
            QCOMPARE(o.value("status").toString(), outcome == 1   ? QStringLiteral("任务完成")
                                                   : outcome == 0 ? QStringLiteral("文件不存在")
                                                                  : QStringLiteral("未开始"));
            QCOMPARE(o.value("seconds").toDouble(), outcome < 0 ? 0.0 : 1.5);
        }
    }

    void resultOfEachOutcome_data()
    {
        // The first four columns are what the view is told, the last three what its JSON must say.
        // Success is used on both sides.
        QTest::addColumn<QString>("how"); // "ran", "stopped" (running when the batch was ended), "never"
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("shownStatus");
        QTest::addColumn<QString>("shownReason");

        QTest::newRow("done") << "ran" << true << "任务完成"
                              << ""
                              << "done"
                              << "任务完成"
                              << "";
        // The note on re-encoding stays in the status text while the result word is the plain
        // "done".
        QTest::newRow("done after re-encoding") << "ran" << true << "任务完成（已重新编码）"
                                                << ""
                                                << "done"
                                                << "任务完成（已重新编码）"
                                                << "";
        // Same input as "clip failed" but for the status text, so that text is what separates
        // "missing" from "failed".
        QTest::newRow("missing source") << "ran" << false << "文件不存在"
                                        << ""
                                        << "missing"
                                        << "文件不存在"
                                        << "";
        QTest::newRow("io error") << "ran" << false << "输入输出错误"
                                  << "No space left on device"
                                  << "io-error"
                                  << "输入输出错误"
                                  << "No space left on device";
        QTest::newRow("broken source") << "ran" << false << "转换失败"
                                       << "Invalid data found when processing input"
                                       << "failed"
                                       << "转换失败"
                                       << "Invalid data found when processing input";
        QTest::newRow("clip failed") << "ran" << false << "剪辑失败"
                                     << ""
                                     << "failed"
                                     << "剪辑失败"
                                     << "";
        // The failure came from the stop, so the status passed in is replaced and the encoder's
        // reason is dropped.
        QTest::newRow("ended by the stop") << "stopped" << false << "转换失败"
                                           << "Exiting normally"
                                           << "stopped"
                                           << "已停止"
                                           << "";
        // A row that completes after ending() is still a success; the stop does not override it.
        QTest::newRow("finished as the stop came") << "stopped" << true << "任务完成"
                                                   << ""
                                                   << "done"
                                                   << "任务完成"
                                                   << "";
        QTest::newRow("never started") << "never" << false << ""
                                       << ""
                                       << "not-started"
                                       << "未开始"
                                       << "";
    }

    void resultOfEachOutcome()
    {
        QFETCH(QString, how);
        QFETCH(bool, success);
        QFETCH(QString, status);
        QFETCH(QString, reason);
        QFETCH(QString, result);
        QFETCH(QString, shownStatus);
        QFETCH(QString, shownReason);
        Capture cap;
        BatchView view(BatchView::Mode::Plain, true, {QStringLiteral("/v/a.mp4")}, cap.sinks());
        // For "never" the view hears nothing about the row, and close() alone has to produce its
        // result.
        if (how != QLatin1String("never")) {
            view.started(0);
            // Called between started and finished, so the row is running when the batch is ended.
            if (how == QLatin1String("stopped"))
                view.ending();
            view.finished(0, success, status, success ? QStringLiteral("/o/a.mkv") : QString(), reason);
        }
        QCOMPARE(view.close(), success ? 0 : 1);
        QCOMPARE(cap.results.size(), 1);
        const QJsonObject o = QJsonDocument::fromJson(cap.results.first().toUtf8()).object();
        QCOMPARE(o.value("result").toString(), result);
        QCOMPARE(o.value("status").toString(), shownStatus);
        QCOMPARE(o.value("reason").toString(), shownReason);
        QCOMPARE(o.value("success").toBool(), success);
        // The item line says the same, with the reason after the status.
        if (how != QLatin1String("never")) {
            // The first line of the plain output is the row's start, so the verdict is the second.
            const QString verdict = cap.errors.split(QLatin1Char('\n')).at(1);
            QVERIFY2(verdict.startsWith(QStringLiteral("[1/1] a.mp4  ") + shownStatus), qPrintable(verdict));
            QVERIFY2(shownReason.isEmpty() || verdict.endsWith(QStringLiteral("  ") + shownReason),
                     qPrintable(verdict));
        }
    }

    void terminalBoardClearsBeforeItPrints()
    {
        // A finished line far wider than the terminal wraps: it must not land on rows that still
        // hold a running line. The board clears everything below its top before printing.
        Capture cap;
        BatchView view(BatchView::Mode::Terminal, false, Sources, cap.sinks());
        view.started(0);
        view.started(1);
        view.progress(1, 30);
        // The path is 67 characters long, well past the 40 columns.
        const QString longOutput =
            QStringLiteral("/o/") + QString(60, QLatin1Char('x')) + QStringLiteral(".mkv");
        view.finished(0, true, QStringLiteral("任务完成"), longOutput);
        // Each redraw begins with a carriage return, so the text from the last one on is the final
        // redraw alone.
        const QString last = cap.errors.mid(cap.errors.lastIndexOf(QLatin1Char('\r')));
        // Two rows were running, so two are cleared. The long line and its line break must follow
        // at once, ahead of the row still running.
        QVERIFY2(
            last.startsWith(ClearTwoRows + QStringLiteral("[1/3] a.mp4  任务完成  ") + longOutput + "\n"),
            qPrintable(last));
    }

    void runningLinesFollowTheWidth()
    {
        Capture cap;
        int columns = 80;
        BatchView::Sinks sinks = cap.sinks();
        // Reads the local variable by reference, so assigning to it later acts as resizing the
        // terminal.
        sinks.columns = [&columns] { return columns; };
        BatchView view(BatchView::Mode::Terminal, false,
                       {QStringLiteral("/v/") + QString(70, QLatin1Char('n')) + QStringLiteral(".mp4")},
                       sinks);
        view.started(0);
        view.progress(0, 10);
        // The name and "[1/1] " fill 80 columns by themselves, so the line is shortened to one
        // less than the width.
        QCOMPARE(ItemLines::displayWidth(cap.screen.lines().constLast()), 79);
        const int written = int(cap.errors.size());
        view.followWidth(); // same width: nothing to draw
        QCOMPARE(cap.errors.size(), written);

        // Narrower: the 79 columns drawn now take two rows of 40, and the new line fits in 39.
        columns = 40;
        view.followWidth();
        // On this non-wrapping screen the old line fills one row, so moving up two is stopped at
        // the top and the new line still lands on row 0.
        QVERIFY(cap.errors.mid(written).startsWith(ClearTwoRows));
        const QString line = cap.screen.lines().constLast();
        QCOMPARE(ItemLines::displayWidth(line), 39);
        // The name is shortened before its end, so the extension survives. The clock has stood at
        // 0 since the start, hence 0:00 left.
        QVERIFY2(line.contains(QStringLiteral("…")) &&
                     line.endsWith(QStringLiteral("n.mp4  10 %  0:00 left")),
                 qPrintable(line));
    }
};

// A core application is enough, as the view writes only text and opens no window.
QTEST_GUILESS_MAIN(TestBatchView)
#include "tst_batch_view.moc"
