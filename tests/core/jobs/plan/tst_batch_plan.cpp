/*
 * Puts the plan of a batch through everything a worker asks of it, from folder names to retries.
 * Paths are turned into a $NAME form for storage and back into folders of the running machine, a
 * plan is written as a header line plus one JSON line per item and parsed again, and per-item
 * records decide who may run. Methods ending in _data fill the rows for the test of the same name,
 * which QtTest calls once per row. Each test builds its own objects, so none depends on another
 * having run before it.
 */
#include "core/jobs/plan/BatchPlan.h"
#include "core/jobs/plan/PlanRoots.h"
#include "core/jobs/plan/PlanState.h"

#include <QtTest>

// The plan file and its roots: paths that travel between machines, a plan cut short or not ours,
// and which records let an item run again.
class TestBatchPlan : public QObject
{
    Q_OBJECT

private slots:
    void storedAndLocal_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("local");
        // Planned with MEDIA=/srv/media, OUT=/srv/media/out; run with MEDIA=/mnt/m, OUT=/mnt/o.
        QTest::newRow("under a root") << "/srv/media/a b/c.mp4"
                                      << "$MEDIA/a b/c.mp4"
                                      << "/mnt/m/a b/c.mp4";
        // OUT lies inside MEDIA, so both roots match this path. Were the shorter one used, it
        // would be stored as $MEDIA/out/c.mkv and come back as /mnt/m/out/c.mkv, not under /mnt/o
        // where the outputs go on the running machine.
        QTest::newRow("deepest root wins") << "/srv/media/out/c.mkv"
                                           << "$OUT/c.mkv"
                                           << "/mnt/o/c.mkv";
        QTest::newRow("the root itself") << "/srv/media"
                                         << "$MEDIA"
                                         << "/mnt/m";
        // A root matches only at a folder boundary. A bare prefix comparison would cut /srv/media
        // off /srv/media2/c.mp4 and store $MEDIA2/c.mp4, which names a root nobody defined.
        QTest::newRow("a name that only starts like the root") << "/srv/media2/c.mp4"
                                                               << "/srv/media2/c.mp4"
                                                               << "/srv/media2/c.mp4";
        QTest::newRow("under no root") << "/tmp/c.mp4"
                                       << "/tmp/c.mp4"
                                       << "/tmp/c.mp4";
        QTest::newRow("colon, backslash and quote stay") << "/srv/media/a:b\\c'd.mp4"
                                                         << "$MEDIA/a:b\\c'd.mp4"
                                                         << "/mnt/m/a:b\\c'd.mp4";
        // The root's folder occurs inside the address, but only a match at the very start of a
        // path may be replaced.
        QTest::newRow("an address stays") << "https://h/srv/media/i.m3u8"
                                          << "https://h/srv/media/i.m3u8"
                                          << "https://h/srv/media/i.m3u8";
    }
    void storedAndLocal()
    {
        QFETCH(QString, path);
        QFETCH(QString, stored);
        QFETCH(QString, local);
        PlanRoots planning;
        QString error;
        // MEDIA is given with a trailing slash and OUT without; both must behave the same, since
        // /srv/media alone still has to become $MEDIA.
        QVERIFY(planning.add({"MEDIA=/srv/media/", "OUT=/srv/media/out"}, error));
        QCOMPARE(planning.stored(path), stored);
        // The copy already knows both names, so this add() has to replace their folders. If the
        // planning folders stayed, local() would give back /srv/media paths.
        PlanRoots running = planning;
        QVERIFY(running.add({"MEDIA=/mnt/m", "OUT=/mnt/o"}, error));
        QCOMPARE(running.local(stored), local);
    }

    // Each row breaks one rule of NAME=folder: the equals sign, an absolute and non-empty folder,
    // and a name without a slash or a leading digit.
    void badRoots_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("no equals") << "MEDIA";
        QTest::newRow("relative folder") << "MEDIA=media";
        QTest::newRow("empty folder") << "MEDIA=";
        QTest::newRow("name with a slash") << "ME/DIA=/srv";
        QTest::newRow("name starting with a digit") << "1M=/srv";
    }
    void badRoots()
    {
        QFETCH(QString, entry);
        PlanRoots roots;
        QString error;
        QVERIFY(!roots.add(QStringList{entry}, error));
        // The message has to quote the entry as it was given, so that a user who passed several
        // can tell which one was refused.
        QVERIFY(error.contains(entry));
    }

    void unknownRootIsNoPath()
    {
        PlanRoots roots;
        QString missing;
        // An unknown root gives an empty path rather than the unresolved text, which could
        // otherwise be opened as a relative file name. The name comes back without its dollar
        // sign.
        QVERIFY(roots.local("$MEDIA/a.mp4", &missing).isEmpty());
        QCOMPARE(missing, QStringLiteral("MEDIA"));
    }

    void roundTrip()
    {
        BatchPlan plan;
        plan.version = "9.1";
        plan.job = "convert";
        plan.roots.add("MEDIA", "/srv/media");
        for (int i = 0; i < 3; ++i) {
            PlanItem item;
            item.index = i;
            item.job = "convert";
            item.sources = {QStringLiteral("$MEDIA/旅行 %1.mp4").arg(i)};
            item.output = QStringLiteral("$MEDIA/out/旅行 %1.mkv").arg(i);
            item.options = {{"format", "mkv"}};
            plan.items << item;
        }
        // Items 0 and 2 now share a source but keep different outputs. Parsing must keep both,
        // since equal sources do not make two items one.
        plan.items[2].sources = plan.items[0].sources;
        const QByteArray bytes = plan.toJsonLines();
        // One header and three items, each ended by a newline, make 4. The count also proves that
        // no JSON object is spread over several lines, which a line-based reader relies on.
        QCOMPARE(bytes.count('\n'), 4);

        BatchPlan read;
        QString error;
        QVERIFY2(BatchPlan::parse(bytes, "p", read, error), qPrintable(error));
        QCOMPARE(read.version, QStringLiteral("9.1"));
        QCOMPARE(read.roots.folder("MEDIA"), QStringLiteral("/srv/media"));
        QCOMPARE(read.items.size(), 3);
        QCOMPARE(read.items[1].output, plan.items[1].output);
        QCOMPARE(read.items[1].options.value("format").toString(), QStringLiteral("mkv"));
        QCOMPARE(read.items[2].sources, read.items[0].sources);
    }

    // A plan cut short, out of order or of another kind is refused whole: a worker must never
    // take a shorter batch for the one that was planned.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The header announces two items; that number lets the parser notice lines that are
        // missing.
        const QByteArray header = R"({"korimbo_plan":1,"version":"1","job":"convert","items":2,"roots":{}})";
        const QByteArray item0 = R"({"index":0,"job":"convert","sources":["/a"],"output":"/o/a.mkv"})";
        const QByteArray item1 = R"({"index":1,"job":"convert","sources":["/b"],"output":"/o/b.mkv"})";
        // Every line here is whole and ends properly, so only the header's count, 2 against the 1
        // item found, gives the cut away.
        QTest::newRow("cut short") << header + "\n" + item0 + "\n";
        // The first 20 bytes of the second item end inside its job value, leaving a last line that
        // is no complete JSON.
        QTest::newRow("cut mid-line") << header + "\n" + item0 + "\n" + item1.left(20);
        // The count is right, but index 1 stands at position 0. An item's index has to match its
        // place in the file.
        QTest::newRow("out of order") << header + "\n" + item1 + "\n" + item0 + "\n";
        QTest::newRow("not a plan") << QByteArray(R"({"source":"/a"})") + "\n" + item0 + "\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("item without output")
            << header + "\n" + item0 + "\n" + R"({"index":1,"job":"convert","sources":["/b"],"output":""})" +
                   "\n";
    }
    void refused()
    {
        QFETCH(QByteArray, bytes);
        BatchPlan plan;
        QString error;
        QVERIFY(!BatchPlan::parse(bytes, "plan.jsonl", plan, error));
        QVERIFY(error.contains("plan.jsonl"));
    }

    void whoMayRun_data()
    {
        QTest::addColumn<bool>("hasRecord");
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("temporary");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<bool>("mayRun");
        QTest::newRow("never ran") << false << false << false << 0 << true;
        QTest::newRow("done") << true << true << false << 1 << false;
        QTest::newRow("broken source") << true << false << false << 1 << false;
        QTest::newRow("lost share, first try") << true << false << true << 1 << true;
        // The attempts column counts tries already made: at MaxAttempts - 1 one more is allowed,
        // at MaxAttempts none. Only temporary failures get this far; the broken source above is
        // refused after a single try.
        QTest::newRow("lost share, last try") << true << false << true << PlanState::MaxAttempts - 1 << true;
        QTest::newRow("lost share, tries used up")
            << true << false << true << PlanState::MaxAttempts << false;
    }
    void whoMayRun()
    {
        QFETCH(bool, hasRecord);
        QFETCH(bool, done);
        QFETCH(bool, temporary);
        QFETCH(int, attempts);
        QFETCH(bool, mayRun);
        // Without a record the optional stays empty and the row's other columns are not used; an
        // item nobody has tried may run.
        std::optional<ItemRecord> record;
        if (hasRecord) {
            record = ItemRecord();
            record->done = done;
            record->temporary = temporary;
            record->attempts = attempts;
        }
        QCOMPARE(PlanState::mayRun(record), mayRun);
    }

    void recordsRoundTrip()
    {
        QTemporaryDir dir;
        const PlanState state(dir.filePath("p.state"));
        QVERIFY(state.prepare());
        // Before anything is written the answer is an empty optional, not a default record that
        // could be taken for a failed try.
        QVERIFY(!state.record(4));
        ItemRecord r;
        // The index is kept inside the record and also names its file, items/4.json. The copy to
        // 5.json at the end sets the two against each other.
        r.index = 4;
        r.temporary = true;
        r.host = "node2";
        r.attempts = 2;
        r.generation = 2;
        r.reason = "输入输出错误";
        // Each command is an array of arguments, so the path with a space stays one argument and
        // needs no quoting.
        r.commands = QJsonArray{QJsonArray{"-i", "/a b.mp4"}};
        QVERIFY(state.write(r));
        const std::optional<ItemRecord> read = state.record(4);
        QVERIFY(read);
        QVERIFY(!read->done && read->temporary);
        QCOMPARE(read->host, QStringLiteral("node2"));
        QCOMPARE(read->attempts, 2);
        QCOMPARE(read->commands, r.commands);
        // A record under another item's name is not that item's.
        QVERIFY(QFile::copy(dir.filePath("p.state/items/4.json"), dir.filePath("p.state/items/5.json")));
        QVERIFY(!state.record(5));
    }
};

QTEST_GUILESS_MAIN(TestBatchPlan)
#include "tst_batch_plan.moc"
