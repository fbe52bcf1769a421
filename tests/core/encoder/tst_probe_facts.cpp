// The facts of generated clips as the encoder's console gives them and as ffprobe's JSON gives
// them, with the real FFmpeg: both readers must agree with each other and with what the clip is,
// whatever its name and tags say, and wherever the runner's reads cut the console.
#include "TestSupport.h"

#include "core/encoder/EncoderRunner.h"
#include "core/encoder/MediaFacts.h"
#include "core/encoder/MediaProbe.h"
#include "core/encoder/Prober.h"
#include "core/encoder/RunningChildren.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Puts every compared fact except the stream indices and the per-stream turns into one line, with
// the length first. The field order is a contract: sameFacts() and bothReadersAgree() cut at the
// first comma to compare the rest as text, and the expected rows of bothReadersAgree_data() are
// written in the same form.
QString describe(const MediaFacts &f)
{
    QStringList streams;
    for (const MediaFacts::Stream &s : f.streams)
        streams << s.kind + ':' + s.codec + (s.attachedPic ? QStringLiteral("(cover)") : QString());
    QString more;
    // Chapters and rotation are added only when they are not zero, so rows without them need no
    // extra text. A chapter count of 2 ends the line with ", chapters 2".
    if (f.chapters > 0)
        more += QStringLiteral(", chapters %1").arg(f.chapters);
    if (f.rotation != 0)
        more += QStringLiteral(", turned %1").arg(f.rotation);
    // The bools print as 1 or 0. An unknown rate or pixel format is an empty string and leaves
    // "rate , ," in the line. The two-string arg() calls fill both places in one pass, so a
    // percent mark in the first string is not taken for a place.
    return QStringLiteral("%1 s, %2x%3, rate %4, %5, video %6, audio %7, [%8]%9")
        .arg(f.seconds, 0, 'f', 3)
        .arg(f.width)
        .arg(f.height)
        .arg(f.frameRate, f.pixelFormat)
        .arg(f.hasVideo)
        .arg(f.hasAudio)
        .arg(streams.join(' '), more);
}

// The streams numbered as the encoder's "-map 0:N" counts them, and turned alike.
bool sameStreams(const MediaFacts &a, const MediaFacts &b)
{
    // The sizes must match before the loop, which indexes both lists by the same k.
    if (a.streams.size() != b.streams.size())
        return false;
    for (int k = 0; k < a.streams.size(); ++k) {
        if (a.streams.at(k).index != k || b.streams.at(k).index != k ||
            a.streams.at(k).rotation != b.streams.at(k).rotation)
            return false;
    }
    return true;
}

// Lengths are compared by number and the rest by text. The limit is half a hundredth plus a little
// slack for binary doubles: 1.045 against 1.05 passes, 1.04 against 1.05 does not.
bool sameFacts(const MediaFacts &a, const MediaFacts &b)
{
    // The console shows hundredths, rounded.
    return qAbs(a.seconds - b.seconds) < 0.0051 &&
           describe(a).section(',', 1) == describe(b).section(',', 1) && sameStreams(a, b);
}

// Runs the real FFmpeg with `args`; true when it wrote `path`.
bool generate(const QStringList &args, const QString &path)
{
    // Standard input is the null device, so FFmpeg cannot wait for or swallow input from the
    // terminal. A failed start, more than two minutes, a non-zero exit code and an empty file all
    // give false.
    QProcess encoder;
    encoder.setProcessChannelMode(QProcess::MergedChannels);
    encoder.setStandardInputFile(QProcess::nullDevice());
    encoder.start(TestSupport::realFfmpeg(), QStringList{"-v", "error", "-y"} + args + QStringList{path});
    return encoder.waitForFinished(120000) && encoder.exitCode() == 0 && QFileInfo(path).size() > 0;
}

// Picture and Sound are endless sources, so each use needs "-t" or "-frames:v" to come to an end.
// Where both are used, Picture comes first and is input 0, Sound input 1; the "-map" options below
// count on that.
const QStringList Picture{"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25"};
const QStringList Sound{"-f", "lavfi", "-i", "sine=sample_rate=22050"};
const QStringList Small{"-c:v",    "libx264", "-preset", "ultrafast", "-pix_fmt",
                        "yuv420p", "-c:a",    "aac",     "-b:a",      "32k"};

} // namespace

// Qt Test runs initTestCase() first and skips the tests if it fails, then runs cleanup() after
// each test and each data row. The tests share one folder, so a clip made in one must not take a
// name that another relies on.
class TestProbeFacts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void bothReadersAgree_data();
    void bothReadersAgree();
    void proberIsFoundForItsEncoder();
    void oneStartPerSource();

private:
    // Built without a prober, this runner makes MediaFacts::probe() read the encoder's console.
    // proberRunner() differs only by the ffprobe path, and has to spell out the default idle limit
    // to reach that last argument.
    EncoderRunner consoleRunner() { return EncoderRunner(TestSupport::realFfmpeg(), &m_children); }
    EncoderRunner proberRunner()
    {
        return EncoderRunner(TestSupport::realFfmpeg(), &m_children, EncoderRunner::DefaultIdleLimitMs,
                             TestSupport::realFfprobe());
    }
    QTemporaryDir m_dir;
    // The runners hold a pointer to this, so it has to outlive them. Being declared after m_dir,
    // it is destroyed before the folder is removed.
    RunningChildren m_children;
};

void TestProbeFacts::initTestCase()
{
    QVERIFY(!TestSupport::realFfmpeg().isEmpty());
    QVERIFY(!TestSupport::realFfprobe().isEmpty());
    // These three files are inputs for later rows: the cover of "song.mp3", the upright clip that
    // is copied as turned, and two chapters of 500 ms each. The first chapter's title looks like a
    // chapter number on purpose.
    QVERIFY(generate(Picture + QStringList{"-frames:v", "1"}, m_dir.filePath("cover.png")));
    QVERIFY(generate(Picture + Sound + QStringList{"-t", "1"} + Small, m_dir.filePath("upright.mp4")));
    QVERIFY(TestSupport::writeFile(
        m_dir.filePath("chapters.txt"),
        ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=500\ntitle=Chapter #0:7\n"
        "[CHAPTER]\nTIMEBASE=1/1000\nSTART=500\nEND=1000\ntitle=Two\n"));
}

void TestProbeFacts::cleanup()
{
    // A probe must leave no process behind, so a leftover child is reported against the row that
    // started it.
    QVERIFY(TestSupport::childProcesses().isEmpty());
}

void TestProbeFacts::bothReadersAgree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("args"); // what FFmpeg makes the clip from
    QTest::addColumn<QString>("facts");    // what the clip is, as describe() writes it

    const QStringList twoSeconds{"-t", "2"};
    QTest::newRow("a name like an output's header")
        << "Output #1.mp4" << Picture + Sound + twoSeconds + Small
        << "2.000 s, 64x48, rate 25, yuv420p, video 1, audio 1, [video:h264 audio:aac]";
    QTest::newRow("a name like a position")
        << "time=99:00:00.00.mp4" << Picture + Sound + twoSeconds + Small
        << "2.000 s, 64x48, rate 25, yuv420p, video 1, audio 1, [video:h264 audio:aac]";
    QTest::newRow("a name with line ends like a report")
        << "a\n  Duration: 00:00:09.00, start: 0.000000\n  Stream #0:1: Audio: aac.mp4"
        << Picture + twoSeconds + Small << "2.000 s, 64x48, rate 25, yuv420p, video 1, audio 0, [video:h264]";
    // If the tags were taken for the report, the length would be 1 s and audio would be 1. The row
    // expects 2 s and no audio.
    QTest::newRow("tags like a length and a stream")
        << "tags.mp4"
        << Picture + twoSeconds + Small +
               QStringList{"-metadata", "comment=Duration: 00:00:01.00", "-metadata",
                           "description=Stream #0:1: Audio: aac"}
        << "2.000 s, 64x48, rate 25, yuv420p, video 1, audio 0, [video:h264]";
    QTest::newRow("a stream title like a cover's mark")
        << "title.mkv"
        << Picture + Sound + twoSeconds + Small + QStringList{"-metadata:s:v:0", "title=(attached pic)"}
        << "2.000 s, 64x48, rate 25, yuv420p, video 1, audio 1, [video:h264 audio:aac]";
    QTest::newRow("a thousand frames a second")
        << "fast.mkv"
        << QStringList{"-f", "lavfi", "-i", "testsrc=size=64x48:rate=1000", "-t", "0.5", "-c:v", "mpeg4"}
        << "0.500 s, 64x48, rate 1000, yuv420p, video 1, audio 0, [video:mpeg4]";
    QTest::newRow("a thousand frames a second in MP4")
        << "fast.mp4"
        << QStringList{"-f", "lavfi", "-i", "testsrc=size=64x48:rate=1000", "-t", "0.5", "-c:v", "mpeg4"}
        << "0.500 s, 64x48, rate 1000, yuv420p, video 1, audio 0, [video:mpeg4]";
    // One second holds 30 frames, the last starting at about 0.968 s. Each lasts 1001/30000 s, so
    // the clip is 30 * 1001 / 30000 = 1.001 s long.
    QTest::newRow("NTSC rate") << "ntsc.mp4"
                               << QStringList{"-f", "lavfi", "-i", "testsrc=size=64x48:rate=30000/1001",
                                              "-t", "1"} +
                                      Small
                               << "1.001 s, 64x48, rate 29.97, yuv420p, video 1, audio 0, [video:h264]";
    // The cover stays in the stream list, so numbering for "-map" holds, but it does not count as
    // video: video is 0 and the size 0x0. The length exceeds "-t 1" because MP3 comes in whole
    // frames: 40 frames of 576 samples at 22050 Hz are 1.045 s.
    QTest::newRow("sound with a cover")
        << "song.mp3"
        << Sound + QStringList{"-i",
                               m_dir.filePath("cover.png"),
                               "-map",
                               "0",
                               "-map",
                               "1",
                               "-t",
                               "1",
                               "-c:v",
                               "png",
                               "-disposition:v",
                               "attached_pic"}
        << "1.045 s, 0x0, rate , , video 0, audio 1, [audio:mp3 video:png(cover)]";
    QTest::newRow("full-range JPEG pictures")
        << "jpeg.avi" << Picture + twoSeconds + QStringList{"-c:v", "mjpeg", "-pix_fmt", "yuvj420p"}
        << "2.000 s, 64x48, rate 25, yuvj420p, video 1, audio 0, [video:mjpeg]";
    QTest::newRow("MPEG-TS with its program")
        << "中文 名字 'x'.ts" << Picture + Sound + twoSeconds + Small
        << "2.000 s, 64x48, rate 25, yuv420p, video 1, audio 1, [video:h264 audio:aac]";
    // The chapter file is input 2, after picture and sound. It gives chapters but no stream, so
    // only inputs 0 and 1 are mapped. The title "Chapter #0:7" must not raise the count above 2.
    QTest::newRow("chapters, one titled like another")
        << "chapters.mkv"
        << Picture + Sound +
               QStringList{
                   "-i", m_dir.filePath("chapters.txt"), "-map", "0", "-map", "1", "-map_chapters", "2", "-t",
                   "1"} +
               Small
        << "1.000 s, 64x48, rate 25, yuv420p, video 1, audio 1, [video:h264 audio:aac], chapters 2";
    // The facts give the size as shown: the 64x48 clip turned by 90 degrees is 48x64.
    QTest::newRow("shown turned")
        << "turned.mp4"
        << QStringList{"-i", m_dir.filePath("upright.mp4"), "-c", "copy", "-metadata:s:v:0", "rotate=90"}
        << "1.000 s, 48x64, rate 25, yuv420p, video 1, audio 1, [video:h264 audio:aac], "
           "turned 90";
    // Empty args tell bothReadersAgree() to write plain text instead of running FFmpeg. Both
    // readers must then give -1 for the length and leave the rest empty.
    QTest::newRow("not a video") << "notes.mp4" << QStringList()
                                 << "-1.000 s, 0x0, rate , , video 0, audio 0, []";
}

void TestProbeFacts::bothReadersAgree()
{
    QFETCH(QString, name);
    QFETCH(QStringList, args);
    QFETCH(QString, facts);
    const QString path = m_dir.filePath(name);
    if (args.isEmpty())
        QVERIFY(TestSupport::writeFile(path, "not a video at all"));
    else
        QVERIFY(generate(args, path));

    const MediaFacts fromJson = MediaFacts::probe(proberRunner(), {}, path);
    const MediaFacts fromConsole = MediaFacts::probe(consoleRunner(), {}, path);
    // The readers are compared with each other first, within a hundredth. The check against the
    // row below allows 0.06 s, as containers and codecs may round a clip's length.
    QVERIFY2(
        sameFacts(fromJson, fromConsole),
        qPrintable(QStringLiteral("json: %1\nconsole: %2").arg(describe(fromJson), describe(fromConsole))));
    // And both what the clip is.
    QVERIFY2(qAbs(fromJson.seconds - facts.section(' ', 0, 0).toDouble()) < 0.06 &&
                 describe(fromJson).section(',', 1) == facts.section(',', 1),
             qPrintable(describe(fromJson)));
    QCOMPARE(fromJson.durationText(), fromConsole.durationText());

    // The console probe's text cut by the runner's reads at every place gives the same facts.
    const QByteArray console = consoleRunner().run(MediaProbe::command({}, path)).console.toUtf8();
    // The cuts go by byte, so in the row with a Chinese name they also fall inside a character. No
    // process is started here; the same text is parsed again, which is why the seconds must be
    // exactly equal and not merely close.
    for (int cut = 1; cut < console.size(); ++cut) {
        QByteArray reads = console;
        reads.insert(cut, '\x01');
        const MediaFacts again = MediaFacts::read(TestSupport::consoleOf(reads), path);
        QVERIFY2(sameFacts(again, fromConsole) && again.seconds == fromConsole.seconds,
                 qPrintable(QStringLiteral("cut at %1: %2").arg(cut).arg(describe(again))));
    }
}

// The steps build on each other: each changes the files the step before left behind, so their
// order matters.
void TestProbeFacts::proberIsFoundForItsEncoder()
{
    const QString root = m_dir.filePath("locate");
    const QString bin = root + "/bin";
    const QString system = root + "/system";
    const QString path = root + "/path";
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(system) && QDir().mkpath(path));
    const auto program = [](const QString &file) {
        return TestSupport::writeFile(file, "#!/bin/sh\n") &&
               QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    // bin starts empty, system holds both programs and path only a prober. Each expected answer
    // therefore names a different folder and shows which rule found it.
    QVERIFY(program(system + "/ffmpeg") && program(system + "/ffprobe") && program(path + "/ffprobe"));

    // No encoder, no prober.
    QCOMPARE(Prober::locate(bin + "/ffmpeg", {path}), QString());
    // An encoder linked to the system's: the system's ffprobe beside its target.
    QVERIFY(QFile::link(system + "/ffmpeg", bin + "/ffmpeg"));
    QCOMPARE(Prober::locate(bin + "/ffmpeg", {path}), system + "/ffprobe");
    // One beside the encoder comes first.
    QVERIFY(program(bin + "/ffprobe"));
    QCOMPARE(Prober::locate(bin + "/ffmpeg", {path}), bin + "/ffprobe");
    // An encoder of its own without a prober: the one on the search path.
    QVERIFY(QFile::remove(bin + "/ffprobe") && QFile::remove(bin + "/ffmpeg") && program(bin + "/ffmpeg"));
    QCOMPARE(Prober::locate(bin + "/ffmpeg", {path}), path + "/ffprobe");
    // With bin as the search path there is no prober to find, although system and path still hold
    // one.
    QCOMPARE(Prober::locate(bin + "/ffmpeg", {bin}), QString());
}

// A probe costs one process start, whether ffprobe answers or the encoder's console does.
void TestProbeFacts::oneStartPerSource()
{
    const QString clip = m_dir.filePath("count.mp4");
    QVERIFY(generate(Picture + QStringList{"-t", "1"} + Small, clip));
    const QString bin = m_dir.filePath("counted");
    const QString log = m_dir.filePath("starts.log");
    QVERIFY(QDir().mkpath(bin));
    // Each program logs its start, then becomes the real one.
    for (const auto &[name, real] : {std::pair{QStringLiteral("ffmpeg"), TestSupport::realFfmpeg()},
                                     std::pair{QStringLiteral("ffprobe"), TestSupport::realFfprobe()}}) {
        // "exec" replaces the shell with the real program, so no extra process stays between it
        // and the runner, and "$@" hands on the arguments unchanged, spaces included.
        const QString script =
            QStringLiteral("#!/bin/sh\necho %1 >> '%2'\nexec '%3' \"$@\"\n").arg(name, log, real);
        QVERIFY(TestSupport::writeFile(bin + '/' + name, script.toUtf8()));
        QVERIFY(
            QFile::setPermissions(bin + '/' + name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // Clears the log, probes once and returns the duration followed by the names of the programs
    // started. A second start would show as another word, such as "00:00:01 ffprobe ffmpeg", and
    // fail the comparison.
    const auto probe = [&] {
        QFile::remove(log);
        const QString encoder = bin + "/ffmpeg";
        const EncoderRunner runner(encoder, &m_children, EncoderRunner::DefaultIdleLimitMs,
                                   Prober::locate(encoder, {bin}));
        const QString duration = MediaProbe::duration(runner, {"-threads", "1"}, clip);
        return QStringLiteral("%1 %2").arg(duration,
                                           QString::fromUtf8(TestSupport::readFile(log)).simplified());
    };
    QCOMPARE(probe(), QStringLiteral("00:00:01 ffprobe"));
    // The prober is located anew on each call, so removing the script is enough to make the next
    // probe use the encoder's console.
    QVERIFY(QFile::remove(bin + "/ffprobe"));
    QCOMPARE(probe(), QStringLiteral("00:00:01 ffmpeg"));
}

QTEST_GUILESS_MAIN(TestProbeFacts)
#include "tst_probe_facts.moc"
