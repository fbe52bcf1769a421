#include "CliRun.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

using namespace CliTest;

// korimbo-cli plan, run and status end to end with the real FFmpeg on one machine: every item run
// on its own gives the local batch's outputs; two workers racing; a worker killed, or frozen past
// its lease, mid-item; a root that is not mounted; the summary after a mixed run.
class TestCliPlan : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_ffmpeg;
    QString m_slowFfmpeg; // reads its input at its own pace: an item that takes as long as its clip

    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

    // Runs korimbo-cli to its end in the test folder; returns the exit status.
    int cli(const QStringList &arguments, CliRun &run)
    {
        run.start(arguments, m_dir.path());
        return run.finish();
    }
    // Plans into `plan` (a file in the test folder); returns the plan's items.
    QList<QJsonObject> plan(const QString &plan, const QStringList &arguments)
    {
        CliRun run;
        const int status = cli(QStringList{"plan"} + arguments, run);
        if (status != 0)
            qWarning() << run.err;
        TestSupport::writeFile(path(plan), run.out);
        QList<QJsonObject> items = run.items();
        if (!items.isEmpty())
            items.removeFirst(); // the header
        return items;
    }
    // The summary of status --json; `exit`: its exit status.
    QJsonObject status(const QString &plan, int *exit = nullptr)
    {
        CliRun run;
        const int code = cli({"status", plan, "--json"}, run);
        if (exit)
            *exit = code;
        const QList<QJsonObject> lines = run.items();
        return lines.isEmpty() ? QJsonObject() : lines.first();
    }
    int statusExit(const QString &plan)
    {
        int code = -1;
        status(plan, &code);
        return code;
    }
    // The plan file with item `item`'s JSON changed at `key` ("options.global_options"), as a hand
    // or a script might change it.
    void editItem(const QString &from, const QString &to, int item, const QString &key,
                  const QJsonValue &value)
    {
        QList<QByteArray> lines = TestSupport::readFile(path(from)).split('\n');
        QJsonObject object = QJsonDocument::fromJson(lines.at(item + 1)).object();
        if (key.startsWith("options.")) {
            QJsonObject options = object.value("options").toObject();
            options.insert(key.mid(8), value);
            object.insert("options", options);
        } else {
            object.insert(key, value);
        }
        lines[item + 1] = QJsonDocument(object).toJson(QJsonDocument::Compact);
        QVERIFY(TestSupport::writeFile(path(to), lines.join('\n')));
    }
    QJsonObject record(const QString &plan, int item) const
    {
        return QJsonDocument::fromJson(
                   TestSupport::readFile(path(plan + QStringLiteral(".state/items/%1.json").arg(item))))
            .object();
    }
    static qint64 inode(const QString &file)
    {
        struct stat st;
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? qint64(st.st_ino) : -1;
    }
    static QStringList finalNames(const QString &folder)
    {
        QStringList names;
        for (const QString &name : filesIn(folder)) {
            if (!name.contains(QLatin1String(".part-")))
                names << name;
        }
        return names;
    }

private slots:
    void initTestCase()
    {
        m_ffmpeg = TestSupport::realFfmpeg();
        if (m_ffmpeg.isEmpty())
            QSKIP("FFmpeg is not installed");
        QVERIFY(!qEnvironmentVariable("KORIMBO_CLI").isEmpty());
        QVERIFY(m_dir.isValid());
        for (const char *folder : {"media/sub", "slow"})
            QVERIFY(QDir().mkpath(path(folder)));
        for (const char *name :
             {"media/c1.mp4", "media/旅行 2.mp4", "media/sub/c1.mp4", "media/a:b\\c'd.mp4"})
            QVERIFY(TestSupport::makeClip(path(QString::fromUtf8(name)), 1.0));
        QVERIFY(TestSupport::writeFile(path("media/notes.mp4"), "not a video\n"));
        QVERIFY(TestSupport::makeClip(path("slow/s.mp4"), 5.0));
        m_slowFfmpeg = path("slow-ffmpeg");
        QVERIFY(
            TestSupport::writeFile(m_slowFfmpeg, "#!/bin/sh\nexec '" + m_ffmpeg.toUtf8() + "' -re \"$@\"\n"));
        QVERIFY(QFile::setPermissions(m_slowFfmpeg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // Each item run by its own process gives what one local convert gives: the same names (two
    // sources of one name numbered, as the local batch numbers them), valid files; a second run
    // skips every item; the plan's paths are relative to its root.
    void everyItemAloneEqualsLocalConvert()
    {
        const QStringList sources{"media/c1.mp4", "media/旅行 2.mp4", "media/sub/c1.mp4",
                                  "media/a:b\\c'd.mp4"};
        const QList<QJsonObject> items =
            plan("all.jsonl",
                 QStringList{"convert", "-f", "mkv", "-o", "out-plan", "--root", "MEDIA=" + m_dir.path()} +
                     sources);
        QCOMPARE(items.size(), 4);
        QCOMPARE(items.at(1).value("sources").toArray().first().toString(),
                 QStringLiteral("$MEDIA/media/旅行 2.mp4"));

        for (int i = 0; i < items.size(); ++i) {
            CliRun run;
            QCOMPARE(
                cli({"run", "all.jsonl", "--item", QString::number(i), "--json", "--encoder", m_ffmpeg}, run),
                0);
            const QJsonObject line = run.items().value(0);
            QCOMPARE(line.value("status").toString(), QStringLiteral("任务完成"));
            QVERIFY(QFileInfo(line.value("output").toString()).isAbsolute());
        }
        CliRun local;
        QCOMPARE(cli(QStringList{"convert", "-f", "mkv", "-o", "out-local", "--encoder", m_ffmpeg} + sources,
                     local),
                 0);
        QCOMPARE(finalNames(path("out-plan")), finalNames(path("out-local")));
        QCOMPARE(finalNames(path("out-plan")).size(), 4);
        for (const QString &name : finalNames(path("out-plan")))
            QCOMPARE(TestSupport::streamCodecs(path("out-plan/" + name)),
                     TestSupport::streamCodecs(path("out-local/" + name)));
        const QJsonObject r = record("all.jsonl", 3);
        QCOMPARE(r.value("result").toString(), QStringLiteral("done"));
        QCOMPARE(r.value("generation").toInt(), 1);
        QVERIFY(r.value("verified").toBool());
        QVERIFY(r.value("commands").toArray().first().toArray().contains(path("out-plan/a:b\\c'd.mkv")));

        // Again, all at once: nothing is converted twice.
        const qint64 before = inode(path("out-plan/c1.mkv"));
        CliRun again;
        QCOMPARE(cli({"run", "all.jsonl", "--json", "--encoder", m_ffmpeg}, again), 0);
        for (const QJsonObject &line : again.items())
            QCOMPARE(line.value("status").toString(), QStringLiteral("已完成，跳过"));
        QCOMPARE(inode(path("out-plan/c1.mkv")), before);
        int exit = -1;
        QCOMPARE(status("all.jsonl", &exit).value("done").toInt(), 4);
        QCOMPARE(exit, 0);
    }

    // A merge planned once: each new video made by a run of its own has the name and streams a
    // local korimbo-cli merge gives it.
    void mergeItemsEqualLocalMerge()
    {
        const QStringList lists{"--first", "media/c1.mp4", "media/sub/c1.mp4", "--second",
                                "media/旅行 2.mp4"};
        const QList<QJsonObject> items =
            plan("merge.jsonl", QStringList{"merge", "-f", "mp4", "-o", "out-merge"} + lists);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(1).value("sources").toArray().size(), 2);
        for (int i : {1, 0}) {
            CliRun run;
            QCOMPARE(
                cli({"run", "merge.jsonl", "--item", QString::number(i), "--json", "--encoder", m_ffmpeg},
                    run),
                0);
            QCOMPARE(run.items().value(0).value("first").toArray().size(), 1);
        }
        CliRun local;
        QCOMPARE(
            cli(QStringList{"merge", "-f", "mp4", "-o", "out-merge-local", "--encoder", m_ffmpeg} + lists,
                local),
            0);
        QCOMPARE(finalNames(path("out-merge")), finalNames(path("out-merge-local")));
        QCOMPARE(finalNames(path("out-merge")).size(), 2);
        for (const QString &name : finalNames(path("out-merge")))
            QCOMPARE(TestSupport::streamCodecs(path("out-merge/" + name)),
                     TestSupport::streamCodecs(path("out-merge-local/" + name)));
    }

    void refusedPlans()
    {
        // Made by another version.
        QByteArray bytes = TestSupport::readFile(path("all.jsonl"));
        QVERIFY(!bytes.isEmpty());
        bytes.replace("\"version\":\"", "\"version\":\"0.0-other-");
        QVERIFY(TestSupport::writeFile(path("other.jsonl"), bytes));
        CliRun run;
        QCOMPARE(cli({"run", "other.jsonl", "--item", "0", "--encoder", m_ffmpeg}, run), 1);
        QVERIFY(run.err.contains("0.0-other-"));
        QVERIFY(!QFileInfo::exists(path("other.jsonl.state/items/0.json")));
        // An item the plan does not have.
        CliRun beyond;
        QCOMPARE(cli({"run", "all.jsonl", "--item", "4", "--encoder", m_ffmpeg}, beyond), 2);
    }

    // Two workers on the whole plan at once: each item converted by exactly one of them, the
    // other skips it (done already) or leaves it to the one that holds it ("held", which makes
    // its exit status 3); no output replaced, every source intact.
    void twoWorkersRace()
    {
        const QList<QJsonObject> items =
            plan("race.jsonl", {"convert", "-f", "mp4", "-o", "out-race", "media/c1.mp4", "media/旅行 2.mp4",
                                "media/sub/c1.mp4", "media/a:b\\c'd.mp4", "media/c1.mp4"});
        QCOMPARE(items.size(), 5);
        const qint64 sourceSize = QFileInfo(path("media/c1.mp4")).size();
        CliRun a, b;
        a.start({"run", "race.jsonl", "--json", "--encoder", m_ffmpeg}, m_dir.path());
        b.start({"run", "race.jsonl", "--json", "--encoder", m_ffmpeg}, m_dir.path());
        const int aStatus = a.finish(), bStatus = b.finish();
        QMap<QString, int> converted;
        QSet<QString> results;
        for (const QJsonObject &line : a.items() + b.items()) {
            if (line.value("status").toString() == QStringLiteral("任务完成"))
                ++converted[line.value("output").toString()];
            results << line.value("result").toString();
        }
        results.remove("done");
        results.remove("held");
        QVERIFY2(results.isEmpty(), qPrintable(a.out + b.out));
        const auto held = [](const CliRun &run) {
            for (const QJsonObject &line : run.items()) {
                if (line.value("result").toString() == QLatin1String("held"))
                    return true;
            }
            return false;
        };
        QCOMPARE(aStatus, held(a) ? 3 : 0);
        QCOMPARE(bStatus, held(b) ? 3 : 0);
        QCOMPARE(converted.size(), 5);
        for (int n : converted)
            QCOMPARE(n, 1);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(record("race.jsonl", i).value("generation").toInt(), 1);
        QCOMPARE(finalNames(path("out-race")).size(), 5);
        QVERIFY(filesIn(path("out-race")).size() == 5); // no temporary file left
        QCOMPARE(QFileInfo(path("media/c1.mp4")).size(), sourceSize);
    }

    // A worker killed mid-item on this machine is gone at once: the next run of the item takes it
    // over with the next generation, inside the lease, and first removes the temporary output the
    // killed worker left in the shared output folder, although it runs from another run directory
    // (another machine's program, with a journal of its own); nothing partial under the final name
    // meanwhile. An item held by a live worker of another machine is not done: "held", exit 3.
    void killedWorkerTakenOver()
    {
        const QString home = qEnvironmentVariable("KORIMBO_CLI");
        const auto copyOf = [&](const QString &folder) {
            QDir().mkpath(path(folder));
            QFile::copy(home, path(folder + "/korimbo-cli"));
            return path(folder + "/korimbo-cli");
        };
        const QString here = copyOf("machine-a"), there = copyOf("machine-b");
        plan("kill.jsonl", {"convert", "-f", "mkv", "-o", "out-kill", "slow/s.mp4"});
        QCOMPARE(statusExit("kill.jsonl"), 3);
        qputenv("KORIMBO_CLI", QFile::encodeName(here));
        CliRun a;
        a.start({"run", "kill.jsonl", "--item", "0", "--json", "--encoder", m_slowFfmpeg}, m_dir.path());
        QVERIFY(a.pump([&] {
            return a.encodersWriting(path("out-kill")) == 1 && !filesIn(path("out-kill")).isEmpty();
        }));
        a.signal(SIGKILL);
        a.finish();
        QVERIFY(noEncoderLeft(a, path("out-kill")));
        const QStringList left = filesIn(path("out-kill"));
        QCOMPARE(left.size(), 1);
        QVERIFY(left.first().startsWith("s.part-"));
        int exit = -1;
        QCOMPARE(status("kill.jsonl", &exit).value("lost").toInt(), 1);
        QCOMPARE(exit, 1);

        qputenv("KORIMBO_CLI", QFile::encodeName(there));
        CliRun late;
        const int lateStatus =
            cli({"run", "kill.jsonl", "--item", "0", "--json", "--encoder", m_ffmpeg}, late);
        qputenv("KORIMBO_CLI", QFile::encodeName(home));
        QCOMPARE(lateStatus, 0);
        QCOMPARE(late.items().value(0).value("status").toString(), QStringLiteral("任务完成"));
        QCOMPARE(filesIn(path("out-kill")), QStringList{"s.mkv"});
        const QJsonObject r = record("kill.jsonl", 0);
        QCOMPARE(r.value("generation").toInt(), 2);
        QCOMPARE(r.value("attempts").toInt(), 2);
        QVERIFY(TestSupport::ffprobeDuration(path("out-kill/s.mkv")) > 4.5);
        QCOMPARE(statusExit("kill.jsonl"), 0);

        // A live claim of another machine: not run here, not done either.
        plan("held.jsonl", {"convert", "-f", "mkv", "-o", "out-held", "media/c1.mp4"});
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(QDir().mkpath(path("held.jsonl.state/claims/0/g1")));
        QVERIFY(TestSupport::writeFile(path("held.jsonl.state/claims/0/g1/owner.json"),
                                       QJsonDocument(QJsonObject{{"host", "node-elsewhere"},
                                                                 {"pid", 4242},
                                                                 {"started_ms", double(now)},
                                                                 {"lease_ms", 60000},
                                                                 {"generation", 1}})
                                           .toJson()));
        QVERIFY(TestSupport::writeFile(
            path("held.jsonl.state/claims/0/g1/lease.json"),
            QJsonDocument(QJsonObject{{"heartbeat_ms", double(now)}, {"lease_until_ms", double(now + 60000)}})
                .toJson()));
        CliRun held;
        QCOMPARE(cli({"run", "held.jsonl", "--item", "0", "--json", "--encoder", m_ffmpeg}, held), 3);
        QCOMPARE(held.items().value(0).value("result").toString(), QStringLiteral("held"));
        QVERIFY(held.items().value(0).value("status").toString().contains("node-elsewhere:4242"));
        QVERIFY(filesIn(path("out-held")).isEmpty());
        QCOMPARE(status("held.jsonl", &exit).value("running").toInt(), 1);
        QCOMPARE(exit, 3);
    }

    // Only the item's encoder ended by a signal: a temporary failure that says so, which the next
    // run tries again.
    void killedEncoderIsTemporary()
    {
        plan("encoder.jsonl", {"convert", "-f", "mkv", "-o", "out-encoder", "slow/s.mp4"});
        CliRun a;
        a.start({"run", "encoder.jsonl", "--item", "0", "--json", "--encoder", m_slowFfmpeg}, m_dir.path());
        QVERIFY(a.pump([&] { return a.encodersWriting(path("out-encoder")) == 1; }));
        for (qint64 pid : TestSupport::childProcessesOf(a.process.processId(), QStringLiteral("ffmpeg")))
            ::kill(pid_t(pid), SIGKILL);
        QCOMPARE(a.finish(), 1);
        const QJsonObject r = record("encoder.jsonl", 0);
        QCOMPARE(r.value("failure").toString(), QStringLiteral("temporary"));
        QCOMPARE(r.value("reason").toString(), QStringLiteral("编码器被中途停止"));
        QCOMPARE(statusExit("encoder.jsonl"), 1);

        CliRun again;
        QCOMPARE(cli({"run", "encoder.jsonl", "--item", "0", "--json", "--encoder", m_ffmpeg}, again), 0);
        QCOMPARE(record("encoder.jsonl", 0).value("attempts").toInt(), 2);
        QCOMPARE(filesIn(path("out-encoder")), QStringList{"s.mkv"});
    }

    // A plan edited by a hand or a script is checked against what "plan" writes before anything
    // runs: an output outside the plan's output folder, another job, options the program never
    // writes for the encoder, a file to delete that is not the item's: exit 2, nothing written or
    // deleted.
    void editedPlansRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");

        QTest::newRow("output above the folder") << "output" << QJsonValue("$MEDIA/check/out/../../x.mkv");
        QTest::newRow("output relative") << "output" << QJsonValue("../../x.mkv");
        QTest::newRow("output elsewhere") << "output" << QJsonValue(path("elsewhere/x.mkv"));
        QTest::newRow("output in a folder below") << "output" << QJsonValue("$MEDIA/check/out/link/x.mkv");
        QTest::newRow("unknown job") << "job" << QJsonValue("transcode");
        QTest::newRow("encoder options")
            << "options.global_options" << QJsonValue(QJsonArray{"-f", "lavfi", "-i", "testsrc"});
        QTest::newRow("another file to delete")
            << "options.deletable_sources" << QJsonValue(QJsonArray{"$MEDIA/check/victim.txt"});
    }
    void editedPlansRefused()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        if (!QFileInfo::exists(path("check.jsonl"))) {
            QVERIFY(QDir().mkpath(path("check/out")));
            QVERIFY(QDir().mkpath(path("elsewhere")));
            QVERIFY(QFile::link(path("elsewhere"), path("check/out/link")));
            QVERIFY(QFile::copy(path("media/c1.mp4"), path("check/in.mp4")));
            QVERIFY(TestSupport::writeFile(path("check/victim.txt"), "mine\n"));
            plan("check.jsonl", {"convert", "-f", "mkv", "-o", "check/out", "--delete-source", "--root",
                                 "MEDIA=" + m_dir.path(), "check/in.mp4"});
        }
        editItem("check.jsonl", "edited.jsonl", 0, key, value);
        CliRun run;
        QCOMPARE(cli({"run", "edited.jsonl", "--json", "--encoder", m_ffmpeg}, run), 2);
        QVERIFY2(run.err.contains(QStringLiteral("不是本程序写的样子").toUtf8()), run.err.constData());
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFileInfo::exists(path("edited.jsonl.state")));
        QCOMPARE(filesIn(path("check/out")), QStringList());
        QVERIFY(filesIn(path("elsewhere")).isEmpty());
        QVERIFY(QFileInfo::exists(path("check/in.mp4")));
        QVERIFY(QFileInfo::exists(path("check/victim.txt")));
        QVERIFY(!QFileInfo::exists(path("x.mkv")));
    }

    // A worker frozen past its lease comes back after another finished the item: its finished
    // encode never takes the final name, and the record stays the new owner's.
    void lateCommitRefused()
    {
        plan("late.jsonl", {"convert", "-f", "mkv", "-o", "out-late", "slow/s.mp4"});
        CliRun a;
        a.start({"run", "late.jsonl", "--item", "0", "--lease", "2", "--json", "--encoder", m_slowFfmpeg},
                m_dir.path());
        QVERIFY(a.pump([&] { return a.encodersWriting(path("out-late")) == 1; }));
        const pid_t frozen = pid_t(a.process.processId());
        ::kill(frozen, SIGSTOP);
        QVERIFY(QTest::qWaitFor([&] { return status("late.jsonl").value("lost").toInt() == 1; }, 10000));
        CliRun b;
        const int bStatus = cli({"run", "late.jsonl", "--item", "0", "--json", "--encoder", m_ffmpeg}, b);
        ::kill(frozen, SIGCONT);
        QCOMPARE(bStatus, 0);
        QCOMPARE(b.items().value(0).value("status").toString(), QStringLiteral("任务完成"));
        const qint64 written = inode(path("out-late/s.mkv"));
        QVERIFY(written > 0);

        QCOMPARE(a.finish(), 1);
        const QJsonObject line = a.items().value(0);
        QVERIFY(!line.value("success").toBool());
        QVERIFY2(line.value("reason").toString().contains(QStringLiteral("认领已过期")), qPrintable(a.out));
        QCOMPARE(inode(path("out-late/s.mkv")), written);
        QCOMPARE(filesIn(path("out-late")), QStringList{"s.mkv"});
        QCOMPARE(record("late.jsonl", 0).value("generation").toInt(), 2);
    }

    // A root this machine does not have mounted: the item fails with a reason naming it, nothing
    // is recorded done and no source deleted, and the output share is never written beside its
    // mount point.
    void rootNotMounted()
    {
        QVERIFY(QDir().mkpath(path("share/in")));
        QVERIFY(QFile::copy(path("media/c1.mp4"), path("share/in/c1.mp4")));
        const QList<QJsonObject> items =
            plan("share.jsonl", {"convert", "-f", "mkv", "-o", path("share/out"), "--delete-source", "--root",
                                 "SHARE=" + path("share"), path("share/in/c1.mp4")});
        QCOMPARE(items.value(0).value("output").toString(), QStringLiteral("$SHARE/out/c1.mkv"));
        QVERIFY(QDir().mkpath(path("mnt-empty")));

        CliRun run;
        QCOMPARE(cli({"run", "share.jsonl", "--item", "0", "--root", "SHARE=" + path("mnt-empty"), "--json",
                      "--encoder", m_ffmpeg},
                     run),
                 1);
        const QJsonObject line = run.items().value(0);
        QVERIFY(!line.value("success").toBool());
        QVERIFY2(line.value("reason").toString().contains(path("mnt-empty/in/c1.mp4")), qPrintable(run.out));
        // Written down, host and reason, as a temporary failure that spends none of the item's tries.
        const QJsonObject r = record("share.jsonl", 0);
        QCOMPARE(r.value("failure").toString(), QStringLiteral("temporary"));
        QCOMPARE(r.value("attempts").toInt(), 0);
        QVERIFY(!r.value("host").toString().isEmpty());
        QVERIFY(r.value("reason").toString().contains(path("mnt-empty/in/c1.mp4")));
        QVERIFY(QFileInfo::exists(path("share/in/c1.mp4")));
        QVERIFY(QDir(path("mnt-empty")).isEmpty());
        int exit = -1;
        const QJsonObject s = status("share.jsonl", &exit);
        QCOMPARE(s.value("failed").toInt(), 1);
        QCOMPARE(exit, 1);
        QVERIFY(
            s.value("list").toArray().first().toObject().value("reason").toString().contains("mnt-empty"));

        // Mounted after all: done, and the source goes as the plan asked.
        CliRun mounted;
        QCOMPARE(cli({"run", "share.jsonl", "--item", "0", "--json", "--encoder", m_ffmpeg}, mounted), 0);
        QVERIFY(QFileInfo::exists(path("share/out/c1.mkv")));
        QVERIFY(!QFileInfo::exists(path("share/in/c1.mp4")));
        QCOMPARE(record("share.jsonl", 0).value("deleted_sources").toArray(), QJsonArray{"$SHARE/in/c1.mp4"});
        QCOMPARE(record("share.jsonl", 0).value("attempts").toInt(), 1);
    }

    // A file that was there before the batch under a planned output's name: the item's run leaves
    // it, as a local convert does (skipped), unless the plan was made to replace it.
    void fileThereBeforeLeftAlone()
    {
        // A whole video: under skip only such a file counts as the item done.
        const QByteArray kept = TestSupport::readFile(path("media/旅行 2.mp4"));
        QVERIFY(TestSupport::writeFile(path("out-before/c1.mkv"), kept));
        plan("before.jsonl", {"convert", "-f", "mkv", "-o", "out-before", "media/c1.mp4"});
        CliRun run;
        QCOMPARE(cli({"run", "before.jsonl", "--item", "0", "--json", "--encoder", m_ffmpeg}, run), 0);
        QCOMPARE(run.items().value(0).value("result").toString(), QStringLiteral("skipped"));
        QCOMPARE(TestSupport::readFile(path("out-before/c1.mkv")), kept);

        plan("replace.jsonl",
             {"convert", "-f", "mkv", "-o", "out-before", "--existing", "replace", "media/c1.mp4"});
        CliRun replaced;
        QCOMPARE(cli({"run", "replace.jsonl", "--item", "0", "--json", "--encoder", m_ffmpeg}, replaced), 0);
        QCOMPARE(replaced.items().value(0).value("result").toString(), QStringLiteral("done"));
        QVERIFY(TestSupport::ffprobeDuration(path("out-before/c1.mkv")) > 0.5);
    }

    // A source goes only for an item that made its output, and only once every item reading the
    // same file (by identity, whatever path names it) made its own: an item skipped because a file
    // stood under its name made nothing from its source; a file and a link to it are one source.
    // Each item run by its own process, in order; `kept` tells after each run whether the file is
    // still there.
    void sourcesGoOnlyForMadeOutputs_data()
    {
        QTest::addColumn<QStringList>("sources"); // "link.mp4" is a symbolic link to "a.mp4"
        QTest::addColumn<QString>("taken");       // an unrelated file under this output name
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("kept"); // "k" kept, "g" gone, after each run

        QTest::newRow("skipped item") << QStringList{"a.mp4"} << "a.mkv" << QStringList{"skipped"} << "k";
        QTest::newRow("a file and a link to it")
            << QStringList{"a.mp4", "link.mp4"} << QString() << QStringList{"done", "done"} << "kg";
    }
    void sourcesGoOnlyForMadeOutputs()
    {
        QFETCH(QStringList, sources);
        QFETCH(QString, taken);
        QFETCH(QStringList, results);
        QFETCH(QString, kept);

        const QString folder = QStringLiteral("del-%1").arg(QTest::currentDataTag()).replace(' ', '-');
        QVERIFY(QDir().mkpath(path(folder + "/out")));
        QVERIFY(QFile::copy(path("media/c1.mp4"), path(folder + "/a.mp4")));
        QVERIFY(QFile::link(path(folder + "/a.mp4"), path(folder + "/link.mp4")));
        if (!taken.isEmpty())
            QVERIFY(QFile::copy(path("media/旅行 2.mp4"), path(folder + "/out/" + taken)));
        QStringList inputs;
        for (const QString &source : sources)
            inputs << folder + "/" + source;
        const QString planFile = folder + "/plan.jsonl";
        QCOMPARE(plan(planFile,
                      QStringList{"convert", "-f", "mkv", "-o", folder + "/out", "--delete-source"} + inputs)
                     .size(),
                 sources.size());
        for (int i = 0; i < sources.size(); ++i) {
            CliRun run;
            QCOMPARE(
                cli({"run", planFile, "--item", QString::number(i), "--json", "--encoder", m_ffmpeg}, run),
                0);
            QCOMPARE(run.items().value(0).value("result").toString(), results.at(i));
            QCOMPARE(record(planFile, i).value("result").toString(), results.at(i));
            QCOMPARE(record(planFile, i).value("verified").toBool(), results.at(i) == "done");
            QCOMPARE(QFileInfo::exists(path(folder + "/a.mp4")), kept.at(i) == 'k');
        }
        if (!taken.isEmpty())
            QCOMPARE(TestSupport::readFile(path(folder + "/out/" + taken)),
                     TestSupport::readFile(path("media/旅行 2.mp4")));
    }

    // An item whose result cannot be recorded (its record's name taken by a folder, which no
    // write can replace, as root too) fails saying so; its output stays, and its source too.
    void unrecordedItemKeepsItsSource()
    {
        QVERIFY(QDir().mkpath(path("unrecorded/out")));
        QVERIFY(QFile::copy(path("media/c1.mp4"), path("unrecorded/a.mp4")));
        QCOMPARE(plan("unrecorded/plan.jsonl",
                      {"convert", "-f", "mkv", "-o", "unrecorded/out", "--delete-source", "unrecorded/a.mp4"})
                     .size(),
                 1);
        QVERIFY(QDir().mkpath(path("unrecorded/plan.jsonl.state/items/0.json")));
        CliRun run;
        QCOMPARE(cli({"run", "unrecorded/plan.jsonl", "--item", "0", "--json", "--encoder", m_ffmpeg}, run),
                 1);
        const QJsonObject line = run.items().value(0);
        QCOMPARE(line.value("result").toString(), QStringLiteral("failed"));
        QVERIFY2(
            line.value("reason").toString().startsWith(QStringLiteral("无法在状态文件夹中记下项目的结果")),
            qPrintable(line.value("reason").toString()));
        QVERIFY(QFileInfo::exists(path("unrecorded/a.mp4")));
        QCOMPARE(finalNames(path("unrecorded/out")), QStringList{"a.mkv"});
    }

    // Outside a Chinese locale every text of plan, run and status is the English catalogue's: the
    // reasons (an unreachable source), the usage errors, the status words of status --json.
    void englishOutsideChinese()
    {
        QProcessEnvironment english = QProcessEnvironment::systemEnvironment();
        english.insert("LANG", "C");
        english.insert("LC_ALL", "");
        english.insert("LC_MESSAGES", "");
        const auto inEnglish = [&](const QStringList &arguments, CliRun &run) {
            run.process.setProcessEnvironment(english);
            return cli(arguments, run);
        };
        const QRegularExpression chinese(QStringLiteral("[\u4e00-\u9fff\uff08\uff09\uff1a]"));

        CliRun beyond;
        QCOMPARE(inEnglish({"run", "all.jsonl", "--item", "9"}, beyond), 2);
        QVERIFY2(beyond.err.startsWith("korimbo-cli: the plan has no item 9"), beyond.err.constData());
        plan("english.jsonl", {"convert", "-f", "mkv", "-o", "out-english", "--root",
                               "SHARE=" + path("share"), path("share/out/c1.mkv")});
        CliRun missing;
        QCOMPARE(inEnglish({"run", "english.jsonl", "--root", "SHARE=" + path("mnt-empty"), "--json",
                            "--encoder", m_ffmpeg},
                           missing),
                 1);
        const QJsonObject line = missing.items().value(0);
        QVERIFY2(line.value("reason").toString().startsWith("cannot read the source"),
                 missing.out.constData());
        QVERIFY2(!QString::fromUtf8(missing.err + missing.out).contains(chinese), missing.err.constData());
        CliRun summary;
        QCOMPARE(inEnglish({"status", "all.jsonl", "--json"}, summary), 0);
        QCOMPARE(
            summary.items().value(0).value("list").toArray().first().toObject().value("status").toString(),
            QStringLiteral("Done"));
        CliRun text;
        QCOMPARE(inEnglish({"status", "english.jsonl"}, text), 1);
        QVERIFY2(!QString::fromUtf8(text.out).contains(chinese), text.out.constData());
    }

    // A worker whose items fail three times in a row takes no more: the fourth is left for others.
    void workerGivesUpAfterFailuresInARow()
    {
        QStringList broken;
        for (int i = 0; i < 4; ++i) {
            broken << QStringLiteral("broken/b%1.mp4").arg(i);
            QVERIFY(TestSupport::writeFile(path(broken.last()), "not a video\n"));
        }
        plan("broken.jsonl", QStringList{"convert", "-f", "mkv", "-o", "out-broken"} + broken);
        CliRun run;
        QCOMPARE(cli({"run", "broken.jsonl", "--json", "--encoder", m_ffmpeg}, run), 1);
        const QList<QJsonObject> lines = run.items();
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(3).value("result").toString(), QStringLiteral("not-started"));
        QVERIFY(run.err.contains(QStringLiteral("连续 3 个项目失败").toUtf8()));
        const QJsonObject s = status("broken.jsonl");
        QCOMPARE(s.value("failed").toInt(), 3);
        QCOMPARE(s.value("not_started").toInt(), 1);
    }

    // A source read by two items is deleted only once both are recorded done; a broken source
    // fails for good and is not run again; status counts it all.
    void mixedRunAndStatus()
    {
        QVERIFY(QFile::copy(path("media/c1.mp4"), path("twice.mp4")));
        const QList<QJsonObject> items =
            plan("mixed.jsonl", {"convert", "-f", "mkv", "-o", "out-mixed", "--delete-source", "twice.mp4",
                                 "media/notes.mp4", "twice.mp4", "media/旅行 2.mp4"});
        QCOMPARE(items.size(), 4);
        CliRun first;
        QCOMPARE(cli({"run", "mixed.jsonl", "--items", "0-1", "--json", "--encoder", m_ffmpeg}, first), 1);
        QVERIFY(QFileInfo::exists(path("twice.mp4")));
        QVERIFY(QFileInfo::exists(path("media/notes.mp4")));

        QJsonObject s = status("mixed.jsonl");
        QCOMPARE(s.value("done").toInt(), 1);
        QCOMPARE(s.value("failed").toInt(), 1);
        QCOMPARE(s.value("not_started").toInt(), 2);
        const QJsonObject failed = s.value("list").toArray().at(1).toObject();
        QCOMPARE(failed.value("state").toString(), QStringLiteral("failed"));
        QCOMPARE(failed.value("status").toString(), QStringLiteral("转换失败"));
        QCOMPARE(failed.value("attempts").toInt(), 1);

        // The broken source is not tried again.
        CliRun retry;
        QCOMPARE(cli({"run", "mixed.jsonl", "--item", "1", "--json", "--encoder", m_ffmpeg}, retry), 1);
        QVERIFY(retry.items().value(0).value("reason").toString().contains(QStringLiteral("不会重试")));
        QCOMPARE(record("mixed.jsonl", 1).value("attempts").toInt(), 1);

        CliRun second;
        QCOMPARE(cli({"run", "mixed.jsonl", "--worker", "0/2", "--json", "--encoder", m_ffmpeg}, second), 0);
        QVERIFY(!QFileInfo::exists(path("twice.mp4")));
        QCOMPARE(finalNames(path("out-mixed")), (QStringList{"twice.mkv", "twice_2.mkv"}));
        s = status("mixed.jsonl");
        QCOMPARE(s.value("done").toInt(), 2);
        QCOMPARE(s.value("not_started").toInt(), 1);

        CliRun text;
        QCOMPARE(cli({"status", "mixed.jsonl"}, text), 1);
        const QString shown = QString::fromUtf8(text.out);
        QVERIFY2(
            shown.contains(QStringLiteral("共 4 个项目：完成 2 个，失败 1 个，正在处理 0 个，未开始 1 个")),
            qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("失败 #1 notes.mp4")));
    }
};

QTEST_GUILESS_MAIN(TestCliPlan)
#include "tst_cli_plan.moc"
