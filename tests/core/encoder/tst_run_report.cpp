/*
 * Checks what RunReport reads out of a finished run's console: output streams, the size line, the
 * last position, write failures and private-data notices. The constants above the class are
 * console texts with %1 where the output name goes, and read_data() pairs them with the expected
 * results. read() then replays a row's console once as given and once more for each place inside
 * it where a read could have ended, expecting the same report each time.
 */
#include "TestSupport.h"

#include "core/encoder/RunReport.h"

#include <QTest>

namespace
{

// FFmpeg 5.1 encoding to MP4, as it prints it.
const QString Clean = QStringLiteral(
    "Input #0, lavfi, from 'testsrc=size=64x48:rate=25':\n"
    "  Duration: N/A, start: 0.000000, bitrate: N/A\n"
    "  Stream #0:0: Video: wrapped_avframe, rgb24, 64x48 [SAR 1:1 DAR 4:3], 25 tbr, 25 tbn\n"
    "Stream mapping:\n"
    "  Stream #0:0 -> #0:0 (wrapped_avframe (native) -> h264 (libx264))\n"
    "  Stream #0:1 -> #0:1 (pcm_s16le (native) -> aac (native))\n"
    "Press [q] to stop, [?] for help\n"
    "[libx264 @ 0x55bdca8eba80] using cpu capabilities: MMX2 SSE2Fast SSSE3 SSE4.2 AVX FMA3 BMI2 AVX2\n"
    "Output #0, mp4, to '%1':\n"
    "  Metadata:\n"
    "    encoder         : Lavf59.27.100\n"
    "    comment         : No space left on device\n"
    "  Stream #0:0: Video: h264 (avc1 / 0x31637661), yuv420p(progressive), 64x48 [SAR 1:1 DAR 4:3], q=2-31, "
    "25 fps, 12800 tbn\n"
    "    Metadata:\n"
    "      encoder         : Lavc59.37.100 libx264\n"
    "    Side data:\n"
    "      cpb: bitrate max/min/avg: 0/0/0 buffer size: 0 vbv_delay: N/A\n"
    "  Stream #0:1: Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, mono, fltp, 69 kb/s\n"
    "frame=    1 fps=0.0 q=0.0 size=       0kB time=00:00:00.00 bitrate=N/A speed=   0x    \r"
    "frame=   50 fps=0.0 q=-1.0 Lsize=      12kB time=00:00:01.96 bitrate=  50.1kbits/s speed=12.3x    \n"
    "video:9kB audio:2kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: 8.300000%\n"
    "[libx264 @ 0x55bdca8eba80] kb/s:155.90\n");

// The same run on a full disk: FFmpeg exits 0 all the same.
const QString DiskFull = QStringLiteral(
    "Output #0, mp4, to '%1':\n"
    "  Stream #0:0: Video: h264 (avc1 / 0x31637661), yuv420p(progressive), 320x240, q=2-31, 25 fps, 12800 "
    "tbn\n"
    "frame=    1 fps=0.0 q=0.0 size=       0kB time=00:00:00.00 bitrate=N/A speed=   0x    \r"
    "Error writing trailer of %1: No space left on device\n"
    "frame=  100 fps=0.0 q=-1.0 Lsize=       0kB time=00:00:03.96 bitrate=   0.1kbits/s speed=23.5x    \n"
    "video:77kB audio:0kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: unknown\n"
    "Error closing file %1: No space left on device\n");

// WMV video copied into MPEG-TS.
const QString PrivateData = QStringLiteral(
    "Output #0, mpegts, to '%1':\n"
    "  Stream #0:0: Video: wmv2 (WMV2 / 0x32564D57), yuv420p, 64x48 [SAR 1:1 DAR 4:3], q=2-31, 25 fps, 25 "
    "tbr, "
    "90k tbn\n"
    "  Stream #0:1: Audio: mp2, 44100 Hz, mono, s16, 384 kb/s\n"
    "[mpegts @ 0x55bc9e5f1d00] Stream 0, codec wmv2, is muxed as a private data stream and may not be "
    "recognized upon reading.\n"
    "frame=   25 fps=0.0 q=-1.0 Lsize=      63kB time=00:00:01.07 bitrate= 481.6kbits/s speed=67.5x    \n"
    "video:9kB audio:47kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: 14.045885%\n");

// Newer encoders name the output in a context of their own and count in KiB.
const QString Newer = QStringLiteral(
    "Output #0, mp4, to '%1':\n"
    "  Stream #0:0[0x1](und): Video: h264 (avc1 / 0x31637661), yuv420p(tv, progressive), 320x240, 25 fps\n"
    "[out#0/mp4 @ 0x5612] Error closing file: Disk quota exceeded\n"
    "[out#0/mp4 @ 0x5612] video:12KiB audio:0KiB subtitle:0KiB other streams:0KiB global headers:0KiB muxing "
    "overhead: 5.1%\n"
    "frame=   50 fps=0.0 q=-1.0 Lsize=      13KiB time=00:00:02.00 bitrate=  52.0kbits/s speed=12x "
    "elapsed=0:00:00.16"
    "    \n");

} // namespace

// What a run's console says about the file it wrote.
class TestRunReport : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
};

void TestRunReport::read_data()
{
    QTest::addColumn<QString>("console"); // a byte 0x01 ends a read there
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("streams");  // kind:codec of the output's streams
    QTest::addColumn<QString>("sizes");    // video/audio KiB of the size line; empty: none
    QTest::addColumn<QString>("position"); // of the last status line
    // -1.0 means that the console had no status line, which keeps that case apart from a position
    // of zero.
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("privateData");

    // Fills %1 in the texts and is also handed over in the names column, so the reader knows which
    // words belong to a file name.
    const QString out = QStringLiteral("/o/a.mp4");
    // The metadata comment "No space left on device" must not count as a failure, and the input's
    // wrapped_avframe stream must not be listed. 1.96 seconds gives 00:00:01 because the fraction
    // is dropped, not rounded.
    QTest::newRow("clean") << Clean.arg(out) << QStringList{out} << "video:h264 audio:aac"
                           << "9/2"
                           << "00:00:01" << 1.96 << 0 << 0;
    // The trailer line and the closing line count separately, which makes 2 failures, although a
    // normal size line is printed between them.
    QTest::newRow("full disk") << DiskFull.arg(out) << QStringList{out} << "video:h264"
                               << "77/0"
                               << "00:00:03" << 3.96 << 2 << 0;
    // No write failed here, but the single private-data notice is enough to make wroteCleanly()
    // false.
    QTest::newRow("a copy the container cannot carry")
        << PrivateData.arg("/o/w.ts") << QStringList{"/o/w.ts"} << "video:wmv2 audio:mp2"
        << "9/47"
        << "00:00:01" << 1.07 << 0 << 1;
    // The stream line has "[0x1](und)" between index and kind, the failure names no file, and the
    // size line comes before the last status line; none of this may change how they are read.
    QTest::newRow("newer wording") << Newer.arg(out) << QStringList{out} << "video:h264"
                                   << "12/0"
                                   << "00:00:02" << 2.0 << 1 << 0;
    // Names that read like a failure, a marker or a line of their own are the file's, not the
    // encoder's words.
    const QString tricky =
        QStringLiteral("/o/Error closing file: No space left on device\n"
                       "[mpegts @ 0x1] Stream 0, codec wmv2, is muxed as a private data stream\n"
                       "frame=1 time=99:00:00.00.mp4");
    // The name holds line breaks, so its parts look like console lines of their own. The expected
    // values equal those of the clean run, and "/in.mp4" shows that a listed name may be absent
    // from the console.
    QTest::newRow("a name like the report's lines")
        << Clean.arg(tricky) << QStringList{"/in.mp4", tricky} << "video:h264 audio:aac"
        << "9/2"
        << "00:00:01" << 1.96 << 0 << 0;
    // Several literals are split right after \x01 because a hex escape takes in all hex digits
    // that follow: "\x01" joined to "eam" would be read as \x01ea. Keep these splits when editing
    // the text.
    QTest::newRow("cut by reads anywhere")
        << "Output #0, mp4, to '/o/a.mp4':\n  Str\x01"
           "eam #0:0: Vid\x01"
           "eo: h264, yuv420p, 64x48, 25 fps\n"
           "frame=   50 fps=0.0 q=-1.0 Lsize=      12kB ti\x01me=00:00:0\x01"
           "1.96 bitrate=  50.1kbits/s\n"
           "video:9k\x01"
           "B audio:2kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: 1%\n"
           "Error clos\x01ing file /o/a.mp4: No spa\x01"
           "ce left on device\n"
        << QStringList{out} << "video:h264"
        << "9/2"
        << "00:00:01" << 1.96 << 1 << 0;
    // Only the av_interleaved_write_frame() line is a write failure. The same "Input/output error"
    // after a listed name concerns reading, and so does the lost segment, so the count is 1.
    QTest::newRow("a write error against a read error")
        << "[hls @ 0x1] Failed to open segment 3\nhttp://h/a.m3u8: Input/output error\n"
           "av_interleaved_write_frame(): Input/output error\n"
        << QStringList{"http://h/a.m3u8"} << QString() << QString() << QString() << -1.0 << 1 << 0;
    // Without a size line the sizes stay empty, yet wroteCleanly() is true: it says that no
    // trouble was printed, not that the run reached its end.
    QTest::newRow("stopped before the end")
        << "Output #0, matroska, to '/o/a.mkv':\n  Stream #0:0: Video: ffv1, yuv420p, 64x48, 25 fps\n"
           "frame=   10 fps=0.0 q=-0.0 size=       1kB time=00:00:00.36 bitrate=  22.1kbits/s speed=0.7x    "
           "\r"
        << QStringList{"/o/a.mkv"} << "video:ffv1" << QString() << "00:00:00" << 0.36 << 0 << 0;
    QTest::newRow("nothing") << QString() << QStringList() << QString() << QString() << QString() << -1.0 << 0
                             << 0;
}

void TestRunReport::read()
{
    QFETCH(QString, console);
    QFETCH(QStringList, names);
    QFETCH(QString, streams);
    QFETCH(QString, sizes);
    QFETCH(QString, position);
    QFETCH(double, seconds);
    QFETCH(int, failures);
    QFETCH(int, privateData);
    // The same report wherever the runner's reads ended: after any byte, or at the marks.
    const QByteArray bytes = console.toUtf8();
    // The lower bound of 1 gives the empty console its one pass. Pass 0 adds no mark, so the row
    // is first read exactly as the table has it.
    for (int cut = 0; cut < qMax<int>(1, bytes.size()); ++cut) {
        QByteArray reads = bytes;
        // The cut counts bytes of the original text, so in a row with marks of its own the new one
        // can land right beside an existing one.
        if (cut > 0)
            reads.insert(cut, '\x01');
        const RunReport report = RunReport::read(TestSupport::consoleOf(reads), names);
        QStringList written;
        // Joined in the order reported, so a swapped pair of streams fails as well as a wrong
        // codec.
        for (const ConsoleStream &stream : report.outputStreams)
            written << stream.kind + ':' + stream.codec;
        QCOMPARE(written.join(' '), streams);
        // A missing size line becomes an empty string, which differs from a line that was found
        // with zero sizes, "0/0".
        QCOMPARE(report.sizes.found
                     ? QStringLiteral("%1/%2").arg(report.sizes.videoKiB).arg(report.sizes.audioKiB)
                     : QString(),
                 sizes);
        QCOMPARE(report.lastPosition, position);
        // QCOMPARE compares doubles with a small relative tolerance, so 1.96 parsed from text need
        // not match to the last bit.
        QCOMPARE(report.lastSeconds, seconds);
        QCOMPARE(report.writeFailures.size(), failures);
        QCOMPARE(report.privateData.size(), privateData);
        // Derived from the two counts instead of having a column, so a new row cannot contradict
        // itself.
        QCOMPARE(report.wroteCleanly(), failures == 0 && privateData == 0);
        // The colon in "video:" ties the match to the kind in front of it, not to a codec name.
        QCOMPARE(report.writes(QStringLiteral("video")), streams.contains(QLatin1String("video:")));
    }
}

QTEST_GUILESS_MAIN(TestRunReport)
#include "tst_run_report.moc"
