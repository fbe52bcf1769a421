/*
 * Checks that the length, frame size, rate and streams of an input are read correctly from two
 * sources: the encoder's console text through MediaFacts::read() and ffprobe's JSON through
 * Prober::read(). Sample reports at the top are shared by several tables, and the tables also hold
 * short texts made for a single case. Console texts pass through TestSupport::consoleOf(), which
 * cuts them into reads, so a marker or number split between two reads must still be found. The
 * last test covers the opposite direction: a file name is escaped by FilterText::value() and the
 * real FFmpeg has to open it from inside a filter graph.
 */
#include "TestSupport.h"

#include "core/encoder/FilterText.h"
#include "core/encoder/MediaFacts.h"
#include "core/encoder/Prober.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// The ordinary case: 00:01:02.50 is 62.5 s. The stream line also holds a bitrate, a tbr and a tbn,
// and only 29.97 may come out as the rate.
const QString Plain = QStringLiteral(
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'a.mp4':\n"
    "  Metadata:\n"
    "    major_brand     : isom\n"
    "  Duration: 00:01:02.50, start: 0.000000, bitrate: 104 kb/s\n"
    "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(tv, bt709, progressive), "
    "1920x1080 [SAR 1:1 DAR 16:9], 2500 kb/s, 29.97 fps, 29.97 tbr, 30k tbn (default)\n"
    "    Metadata:\n"
    "      handler_name    : VideoHandler\n"
    "  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, stereo, fltp, 128 kb/s "
    "(default)\n"
    "At least one output file must be specified\n");

// A quarter turn swaps the sides, so 1280x720 has to be reported as 720x1280. The rotation stands
// on a line below the stream it belongs to.
const QString Rotated = QStringLiteral("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'phone.mp4':\n"
                                       "  Duration: 00:00:05.00, start: 0.000000, bitrate: 80 kb/s\n"
                                       "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), "
                                       "yuv420p(progressive), 1280x720, 25 fps, "
                                       "25 tbr, 12800 tbn (default)\n"
                                       "    Side data:\n"
                                       "      displaymatrix: rotation of -90.00 degrees\n");

// Here the turn is a plain metadata tag and there is no "Input #0" header. 270 degrees is also a
// quarter turn, so 640x360 becomes 360x640. The audio stream that follows the tag must still be
// seen.
const QString OldRotateTag = QStringLiteral(
    "  Duration: 00:00:05.00, start: 0.000000, bitrate: 80 kb/s\n"
    "  Stream #0:0(und): Video: h264 (avc1 / 0x31637661), yuv420p, 640x360, 25 fps, 25 tbr, 90k tbn\n"
    "    Metadata:\n"
    "      rotate          : 270\n"
    "  Stream #0:1(und): Audio: aac (mp4a / 0x6134706D), 48000 Hz, stereo, fltp\n");

// The picture is a video stream by its line, but its "(attached pic)" mark means the input has no
// video: no frame size, and no rate from the 90k tbr.
const QString Cover = QStringLiteral(
    "Input #0, mp3, from 'song.mp3':\n"
    "  Duration: 00:00:01.04, start: 0.025056, bitrate: 72 kb/s\n"
    "  Stream #0:0: Audio: mp3, 44100 Hz, mono, fltp, 64 kb/s\n"
    "  Stream #0:1: Video: png, rgb24(pc), 320x240 [SAR 1:1 DAR 4:3], 90k tbr, 90k tbn (attached pic)\n");

// Without a length the seconds are -1, and without an fps field the rate comes from tbr, giving
// "10". The aspect ratio 161:121 repeats the frame's numbers with a colon and is not the size.
const QString Silent =
    QStringLiteral("Input #0, matroska,webm, from 'x.mkv':\n"
                   "  Duration: N/A, start: 0.000000, bitrate: N/A\n"
                   "  Stream #0:0: Video: ffv1, yuv420p, 161x121, SAR 1:1 DAR 161:121, 10 tbr, 1k tbn\n");

// The report of an output must not be taken for the input's.
const QString WithOutput = QStringLiteral("Input #0, image2, from 'a.png':\n"
                                          "  Duration: 00:00:00.04, start: 0.000000, bitrate: N/A\n"
                                          "  Stream #0:0: Video: png, rgba(pc), 64x48, 25 tbr, 25 tbn\n"
                                          "Output #0, mp4, to 'b.mp4':\n"
                                          "  Stream #0:0: Video: h264, yuv420p, 1280x720, q=2-31, 25 fps\n"
                                          "  Stream #0:1: Audio: aac, 48000 Hz, stereo\n");

// Made to fool a reader that searches the text: tags that look like a length and a stream, a
// stream title that looks like a cover's mark, and a name that looks like an output's header.
const QString Tricked = QStringLiteral(
    "Input #0, matroska,webm, from '/v/Output #1.mkv':\n"
    "  Metadata:\n"
    "    COMMENT         : Duration: 00:00:01.00\n"
    "    DESCRIPTION     : Stream #0:1: Audio: aac\n"
    "                    : Output #0, mp4\n"
    "  Duration: 00:00:02.00, start: 0.000000, bitrate: 75 kb/s\n"
    "  Stream #0:0: Video: h264 (High), yuv420p(progressive), 64x48, SAR 1:1 DAR 4:3, 25 fps, 25 tbr, 1k tbn "
    "(default)\n"
    "    Metadata:\n"
    "      title           : (attached pic)\n"
    "      comment         : rotation of 90.00 degrees\n"
    "At least one output file must be specified\n");

// A name that holds line ends: only masking it keeps its text out of the report.
const QString LinedName =
    QStringLiteral("/v/a\n  Duration: 00:00:09.00, start: 0\n  Stream #0:1: Audio: aac.mp4");

// LinedName must stay defined above this string, because namespace-scope objects in one file are
// initialised in the order of their definitions. Put in unmasked, the name brings a line with 9 s
// and an audio stream ahead of the real 2 s line.
const QString LinedNameConsole = QStringLiteral("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '%1':\n"
                                                "  Duration: 00:00:02.00, start: 0.000000, bitrate: 75 kb/s\n"
                                                "  Stream #0:0[0x1](und): Video: mpeg4 (Simple Profile) "
                                                "(mp4v / 0x7634706D), yuv420p, 64x48 [SAR 1:1 DAR "
                                                "4:3], 60 kb/s, 1k fps, 1k tbr, 16k tbn (default)\n")
                                     .arg(LinedName);

} // namespace

// What the encoder's console and ffprobe's report say about an input, and text put into a filter
// graph.
class TestMediaFacts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its table by name: read_data() runs first, then read() once for
    // each row. Renaming one without the other leaves the test without its data.
    void read_data();
    void read();
    void streams();
    void durationText_data();
    void durationText();
    void probeJson_data();
    void probeJson();
    void filterValueSurvivesBothReadings_data();
    void filterValueSurvivesBothReadings();
};

// The rows expect -1 for an unknown length, an invalid QSize for no frame size and an empty text
// for no rate. Name is given only where the report contains the input's name and that name is to
// be masked or matched.
void TestMediaFacts::read_data()
{
    QTest::addColumn<QString>("console"); // a byte 0x01 ends a read there
    QTest::addColumn<QString>("name");    // the input as the command named it
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("audio");

    const QString none;
    QTest::newRow("plain") << Plain << "a.mp4" << 62.5 << QSize(1920, 1080) << "29.97" << true << true;
    QTest::newRow("rotated by its display matrix")
        << Rotated << none << 5.0 << QSize(720, 1280) << "25" << true << false;
    QTest::newRow("rotated by the older tag")
        << OldRotateTag << none << 5.0 << QSize(360, 640) << "25" << true << true;
    QTest::newRow("sound with a cover picture")
        << Cover << none << 1.04 << QSize() << QString() << false << true;
    QTest::newRow("no length, no sound, tbr only")
        << Silent << none << -1.0 << QSize(161, 121) << "10" << true << false;
    QTest::newRow("output report ignored")
        << WithOutput << none << 0.04 << QSize(64, 48) << "25" << true << false;
    // A refused input and a missing program both leave the defaults, not an error: no length, no
    // size, no streams.
    QTest::newRow("not a media file") << QStringLiteral("a.txt: Invalid data found when processing input\n")
                                      << none << -1.0 << QSize() << QString() << false << false;
    QTest::newRow("missing encoder") << QStringLiteral("/x/bin/ffmpeg 不存在") << none << -1.0 << QSize()
                                     << QString() << false << false;
    QTest::newRow("source of a merge run")
        << TestSupport::mergePieceConsole() << "/v/a.mp4" << 5.0 << QSize(1280, 720) << "25" << true << true;
    // These lines end in CR LF and have no "Input #0" header before them. The start time of 1.4
    // must not be added to or taken from the 12.64 s.
    QTest::newRow("description without its header, fraction kept")
        << "  Duration: 00:00:12.64, start: 1.4\r\n  Stream #0:0[0x100]: Video: h264, yuv420p, 640x360, "
           "29.97 fps, "
           "29.97 tbr, 90k tbn\r\n"
        << none << 12.64 << QSize(640, 360) << "29.97" << true << false;
    // The cuts fall inside "Duration", the seconds and "Audio". 01:02:03.50 is 3600 + 120 + 3.5 =
    // 3723.5 s. The literal is closed after \x01 where a 3 or a d follows, since C++ would
    // otherwise read that character as another hex digit of the escape.
    QTest::newRow("markers split between reads") << "  Dura\x01tion: 01:02:0\x01"
                                                    "3.50, start\r\n  Stream #0:1(eng): Au\x01"
                                                    "dio: aac, 44100 Hz\r\n"
                                                 << none << 3723.5 << QSize() << QString() << false << true;
    // "Audio:" counts only on a stream line, not in a title. The video line has no size, so
    // hasVideo is true while the frame stays 0x0.
    QTest::newRow("a tag that mentions sound") << "  Duration: N/A, start: 0.0\r\n    title : Audio: "
                                                  "commentary\r\n  Stream #0:0: Video: h264, 25 tbr\r\n"
                                               << none << -1.0 << QSize() << "25" << true << false;
    // The audio stream comes after the "Output #0" header, so it does not belong to the input.
    // With neither fps nor tbr on the video line, the rate stays empty.
    QTest::newRow("sound of the output only")
        << "  Stream #0:0: Video: h264, yuv420p, 320x240\r\nOutput #0, mpegts:\r\n  Stream #0:1: Audio: "
           "aac\r\n"
        << none << -1.0 << QSize(320, 240) << QString() << true << false;
    QTest::newRow("nothing") << "" << none << -1.0 << QSize() << QString() << false << false;
    // The tags offer a length of 1 s, an audio stream and a turn of 90 degrees. Expected are the
    // real 2 s, no sound and an unturned 64x48.
    QTest::newRow("tags and a name made to mislead")
        << Tricked << "/v/Output #1.mkv" << 2.0 << QSize(64, 48) << "25" << true << false;
    // The rate is printed as "1k fps" and has to come out as the full number, 1000.
    QTest::newRow("a name that holds lines, rates in thousands")
        << LinedNameConsole << LinedName << 2.0 << QSize(64, 48) << "1000" << true << false;
    // The k stands for a thousand in tbr too: 90k tbr gives 90000. The 1k tbn behind it is a time
    // base and must not win.
    QTest::newRow("rate in thousands, tbr only")
        << "  Duration: 00:00:00.20, start: 0.000000, bitrate: 9 kb/s\n  Stream #0:0: Video: mpeg4 (Simple "
           "Profile), "
           "yuv420p(tv, progressive), 64x48 [SAR 1:1 DAR 4:3], 90k tbr, 1k tbn (default)\n"
        << none << 0.2 << QSize(64, 48) << "90000" << true << false;
}

// Runs each row four times with different read sizes. With a size of 1 every byte is a read of its
// own, so markers, numbers and the three-byte UTF-8 characters of the "missing encoder" row are
// all split. A failing comparison returns at once, so later sizes are not tried.
void TestMediaFacts::read()
{
    QFETCH(QString, console);
    QFETCH(QString, name);
    QFETCH(double, seconds);
    QFETCH(QSize, frame);
    QFETCH(QString, rate);
    QFETCH(bool, video);
    QFETCH(bool, audio);
    // Whatever sizes the reads had.
    for (const int readSize : {1023, 97, 13, 1}) {
        const MediaFacts facts = MediaFacts::read(TestSupport::consoleOf(console.toUtf8(), readSize), name);
        // QCOMPARE on doubles is a fuzzy comparison, so sums such as 3723.5 need not match to the
        // last bit.
        QCOMPARE(facts.seconds, seconds);
        // A default QSize is -1 by -1, while MediaFacts reports 0 by 0 for no size, so an invalid
        // expectation is translated here.
        QCOMPARE(QSize(facts.width, facts.height), frame.isValid() ? frame : QSize(0, 0));
        QCOMPARE(facts.frameRate, rate);
        QCOMPARE(facts.hasVideo, video);
        QCOMPARE(facts.hasAudio, audio);
    }
}

// Looks at the stream list itself, which the table above leaves out. Tricked must give a single
// stream although a tag reads like a second one, and the pixel format loses its "(progressive)"
// suffix.
void TestMediaFacts::streams()
{
    MediaFacts facts = MediaFacts::read(Tricked, QStringLiteral("/v/Output #1.mkv"));
    QCOMPARE(facts.streams.size(), 1);
    QCOMPARE(facts.streams.first().kind, QStringLiteral("video"));
    QCOMPARE(facts.streams.first().codec, QStringLiteral("h264"));
    QCOMPARE(facts.pixelFormat, QStringLiteral("yuv420p"));

    // The cover counts as no video, yet it stays in the list in report order, marked by
    // attachedPic. Code that walks streams has to test that mark itself.
    facts = MediaFacts::read(Cover);
    QCOMPARE(facts.streams.size(), 2);
    QCOMPARE(facts.streams.at(0).kind, QStringLiteral("audio"));
    QCOMPARE(facts.streams.at(1).codec, QStringLiteral("png"));
    QVERIFY(facts.streams.at(1).attachedPic);
}

void TestMediaFacts::durationText_data()
{
    QTest::addColumn<QString>("console"); // a byte 0x01 ends a read there
    QTest::addColumn<QString>("expected");
    // The fraction is cut, not rounded: 7.52 s shows as 07, where rounding would give 08.
    QTest::newRow("report")
        << "Input #0, mov\r\n  Duration: 00:03:07.52, start: 0.000000, bitrate: 90 kb/s\r\n"
        << "00:03:07";
    // Live playlists: no length, whatever the start time says.
    QTest::newRow("not available") << "  Duration: N/A, start: 0.000000, bitrate: N/A"
                                   << "";
    QTest::newRow("not available, late start") << "  Duration: N/A, start: 1.433000, bitrate: N/A"
                                               << "";
    QTest::newRow("not available, negative start") << "  Duration: N/A, start: -1.400000, bitrate: N/A"
                                                   << "";
    // Hours may take three digits; a reader of a fixed eight-character field would lose the last
    // one.
    QTest::newRow("hundred hours") << "  Duration: 100:00:00.00, start: 0.000000"
                                   << "100:00:00";
    // An incomplete time gives an empty text instead of a guess with zero hours.
    QTest::newRow("no hours") << "  Duration: :00:01.00, start"
                              << "";
    // The literal ends after \x01 because the 3 that follows is itself a hex digit. The row below
    // needs no such break: t is not one.
    QTest::newRow("value split by a read") << "Duration: 00:0\x01"
                                              "3:07.52, start"
                                           << "00:03:07";
    QTest::newRow("marker split by a read") << "Dura\x01tion: 00:00:03.02, start"
                                            << "00:00:03";
    QTest::newRow("no marker") << "/x/bin/ffmpeg 不存在"
                               << "";
    // A time without a fraction does not count as a length, so the text stays empty.
    QTest::newRow("no dot") << "Duration: 00:00:03"
                            << "";
    // The input's own line, not a tag of it nor a name.
    QTest::newRow("tag before the line") << Tricked << "00:00:02";
}

void TestMediaFacts::durationText()
{
    QFETCH(QString, console);
    QFETCH(QString, expected);
    QCOMPARE(MediaFacts::read(TestSupport::consoleOf(console.toUtf8())).durationText(), expected);
}

// The rows are put together from JSON pieces. The kinds column is the expected stream list,
// written as kind:codec with "(cover)" behind an attached picture and blanks between streams.
void TestMediaFacts::probeJson_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("pixel");
    QTest::addColumn<QString>("kinds");

    // The %1 before the closing brace takes further members of the stream. It has to be filled
    // even when there are none, with an empty QString, or the text is no longer JSON. 30000/1001
    // is 29.97 after rounding to two decimals.
    const QString video = QStringLiteral(
        R"j({"index": 0, "codec_name": "h264", "codec_type": "video", "width": 1920, "height": 1080,
            "pix_fmt": "yuv420p", "r_frame_rate": "30000/1001", "avg_frame_rate": "30000/1001",
            "disposition": {"default": 1, "attached_pic": 0}, "tags": {"title": "(attached pic)"}%1})j");
    const QString audio = QStringLiteral(
        R"j({"index": 1, "codec_name": "aac", "codec_type": "audio", "r_frame_rate": "0/0",
            "avg_frame_rate": "0/0", "disposition": {"attached_pic": 0}})j");
    // The 90000/1 and 300x300 belong to the picture, so rate, size and pixel format are expected
    // to stay empty for a file with this cover.
    const QString cover = QStringLiteral(
        R"j({"index": 1, "codec_name": "mjpeg", "codec_type": "video", "width": 300, "height": 300,
            "pix_fmt": "yuvj420p", "r_frame_rate": "90000/1", "avg_frame_rate": "0/0",
            "disposition": {"attached_pic": 1}})j");
    const auto report = [](const QStringList &streams, const QString &format) {
        return QStringLiteral(R"j({"streams": [%1], "format": {%2}})j").arg(streams.join(','), format);
    };
    // ffprobe writes the length as a JSON string, not a number, so the reader has to convert it.
    const QString twoSeconds = QStringLiteral(R"j("filename": "a.mp4", "duration": "2.000000")j");

    QTest::newRow("video and sound") << report({video.arg(QString()), audio}, twoSeconds) << 2.0
                                     << QSize(1920, 1080) << "29.97"
                                     << "yuv420p"
                                     << "video:h264 audio:aac";
    // The rotation is a number inside side_data_list here; -90 turns 1920x1080 into 1080x1920.
    QTest::newRow("turned by its display matrix")
        << report({video.arg(QStringLiteral(R"j(, "side_data_list": [{"side_data_type": "Display Matrix",
                                                   "rotation": -90}])j"))},
                  twoSeconds)
        << 2.0 << QSize(1080, 1920) << "29.97"
        << "yuv420p"
        << "video:h264";
    QTest::newRow("sound with a cover")
        << report({audio, cover}, QStringLiteral(R"j("duration": "1.040000")j")) << 1.04 << QSize()
        << QString() << QString() << "audio:aac video:mjpeg(cover)";
    // A start time alone is no length: without "duration" the seconds stay -1.
    QTest::newRow("live, no length") << report({video.arg(QString())},
                                               QStringLiteral(R"j("start_time": "1.433000")j"))
                                     << -1.0 << QSize(1920, 1080) << "29.97"
                                     << "yuv420p"
                                     << "video:h264";
    // The average rate 0/0 is no usable fraction, so the 1000 has to come from r_frame_rate. This
    // stream also has no index and no disposition, and must be accepted without them.
    QTest::newRow("a thousand frames a second")
        << report(
               {QStringLiteral(R"j({"codec_name": "mpeg4", "codec_type": "video", "width": 64, "height": 48,
                                      "pix_fmt": "yuv420p", "r_frame_rate": "1000/1", "avg_frame_rate": "0/0"})j")},
               twoSeconds)
        << 2.0 << QSize(64, 48) << "1000"
        << "yuv420p"
        << "video:mpeg4";
    // Lines before and after the JSON object must not stop it from being read.
    QTest::newRow("text around the report") << "warning\n" + report({audio}, twoSeconds) + "\nwarning" << 2.0
                                            << QSize() << QString() << QString() << "audio:aac";
    QTest::newRow("unreadable source") << "{\n\n}\n"
                                       << -1.0 << QSize() << QString() << QString() << QString();
    QTest::newRow("no report") << "" << -1.0 << QSize() << QString() << QString() << QString();
    // A report that breaks off gives the same defaults as none at all, with no half-read stream in
    // the list.
    QTest::newRow("broken report") << R"j({"streams": [{"codec_type": "vid)j" << -1.0 << QSize() << QString()
                                   << QString() << QString();
}

void TestMediaFacts::probeJson()
{
    QFETCH(QString, json);
    QFETCH(double, seconds);
    QFETCH(QSize, frame);
    QFETCH(QString, rate);
    QFETCH(QString, pixel);
    QFETCH(QString, kinds);
    const MediaFacts facts = Prober::read(json);
    QCOMPARE(facts.seconds, seconds);
    QCOMPARE(QSize(facts.width, facts.height), frame.isValid() ? frame : QSize(0, 0));
    QCOMPARE(facts.frameRate, rate);
    QCOMPARE(facts.pixelFormat, pixel);
    // Video is expected exactly when the row names a frame size, so a video stream without a size
    // cannot be put in this table as it stands.
    QCOMPARE(facts.hasVideo, frame.isValid());
    // Rebuilds the list in the notation of the kinds column, keeping the order of the streams. An
    // empty list joins to an empty text, which equals the null QString of the rows without
    // streams.
    QStringList described;
    for (const MediaFacts::Stream &stream : facts.streams)
        described << stream.kind + ':' + stream.codec + (stream.attachedPic ? "(cover)" : "");
    QCOMPARE(described.join(' '), kinds);
}

// The folder names hold characters with a meaning in a filter graph: quotes, separators, brackets
// and backslashes. FFmpeg unescapes such a value twice, once for the graph and once for the
// filter's options, so escaping for one reading only is not enough.
void TestMediaFacts::filterValueSurvivesBothReadings_data()
{
    QTest::addColumn<QString>("folder");

    QTest::newRow("plain") << "plain";
    QTest::newRow("quote") << "it's";
    QTest::newRow("colon and comma") << "a: b, c";
    QTest::newRow("brackets and semicolon") << "[in];[out]";
    QTest::newRow("backslashes") << "back\\slash\\\\";
    QTest::newRow("blanks at both ends") << " padded ";
    QTest::newRow("percent and equals") << "100% a=b";
    QTest::newRow("Chinese") << "中文 视频";
}

// The real encoder opens a file named inside a graph ("movie=") by a value made here.
void TestMediaFacts::filterValueSurvivesBothReadings()
{
    if (TestSupport::realFfmpeg().isEmpty())
        QSKIP("FFmpeg is not installed");
    QFETCH(QString, folder);
    QTemporaryDir root;
    const QString dir = root.filePath(folder);
    QVERIFY(QDir().mkpath(dir));
    // The file name has a quote, a comma, a colon and blanks too, so even the "plain" row needs
    // escaping.
    const QString clip = dir + QStringLiteral("/it's, a: clip.mp4");
    QVERIFY(TestSupport::makeClip(clip, 0.5));

    QProcess encoder;
    encoder.setProcessChannelMode(QProcess::MergedChannels);
    // QProcess hands over the arguments without a shell, so FFmpeg's own two readings are the only
    // ones the value goes through. One small frame sent to the null output is enough to prove that
    // the file was opened.
    encoder.start(TestSupport::realFfmpeg(), {"-v", "error", "-filter_complex",
                                              "movie=filename=" + FilterText::value(clip) + ",scale=32:24[v]",
                                              "-map", "[v]", "-frames:v", "1", "-f", "null", "-"});
    QVERIFY(encoder.waitForFinished(60000));
    // With both channels merged and only errors logged, the output shown on failure is FFmpeg's
    // own reason.
    QVERIFY2(encoder.exitCode() == 0, encoder.readAll().constData());
}

QTEST_GUILESS_MAIN(TestMediaFacts)
#include "tst_media_facts.moc"
