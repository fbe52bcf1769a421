/*
 * Checks the text built for one item of a batch, calling ItemLines and DryRun directly with
 * made-up values, so no conversion runs and no file is touched. Lines for the terminal are
 * compared in full or measured in columns, and control characters in names must come out as "?".
 * JSON lines are parsed back with Qt or compared as text, because there the original characters
 * have to survive. A Report with a source stands for one converted file, one with first and second
 * lists for a merge.
 */
#include "cli/CliTexts.h"
#include "cli/DryRun.h"
#include "cli/ItemLines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The item lines: terminal widths with wide characters, elision, the time left, and JSON that
// parses back to what was reported.
class TestItemLines : public QObject
{
    Q_OBJECT

private slots:
    void widthAndElision_data()
    {
        QTest::addColumn<QString>("text");
        // Counted in terminal columns, not characters: a Chinese character takes two, a combining
        // mark none.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("elided");

        QTest::newRow("fits") << QStringLiteral("a.mp4") << 5 << QStringLiteral("a.mp4");
        // The name needs 21 columns. Of the 15 allowed one goes to the mark, and the other 14 are
        // split into 7 for the start, "holiday", and 7 for the end, "815.mp4", which keeps the
        // extension visible.
        QTest::newRow("middle cut keeps the end")
            << QStringLiteral("holiday-2024-0815.mp4") << 15 << QStringLiteral("holiday…815.mp4");
        // Of 14 columns 13 are left beside the mark: 6 in front hold three wide characters, 7 at
        // the back hold one and ".mp4". The next wide one would need an eighth, so the result is
        // 13 columns wide.
        QTest::newRow("wide characters count twice")
            << QStringLiteral("旅行日记第三天.mp4") << 14 << QStringLiteral("旅行日…天.mp4");
        // Now 11 are left beside the mark, 5 for the start and 6 for the end. A third wide
        // character would need 6 in front, so the start stops at two and one column stays free.
        QTest::newRow("a wide character never splits")
            << QStringLiteral("旅行日记第三天.mp4") << 12 << QStringLiteral("旅行…天.mp4");
        // One column remains beside the mark, and it goes to the end of the name, not to its
        // start.
        QTest::newRow("no room") << QStringLiteral("abcdef") << 2 << QStringLiteral("…f");
        QTest::newRow("room for the mark alone") << QStringLiteral("abcdef") << 1 << QStringLiteral("…");
        // Three letters with an accent each and ".ts" make 6 columns out of 9 characters, so
        // nothing is cut. Counting characters would shorten this name for no reason.
        QTest::newRow("combining marks take no column")
            << QStringLiteral("e\u0301e\u0301e\u0301.ts") << 6 << QStringLiteral("e\u0301e\u0301e\u0301.ts");
    }

    void widthAndElision()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, elided);
        const QString got = ItemLines::elide(text, width);
        QCOMPARE(got, elided);
        // Not an equality: a short name is not padded, and a cut before a wide character can leave
        // a column unused.
        QVERIFY(ItemLines::displayWidth(got) <= width);
    }

    // The escape, the newline and the carriage return each become one "?", while the harmless rest
    // of the sequence, "[2J", stays readable.
    void namesArePrintable()
    {
        // A file name can hold any byte but "/": none may reach the terminal as a control.
        QCOMPARE(ItemLines::itemName(QStringLiteral("/v/a\x1b[2Jb\nc\r.mp4")),
                 QStringLiteral("a?[2Jb?c?.mp4"));
        QCOMPARE(ItemLines::itemName(QStringLiteral("/v/旅行 1.mp4")), QStringLiteral("旅行 1.mp4"));
        // Here a backslash and a colon belong to the name.
        QCOMPARE(ItemLines::itemName(QStringLiteral("/v/we\\ird 1:2.mp4")),
                 QStringLiteral("we\\ird 1:2.mp4"));
        // For an address the name is its last path segment, as for a file.
        QCOMPARE(ItemLines::itemName(QStringLiteral("https://h/x/index.m3u8")), QStringLiteral("index.m3u8"));
        // Nothing follows the last slash, so the whole path is shown rather than an empty name.
        QCOMPARE(ItemLines::itemName(QStringLiteral("/v/")), QStringLiteral("/v/"));
        // The output path passes through the same replacement as the name: here it carries an
        // escape sequence that would set a terminal's title.
        QVERIFY(!ItemLines::verdictLine(1, 1, "a", "任务完成", "/o/\x1b]0;x\x07.mkv").contains(QChar(0x1b)));
    }

    void timeLeft_data()
    {
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("shown"); // empty: no time shown

        QTest::newRow("not started") << qint64(5000) << 0 << QString();
        // The time left is the elapsed time scaled by what remains: 10 s at 25 % gives 10 × 75 /
        // 25 = 30 s.
        QTest::newRow("quarter") << qint64(10000) << 25 << QStringLiteral("0:30");
        // About 10 ms remain here. Rounding up shows one second, so an unfinished item does not
        // show 0:00.
        QTest::newRow("rounded up") << qint64(1000) << 99 << QStringLiteral("0:01");
        // 3600 s at 40 % gives 3600 × 60 / 40 = 5400 s; the hours appear only once there are some.
        QTest::newRow("hours") << qint64(3600 * 1000) << 40 << QStringLiteral("1:30:00");
        QTest::newRow("done") << qint64(5000) << 100 << QString();
        // A percentage above 100 would make the remaining time negative, so it is treated like a
        // finished item.
        QTest::newRow("past the end") << qint64(5000) << 105 << QString();
    }

    void timeLeft()
    {
        QFETCH(qint64, elapsedMs);
        QFETCH(int, percent);
        QFETCH(QString, shown);
        const qint64 left = ItemLines::secondsLeft(elapsedMs, percent);
        // A negative result means that no time can be told, which is the case at 0 % (there is
        // nothing to divide by) and from 100 % on. It must be tested before calling clock.
        QCOMPARE(left < 0 ? QString() : ItemLines::clock(left), shown);
    }

    void progressLines()
    {
        // The last three arguments are the percentage, the seconds left and the width of the
        // terminal; width 0 leaves the line uncut.
        QCOMPARE(ItemLines::progressLine(12, 50, QStringLiteral("旅行 1.mp4"), 42, 12, 0),
                 QStringLiteral("[12/50] 旅行 1.mp4  42 %  0:12 left"));
        // A percentage of -1 means unknown, and a fixed text takes its place; -1 seconds drops the
        // time together with its separator.
        QCOMPARE(ItemLines::progressLine(3, 9, QStringLiteral("a.mp4"), -1, -1, 0),
                 QStringLiteral("[3/9] a.mp4  正在转换"));
        QCOMPARE(ItemLines::progressLine(3, 9, QStringLiteral("a.mp4"), 7, -1, 0),
                 QStringLiteral("[3/9] a.mp4  7 %"));
        // A narrow terminal: only the name gives way.
        const QString narrow =
            ItemLines::progressLine(12, 50, QStringLiteral("一个很长很长的文件名.mp4"), 42, 12, 36);
        // Of 36 columns the counter takes 8 and the percentage with the time 17, so 11 are left
        // for a name that needs 24.
        QVERIFY2(ItemLines::displayWidth(narrow) <= 36, qPrintable(narrow));
        QVERIFY(narrow.startsWith(QStringLiteral("[12/50] 一")));
        QVERIFY(narrow.endsWith(QStringLiteral(".mp4  42 %  0:12 left")));
        QCOMPARE(ItemLines::verdictLine(2, 3, QStringLiteral("a.mp4"), QStringLiteral("任务完成"),
                                        QStringLiteral("/o/a.mkv")),
                 QStringLiteral("[2/3] a.mp4  任务完成  /o/a.mkv"));
        // An empty output leaves no trailing separator behind the verdict.
        QCOMPARE(ItemLines::verdictLine(2, 3, QStringLiteral("b.txt"), QStringLiteral("转换失败"), QString()),
                 QStringLiteral("[2/3] b.txt  转换失败"));
        // A failed item's reason stands where an output would, made printable.
        QCOMPARE(ItemLines::verdictLine(2, 3, QStringLiteral("b.mp4"), QStringLiteral("转换失败"), QString(),
                                        QStringLiteral("写入失败：Error closing file\x1b[2J")),
                 QStringLiteral("[2/3] b.mp4  转换失败  写入失败：Error closing file?[2J"));
    }

    void jsonParsesBack_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("reason");

        QTest::newRow("done") << QStringLiteral("/v/旅行 1.mp4") << QStringLiteral("/o/旅行 1.mkv")
                              << QStringLiteral("任务完成") << true << QString();
        // The characters that JSON must escape, placed in both the source and the reason, as each
        // goes through the writer separately.
        QTest::newRow("quotes, backslashes, controls")
            << QStringLiteral("/v/a \"b\" \\c\n\t.mp4") << QString() << QStringLiteral("文件不存在") << false
            << QStringLiteral("/v/a \"b\" \\c\n\t.mp4: No such file or directory");
        // The "%1" in the address must come through unchanged; a line put together by chained
        // arg() calls would fill it with a later value. The empty status stands for an item that
        // was never started.
        QTest::newRow("never ran") << QStringLiteral("https://h/index.m3u8?a=1&b=%1") << QString()
                                   << QString() << false << QString();
    }

    void jsonParsesBack()
    {
        QFETCH(QString, source);
        QFETCH(QString, output);
        QFETCH(QString, status);
        QFETCH(bool, success);
        QFETCH(QString, reason);
        // The braces fill the fields by position: source, output, status, success, seconds. A
        // field added among these would shift the values, which is why the reason is set by name
        // afterwards.
        ItemLines::Report report{source, output, status, success, 1.25};
        report.reason = reason;
        const QString line = ItemLines::jsonLine(report);
        // One report is one line, so that a script can read line by line; a newline in a name has
        // to appear as an escape.
        QVERIFY(!line.contains(QLatin1Char('\n')));
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(o.value("source").toString(), source);
        QCOMPARE(o.value("output").toString(), output);
        QCOMPARE(o.value("status").toString(), status);
        QCOMPARE(o.value("success").toBool(), success);
        QCOMPARE(o.value("reason").toString(), reason);
        // 1.25 has an exact binary form, so comparing for equality is sound here.
        QCOMPARE(o.value("seconds").toDouble(), 1.25);
        // Checked on the text, since QJsonObject sorts its keys and would not show which was
        // written first.
        QVERIFY(line.startsWith(QStringLiteral("{\"source\":")));
        QVERIFY(!o.contains("transition")); // a merge's alone
        QCOMPARE(o.value("dropped").toArray(), QJsonArray());
    }

    // The tracks a conversion left out, as scripts read them.
    void jsonNamesDroppedTracks()
    {
        ItemLines::Report report{QStringLiteral("/v/a.mkv"), QStringLiteral("/o/a.flv"),
                                 QStringLiteral("任务完成"), true, 0.5};
        // The last entry has no stream and no codec, marked by -1 and an empty string.
        report.dropped = {{QStringLiteral("audio"), 2, QStringLiteral("aac")},
                          {QStringLiteral("subtitle"), 3, QStringLiteral("subrip")},
                          {QStringLiteral("chapters"), -1, QString()}};
        const QJsonObject o = QJsonDocument::fromJson(ItemLines::jsonLine(report).toUtf8()).object();
        // The keys without a value are left out of the object instead of being written as -1 or
        // "", so a reader has to test for their presence.
        const QJsonArray expected{QJsonObject{{"kind", "audio"}, {"stream", 2}, {"codec", "aac"}},
                                  QJsonObject{{"kind", "subtitle"}, {"stream", 3}, {"codec", "subrip"}},
                                  QJsonObject{{"kind", "chapters"}}};
        QCOMPARE(o.value("dropped").toArray(), expected);
        // Tracks left out do not turn a finished conversion into a failure.
        QVERIFY(o.value("success").toBool());
    }

    void jsonOfNewVideo()
    {
        ItemLines::Report report{QString(), QStringLiteral("/o/1_1_a.mp4"), QStringLiteral("合并完成"), true,
                                 2.5};
        // With these lists filled and the source empty, the line takes the form of a merge and
        // opens with "first".
        report.first = QStringList{QStringLiteral("/v/a \"1\".mp4"), QStringLiteral("/v/b.mp4")};
        report.second = QStringList{QStringLiteral("/v/旅行.mp4")};
        report.transition = QStringLiteral("slideleft");
        const QString line = ItemLines::jsonLine(report);
        QVERIFY(line.startsWith(QStringLiteral("{\"first\":")));
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        QCOMPARE(o.value("first").toArray().toVariantList(), QVariantList({"/v/a \"1\".mp4", "/v/b.mp4"}));
        QCOMPARE(o.value("second").toArray().toVariantList(), QVariantList({"/v/旅行.mp4"}));
        // The keys of a conversion are absent, not empty, so their presence tells the two kinds of
        // line apart.
        QVERIFY(!o.contains("source"));
        QVERIFY(!o.contains("dropped"));
        QCOMPARE(o.value("output").toString(), report.output);
        QCOMPARE(o.value("transition").toString(), QStringLiteral("slideleft"));
        QVERIFY(o.value("success").toBool());
        // Parts joined plainly: the key stays, empty.
        report.transition.clear();
        QVERIFY(ItemLines::jsonLine(report).contains(QStringLiteral("\"transition\":\"\"")));
    }

    // What --dry-run prints of a planned item, as a line and as JSON.
    void dryRunLines_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QString>("output");
        // Together with the next column this gives three cases: a free output, one that is taken
        // and left alone, and one that is taken and will be replaced.
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("skipped");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("json");
        // The line for the terminal shows whole paths and leaves the quotes as they are; only the
        // JSON escapes them.
        QTest::newRow("new output") << "/v/a \"1\".mp4" << QStringList() << "/o/a \"1\".mkv" << false << false
                                    << "[2/3] /v/a \"1\".mp4 -> /o/a \"1\".mkv"
                                    << "{\"source\":\"/v/a \\\"1\\\".mp4\",\"output\":\"/o/a "
                                       "\\\"1\\\".mkv\",\"result\":\"planned\",\"exists\":false}";
        QTest::newRow("taken, left")
            << "/v/b.mp4" << QStringList() << "/o/b.mkv" << true << true
            << "[2/3] /v/b.mp4 -> /o/b.mkv  " + CliTexts::DryRunSkipped()
            << "{\"source\":\"/v/b.mp4\",\"output\":\"/o/b.mkv\",\"result\":\"skipped\",\"exists\":true}";
        QTest::newRow("taken, replaced")
            << QString() << QStringList{"/v/a.mp4", "/v/b.mp4"} << "/o/1_1_a.mp4" << true << false
            << "[2/3] /v/a.mp4 + /v/b.mp4 + /w/c\x1b.mp4 -> /o/1_1_a.mp4  " + CliTexts::DryRunReplaced()
            << "{\"first\":[\"/v/a.mp4\",\"/v/b.mp4\"],\"second\":[\"/w/c\\u001b.mp4\"],\"output\":\"/o/"
               "1_1_a.mp4\",\"result\":\"planned\",\"exists\":true}";
        // Without an output the line ends in a text that says so, but the JSON keeps the key with
        // an empty value.
        QTest::newRow("no folder")
            << "https://h/x.m3u8" << QStringList() << QString() << false << false
            << "[2/3] https://h/x.m3u8 -> " + CliTexts::DryRunNoOutput()
            << "{\"source\":\"https://h/x.m3u8\",\"output\":\"\",\"result\":\"planned\",\"exists\":false}";
    }

    void dryRunLines()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, first);
        QFETCH(QString, output);
        QFETCH(bool, exists);
        QFETCH(bool, skipped);
        QFETCH(QString, line);
        QFETCH(QString, json);
        DryRun::Item item;
        item.report.source = source;
        item.report.first = first;
        // The second list is the same in each merge row, so it has no column; its name holds a
        // control character for both outputs to deal with.
        if (!first.isEmpty())
            item.report.second = QStringList{QStringLiteral("/w/c\x1b.mp4")};
        item.report.output = output;
        item.exists = exists;
        item.skipped = skipped;
        // A control character in a name never reaches the terminal.
        QCOMPARE(DryRun::line(2, 3, item), QString(line).replace(QChar(0x1b), QLatin1Char('?')));
        // Compared as text, so the order of the keys and the absence of spaces are part of what is
        // fixed.
        QCOMPARE(DryRun::jsonLine(item), json);
    }
};

// No window is needed to build these lines, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestItemLines)
#include "tst_item_lines.moc"
