/*
 * Runs single-row convert, merge and clip jobs to the end and compares the RowOutcome with the
 * expected reason, detail or log. initTestCase builds the inputs, an HTTP server and an address
 * without a listener. makeJob builds a job on a shared AppContext, and run drives it on a worker
 * thread while this thread answers HTTP and receives the outcome by queued signals. reasons_data
 * uses short notations for folders, sources and texts, which reasons turns into real ones.
 */
#include "ReadOnlyFolder.h"
#include "StaticHttpServer.h"
#include "TestSupport.h"

#include "core/clip/ClipOptionsRecord.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/batch/RowOutcome.h"
#include "core/jobs/clip/ClipJob.h"
#include "core/jobs/clip/ClipJobTexts.h"
#include "core/jobs/convert/ConversionJob.h"
#include "core/jobs/convert/ConversionSettings.h"
#include "core/jobs/convert/ConvertTexts.h"
#include "core/jobs/merge/MergeJob.h"
#include "core/jobs/merge/MergeSettings.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <memory>
#include <optional>

// Why an item failed, as every job tells it, with the real FFmpeg on tiny clips made once: the short
// reason in the program's words, FFmpeg's own line as the detail. (A full disk: tst_verified_outputs.)
class TestFailureReasons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void reasons_data();
    void reasons();
    void stoppedEncoder();
    void logsHoldCommandsOutputAndChecks();

private:
    QString path(const QString &relative) const { return m_root.filePath(relative); }
    std::unique_ptr<BatchJob> makeJob(const QString &job, const QString &source, const QString &target,
                                      const QString &folder);
    // Runs the job's one row on a thread of its own while this thread serves HTTP.
    RowOutcome run(BatchJob &job);

    // Declared first and so destroyed last, after the context and the server that work in it.
    QTemporaryDir m_root;
    // Made by makeJob on first need and dropped in cleanup. The jobs built on it are locals of the
    // tests, so they are gone by then.
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<StaticHttpServer> m_http;
    QString m_closedPort; // an address nothing answers on
};

void TestFailureReasons::initTestCase()
{
    if (TestSupport::realFfmpeg().isEmpty() || TestSupport::realFfprobe().isEmpty())
        QSKIP("FFmpeg is not installed");
    QVERIFY(QDir().mkpath(path("run/bin")));
    QVERIFY(QFile::link(TestSupport::realFfmpeg(), path("run/bin/ffmpeg")));
    QVERIFY(QDir().mkpath(path("src")));
    TestSupport::ClipOptions tiny;
    tiny.seconds = 1;
    tiny.size = QStringLiteral("64x48");
    QVERIFY(TestSupport::makeClip(path("src/a.mp4"), tiny));
    tiny.audio = false;
    QVERIFY(TestSupport::makeClip(path("src/silent.mp4"), tiny));
    QVERIFY(TestSupport::makeClip(path("src/sound.m4a"), 1.0, {"-vn", "-c:a", "aac"}));
    QVERIFY(TestSupport::writeFile(path("src/notes.mp4"), "not a video at all\n"));
    // A Matroska file whose header claims five seconds for one second of content.
    QVERIFY(TestSupport::makeClip(path("src/claims.mkv"), 1.0));
    QByteArray bytes = TestSupport::readFile(path("src/claims.mkv"));
    // In Matroska 44 89 is the id of the Duration element and 88 says that eight bytes follow, so
    // the value starts at at + 3. indexOf gives -1 when there is no such element.
    const int at = int(bytes.indexOf(QByteArray::fromHex("448988")));
    QVERIFY(at > 0);
    // ReadWrite keeps the bytes around the field. A double goes out as eight bytes, just the size
    // of the old value, so nothing behind it moves.
    QDataStream duration(&bytes, QIODevice::ReadWrite);
    duration.device()->seek(at + 3);
    duration << double(5000); // milliseconds, big-endian
    QVERIFY(TestSupport::writeFile(path("src/claims.mkv"), bytes));
    QVERIFY(TestSupport::makeClip(path("src/a.webm"), 1.0,
                                  {"-s", "64x48", "-c:v", "libvpx-vp9", "-b:v", "50k", "-an"}));

    // A playlist whose middle segment is gone.
    QVERIFY(QDir().mkpath(path("hls/gap")));
    // A key frame every ten frames lets the muxer cut close to one second, and a list size of 0
    // keeps all segments in the playlist, which still names index1.ts after its removal.
    QVERIFY(TestSupport::makeClip(path("hls/gap/index.m3u8"), 3.0,
                                  {"-s", "64x48", "-c:v", "libx264", "-preset", "ultrafast", "-g", "10", "-c:a",
                                   "aac", "-f", "hls", "-hls_time", "1", "-hls_list_size", "0"}));
    QVERIFY(QFile::remove(path("hls/gap/index1.ts")));
    m_http = std::make_unique<StaticHttpServer>(path("hls"));
    QVERIFY(m_http->start());
    // m_http is already running, so this server cannot get the same port. Its address is taken
    // while it runs; being a local, it goes at the end of this function.
    StaticHttpServer closed(path("hls"));
    QVERIFY(closed.start());
    m_closedPort = closed.url("none.m3u8"); // its port is free again once it is gone
}

// Runs after each data row too. The next row gets a fresh context from makeJob, and an encoder
// that outlives its job fails the row that started it.
void TestFailureReasons::cleanup()
{
    m_context.reset();
    QVERIFY(TestSupport::childProcesses("ffmpeg").isEmpty());
}

std::unique_ptr<BatchJob> TestFailureReasons::makeJob(const QString &job, const QString &source,
                                                      const QString &target, const QString &folder)
{
    if (!m_context)
        m_context = std::make_unique<AppContext>(path("run"));
    if (job == "convert") {
        auto settings = std::make_shared<ConversionSettings>();
        settings->setValues({false, folder, false});
        return std::make_unique<ConversionJob>(*m_context, ConversionBatch{{source}, target, {}, {}, path("run")},
                                               settings);
    }
    if (job == "merge") {
        // A good clip is the first part and the source under test the second, so a failure comes
        // from the source or the folder.
        MergeBatch batch;
        batch.first.append({1, path("src/a.mp4")});
        batch.second.append({2, source});
        batch.targetExtension = target;
        auto settings = std::make_shared<MergeSettings>();
        settings->setValues({folder, true, false, 0});
        return std::make_unique<MergeJob>(*m_context, batch, settings);
    }
    // Any job name but convert and merge ends up here. The save folder goes into the batch itself,
    // not through a settings object as for the other two.
    ClipBatch batch;
    batch.rows = {source};
    batch.targetExtension = target;
    QString problem;
    batch.parameters = ClipParameters::from(ClipOptionsRecord::fromValues({}), {}, &problem);
    batch.saveFolder = folder;
    batch.relativeBase = path("run");
    return std::make_unique<ClipJob>(*m_context, batch);
}

// After two minutes without a finished signal the loop gives up, and a row not reported by then
// leaves the outcome at its default values.
RowOutcome TestFailureReasons::run(BatchJob &job)
{
    QThread thread;
    // Must be done before the start and from the thread the job lives in; the started signal then
    // runs BatchJob::run in the new thread.
    job.moveToThread(&thread);
    RowOutcome outcome;
    QEventLoop loop;
    // loop lives in this thread, so the lambda runs here and outcome needs no lock. Queued calls
    // keep their order: a rowFinished sent before finished is stored before the loop quits.
    connect(&job, &BatchJob::rowFinished, &loop, [&](int, const RowOutcome &o) { outcome = o; });
    connect(&job, &BatchJob::finished, &loop, &QEventLoop::quit);
    connect(&thread, &QThread::started, &job, &BatchJob::run);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    thread.start();
    loop.exec();
    // quit takes effect once BatchJob::run has returned to the thread's event loop. wait is needed
    // because a QThread object must not be destroyed while its thread runs.
    thread.quit();
    thread.wait();
    return outcome;
}

void TestFailureReasons::reasons_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("folder");   // the save folder; "ro:" first: made read-only
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("reason");   // "%folder" stands for the save folder, "%n" for a figure
    QTest::addColumn<QString>("detail");   // what FFmpeg's line holds; empty: none told

    const QString unwritable = JobTexts::ReasonUnwritable.arg("%folder");
    QTest::newRow("convert: read-only folder") << "convert" << "src/a.mp4" << "mkv" << "ro:out/c-ro" << false
                                               << unwritable << "";
    QTest::newRow("merge: read-only folder") << "merge" << "src/a.mp4" << "mkv" << "ro:out/m-ro" << false
                                             << unwritable << "";
    QTest::newRow("clip: read-only folder") << "clip" << "src/a.mp4" << "mkv" << "ro:out/k-ro" << false
                                            << unwritable << "";
    const QString damaged = JobTexts::ReasonDamaged;
    QTest::newRow("convert: not a video") << "convert" << "src/notes.mp4" << "mkv" << "out/c" << false << damaged
                                          << "Invalid data found when processing input";
    QTest::newRow("merge: not a video") << "merge" << "src/notes.mp4" << "mkv" << "out/m" << false << damaged
                                        << "Invalid data found when processing input";
    QTest::newRow("clip: not a video") << "clip" << "src/notes.mp4" << "mkv" << "out/k" << false << damaged << "";
    QTest::newRow("convert: missing segment") << "convert" << "http:gap/index.m3u8" << "mkv" << "out/c" << false
                                              << JobTexts::ReasonSegmentMissing << "Failed to open segment";
    QTest::newRow("convert: address not answering") << "convert" << "closed" << "mkv" << "out/c" << false
                                                    << JobTexts::ReasonAddressSilent << "Connection refused";
    QTest::newRow("convert: no sound to MP3") << "convert" << "src/silent.mp4" << "mp3" << "out/c" << false
                                              << JobTexts::ReasonNoSound << "does not contain any stream";
    // Refused before any run, as the clip job refuses it: no encoder's line to show.
    QTest::newRow("merge: no picture in a part") << "merge" << "src/sound.m4a" << "mkv" << "out/m" << false
                                                 << JobTexts::ReasonNoPicture << "";
    QTest::newRow("clip: no picture") << "clip" << "src/sound.m4a" << "mkv" << "out/k" << false
                                      << JobTexts::ReasonNoPicture << "";
    // The one row that succeeds, and it still has a reason: FLV does not take the stream as it is,
    // so the job encodes again and gives FFmpeg's refusal as the detail.
    QTest::newRow("convert: container refuses, encoded again")
        << "convert" << "src/a.webm" << "flv" << "out/c" << true << JobTexts::ReasonReencoded << "not compatible with flv";
    QTest::newRow("convert: length check") << "convert" << "src/claims.mkv" << "mkv" << "out/c" << false
                                           << JobTexts::ReasonLength.arg("%n", "5.0") << "";
}

void TestFailureReasons::reasons()
{
    QFETCH(QString, job);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, folder);
    QFETCH(bool, success);
    QFETCH(QString, reason);
    QFETCH(QString, detail);

    std::optional<ReadOnlyFolder> readOnly;
    const bool ro = folder.startsWith("ro:");
    folder = path(folder.mid(ro ? 3 : 0));
    QVERIFY(QDir().mkpath(folder));
    if (ro) {
        readOnly.emplace(folder);
        QVERIFY(readOnly->isReadOnly());
    }
    // m_closedPort is a full address already. http:gap/index.m3u8 loses its first five characters
    // and gets the server's address; other sources are files under the root.
    source = source == "closed"             ? m_closedPort
             : source.startsWith("http:") ? m_http->url(source.mid(5))
                                            : path(source);

    std::unique_ptr<BatchJob> batch = makeJob(job, source, target, folder);
    const RowOutcome outcome = run(*batch);

    QCOMPARE(outcome.success, success);
    reason.replace("%folder", QDir::toNativeSeparators(folder));
    // Without %n there is one part, and the pattern is the whole text taken literally. With it,
    // the pieces are escaped one by one and joined by [0-9.]+, so a figure fits there while the
    // dot in 5.0 still matches only a dot.
    const QStringList around = reason.split("%n");
    QStringList parts;
    for (const QString &part : around)
        parts << QRegularExpression::escape(part);
    QVERIFY2(QRegularExpression("^" + parts.join("[0-9.]+") + "$").match(outcome.reason).hasMatch(),
             qPrintable(outcome.reason));
    QVERIFY2(detail.isEmpty() ? outcome.detail.isEmpty() : outcome.detail.contains(detail),
             qPrintable(outcome.detail));
}

// An encoder stopped by a signal while it waits on an address that never sends.
void TestFailureReasons::stoppedEncoder()
{
    m_http->stall("stalled/index.m3u8");
    std::unique_ptr<BatchJob> batch =
        makeJob("convert", m_http->url("stalled/index.m3u8"), "mkv", path("out/stopped"));
    batch->setProgressReported(false);
    // The encoder does not exist yet when the timer starts, so the timer looks again every 50 ms
    // and signals whatever ffmpeg it finds. It fires in the event loop inside run, on this thread.
    QTimer killer;
    connect(&killer, &QTimer::timeout, this, [] {
        for (qint64 pid : TestSupport::childProcesses("ffmpeg"))
            ::kill(pid_t(pid), SIGTERM);
    });
    killer.start(50);
    const RowOutcome outcome = run(*batch);
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.reason, JobTexts::ReasonCrashed);
}

// Each row's log, as a front end that asks for them gets it: the commands it ran as lines a shell
// runs to the same output, FFmpeg's output, and the checks of the verdict with their figures.
void TestFailureReasons::logsHoldCommandsOutputAndChecks()
{
    const QString folder = path("out/logged");
    const QString logs = path("logs");
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<BatchJob> batch = makeJob("convert", path("src/a.mp4"), "mp4", folder);
    batch->setItemLogs(logs, true);
    const RowOutcome done = run(*batch);
    QVERIFY2(done.success, qPrintable(done.reason));
    QCOMPARE(TestSupport::readFile(done.logFile), done.log.toUtf8());
    QVERIFY(done.logFile.startsWith(logs + "/0001 a.mp4"));
    QVERIFY(done.log.contains("Input #0, mov,mp4"));
    QVERIFY2(done.log.contains(JobTexts::CheckLine.arg(JobTexts::CheckLength.text(),
                                                       JobTexts::SecondsWithin.arg("1.0", "1.0"),
                                                       JobTexts::Seconds.arg("1.0"), JobTexts::CheckPassed.text())),
             qPrintable(done.log));

    // The last command wrote the output under its temporary name: pasted into a shell, it writes
    // that file again, byte for byte.
    const QStringList lines = done.log.split('\n');
    // The loop has no break, so at ends on the last command. The command is on the line below its
    // heading, hence k + 1; with no heading at all, -1 remains.
    int at = -1;
    for (int k = 0; k < lines.size(); ++k) {
        if (lines.at(k).startsWith(JobTexts::LogCommand.arg("").chopped(1)))
            at = k + 1;
    }
    QVERIFY(at > 0);
    QProcess shell;
    shell.start("sh", {"-c", lines.at(at)});
    QVERIFY(shell.waitForFinished(60000));
    QCOMPARE(shell.exitCode(), 0);
    // The finished output has another name, so the one match is the file the shell wrote.
    const QStringList written = QDir(folder).entryList({"a.part-*.mp4"}, QDir::Files);
    QCOMPARE(written.size(), 1);
    QCOMPARE(TestSupport::readFile(folder + "/" + written.first()), TestSupport::readFile(done.output));

    // A failed row's log holds FFmpeg's own words.
    std::unique_ptr<BatchJob> broken = makeJob("convert", path("src/notes.mp4"), "mp4", folder);
    // Without a folder the log is only in the outcome's text, and logFile stays empty.
    broken->setItemLogs({}, true);
    const RowOutcome failed = run(*broken);
    QVERIFY(!failed.success && failed.logFile.isEmpty());
    QVERIFY(failed.log.contains(JobTexts::LogReason.arg(JobTexts::ReasonDamaged)));
    QVERIFY(failed.log.contains(path("src/notes.mp4") + ": Invalid data found when processing input"));
}

QTEST_GUILESS_MAIN(TestFailureReasons)
#include "tst_failure_reasons.moc"
