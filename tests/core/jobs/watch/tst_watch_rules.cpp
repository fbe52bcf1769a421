/*
 * Feeds made-up times, sizes and names to the watch folder's rules and takes its state file
 * through a save, a reload and damage. SettleTracker gets its clock and file versions from the
 * caller, through note() for reports and settled() for checks, so cases lasting seconds run
 * without waiting. WatchRules judges a bare name and needs no file. Only the WatchState test works
 * on real files, in a temporary folder, because it compares versions read from disk.
 */
#include "core/jobs/watch/SettleTracker.h"
#include "core/jobs/watch/WatchRules.h"
#include "core/jobs/watch/WatchState.h"

#include "TestSupport.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

// The rules of a watch folder without a watch: when a file counts as complete, which names are
// never taken, and what its state file keeps and refuses.
class TestWatchRules : public QObject
{
    Q_OBJECT

private slots:
    // Each step: at a time (ms), what is reported of the file ("found", "writing", "closed",
    // "changed", or "check": settled() asked) and, for a report or a check, its size then (its
    // time is the size, so a write changes both; 0 with "gone" is no file); the last column is
    // what the check gives ("taken", "waits", "dropped": no longer tracked).
    void settling_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected");
        // A settle time of 1000 ms throughout.
        QTest::newRow("found, still") << QStringList{"0 found 10", "1000 check 10"} << "taken";
        // Together with the row above this fixes the limit: 999 ms of stillness is too little,
        // exactly 1000 ms is enough.
        QTest::newRow("found, too early") << QStringList{"0 found 10", "999 check 10"} << "waits";
        // The check compares the file with the version last noted, so growth is caught even when
        // no report of it arrived.
        QTest::newRow("grew by the check") << QStringList{"0 found 10", "1000 check 20"} << "waits";
        // The growth seen at 1000 restarts the wait from that check, so the file is due at 1000 +
        // 1000 = 2000 and must still wait at 1999.
        QTest::newRow("grew, then still")
            << QStringList{"0 found 10", "1000 check 20", "1999 check 20", "2000 check 20"} << "taken";
        // If an unchanged file started over with each scan, scans closer together than the settle
        // time would keep it waiting forever. Here the wait still counts from 0, not from 600.
        QTest::newRow("a scan of the same version does not restart it")
            << QStringList{"0 found 10", "600 found 10", "1000 check 10"} << "taken";
        // The new size seen at 600 moves the due time to 1600, so the check at 1000 comes too
        // early.
        QTest::newRow("a scan of a new version does")
            << QStringList{"0 found 10", "600 found 20", "1000 check 20"} << "waits";
        // While a writer has the file open no length of stillness counts, because a slow copy may
        // pause for longer than the settle time.
        QTest::newRow("open for writing, long still")
            << QStringList{"0 writing 10", "5000 check 10"} << "waits";
        // The wait starts at the close, not at the first report: 5000 + 1000 = 6000.
        QTest::newRow("closed after writing")
            << QStringList{"0 writing 10", "5000 closed 10", "5999 check 10", "6000 check 10"} << "taken";
        // Unlike a repeated scan, a change report restarts the wait even though the size is the
        // same; the file is now due at 1900.
        QTest::newRow("a report restarts it") << QStringList{"0 closed 10", "900 changed 10", "1000 check 10"}
                                              << "waits";
        // Once closes can no longer be expected, a file marked as being written would wait
        // forever, so it falls back to the plain settle time. The last 0 only fills the size
        // column, which this step does not use.
        QTest::newRow("writers lost") << QStringList{"0 writing 10", "0 lost 0", "1000 check 10"} << "taken";
        QTest::newRow("empty: nothing to take") << QStringList{"0 closed 0", "1000 check 0"} << "dropped";
        QTest::newRow("gone") << QStringList{"0 closed 10", "1000 check -1"} << "dropped";
    }

    void settling()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        SettleTracker tracker(1000);
        const QString file = QStringLiteral("/in/a.mp4");
        const auto version = [](qint64 size) {
            FileVersion v;
            // A negative size, as in the "gone" row, stands for a missing file and gives a default
            // FileVersion.
            if (size < 0)
                return v;
            // The identity is the same in every step, so two versions differ only by size and
            // time, as when one file is written to in place.
            v.identity = {1, 7, true};
            v.size = size;
            v.modifiedMs = size;
            return v;
        };
        const QHash<QString, SettleTracker::Seen> seen{{"found", SettleTracker::Seen::Found},
                                                      {"writing", SettleTracker::Seen::Writing},
                                                      {"closed", SettleTracker::Seen::Closed},
                                                      {"changed", SettleTracker::Seen::Changed}};
        QString result;
        for (const QString &step : steps) {
            const QStringList part = step.split(' ');
            const qint64 at = part[0].toLongLong();
            const qint64 size = part[2].toLongLong();
            if (part[1] == QLatin1String("lost")) {
                tracker.writersLost();
            } else if (part[1] == QLatin1String("check")) {
                const QStringList taken = tracker.settled(at, [&](const QString &) { return version(size); });
                // settled() must run before contains(), because the check itself is what drops a
                // file that is gone or empty.
                result = taken == QStringList{file} ? "taken" : tracker.contains(file) ? "waits" : "dropped";
            } else {
                tracker.note(file, seen.value(part[1]), at, version(size));
            }
        }
        QCOMPARE(result, expected);
    }

    void nextCheckFollowsTheEarliestFile()
    {
        SettleTracker tracker(1000);
        FileVersion v;
        v.identity = {1, 1, true};
        v.size = 5;
        QCOMPARE(tracker.nextCheckMs(), qint64(-1));
        // The files are noted so that the order of noting (b, a), of names (a, b) and of due times
        // (a at 1100, b at 1300) cannot be mistaken for one another.
        tracker.note("/in/b.mp4", SettleTracker::Seen::Closed, 300, v);
        tracker.note("/in/a.mp4", SettleTracker::Seen::Found, 100, v);
        tracker.note("/in/c.mp4", SettleTracker::Seen::Writing, 0, v);
        // The file due first is a, at 100 + 1000. Were the one being written counted, the answer
        // would be 1000.
        QCOMPARE(tracker.nextCheckMs(), qint64(1100));
        // In the order they were first noted, whatever their names.
        QCOMPARE(tracker.waiting(), (QStringList{"/in/b.mp4", "/in/a.mp4", "/in/c.mp4"}));
        // Both are due by 1300, and they come out in the order they were noted although a was
        // ready 200 ms earlier.
        QCOMPARE(tracker.settled(1300, [&](const QString &) { return v; }), (QStringList{"/in/b.mp4", "/in/a.mp4"}));
        QCOMPARE(tracker.nextCheckMs(), qint64(-1)); // the one being written waits for its close
    }

    void unfinishedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("unfinished");
        QTest::newRow("video") << "holiday.mp4" << false;
        QTest::newRow("a word part in it") << "part 2.mp4" << false;
        QTest::newRow("firefox") << "holiday.mp4.part" << true;
        QTest::newRow("chrome") << "holiday.mp4.crdownload" << true;
        QTest::newRow("letter case") << "holiday.MP4.PART" << true;
        QTest::newRow("a copy") << "holiday.tmp" << true;
        QTest::newRow("rsync") << ".holiday.mp4.Xy12Ab" << true;
        QTest::newRow("resource fork") << "._holiday.mp4" << true;
        QTest::newRow("the program's own") << "holiday.part-Ab12Cd.mp4" << true;
        // The tag after ".part-" has four characters here against six in the row above. The
        // pattern has to be exact, or a user's own file with a similar name would never be taken.
        QTest::newRow("not quite the program's own") << "holiday.part-Ab12.mp4" << false;
    }

    void unfinishedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, unfinished);
        QCOMPARE(WatchRules::isUnfinishedName(name), unfinished);
    }

    void stateIsKeptAndChecked()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString source = dir.filePath("in/a.mp4");
        const QString output = dir.filePath("out/a.mkv");
        QVERIFY(TestSupport::writeFile(source, "version 1"));
        QVERIFY(TestSupport::writeFile(output, "output 1"));
        const QString file = WatchState::fileFor(dir.path(), dir.filePath("out"), "mkv");
        // The format is part of what names the state file, so two watches that write different
        // formats into one folder do not share their records.
        QVERIFY(file != WatchState::fileFor(dir.path(), dir.filePath("out"), "mp4"));
        {
            // The block ends both objects before the file is read back, so the records checked
            // below come from disk and not from memory.
            WatchState state(file, dir.filePath("out"), "mkv");
            QString holder;
            QVERIFY(state.lock(holder));
            WatchState second(file, dir.filePath("out"), "mkv");
            // The second lock must fail although it is tried from the same process, and it fills
            // in the holder, whose process id is therefore this program's own.
            QVERIFY(!second.lock(holder));
            QVERIFY(holder.startsWith(QString::number(QCoreApplication::applicationPid()) + '@'));
            // Nothing has been saved yet, and a new watch has to start from that without an error.
            QVERIFY(state.load());
            WatchRecord record;
            record.source = source;
            record.version = FileVersion::of(source);
            record.verdict = WatchRecord::Verdict::Done;
            record.status = QStringLiteral("任务完成");
            record.output = output;
            record.outputVersion = FileVersion::of(output);
            state.put(record);
            state.setLive({{dir.filePath("in/b.mp4")}, {}, {}});
            state.saveSoon();
        }
        WatchState again(file, dir.filePath("out"), "mkv");
        QVERIFY(again.load());
        QCOMPARE(again.records().size(), 1);
        const WatchRecord *kept = again.recordOf(source, FileVersion::of(source));
        QVERIFY(kept);
        QVERIFY(kept->outputVersion == FileVersion::of(output));
        QCOMPARE(again.live().waiting, QStringList{dir.filePath("in/b.mp4")});
        // The same file renamed is the same version; a new version of it is not.
        QVERIFY(QFile::rename(source, dir.filePath("in/renamed.mp4")));
        QVERIFY(again.recordOf(dir.filePath("in/renamed.mp4"), FileVersion::of(dir.filePath("in/renamed.mp4"))));
        // The new text is 17 bytes against 9, so the version differs by size as well and the check
        // does not hang on the resolution of the file time.
        QVERIFY(TestSupport::writeFile(dir.filePath("in/renamed.mp4"), "version 2, longer"));
        QVERIFY(!again.recordOf(dir.filePath("in/renamed.mp4"), FileVersion::of(dir.filePath("in/renamed.mp4"))));

        // Another watch's state, or a damaged one, is not read as this one's.
        QVERIFY(!WatchState(file, dir.filePath("elsewhere"), "mkv").load());
        QVERIFY(!WatchState(file, dir.filePath("out"), "mp4").load());
        QByteArray text = TestSupport::readFile(file);
        // Only the file is cut; text keeps the whole state for the next case.
        QVERIFY(TestSupport::writeFile(file, text.left(text.size() / 2)));
        QVERIFY(!WatchState(file, dir.filePath("out"), "mkv").load());
        // The state stays complete and differs only in a source path that is no longer absolute.
        // If the replacement matched nothing, the file would load as it did before and the last
        // check would fail.
        text.replace(QFile::encodeName(source), "relative/a.mp4");
        QVERIFY(TestSupport::writeFile(file, text));
        QVERIFY(!WatchState(file, dir.filePath("out"), "mkv").load());
    }
};

QTEST_GUILESS_MAIN(TestWatchRules)
#include "tst_watch_rules.moc"
