#include "CliRun.h"
#include "TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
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
    QJsonObject status(const QString &plan)
    {
        CliRun run;
        cli({"status", plan, "--json"}, run);
        const QList<QJsonObject> lines = run.items();
        return lines.isEmpty() ? QJsonObject() : lines.first();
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
        QCOMPARE(status("all.jsonl").value("done").toInt(), 4);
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
    // other skips it; no output replaced, every source intact.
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
        QCOMPARE(a.finish(), 0);
        QCOMPARE(b.finish(), 0);
        QMap<QString, int> converted;
        for (const QJsonObject &line : a.items() + b.items()) {
            if (line.value("status").toString() == QStringLiteral("任务完成"))
                ++converted[line.value("output").toString()];
        }
        QCOMPARE(converted.size(), 5);
        for (int n : converted)
            QCOMPARE(n, 1);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(record("race.jsonl", i).value("generation").toInt(), 1);
        QCOMPARE(finalNames(path("out-race")).size(), 5);
        QVERIFY(filesIn(path("out-race")).size() == 5); // no temporary file left
        QCOMPARE(QFileInfo(path("media/c1.mp4")).size(), sourceSize);
    }

    // A worker killed mid-item: its claim holds the item until the lease runs out, then a later
    // run takes it over with the next generation and finishes it; nothing partial under the final
    // name meanwhile.
    void killedWorkerTakenOver()
    {
        plan("kill.jsonl", {"convert", "-f", "mkv", "-o", "out-kill", "slow/s.mp4"});
        CliRun a;
        a.start({"run", "kill.jsonl", "--item", "0", "--lease", "2", "--json", "--encoder", m_slowFfmpeg},
                m_dir.path());
        QVERIFY(a.pump([&] { return a.encodersWriting(path("out-kill")) == 1; }));
        a.signal(SIGKILL);
        a.finish();
        QVERIFY(noEncoderLeft(a, path("out-kill")));
        QVERIFY(!QFileInfo::exists(path("out-kill/s.mkv")));

        CliRun early;
        QCOMPARE(cli({"run", "kill.jsonl", "--item", "0", "--json", "--encoder", m_ffmpeg}, early), 0);
        QVERIFY(early.items().value(0).value("status").toString().startsWith(QStringLiteral("正在由")));
        QVERIFY(!QFileInfo::exists(path("out-kill/s.mkv")));
        QCOMPARE(status("kill.jsonl").value("running").toInt(), 1);

        QVERIFY(QTest::qWaitFor([&] { return status("kill.jsonl").value("lost").toInt() == 1; }, 10000));
        CliRun late;
        QCOMPARE(cli({"run", "kill.jsonl", "--item", "0", "--json", "--encoder", m_ffmpeg}, late), 0);
        QCOMPARE(late.items().value(0).value("status").toString(), QStringLiteral("任务完成"));
        const QJsonObject r = record("kill.jsonl", 0);
        QCOMPARE(r.value("generation").toInt(), 2);
        QCOMPARE(r.value("attempts").toInt(), 2);
        QVERIFY(TestSupport::ffprobeDuration(path("out-kill/s.mkv")) > 4.5);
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
        QVERIFY(!QFileInfo::exists(path("share.jsonl.state/items/0.json")));
        QVERIFY(QFileInfo::exists(path("share/in/c1.mp4")));
        QVERIFY(QDir(path("mnt-empty")).isEmpty());
        QCOMPARE(status("share.jsonl").value("not_started").toInt(), 1);

        // Mounted after all: done, and the source goes as the plan asked.
        CliRun mounted;
        QCOMPARE(cli({"run", "share.jsonl", "--item", "0", "--json", "--encoder", m_ffmpeg}, mounted), 0);
        QVERIFY(QFileInfo::exists(path("share/out/c1.mkv")));
        QVERIFY(!QFileInfo::exists(path("share/in/c1.mp4")));
        QCOMPARE(record("share.jsonl", 0).value("deleted_sources").toArray(), QJsonArray{"$SHARE/in/c1.mp4"});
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
        QCOMPARE(plan(planFile, QStringList{"convert", "-f", "mkv", "-o", folder + "/out", "--delete-source"} +
                                    inputs)
                     .size(),
                 sources.size());
        for (int i = 0; i < sources.size(); ++i) {
            CliRun run;
            QCOMPARE(cli({"run", planFile, "--item", QString::number(i), "--json", "--encoder", m_ffmpeg}, run), 0);
            QCOMPARE(run.items().value(0).value("result").toString(), results.at(i));
            QCOMPARE(record(planFile, i).value("result").toString(), results.at(i));
            QCOMPARE(record(planFile, i).value("verified").toBool(), results.at(i) == "done");
            QCOMPARE(QFileInfo::exists(path(folder + "/a.mp4")), kept.at(i) == 'k');
        }
        if (!taken.isEmpty())
            QCOMPARE(TestSupport::readFile(path(folder + "/out/" + taken)),
                     TestSupport::readFile(path("media/旅行 2.mp4")));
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
        QCOMPARE(cli({"status", "mixed.jsonl"}, text), 0);
        const QString shown = QString::fromUtf8(text.out);
        QVERIFY2(
            shown.contains(QStringLiteral("共 4 个项目：完成 2 个，失败 1 个，正在处理 0 个，未开始 1 个")),
            qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("失败 #1 notes.mp4")));
    }
};

QTEST_GUILESS_MAIN(TestCliPlan)
#include "tst_cli_plan.moc"
