/*
 * Runs EncoderRunner against a child process scripted through environment variables, then compares
 * the RunResult and the callback calls with what the script should lead to. The child inherits the
 * variables when it starts, so a test sets them before run(), and cleanup() removes them so that
 * they do not reach the next row. Most tests share one RunningChildren, which has to be empty
 * again after each of them; those that shut it down bring their own.
 */
#include "core/encoder/EncoderRunner.h"
#include "core/encoder/RunningChildren.h"
#include "core/jobs/AppContext.h"
#include "core/settings/SettingsKeys.h"

#include "TestSupport.h"

#include <QtTest>

// The runner against the scripted fake encoder: each "|"-separated piece of FAKE_CHUNKS arrives
// as a read of its own.
class EncoderRunnerTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void chunks_data();
    void chunks();
    void readsAtMost1023Bytes();
    void exitStatus_data();
    void exitStatus();
    void missingEncoder();
    void unstartableEncoder();
    void childSeesArgumentsFolderAndNoInput();
    void killedChildEndsTheRun();
    void noRunAfterShutdown();
    void idleLimit_data();
    void idleLimit();
    void idleLimitFromSettings_data();
    void idleLimitFromSettings();
    void expectedLength_data();
    void expectedLength();
    void inputDescribed_data();
    void inputDescribed();

private:
    RunResult runFake(const QByteArray &chunks, QStringList *calls = nullptr, const EncoderCommand &cmd = {});
    // One object for the whole test class. It must not be shut down by a test, because no run
    // starts on a RunningChildren after its shutdown().
    RunningChildren m_children;
};

// Holds each variable the tests set. One that is missing here would stay set and change the runs
// of later tests.
static const char *const kVars[] = {"FAKE_CHUNKS",  "FAKE_PAUSE_MS", "FAKE_EXIT",
                                    "FAKE_FOREVER", "FAKE_REPORT",   "FAKE_SLEEP_MS"};

// Called before each row. Without this check an absent fake encoder would show up as runs that
// never started, far from the cause.
void EncoderRunnerTest::init()
{
    QVERIFY(QFileInfo::exists(TestSupport::fakeEncoder()));
}

// Called after each row, also after a failed one. The variables go first because a failing check
// returns at once and would leave them set.
void EncoderRunnerTest::cleanup()
{
    for (const char *name : kVars)
        qunsetenv(name);
    QCOMPARE(m_children.count(), 0);
    QVERIFY(TestSupport::childProcesses().isEmpty());
}

// Blocks until the run is over and records each callback as "status|position" in calls, if given.
// Variables other than FAKE_CHUNKS have to be set by the caller beforehand.
RunResult EncoderRunnerTest::runFake(const QByteArray &chunks, QStringList *calls, const EncoderCommand &cmd)
{
    qputenv("FAKE_CHUNKS", chunks);
    const EncoderRunner runner(TestSupport::fakeEncoder(), &m_children);
    return runner.run(cmd, [calls](const QString &status, const QString &position) {
        if (calls)
            calls->append(status + QLatin1Char('|') + position);
    });
}

void EncoderRunnerTest::chunks_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("calls");
    // Status and an empty position. Appending a time gives a call with a position, such as
    // "正常运行|00:00:01".
    const QString run = QStringLiteral("正常运行|");
    // Two rules in one: the line feed inside becomes "\r\n", and the read as a whole gets another
    // "\r\n" at its end.
    QTest::newRow("line feed widened") << QByteArray("a\nb") << "a\r\nb\r\n" << QStringList{run};
    // The carriage return after a blank is dropped and the blank stays, so "x \ry" is stored as "x
    // y".
    QTest::newRow("blank + carriage return") << QByteArray("x \ry") << "x y\r\n" << QStringList{run};
    // The position is sought in one read at a time. Neither "frame=1 ti" nor "me=00:00:05.00 x"
    // holds a whole "time=", so both calls carry an empty position.
    QTest::newRow("time= split across reads")
        << QByteArray("frame=1 ti|me=00:00:05.00 x") << "frame=1 ti\r\nme=00:00:05.00 x\r\n"
        << QStringList{run, run};
    // The first read gives 00:00:01, without its fraction. The negative time, the read without a
    // time and the cut "time=00:02" leave that value in place; the last read replaces it with
    // 00:00:03.
    QTest::newRow("positions kept: negative, none, cut by the read")
        << QByteArray("time=00:00:01.00 |time=-00:00:00.50 |fps=1|time=00:02|:07.00 time=00:00:03.00")
        << "time=00:00:01.00 \r\ntime=-00:00:00.50 \r\nfps=1\r\ntime=00:02\r\n:07.00 time=00:00:03.00\r\n"
        << QStringList{run + "00:00:01", run + "00:00:01", run + "00:00:01", run + "00:00:01",
                       run + "00:00:03"};
    // The second read holds both texts, and the finished status wins over the missing file.
    QTest::newRow("status per chunk, precedence")
        << QByteArray("x: No such file or directory|No such file or directory global headers:0kB")
        << "x: No such file or directory\r\nNo such file or directory global headers:0kB\r\n"
        << QStringList{QStringLiteral("文件不存在|"), QStringLiteral("任务完成|")};
    // "2>" picks the other channel for its piece and is not part of the output.
    QTest::newRow("both channels in order") << QByteArray("one|2>two|three") << "one\r\ntwo\r\nthree\r\n"
                                            << QStringList{run, run, run};
    // The script spells the zero byte as a backslash and a 0, since an environment variable cannot
    // hold a real one. "cd" after it is lost, and a read that starts with it adds neither text nor
    // a call.
    QTest::newRow("zero byte ends chunk") << QByteArray("ab\\0cd|\\0") << "ab\r\n" << QStringList{run};
    QTest::newRow("empty output") << QByteArray() << "" << QStringList{};
    QTest::newRow("UTF-8 text") << QByteArray("视频.mp4: No such file or directory")
                                << QStringLiteral("视频.mp4: No such file or directory\r\n")
                                << QStringList{QStringLiteral("文件不存在|")};
}

void EncoderRunnerTest::chunks()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, output);
    QFETCH(QStringList, calls);
    QStringList seen;
    const RunResult result = runFake(script, &seen);
    QCOMPARE(result.output, output);
    QCOMPARE(seen, calls);
    QVERIFY(result.ok());
    // Without any output there was no call, so the status is empty; the check also keeps last()
    // from being used on an empty list.
    QCOMPARE(result.lastStatus, calls.isEmpty() ? QString() : calls.last().section(QLatin1Char('|'), 0, 0));
}

// The 3000 bytes hold no line break, so each "\r\n" in the output marks the end of a read.
// Splitting there gives one piece per read, to be matched with the calls, and joining the pieces
// shows that no byte was lost.
void EncoderRunnerTest::readsAtMost1023Bytes()
{
    const QByteArray big(3000, 'x');
    QStringList calls;
    const RunResult result = runFake(big, &calls);
    const QStringList pieces = result.output.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Two reads carry 2046 bytes at most, so at least three are needed. There may be more, as a
    // pipe can deliver less than was asked for.
    QVERIFY(pieces.size() >= 3);
    QCOMPARE(calls.size(), pieces.size());
    for (const QString &piece : pieces)
        QVERIFY(piece.size() <= 1023);
    QCOMPARE(pieces.join(QString()), QString::fromLatin1(big));
}

void EncoderRunnerTest::exitStatus_data()
{
    QTest::addColumn<QByteArray>("exit");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("crashed");
    QTest::newRow("success") << QByteArray("0") << 0 << false;
    QTest::newRow("failure") << QByteArray("3") << 3 << false;
    // A crashed child has no exit code of its own, which the result shows as -1.
    QTest::newRow("crash") << QByteArray("crash") << -1 << true;
}

void EncoderRunnerTest::exitStatus()
{
    QFETCH(QByteArray, exit);
    QFETCH(int, exitCode);
    QFETCH(bool, crashed);
    qputenv("FAKE_EXIT", exit);
    // This text gives the finished status in all three rows, so ok() can differ only through the
    // exit status.
    const RunResult result = runFake("global headers:0kB");
    QVERIFY(result.started);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.crashed, crashed);
    QCOMPARE(result.ok(), exitCode == 0 && !crashed);
    // The console text stays what it was: callers weigh it against the exit status.
    QCOMPARE(result.lastStatus, QStringLiteral("任务完成"));
}

void EncoderRunnerTest::missingEncoder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bin/ffmpeg"));
    QStringList calls;
    const RunResult result =
        EncoderRunner(path, &m_children).run({}, [&](const QString &s, const QString &p) {
            calls << s + QLatin1Char('|') + p;
        });
    // The message goes into the output, while the callback is called once with two empty strings,
    // hence the single "|".
    QCOMPARE(result.output, path + QStringLiteral(" 不存在"));
    QCOMPARE(calls, QStringList{QStringLiteral("|")});
    QVERIFY(!result.started);
    QCOMPARE(result.exitCode, -1);
}

// The file exists but cannot be run. Unlike a missing encoder, this gives no message and no
// callback, so started is the only sign of it here.
void EncoderRunnerTest::unstartableEncoder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ffmpeg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a program");
    file.close();
    int calls = 0;
    const RunResult result =
        EncoderRunner(path, &m_children).run({}, [&](const QString &, const QString &) { ++calls; });
    QVERIFY(!result.started);
    QVERIFY(result.output.isEmpty());
    QCOMPARE(calls, 0);
}

void EncoderRunnerTest::childSeesArgumentsFolderAndNoInput()
{
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("report.txt"));
    qputenv("FAKE_REPORT", report.toUtf8());
    const QString odd = dir.filePath(QStringLiteral("a b \"引号\" -y.mp4"));
    EncoderCommand cmd;
    // The name holds blanks, quotes, non-ASCII letters and something like an option, yet must
    // arrive as one argument with nothing added. The empty argument must arrive too.
    cmd.add(QStringLiteral("-i")).addQuoted(odd).add(QString());
    QVERIFY(runFake({}, nullptr, cmd).ok());

    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Symbolic links are resolved, because the child reports its folder as the system sees it.
    const QString folder = QFileInfo(TestSupport::fakeEncoder()).canonicalPath();
    QCOMPARE(lines, QStringList({"cwd=" + folder, "stdin=0", "arg=-i", "arg=" + odd, "arg="}));
}

// run() blocks, so it gets a thread of its own while this one calls shutdown(). The first update
// proves that the child is up and has printed its text; shutting down earlier would test a run
// that never started.
void EncoderRunnerTest::killedChildEndsTheRun()
{
    qputenv("FAKE_FOREVER", "1");
    qputenv("FAKE_CHUNKS", "time=00:00:01.00 ");
    RunningChildren children;
    QAtomicInt updates = 0;
    RunResult result;
    const EncoderRunner runner(TestSupport::fakeEncoder(), &children);
    QScopedPointer<QThread> worker(QThread::create(
        [&] { result = runner.run({}, [&](const QString &, const QString &) { updates.ref(); }); }));
    worker->start();
    QTRY_VERIFY(updates.loadRelaxed() > 0);
    QCOMPARE(children.count(), 1);
    children.shutdown();
    // The wait comes before any look at result, which the worker writes when run() returns.
    QVERIFY(worker->wait(5000));
    QVERIFY(result.started);
    QVERIFY(result.crashed);
    QCOMPARE(children.count(), 0);
    QCOMPARE(result.output, QStringLiteral("time=00:00:01.00 \r\n"));
}

// The report file is the independent proof: a child that had started would have written it,
// whatever the result claims.
void EncoderRunnerTest::noRunAfterShutdown()
{
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("report.txt"));
    qputenv("FAKE_REPORT", report.toUtf8());
    RunningChildren children;
    children.shutdown();
    int calls = 0;
    const RunResult result =
        EncoderRunner(TestSupport::fakeEncoder(), &children).run({}, [&](auto, auto) { ++calls; });
    QVERIFY(!result.started);
    QCOMPARE(calls, 0);
    QVERIFY(!QFileInfo::exists(report));
}

void EncoderRunnerTest::idleLimit_data()
{
    QTest::addColumn<QByteArray>("chunks");
    QTest::addColumn<QByteArray>("pauseMs");
    QTest::addColumn<QByteArray>("sleepMs");
    // An endless child does not stop by itself, so its run can end only through the limit.
    QTest::addColumn<bool>("endless");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<bool>("timedOut");

    // The limit already counts from the start of the run, not from the first output.
    QTest::newRow("silent from the start")
        << QByteArray() << QByteArray("0") << QByteArray("0") << true << 1000 << true;
    QTest::newRow("silent after some output") << QByteArray("frame=1 time=00:00:01.00 ") << QByteArray("0")
                                              << QByteArray("0") << true << 1000 << true;
    // Ten chunks 300 ms apart: three seconds in all, never two seconds without output.
    QTest::newRow("steady output outlasts the limit")
        << QByteArray("1|2|3|4|5|6|7|8|9|10") << QByteArray("300") << QByteArray("0") << false << 2000
        << false;
    QTest::newRow("quiet, but ends within the limit")
        << QByteArray("x") << QByteArray("0") << QByteArray("500") << false << 5000 << false;
}

void EncoderRunnerTest::idleLimit()
{
    QFETCH(QByteArray, chunks);
    QFETCH(QByteArray, pauseMs);
    QFETCH(QByteArray, sleepMs);
    QFETCH(bool, endless);
    QFETCH(int, limitMs);
    QFETCH(bool, timedOut);
    qputenv("FAKE_CHUNKS", chunks);
    qputenv("FAKE_PAUSE_MS", pauseMs);
    qputenv("FAKE_SLEEP_MS", sleepMs);
    if (endless)
        qputenv("FAKE_FOREVER", "1");

    // No callback is passed, so the limit has to work without one.
    const RunResult result = EncoderRunner(TestSupport::fakeEncoder(), &m_children, limitMs).run({});
    QVERIFY(result.started);
    QCOMPARE(result.idleTimedOut, timedOut);
    QCOMPARE(result.ok(), !timedOut);
    // What the encoder printed before it fell silent is kept.
    if (!chunks.isEmpty())
        QVERIFY(result.output.startsWith(QString::fromUtf8(chunks.left(1))));
}

// The setting is text in seconds and the limit is in milliseconds: " 30 " gives 30000. Anything
// that is not a positive number falls back to 120000, the same as an absent key.
void EncoderRunnerTest::idleLimitFromSettings_data()
{
    QTest::addColumn<QString>("value"); // null: key absent
    QTest::addColumn<int>("limitMs");

    QTest::newRow("absent") << QString() << 120000;
    QTest::newRow("five seconds") << "5" << 5000;
    QTest::newRow("blanks around") << " 30 " << 30000;
    QTest::newRow("not a number") << "abc" << 120000;
    QTest::newRow("zero") << "0" << 120000;
    QTest::newRow("negative") << "-3" << 120000;
}

void EncoderRunnerTest::idleLimitFromSettings()
{
    QFETCH(QString, value);
    QFETCH(int, limitMs);
    QTemporaryDir dir;
    AppContext context(dir.path());
    // The temporary folder starts out empty, so the settings folder is made before anything is
    // written.
    QVERIFY(QDir().mkpath(context.paths.settingsFolder));
    if (!value.isNull())
        QVERIFY(context.settings.write(Settings::Section::Program, Settings::Key::EncoderIdleSeconds, value));
    QCOMPARE(context.runner().idleLimitMs(), limitMs);
}

// A run given its expected length is ended once its position passes it by the margin (10 s, or
// 10 % of a longer length), even though it keeps printing; within the margin it runs to its end.
void EncoderRunnerTest::expectedLength_data()
{
    QTest::addColumn<QByteArray>("chunks");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("endless");
    QTest::addColumn<bool>("overran");

    // With a length of 5 s the margin is 10 s, so the run may reach 15 s: 3.00 passes and 15.50
    // ends it.
    QTest::newRow("passes by more than 10 s")
        << QByteArray("frame=1 time=00:00:03.00 \r|frame=2 time=00:00:15.50 \r|frame=3 time=00:00:16.00 \r")
        << 5.0 << true << true;
    QTest::newRow("within 10 s") << QByteArray("frame=1 time=00:00:14.90 \r") << 5.0 << false << false;
    // Ten percent of 200 s is 20 s, more than the fixed 10 s, so the bound is 220 s. 03:39 is 219
    // s and stays within it; 03:41 in the next row is 221 s.
    QTest::newRow("within 10 % of a long one")
        << QByteArray("frame=1 time=00:03:39.00 \r") << 200.0 << false << false;
    QTest::newRow("beyond 10 % of a long one")
        << QByteArray("frame=1 time=00:03:41.00 \r") << 200.0 << true << true;
    // A negative length turns the guard off, so even a position of one hour does not end the run.
    QTest::newRow("no expected length")
        << QByteArray("frame=1 time=01:00:00.00 \r") << -1.0 << false << false;
    // Only status lines tell the position.
    QTest::newRow("a time in a name")
        << QByteArray("Input #0, mov, from 'time=99:00:00.00.mp4':\n") << 5.0 << false << false;
}

void EncoderRunnerTest::expectedLength()
{
    QFETCH(QByteArray, chunks);
    QFETCH(double, expected);
    QFETCH(bool, endless);
    QFETCH(bool, overran);
    qputenv("FAKE_CHUNKS", chunks);
    if (endless)
        qputenv("FAKE_FOREVER", "1");

    // The callback is empty: the position is watched even when nobody listens to the progress.
    const RunResult result = EncoderRunner(TestSupport::fakeEncoder(), &m_children).run({}, {}, expected);
    QVERIFY(result.started);
    QCOMPARE(result.overran, overran);
    QCOMPARE(result.ok(), !overran);
}

// A caller that asks is handed the console once the input is described (an output's header,
// "Stream mapping:" or a status line has come, never a name that holds one), before the progress
// of that read; it may end the run at once, or give the length that guards it from then on.
void EncoderRunnerTest::inputDescribed_data()
{
    QTest::addColumn<QByteArray>("chunks");
    QTest::addColumn<bool>("carryOn");
    QTest::addColumn<double>("expected"); // the length the caller gives
    QTest::addColumn<bool>("endless");
    QTest::addColumn<QString>("lastLineSeen"); // of the console handed over; null: never called
    QTest::addColumn<bool>("endedOnInput");
    QTest::addColumn<bool>("overran");
    // One call per read. The shared input below makes two reads, and each row adds its own to
    // them.
    QTest::addColumn<int>("progressCalls");

    // The source's name holds lines that would end a description.
    const QByteArray input("Input #0, mov, from '/v/x\nStream mapping:\nOutput #0, mp4, to y.mp4':\n"
                           "  Duration: 00:00:05.00, start: 0.0\n|"
                           "  Stream #0:0: Video: h264, yuv420p, 64x48, 25 fps\n|");
    // The third read completes the description and the answer ends the run before that read's
    // progress, which leaves the two calls of the input.
    QTest::newRow("ended at once")
        << input + "Stream mapping:\n  Stream #0:0 -> #0:0 (copy)\n|frame=1 time=00:00:01.00 \r" << false
        << -1.0 << true << "Stream #0:0 -> #0:0 (copy)" << true << false << 2;
    // The answer gives 5 s, so the bound is 15 s and the position of 16 s overruns it. The read
    // that overruns still reports its progress, which makes five calls.
    QTest::newRow("carries on, guarded by the length it gave")
        << input +
               "Output #0, matroska, to '/o/a.mkv':\n|frame=1 time=00:00:03.00 \r|frame=2 time=00:00:16.00 \r"
        << true << 5.0 << true << "Output #0, matroska, to '/o/a.mkv':" << false << true << 5;
    // The console handed over has the marker in one piece, although the stored output would have a
    // "\r\n" between the two reads. The fourth read triggers the call; the fifth would have left
    // the status line as the last one.
    QTest::newRow("a marker cut by a read")
        << input + "Stream ma|pping:\n|frame=1 time=00:00:01.00 \r" << true << -1.0 << false
        << "Stream mapping:" << false << false << 5;
    QTest::newRow("a status line ends the description too")
        << input + "frame=1 time=00:00:01.00 \r" << true << -1.0 << false << "frame=1 time=00:00:01.00"
        << false << false << 3;
    QTest::newRow("no description: never called")
        << QByteArray("/v/a.mp4: No such file or directory\n") << true << -1.0 << false << QString() << false
        << false << 1;
}

void EncoderRunnerTest::inputDescribed()
{
    QFETCH(QByteArray, chunks);
    QFETCH(bool, carryOn);
    QFETCH(double, expected);
    QFETCH(bool, endless);
    QFETCH(QString, lastLineSeen);
    QFETCH(bool, endedOnInput);
    QFETCH(bool, overran);
    QFETCH(int, progressCalls);
    qputenv("FAKE_CHUNKS", chunks);
    // The expected counts rely on each piece being a read of its own; the pause keeps the pieces
    // apart.
    qputenv("FAKE_PAUSE_MS", "20");
    if (endless)
        qputenv("FAKE_FOREVER", "1");
    EncoderCommand command;
    // The source is the same name that the scripted console prints in its "Input #0" line, so the
    // two have to be changed together.
    command.add("-i").add("/v/x\nStream mapping:\nOutput #0, mp4, to y.mp4").add("/o/a.mkv");
    QStringList seen;
    int progress = 0;
    // Keeps the last line of the console, without indentation or line end. As each call adds an
    // entry, the comparison below also catches a second call.
    const auto onInput = [&](const QString &console) {
        seen << console.trimmed().split('\n').last().trimmed();
        return InputAnswer{carryOn, expected};
    };
    // The length passed here is -1, so an overrun can come only from the length in the answer.
    const RunResult result =
        EncoderRunner(TestSupport::fakeEncoder(), &m_children)
            .run(
                command, [&](const QString &, const QString &) { ++progress; }, -1, onInput);
    // A null string in the table means no call at all, which is not the same as a call with an
    // empty console.
    QCOMPARE(seen, lastLineSeen.isNull() ? QStringList() : QStringList{lastLineSeen});
    QCOMPARE(result.endedOnInput, endedOnInput);
    QCOMPARE(result.overran, overran);
    QCOMPARE(result.ok(), !endedOnInput && !overran);
    QCOMPARE(progress, progressCalls);
}

QTEST_GUILESS_MAIN(EncoderRunnerTest)
#include "tst_encoder_runner.moc"
