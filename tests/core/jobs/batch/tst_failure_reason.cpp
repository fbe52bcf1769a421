/*
 * Feeds hand-built runs to FailureReason and compares the short reason and the detail it gives
 * back. No encoder is started: ran() fills a RunResult with a command line and canned console
 * text, put together from the banners below. ofRun judges a run by itself, ofCheck judges a run
 * together with what an output check found, and ofFolder gets nothing but a path. Expected reasons
 * come from JobTexts, so rewording a text there leaves the rows valid, while expected details are
 * spelled out word for word.
 */
#include "core/encoder/EncoderRunner.h"
#include "core/encoder/RunReport.h"
#include "core/jobs/batch/FailureReason.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/batch/OutputCheck.h"

#include <QtTest>

namespace
{

// What a run of `args` that printed `console` reported; "\n" line ends as FFmpeg writes them.
RunResult ran(const QStringList &args, const QString &console, int exitCode = 1)
{
    // Fields not set here keep their defaults; rows about a crash, a silent address or lost input
    // switch on the flag they need afterwards.
    RunResult run;
    run.command.addAll(args);
    run.console = console;
    run.started = true;
    run.exitCode = exitCode;
    return run;
}

// A source with a picture and no sound. Which banner a row starts with matters, because some
// failures are told apart by the streams the source had.
const QString Video = QStringLiteral(
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '/v/a.mp4':\n"
    "  Duration: 00:00:01.00, start: 0.000000, bitrate: 28 kb/s\n"
    "  Stream #0:0[0x1](und): Video: h264 (High), yuv420p(progressive), 64x48, 18 kb/s, 25 fps, 25 tbr, "
    "12800 tbn (default)\n");
// The counterpart with sound only, for failures caused by a missing picture.
const QString Sound = QStringLiteral(
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '/v/a.mp4':\n"
    "  Duration: 00:00:01.00, start: 0.000000, bitrate: 79 kb/s\n"
    "  Stream #0:0[0x1](und): Audio: aac (LC), 44100 Hz, mono, fltp, 70 kb/s (default)\n");
// Printed once the output is open and streams are mapped. A row without it failed before anything
// was written.
const QString Written = QStringLiteral(
    "Output #0, matroska, to '/out/a.part-1.mkv':\n"
    "  Stream #0:0: Video: h264 (High), yuv420p(progressive), 64x48, q=2-31, 25 fps, 1k tbn\n"
    "Stream mapping:\n  Stream #0:0 -> #0:0 (copy)\nPress [q] to stop, [?] for help\n");

} // namespace

// QTest columns look their type up in Qt's meta-type system, so this has to come before the first
// use of RunResult in addColumn or QFETCH, and outside any namespace.
Q_DECLARE_METATYPE(RunResult)

// The reasons read from what a run printed, in the wordings of FFmpeg 5.1 (the Debian build the
// tests run) and of later releases, names of every kind masked before a line is matched.
class TestFailureReason : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row;
    // renaming one without the other breaks the pair.
    void ofRun_data();
    void ofRun();
    void ofCheck_data();
    void ofCheck();
    void ofFolder();
};

void TestFailureReason::ofRun_data()
{
    QTest::addColumn<RunResult>("run");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("detail");

    const QStringList copy{"-i", "/v/a.mp4", "-c", "copy", "-y", "/out/a.part-1.mkv"};
    const QStringList fetch{"-i", "http://127.0.0.1:1/p.m3u8", "-c", "copy", "-y", "/out/p.part-1.ts"};
    const QStringList mp3{"-i", "/v/a.mp4", "-vn", "-acodec", "libmp3lame", "-y", "/out/a.part-1.mp3"};
    // Disk and folder reasons name the folder of the output, not the temporary file in it.
    const QString out = QStringLiteral("/out");

    // Both lines tell of the full disk; the detail is the first, with its path left in.
    QTest::newRow("full disk") << ran(copy, Video + Written +
                                                "Error writing trailer of /out/a.part-1.mkv: No space left on device\n"
                                                "Error closing file /out/a.part-1.mkv: No space left on device\n")
                               << JobTexts::ReasonNoSpace.arg(out)
                               << "Error writing trailer of /out/a.part-1.mkv: No space left on device";
    // This message names no file, so the folder in the reason has to come from elsewhere in the
    // run.
    QTest::newRow("file too large") << ran(copy, Video + Written + "av_interleaved_write_frame(): File too large\n")
                                    << JobTexts::ReasonTooLarge.arg(out)
                                    << "av_interleaved_write_frame(): File too large";
    QTest::newRow("read-only folder")
        << ran(copy, Video + "/out/a.part-1.mkv: Read-only file system\n") << JobTexts::ReasonUnwritable.arg(out)
        << "/out/a.part-1.mkv: Read-only file system";
    // The bracketed prefix with its address is dropped from the detail, and the vaguer second line
    // is not chosen.
    QTest::newRow("folder refused, later wording")
        << ran(copy, Video +
                         "[out#0/matroska @ 0x5581] Error opening output /out/a.part-1.mkv: Permission denied\n"
                         "Error opening output file /out/a.part-1.mkv.\n")
        << JobTexts::ReasonUnwritable.arg(out) << "Error opening output /out/a.part-1.mkv: Permission denied";
    QTest::newRow("missing source") << ran(copy, "/v/a.mp4: No such file or directory\n")
                                    << JobTexts::ReasonSourceMissing << "/v/a.mp4: No such file or directory";
    // The same "Permission denied" as in the row before the last, but said of the input path, so
    // the source is blamed and not the output folder.
    QTest::newRow("unreadable source") << ran(copy, "/v/a.mp4: Permission denied\n")
                                       << JobTexts::ReasonSourceUnreadable << "/v/a.mp4: Permission denied";
    // The first line is not simply taken: the detail is the later one that carries the known
    // wording.
    QTest::newRow("damaged source")
        << ran(copy, "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55] moov atom not found\n"
                     "/v/a.mp4: Invalid data found when processing input\n")
        << JobTexts::ReasonDamaged << "/v/a.mp4: Invalid data found when processing input";
    QTest::newRow("damaged source, later wording")
        << ran(copy, "[in#0 @ 0x55] Error opening input: Invalid data found when processing input\n"
                     "Error opening input file /v/a.mp4.\n")
        << JobTexts::ReasonDamaged << "Error opening input: Invalid data found when processing input";
    // A name that reads like a message is still a name.
    QTest::newRow("source named like a full disk")
        << ran({"-i", "/v/No space left on device.mp4", "-c", "copy", "/out/a.mkv"},
               "/v/No space left on device.mp4: No such file or directory\n")
        << JobTexts::ReasonSourceMissing << "/v/No space left on device.mp4: No such file or directory";
    // A refused connection means no server answered, hence the "silent" reason in spite of the
    // row's name. The 404 in the next row is an answer, and that one gives the "refused" reason.
    QTest::newRow("address refused") << ran(fetch, "[tcp @ 0x55] Connection to tcp://127.0.0.1:1 failed: "
                                                   "Connection refused\nhttp://127.0.0.1:1/p.m3u8: Connection refused\n")
                                     << JobTexts::ReasonAddressSilent << "http://127.0.0.1:1/p.m3u8: Connection refused";
    QTest::newRow("address not found") << ran(fetch, "[http @ 0x55] HTTP error 404 File not found\n"
                                                     "http://127.0.0.1:1/p.m3u8: Server returned 404 Not Found\n")
                                       << JobTexts::ReasonAddressRefused
                                       << "http://127.0.0.1:1/p.m3u8: Server returned 404 Not Found";
    // The exit code is 0 and a 404 is printed as well, yet the segment line decides both reason
    // and detail. The console goes on after the loss, as the run carried on without the segment.
    RunResult lost = ran(fetch,
                         "[hls @ 0x55] Opening 'http://127.0.0.1:1/p1.ts' for reading\n"
                         "[http @ 0x56] HTTP error 404 File not found\n"
                         "[hls @ 0x55] Failed to open segment 1 of playlist 0\n" +
                             Video + Written,
                         0);
    lost.sawInputLoss = true;
    QTest::newRow("missing segment") << lost << JobTexts::ReasonSegmentMissing << "Failed to open segment 1 of playlist 0";
    // The message does not say which kind of stream was lacking. The source has a picture only and
    // the command drops it with -vn, so it was the sound.
    QTest::newRow("no sound for an MP3")
        << ran(mp3, Video + "Output #0, mp3, to '/out/a.part-1.mp3':\nOutput file #0 does not contain any stream\n")
        << JobTexts::ReasonNoSound << "Output file #0 does not contain any stream";
    // FFmpeg's capital V leaves out attached cover pictures, so this spelling has to be read as a
    // picture just like the small v in the next row.
    QTest::newRow("no picture for a map")
        << ran({"-i", "/v/a.mp4", "-map", "0:V:0", "-y", "/w/1.ts"},
               Sound + "Stream map '0:V:0' matches no streams.\nTo ignore this, add a trailing '?' to the map.\n")
        << JobTexts::ReasonNoPicture << "Stream map '0:V:0' matches no streams.";
    QTest::newRow("no picture for a filter")
        << ran({"-i", "/v/a.mp4", "-filter_complex", "[0:v]scale=64:48", "/w/1.ts"},
               Sound + "Stream specifier ':v' in filtergraph description [0:v]scale=64:48 matches no streams.\n")
        << JobTexts::ReasonNoPicture
        << "Stream specifier ':v' in filtergraph description [0:v]scale=64:48 matches no streams.";
    // The line naming the codec wins over the general header error after it, and loses its "[flv @
    // 0x55]" prefix.
    QTest::newRow("container refuses the codec")
        << ran({"-i", "/v/a.webm", "-c", "copy", "/out/a.flv"},
               Video + "Output #0, flv, to '/out/a.flv':\n[flv @ 0x55] Video codec vp9 not compatible with flv\n"
                       "Could not write header for output file #0 (incorrect codec parameters ?): Invalid argument\n")
        << JobTexts::ReasonContainerRefused << "Video codec vp9 not compatible with flv";
    // The progress line ends in a bare carriage return, so the detail is right only if that counts
    // as a line end too. The crashed flag is not set here, unlike in the next row.
    QTest::newRow("stopped by a signal it caught")
        << ran(copy, Video + Written + "frame=   10 fps=0.0 q=-1.0 size=1kB time=00:00:00.40\r"
                                       "Exiting normally, received signal 15.\n",
               255)
        << JobTexts::ReasonCrashed << "Exiting normally, received signal 15.";
    // Nothing was printed beyond the banners, so the reason rests on the flag and the detail stays
    // empty.
    RunResult killed = ran(copy, Video + Written, -1);
    killed.crashed = true;
    QTest::newRow("killed") << killed << JobTexts::ReasonCrashed << "";
    // Built without ran(), so started is not set; the explanation stands in output, not in
    // console.
    RunResult missing;
    missing.output = QStringLiteral("/run/bin/ffmpeg 不存在");
    QTest::newRow("encoder missing") << missing << JobTexts::ReasonNotStarted << "/run/bin/ffmpeg 不存在";
    // An empty console: the idle timeout and the network input are all there is to judge by.
    RunResult silent = ran(fetch, QString(), -1);
    silent.idleTimedOut = true;
    QTest::newRow("address silent") << silent << JobTexts::ReasonAddressSilent << "";
    // No known wording, so the reason falls back to the exit code. The detail skips the closing
    // "Conversion failed!" and takes the line before it, without its prefix.
    QTest::newRow("anything else") << ran(copy, Video + Written + "[matroska @ 0x55] Something odd\n"
                                                                  "Conversion failed!\n")
                                   << JobTexts::ReasonExit.arg(1) << "Something odd";
}

void TestFailureReason::ofRun()
{
    QFETCH(RunResult, run);
    QFETCH(QString, reason);
    QFETCH(QString, detail);
    const FailureReason::Reason r = FailureReason::ofRun(run);
    QCOMPARE(r.text, reason);
    QCOMPARE(r.detail, detail);
}

// Each row gives the check's own text and the reason expected in the end. Where the console
// explains the failure, that explanation replaces the check's text; otherwise the check's text
// comes back unchanged.
void TestFailureReason::ofCheck_data()
{
    QTest::addColumn<RunResult>("run");
    QTest::addColumn<QString>("check"); // what the check found
    QTest::addColumn<bool>("privateData");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("detail");

    const QStringList copy{"-i", "/v/a.mp4", "-c", "copy", "-y", "/out/a.part-1.mkv"};
    // The summary FFmpeg prints when muxing ends. An error after it came while the file was being
    // closed.
    const QString closed = "video:2kB audio:0kB subtitle:0kB other streams:0kB global headers:0kB muxing "
                           "overhead: unknown\n";
    // FFmpeg exits 0 on a disk that fills as the file is closed.
    QTest::newRow("full disk, exit 0")
        << ran(copy, Video + Written + closed + "Error closing file /out/a.part-1.mkv: No space left on device\n", 0)
        << JobTexts::ReasonWriteFailed.arg("Error closing file …: No space left on device") << false
        << JobTexts::ReasonNoSpace.arg("/out") << "Error closing file /out/a.part-1.mkv: No space left on device";
    // The "x" is a filler: the check's text must not reach the result once the private data flag
    // and the console line point to the container.
    QTest::newRow("taken as private data")
        << ran(copy, Video + Written + "[mp4 @ 0x55] Stream 0, codec wmv2, is muxed as a private data stream "
                                       "and may not be recognized upon reading.\n" + closed,
               0)
        << JobTexts::ReasonPrivateData.arg("x") << true << JobTexts::ReasonContainerRefused
        << "Stream 0, codec wmv2, is muxed as a private data stream and may not be recognized upon reading.";
    // This row and the next have the same finding, no video in the output. The source's banner
    // decides: with sound only there was never a picture to keep, with a picture it was lost on
    // the way and the check's reason stands.
    QTest::newRow("no picture in the source")
        << ran(copy, Sound + closed, 0) << JobTexts::ReasonNoVideo << false << JobTexts::ReasonNoPicture << "";
    QTest::newRow("the picture lost on the way")
        << ran(copy, Video + closed, 0) << JobTexts::ReasonNoVideo << false << JobTexts::ReasonNoVideo << "";
    // Nothing in the console explains a short output, so the text has to pass through as it is,
    // with an empty detail.
    const QString shorter = JobTexts::ReasonLength.arg("0.4", "1.0");
    QTest::newRow("length") << ran(copy, Video + Written + closed, 0) << shorter << false << shorter << "";
}

void TestFailureReason::ofCheck()
{
    QFETCH(RunResult, run);
    QFETCH(QString, check);
    QFETCH(bool, privateData);
    QFETCH(QString, reason);
    QFETCH(QString, detail);
    OutputCheck::Finding found;
    found.ok = false;
    found.privateData = privateData;
    found.reason = check;
    const FailureReason::Reason r = FailureReason::ofCheck(found, run);
    QCOMPARE(r.text, reason);
    QCOMPARE(r.detail, detail);
}

// The folder need not exist to be named in the reason, and a trailing slash is dropped: "<dir>/"
// is reported as "<dir>".
void TestFailureReason::ofFolder()
{
    QTemporaryDir dir;
    const QString never = dir.filePath("not/yet/there");
    QCOMPARE(FailureReason::ofFolder(never).text, JobTexts::ReasonUnwritable.arg(QDir::toNativeSeparators(never)));
    QCOMPARE(FailureReason::ofFolder(dir.path() + "/").text,
             JobTexts::ReasonUnwritable.arg(QDir::toNativeSeparators(dir.path())));
}

QTEST_GUILESS_MAIN(TestFailureReason)
#include "tst_failure_reason.moc"
