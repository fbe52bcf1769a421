/*
 * Checks the list rules as plain functions: values go in, and the returned struct, string, list or
 * number is compared with a table row. The tables cover which paths pass as videos, how dropped
 * text is split, where a moved row lands, what the merge counters show, which buttons are enabled
 * and what the play and folder actions open. No model, widget or file takes part, and no state
 * passes from one row to the next. The merge counters go through two rules in turn: mergeCounters
 * works out the free state and heldByJobs then takes away what a running job blocks.
 */
#include "core/lists/ListRules.h"

#include <QTest>

// Qt Test pairs the slots by name: a slot ending in _data fills the table, and the slot without
// the ending runs once per table row. The names and types given to addColumn must match those in
// QFETCH, or the test aborts when it fetches.
class TestListRules : public QObject
{
    Q_OBJECT
private slots:
    void videoExtension_data();
    void videoExtension();
    void droppedText_data();
    void droppedText();
    void moveRow_data();
    void moveRow();
    void mergeCounters_data();
    void mergeCounters();
    void mergeCountersHeldByJobs_data();
    void mergeCountersHeldByJobs();
    void buttonStates_data();
    void buttonStates();
    void playAndFolderTargets_data();
    void playAndFolderTargets();
};

void TestListRules::videoExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("passes");
    QTest::newRow("upper case") << "/v/clip.MP4" << true;
    QTest::newRow("mixed case ts") << "/v/x.Ts" << true;
    QTest::newRow("every entry") << "a.flv" << true;
    QTest::newRow("mov") << "a.mov" << true;
    QTest::newRow("mkv") << "a.mkv" << true;
    QTest::newRow("wmv") << "a.wmv" << true;
    QTest::newRow("avi") << "a.avi" << true;
    // The last dot decides. In "/v/.a.mp4" the leading dot does no harm because "mp4" follows the
    // last one, while "/v/a.mp4.bak" on the next row ends in "bak" and fails.
    QTest::newRow("hidden file") << "/v/.a.mp4" << true;
    QTest::newRow("backup") << "/v/a.mp4.bak" << false;
    QTest::newRow("text") << "/v/notes.txt" << false;
    QTest::newRow("no extension") << "/v/movie" << false;
    // The whole ending has to equal an entry: "mp4 copy" is longer than "mp4" and fails here, just
    // as the shorter "mp" fails in the last row.
    QTest::newRow("blank after last dot") << "/v/a.mp4 copy" << false;
    QTest::newRow("dot only in folder") << "/v.mp4/movie" << false;
    // A playlist address is no video path here, although playTarget has a rule of its own for it.
    QTest::newRow("playlist") << "http://h/a.m3u8" << false;
    QTest::newRow("prefix of entry") << "a.mp" << false;
}

void TestListRules::videoExtension()
{
    QFETCH(QString, path);
    QFETCH(bool, passes);
    QCOMPARE(ListRules::isVideoPath(path), passes);
}

void TestListRules::droppedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("one item alone") << "/v/a.mp4" << QStringList{"/v/a.mp4"};
    // The pair CR LF counts as one line end, and the one after the last path adds no empty piece.
    QTest::newRow("several with CR LF") << "/v/a.mp4\r\n/v/b b.avi\r\n"
                                        << QStringList{"/v/a.mp4", "/v/b b.avi"};
    QTest::newRow("line feed only") << "/v/a.mp4\n/v/b.avi\n" << QStringList{"/v/a.mp4", "/v/b.avi"};
    QTest::newRow("empty pieces dropped") << "\r\n\r\n/v/a.mp4\r\n\r\n" << QStringList{"/v/a.mp4"};
    QTest::newRow("nothing") << "" << QStringList{};
    QTest::newRow("bare carriage returns") << "/v/a.mp4\r/v/b.avi\r" << QStringList{"/v/a.mp4", "/v/b.avi"};
    // A piece made up of blanks alone is dropped, and the vertical tab and the ideographic space
    // U+3000 count as blanks too.
    QTest::newRow("blank pieces dropped")
        << "/v/a.mp4\r\n \r\n\v\r\n\t \u3000\n/v/b.avi" << QStringList{"/v/a.mp4", "/v/b.avi"};
    // The blank test decides only whether a piece is dropped; it does not trim. File names may
    // begin or end with a space, so a trimmed path would point to another file.
    QTest::newRow("blanks inside a piece stay") << " /v/a b.mp4 \n" << QStringList{" /v/a b.mp4 "};
    // A lone 0xD800 is half of a surrogate pair and so not valid UTF-16, on which a
    // QRegularExpression match fails. The split still has to find both line ends and hand the odd
    // character on unchanged.
    QTest::newRow("stray surrogate does not stop the split")
        << QString(QChar(0xD800)) + "/v/a.mp4\r\n/v/b.avi"
        << QStringList{QString(QChar(0xD800)) + "/v/a.mp4", "/v/b.avi"};
}

void TestListRules::droppedText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    QCOMPARE(ListRules::splitDroppedText(text), pieces);
}

void TestListRules::moveRow_data()
{
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("t");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("destination");
    // The destination is the index after the move. Taking r1 out leaves r0, r2, r3, r4, and
    // putting it back at index 3 gives r0, r2, r3, r1, r4. Moving down thus lands behind the
    // target row, moving up (next row) in front of it.
    QTest::newRow("r1 onto r3") << 1 << 3 << QStringList{"r0", "r2", "r3", "r1", "r4"} << 3;
    QTest::newRow("r3 onto r1") << 3 << 1 << QStringList{"r0", "r3", "r1", "r2", "r4"} << 1;
    QTest::newRow("r1 below the last") << 1 << -1 << QStringList{"r0", "r2", "r3", "r4", "r1"} << 4;
    // A destination of -1 means that nothing moves: the row is already there, or the source index
    // lies outside the list, as 5 does for five rows numbered 0 to 4.
    QTest::newRow("onto itself") << 2 << 2 << QStringList{"r0", "r1", "r2", "r3", "r4"} << -1;
    QTest::newRow("last below the last") << 4 << -1 << QStringList{"r0", "r1", "r2", "r3", "r4"} << -1;
    QTest::newRow("no source row") << 5 << 1 << QStringList{"r0", "r1", "r2", "r3", "r4"} << -1;
}

void TestListRules::moveRow()
{
    QFETCH(int, s);
    QFETCH(int, t);
    QFETCH(QStringList, after);
    QFETCH(int, destination);
    QList<QString> rows{"r0", "r1", "r2", "r3", "r4"};
    // The destination is asked for before the rows change. Both functions must agree: where the
    // first says -1, applyMove has to leave the list as it was.
    QCOMPARE(ListRules::moveDestination(s, t, int(rows.size())), destination);
    ListRules::applyMove(rows, s, t);
    QCOMPARE(QStringList(rows), after);
}

void TestListRules::mergeCounters_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("all1");
    QTest::addColumn<bool>("all2");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<bool>("box1Enabled");
    QTest::addColumn<bool>("box2Enabled");
    QTest::newRow("3x4") << 3 << 4 << false << false << qint64(12) << true << true;
    // A ticked box makes its list count as one item, so 3 x 4 becomes 1 x 4 = 4 here and 3 x 1 = 3
    // in the next row.
    QTest::newRow("first box ticked") << 3 << 4 << true << false << qint64(4) << true << true;
    QTest::newRow("second box ticked") << 3 << 4 << false << true << qint64(3) << true << true;
    QTest::newRow("both ticked") << 3 << 4 << true << true << qint64(1) << true << true;
    QTest::newRow("first list empty") << 0 << 4 << false << false << qint64(0) << false << true;
    // Emptiness wins over the tick: the empty list counts as 0, not as one joined item, so start
    // stays disabled.
    QTest::newRow("empty list with ticked box") << 0 << 4 << true << true << qint64(0) << false << true;
    // A merge-all box needs at least two rows in its own list, since joining a single video
    // changes nothing.
    QTest::newRow("one row each") << 1 << 1 << false << false << qint64(1) << false << false;
    QTest::newRow("two rows enable the box") << 2 << 1 << false << false << qint64(2) << true << false;
    // 46341 x 46341 is 2147488281, just above the int limit of 2147483647, so the factors must be
    // widened to 64 bits before they are multiplied. The next row squares INT_MAX, which still
    // fits into qint64.
    QTest::newRow("product beyond int")
        << 46341 << 46341 << false << false << qint64(2147488281) << true << true;
    QTest::newRow("largest lists") << INT_MAX << INT_MAX << false << false << qint64(INT_MAX) * INT_MAX
                                   << true << true;
}

void TestListRules::mergeCounters()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, all1);
    QFETCH(bool, all2);
    QFETCH(qint64, total);
    QFETCH(bool, box1Enabled);
    QFETCH(bool, box2Enabled);
    const ListRules::MergeCounters c = ListRules::mergeCounters(a, b, all1, all2);
    QCOMPARE(c.total, total);
    QCOMPARE(c.startEnabled, total > 0);
    QCOMPARE(c.mergeAllFirstEnabled, box1Enabled);
    QCOMPARE(c.mergeAllSecondEnabled, box2Enabled);
    // The labels give the real row counts even when a ticked box makes the list count as one in
    // the total.
    QCOMPARE(c.firstLabel, QStringLiteral("共 %1 个视频").arg(a));
    QCOMPARE(c.secondLabel, QStringLiteral("共 %1 个视频").arg(b));
}

void TestListRules::mergeCountersHeldByJobs_data()
{
    QTest::addColumn<bool>("mergeRunning");
    QTest::addColumn<bool>("conversionRunning");
    QTest::addColumn<QString>("enabled"); // 1, 2: the merge-all boxes, s: start

    QTest::newRow("no job") << false << false << "12s";
    QTest::newRow("merge running") << true << false << "";
    // A conversion blocks only the start; the merge-all boxes stay usable, whereas a running merge
    // disables them as well.
    QTest::newRow("conversion running") << false << true << "12";
}

void TestListRules::mergeCountersHeldByJobs()
{
    QFETCH(bool, mergeRunning);
    QFETCH(bool, conversionRunning);
    QFETCH(QString, enabled);
    // 3 x 4 with no box ticked enables all three controls, so a letter missing from the result can
    // only come from heldByJobs.
    const ListRules::MergeCounters free = ListRules::mergeCounters(3, 4, false, false);
    const ListRules::MergeCounters c = ListRules::heldByJobs(free, mergeRunning, conversionRunning);
    QString shown;
    shown += c.mergeAllFirstEnabled ? "1" : "";
    shown += c.mergeAllSecondEnabled ? "2" : "";
    shown += c.startEnabled ? "s" : "";
    QCOMPARE(shown, enabled);
    // Holding changes what is enabled, not the numbers: the total is still 3 x 4 = 12.
    QCOMPARE(c.total, 12);
}

void TestListRules::buttonStates_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("dialogOpen");
    QTest::addColumn<bool>("scanning");
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QString>("enabled"); // a: add, f: folder, d: delete, c: clear, s: stream
    QTest::newRow("idle") << false << false << false << false << "afdcs";
    QTest::newRow("locked") << true << false << false << false << "";
    // An open dialog, a scan and a deletion each disable just the button that started such work;
    // the lock disables all five.
    QTest::newRow("dialog open") << false << true << false << false << "fdcs";
    QTest::newRow("scanning") << false << false << true << false << "adcs";
    QTest::newRow("deleting") << false << false << false << true << "afcs";
    // The same flags as "scanning": the rule keeps no memory of an earlier lock, so unlocking
    // during a scan must not bring the folder button back.
    QTest::newRow("unlocked while scanning") << false << false << true << false << "adcs";
}

void TestListRules::buttonStates()
{
    QFETCH(bool, locked);
    QFETCH(bool, dialogOpen);
    QFETCH(bool, scanning);
    QFETCH(bool, deleting);
    QFETCH(QString, enabled);
    const ListRules::ButtonStates s = ListRules::buttonStates(locked, dialogOpen, scanning, deleting);
    // The comparison works both ways: a letter missing from the string demands that the button is
    // disabled.
    QCOMPARE(s.add, enabled.contains('a'));
    QCOMPARE(s.addFolder, enabled.contains('f'));
    QCOMPARE(s.remove, enabled.contains('d'));
    QCOMPARE(s.clear, enabled.contains('c'));
    QCOMPARE(s.stream, enabled.contains('s'));
}

void TestListRules::playAndFolderTargets_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("play");
    QTest::addColumn<QString>("folder");
    QTest::newRow("local file") << "/v/a.mp4"
                                << "https://p/?play="
                                << "/v/a.mp4"
                                << "/v/";
    // The playlist address is appended to the player prefix as it stands, without
    // percent-encoding. An address has no folder to open, hence the empty last column.
    QTest::newRow("playlist address") << "http://h/x/a.m3u8"
                                      << "https://p/?play="
                                      << "https://p/?play=http://h/x/a.m3u8"
                                      << "";
    QTest::newRow("no player set") << "http://h/a.m3u8"
                                   << ""
                                   << "http://h/a.m3u8"
                                   << "";
    QTest::newRow("upper-case playlist file") << "/v/a.M3U8"
                                              << "https://p/?play="
                                              << "/v/a.M3U8"
                                              << "/v/";
    // The address has to end in ".m3u8" to get the prefix; with a query behind it, it is opened
    // directly.
    QTest::newRow("address with query") << "http://h/a.m3u8?k=1"
                                        << "https://p/?play="
                                        << "http://h/a.m3u8?k=1"
                                        << "";
    // Without a source the result stays empty although a player is set; otherwise the bare player
    // page would be opened.
    QTest::newRow("no row") << ""
                            << "https://p/?play="
                            << ""
                            << "";
}

void TestListRules::playAndFolderTargets()
{
    QFETCH(QString, source);
    QFETCH(QString, player);
    QFETCH(QString, play);
    QFETCH(QString, folder);
    QCOMPARE(ListRules::playTarget(source, player), play);
    QCOMPARE(ListRules::folderTarget(source), folder);
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestListRules)
#include "tst_list_rules.moc"
