#include "TestSupport.h"

#include "core/encoder/FilterText.h"
#include "core/encoder/MediaFacts.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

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

const QString Rotated = QStringLiteral("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'phone.mp4':\n"
                                       "  Duration: 00:00:05.00, start: 0.000000, bitrate: 80 kb/s\n"
                                       "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), "
                                       "yuv420p(progressive), 1280x720, 25 fps, "
                                       "25 tbr, 12800 tbn (default)\n"
                                       "    Side data:\n"
                                       "      displaymatrix: rotation of -90.00 degrees\n");

const QString OldRotateTag = QStringLiteral(
    "  Duration: 00:00:05.00, start: 0.000000, bitrate: 80 kb/s\n"
    "  Stream #0:0(und): Video: h264 (avc1 / 0x31637661), yuv420p, 640x360, 25 fps, 25 tbr, 90k tbn\n"
    "    Metadata:\n"
    "      rotate          : 270\n"
    "  Stream #0:1(und): Audio: aac (mp4a / 0x6134706D), 48000 Hz, stereo, fltp\n");

const QString Cover = QStringLiteral(
    "Input #0, mp3, from 'song.mp3':\n"
    "  Duration: 00:00:01.04, start: 0.025056, bitrate: 72 kb/s\n"
    "  Stream #0:0: Audio: mp3, 44100 Hz, mono, fltp, 64 kb/s\n"
    "  Stream #0:1: Video: png, rgb24(pc), 320x240 [SAR 1:1 DAR 4:3], 90k tbr, 90k tbn (attached pic)\n");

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

// The runner's form: line ends as CR LF, and a read may end anywhere, adding a CR LF of its own.
QString asRunOutput(const QString &console, int readSize)
{
    QString crlf = console;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QString out;
    for (int at = 0; at < crlf.size(); at += readSize)
        out += crlf.mid(at, readSize) + QStringLiteral("\r\n");
    return out;
}

} // namespace

// What the encoder's report says about an input, and text put into a filter graph.
class TestMediaFacts : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void filterValueSurvivesBothReadings_data();
    void filterValueSurvivesBothReadings();
};

void TestMediaFacts::read_data()
{
    QTest::addColumn<QString>("console");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("audio");

    QTest::newRow("plain") << Plain << 62.5 << QSize(1920, 1080) << "29.97" << true << true;
    QTest::newRow("rotated by its display matrix")
        << Rotated << 5.0 << QSize(720, 1280) << "25" << true << false;
    QTest::newRow("rotated by the older tag")
        << OldRotateTag << 5.0 << QSize(360, 640) << "25" << true << true;
    QTest::newRow("sound with a cover picture") << Cover << 1.04 << QSize() << QString() << false << true;
    QTest::newRow("no length, no sound, tbr only")
        << Silent << -1.0 << QSize(161, 121) << "10" << true << false;
    QTest::newRow("output report ignored") << WithOutput << 0.04 << QSize(64, 48) << "25" << true << false;
    QTest::newRow("not a media file") << QStringLiteral("a.txt: Invalid data found when processing input\n")
                                      << -1.0 << QSize() << QString() << false << false;
    QTest::newRow("missing encoder") << QStringLiteral("/x/bin/ffmpeg 不存在") << -1.0 << QSize() << QString()
                                     << false << false;
}

void TestMediaFacts::read()
{
    QFETCH(QString, console);
    QFETCH(double, seconds);
    QFETCH(QSize, frame);
    QFETCH(QString, rate);
    QFETCH(bool, video);
    QFETCH(bool, audio);
    // Whatever sizes the reads had.
    for (const int readSize : {1023, 97, 13, 1}) {
        const MediaFacts facts = MediaFacts::read(asRunOutput(console, readSize));
        QCOMPARE(facts.seconds, seconds);
        QCOMPARE(QSize(facts.width, facts.height), frame.isValid() ? frame : QSize(0, 0));
        QCOMPARE(facts.frameRate, rate);
        QCOMPARE(facts.hasVideo, video);
        QCOMPARE(facts.hasAudio, audio);
    }
}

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
    const QString clip = dir + QStringLiteral("/it's, a: clip.mp4");
    QVERIFY(TestSupport::makeClip(clip, 0.5));

    QProcess encoder;
    encoder.setProcessChannelMode(QProcess::MergedChannels);
    encoder.start(TestSupport::realFfmpeg(), {"-v", "error", "-filter_complex",
                                              "movie=filename=" + FilterText::value(clip) + ",scale=32:24[v]",
                                              "-map", "[v]", "-frames:v", "1", "-f", "null", "-"});
    QVERIFY(encoder.waitForFinished(60000));
    QVERIFY2(encoder.exitCode() == 0, encoder.readAll().constData());
}

QTEST_GUILESS_MAIN(TestMediaFacts)
#include "tst_media_facts.moc"
