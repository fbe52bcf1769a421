/*
 * Runs ClipJob against the real FFmpeg and judges the videos it writes, with ffprobe for size,
 * length and streams and with decoded frames for the picture. initTestCase builds one temporary
 * folder of sources, pictures, a song and a font, and the tests share those inputs. A test turns
 * "key=value" pairs into options with recordOf, hands rows to runBatch and checks the Outcome
 * gathered from the job's signals. The job works on a second thread while runBatch waits in an
 * event loop, so the Outcome is filled on the test's own thread.
 */
#include "TestSupport.h"

#include "core/clip/FontList.h"
#include "core/encoder/EncoderTexts.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/clip/ClipJob.h"
#include "core/jobs/clip/ClipJobTexts.h"
#include "core/platform/SystemFonts.h"
#include "core/settings/SettingsKeys.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace
{

const QString Done = EncoderTexts::statusDone();

// What runBatch collected from one batch. statuses and durations have a slot for every row, empty
// until the row reports, so an empty string means that the row never showed anything. done and
// outputs grow with each rowFinished instead, so their index is the order of the reports.
struct Outcome {
    QStringList statuses;  // the last status each row showed
    QStringList durations; // the "时长" cells
    QList<bool> done;      // rowFinished's verdicts, in order
    QStringList outputs;   // and the outputs named, in the same order
    // Stays false when runBatch gave up waiting, which tells a batch that hung from one that ended
    // with failures.
    bool finished = false;
    BatchOutcome outcome;
    int timeLeftReports = 0;
};

using StatusHook = std::function<void(ClipJob &job, int row, const QString &text)>;

// Splits each pair at its first "=", so a value may hold further ones: "y6=a=b" gives the key "y6"
// and the value "a=b". Every pair needs a "=".
ClipOptionsRecord recordOf(const QStringList &pairs)
{
    QList<IniFile::Entry> list;
    for (const QString &pair : pairs) {
        const int eq = int(pair.indexOf(QLatin1Char('=')));
        list.append({pair.left(eq), pair.mid(eq + 1)});
    }
    return ClipOptionsRecord::fromValues(list);
}

// One frame as grey bytes.
QByteArray frameAt(const QString &path, double seconds)
{
    // With "-ss" before "-i" FFmpeg seeks in the input, and the one frame comes out on standard
    // output as one byte per pixel, 19200 bytes for 160x120. A run that yields no frame, such as a
    // time past the end, gives an empty array, which differingPixels reports as -1.
    QProcess p;
    p.start(TestSupport::realFfmpeg(), {"-v", "error", "-ss", QString::number(seconds), "-i", path,
                                        "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

// How many pixels of two frames of one size differ clearly.
int differingPixels(const QByteArray &a, const QByteArray &b)
{
    // -1 keeps "cannot be compared" apart from "no difference". A check for many differing pixels
    // fails on it by itself, but a check for few must also ask for a result of at least 0.
    if (a.size() != b.size() || a.isEmpty())
        return -1;
    int n = 0;
    // The bytes go through quint8 because char may be signed: 200 would read as -56 and differ
    // from 10 by 66 instead of 190. The threshold of 40 lets the small changes of lossy encoding
    // pass.
    for (int i = 0; i < a.size(); ++i)
        n += qAbs(int(quint8(a[i])) - int(quint8(b[i]))) > 40 ? 1 : 0;
    return n;
}

// An answer from ffprobe that is not a number becomes 0, so a file without a picture gives 0x0 and
// fails the comparison with the expected size.
QSize frameSize(const QString &path)
{
    return {TestSupport::ffprobeValue(path, "stream=width", "v:0").toInt(),
            TestSupport::ffprobeValue(path, "stream=height", "v:0").toInt()};
}

// Asks for the stream's own duration and not the container's, so sound that ends before the
// picture is noticed. Text that is no number, including an empty answer for a stream that does not
// exist, gives -1.
double streamSeconds(const QString &path, const QString &stream)
{
    bool ok = false;
    const double s = TestSupport::ffprobeValue(path, "stream=duration", stream).toDouble(&ok);
    return ok ? s : -1;
}

} // namespace

// The clip job end to end with the real FFmpeg on clips, images and sounds generated here.
class TestClipJob : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds its tests through these private slots: initTestCase runs once before them,
    // init and cleanup run around every test function and every data row, and a slot ending in
    // _data supplies the rows for the function it is named after.
    void initTestCase();
    void init();
    void cleanup();

    void eachOptionMakesItsVideo_data();
    void eachOptionMakesItsVideo();
    void speedShowsTheWholeSource_data();
    void speedShowsTheWholeSource();
    void subtitleWithPercentAndChineseIsDrawn();
    void defaultFontSettingsDrawChinese();
    void eachFormat_data();
    void eachFormat();
    void rowTooShortForTheTrimFailsHonestly();
    void awkwardRowsLoseNothing();
    void namesKeepColonsBackslashesAndQuotes();
    void existingFilesAreNeverReplaced();
    void stopBetweenRows();

private:
    QString path(const QString &relative) const
    {
        return QDir::toNativeSeparators(m_root.filePath(relative));
    }
    // Blocks until the batch has finished or the time-out has passed. The hook runs on the job's
    // thread, the collecting of results on the caller's.
    Outcome runBatch(const QStringList &rows, const ClipOptionsRecord &options, const QString &folder,
                     const QString &target = "mp4", const QString &custom = {}, const StatusHook &hook = {});
    static QStringList filesIn(const QString &folder)
    {
        // Hidden files are listed too, so a leftover under a hidden name breaks the exact
        // comparisons the tests make. Sorting by name gives those comparisons a fixed order, and a
        // folder that does not exist gives an empty list.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Declared before m_context, so it is destroyed after it and the context's run folder still
    // exists while the context goes away.
    QTemporaryDir m_root;
    std::unique_ptr<AppContext> m_context;
    // The font runBatch hands to every batch. defaultFontSettingsDrawChinese exchanges it for a
    // while and has to put it back for the tests that follow.
    QString m_fontFile;
};

// Builds the inputs once for all tests, since encoding them for every data row would be slow. The
// tests rely on the exact lengths and sizes chosen here, so a change to one of them also changes
// expected values further down.
void TestClipJob::initTestCase()
{
    // A skip in initTestCase skips every test of the class, so a machine without FFmpeg reports no
    // failures.
    if (TestSupport::realFfmpeg().isEmpty() || TestSupport::realFfprobe().isEmpty())
        QSKIP("FFmpeg is not installed");
    QVERIFY(QDir().mkpath(m_root.filePath("run/bin")));
    // The run folder given to AppContext gets its encoder as a link at bin/ffmpeg, so the job
    // works with the installed program without a copy of it.
    QVERIFY(QFile::link(TestSupport::realFfmpeg(), m_root.filePath("run/bin/ffmpeg")));

    for (const char *folder : {"src", "other", "res/pictures", "res/music"})
        QVERIFY(QDir().mkpath(path(folder)));
    TestSupport::ClipOptions clip;
    // Four seconds leave room to trim at both ends. short.mp4 with its one second is there to be
    // shorter than a trim, and other/a.mp4 shares its name with src/a.mp4 so that two rows want
    // the same output name.
    clip.seconds = 4.0;
    QVERIFY(TestSupport::makeClip(path("src/a.mp4"), clip));
    clip.seconds = 1.0;
    QVERIFY(TestSupport::makeClip(path("src/short.mp4"), clip));
    clip.seconds = 2.0;
    QVERIFY(TestSupport::makeClip(path("other/a.mp4"), clip));
    // The options object is reused, so silent.mp4 keeps the two seconds set just above and differs
    // only in having no sound.
    clip.audio = false;
    QVERIFY(TestSupport::makeClip(path("src/silent.mp4"), clip));
    QVERIFY(TestSupport::writeFile(path("src/notes.mp4"), "not a video"));

    TestSupport::ClipOptions image;
    image.seconds = 0.1;
    image.audio = false;
    // One frame is all a picture needs. The later change of size makes the background 320x240,
    // different from the 160x120 of the sources, so the output size tells which of the two was
    // used.
    image.codecArgs = QStringList{"-frames:v", "1"};
    image.size = "32x24";
    QVERIFY(TestSupport::makeClip(path("res/logo.png"), image));
    QVERIFY(TestSupport::makeClip(path("res/up.png"), image));
    image.size = "320x240";
    QVERIFY(TestSupport::makeClip(path("res/pictures/bg.png"), image));
    TestSupport::ClipOptions song;
    // Shorter than any video it is merged into, so sound that lasts to the end of a 2 or 4 second
    // video proves that the song was repeated.
    song.seconds = 0.7;
    song.codecArgs = QStringList{"-vn", "-c:a", "libmp3lame"};
    QVERIFY(TestSupport::makeClip(path("res/music/song.mp3"), song));

    // A font that draws Chinese, in a folder whose name the filter graph must survive; the job's
    // own temporary files (the subtitle text) go to such a folder too.
    for (const Platform::FontFile &font : Platform::systemFonts()) {
        // The first font of the list is taken as a fallback, and each later path containing "wqy"
        // replaces it, so the last such font wins. Without one, the fallback stays.
        if (font.path.contains("wqy", Qt::CaseInsensitive) || m_fontFile.isEmpty())
            m_fontFile = font.path;
    }
    QVERIFY2(!m_fontFile.isEmpty(), "no font installed");
    const QString fonts = path("it's, a: [font]; folder");
    QVERIFY(QDir().mkpath(fonts));
    QVERIFY(QFile::copy(m_fontFile, fonts + "/f.ttc"));
    m_fontFile = fonts + "/f.ttc";
    const QString temp = path("tmp/it's, 100%: [tmp];");
    QVERIFY(QDir().mkpath(temp));
    // Qt takes its temporary folder from TMPDIR on Unix, and child processes inherit the variable.
    // m_root already exists at this point and is not moved by it. The subtitle test reads the
    // variable back to look for leftovers.
    qputenv("TMPDIR", temp.toLocal8Bit());
}

// Every test function and data row gets its own context on the same run folder, so no state kept
// in the context passes from one to the next.
void TestClipJob::init()
{
    m_context = std::make_unique<AppContext>(m_root.filePath("run"));
}

// Runs while the context of the test still lives, since init replaces it only before the next one.
// An encoder still running here was left behind by the job itself and not merely cut off by the
// context's end.
void TestClipJob::cleanup()
{
    QVERIFY(TestSupport::childProcesses("ffmpeg").isEmpty());
}

// Moves the job to its own thread and collects its signals here. The connections name this object
// as context, which lives on the test's thread, so Qt queues the calls and the lambdas write to
// the Outcome from the event loop below, without a lock.
Outcome TestClipJob::runBatch(const QStringList &rows, const ClipOptionsRecord &options,
                              const QString &folder, const QString &target, const QString &custom,
                              const StatusHook &hook)
{
    Outcome out;
    for (int i = 0; i < rows.size(); ++i) {
        // The signal handlers write by row index, so the slots have to exist before the first
        // signal arrives.
        out.statuses << QString();
        out.durations << QString();
    }
    ClipBatch batch;
    batch.rows = rows;
    batch.targetExtension = target;
    QString problem;
    batch.parameters = ClipParameters::from(options, custom, &problem);
    // A problem with the options is only printed and the batch still runs, so it shows up as an
    // unexpected status in the test, with this line in the log to explain it.
    if (!problem.isEmpty())
        qWarning() << problem;
    batch.fontFile = m_fontFile;
    batch.saveFolder = folder;
    batch.relativeBase = m_root.filePath("run");
    // The same seed for every batch, so that a test is given the same one each time it runs.
    batch.seed = 1;
    // Created without a parent because Qt refuses to move an object with a parent to another
    // thread. It is declared before the thread, so the thread object is destroyed first.
    ClipJob job(*m_context, batch);
    QThread thread;
    job.moveToThread(&thread);
    QEventLoop loop;
    // Each new status overwrites the one before, so what remains at the end is the last text the
    // row showed.
    connect(&job, &ClipJob::rowStatus, this, [&](int row, const QString &text) { out.statuses[row] = text; });
    connect(&job, &ClipJob::rowDuration, this,
            [&](int row, const QString &text) { out.durations[row] = text; });
    connect(&job, &ClipJob::rowFinished, this, [&](int, const RowOutcome &outcome) {
        out.done << outcome.success;
        out.outputs << outcome.output;
    });
    connect(&job, &ClipJob::timeLeft, this, [&](int) { ++out.timeLeftReports; });
    // Queued from the same thread as the other signals and therefore delivered after them, so
    // every status sent earlier is already in place when the loop quits.
    connect(&job, &ClipJob::finished, this, [&](const BatchOutcome &outcome) {
        out.finished = true;
        out.outcome = outcome;
        loop.quit();
    });
    // A direct connection runs the hook inside the emit on the job's thread, so the job cannot go
    // on before the hook returns. Queued, a stop request could arrive after the next row had
    // started.
    if (hook)
        connect(
            &job, &ClipJob::rowStatus, &job, [&](int row, const QString &text) { hook(job, row, text); },
            Qt::DirectConnection);
    connect(&thread, &QThread::started, &job, &ClipJob::run);
    // Four minutes at most, so a batch that never finishes ends in failed checks. This ends only
    // the waiting: the wait() below still lasts until run() has returned.
    QTimer::singleShot(240000, &loop, &QEventLoop::quit);
    thread.start();
    loop.exec();
    // quit() takes effect once the job's run() has returned to the thread's event loop. The wait
    // is needed because a QThread must not be destroyed while it runs, and the job and the hook
    // are used from that thread until then.
    thread.quit();
    thread.wait();
    return out;
}

// The expected values follow from the 160x120 sources of initTestCase. pictureChanged is true only
// where the output keeps that size, because frames of different sizes cannot be compared pixel by
// pixel.
void TestClipJob::eachOptionMakesItsVideo_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("soundSeconds"); // -1: no sound
    QTest::addColumn<bool>("pictureChanged"); // a frame differs from the source's

    const QString res = m_root.filePath("res");
    // One second off the head and 1.5 off the tail of a 4 second clip leave 4 - 1 - 1.5 = 1.5
    // seconds.
    QTest::newRow("trim head and tail") << "src/a.mp4" << QStringList{"x4=y", "y4=1", "x5=y", "y5=1.5"}
                                        << QSize(160, 120) << 1.5 << 1.5 << true;
    // The factor multiplies the length, not the pace: 4 s x 0.5 = 2 s here and 4 s x 2.0 = 8 s in
    // the next row. The sound must follow to the same length.
    QTest::newRow("speed 0.5 halves picture and sound")
        << "src/a.mp4" << QStringList{"x30=y", "z12=0.5"} << QSize(160, 120) << 2.0 << 2.0 << true;
    QTest::newRow("speed 2.0 doubles picture and sound")
        << "src/a.mp4" << QStringList{"x30=y", "z12=2.0"} << QSize(160, 120) << 8.0 << 8.0 << true;
    QTest::newRow("rotate swaps the sides")
        << "src/a.mp4" << QStringList{"x9=y"} << QSize(120, 160) << 4.0 << 4.0 << false;
    QTest::newRow("crop") << "src/a.mp4" << QStringList{"x28=y", "y30=80", "y31=60", "y32=10", "y33=10"}
                          << QSize(80, 60) << 4.0 << 4.0 << false;
    QTest::newRow("resize") << "src/a.mp4" << QStringList{"x22=y", "y17=320", "y18=180"} << QSize(320, 180)
                            << 4.0 << 4.0 << false;
    // The values 0, 100, 500 and 500 reach far beyond a 160x120 frame. The row must still succeed
    // and keep the frame's size.
    QTest::newRow("delogo over the frame edge")
        << "src/a.mp4" << QStringList{"x21=y", "y13=0", "y14=100", "y15=500", "y16=500"} << QSize(160, 120)
        << 4.0 << 4.0 << true;
    QTest::newRow("watermark") << "src/a.mp4"
                               << QStringList{"x18=y", "y8=" + res + "/logo.png", "y9=5", "y10=5"}
                               << QSize(160, 120) << 4.0 << 4.0 << true;
    // The value is a folder that holds a single picture, so the result is known: the output takes
    // the 320x240 of that picture.
    QTest::newRow("background image of its own size")
        << "src/a.mp4" << QStringList{"x27=y", "y27=" + res + "/pictures/", "z6=50%"} << QSize(320, 240)
        << 4.0 << 4.0 << false;
    QTest::newRow("merge audio under the sound")
        << "src/a.mp4" << QStringList{"x17=y", "y7=" + res + "/music/song.mp3"} << QSize(160, 120) << 4.0
        << 4.0 << false;
    // Names a folder instead of a file and also asks to remove a sound that is not there. The 0.7
    // second song must fill the whole 2 seconds.
    QTest::newRow("merge audio into a silent video")
        << "src/silent.mp4" << QStringList{"x17=y", "x10=y", "y7=" + res + "/music/"} << QSize(160, 120)
        << 2.0 << 2.0 << false;
    // The looped sound through a filter graph: "-shortest" alone never ended this one.
    QTest::newRow("merge audio in place of the removed sound, picture resized")
        << "src/a.mp4"
        << QStringList{"x17=y", "x10=y", "y7=" + res + "/music/song.mp3", "x22=y", "y17=320", "y18=180"}
        << QSize(320, 180) << 4.0 << 4.0 << false;
    QTest::newRow("remove sound") << "src/a.mp4" << QStringList{"x10=y"} << QSize(160, 120) << 4.0 << -1.0
                                  << false;
    // Speed and sample rate both touch the sound, and this source has none. The row must succeed
    // with 2 s x 0.5 = 1 s of picture and no sound stream.
    QTest::newRow("silent video with speed and sample rate")
        << "src/silent.mp4" << QStringList{"x30=y", "z12=0.5", "x34=y", "y35=48"} << QSize(160, 120) << 1.0
        << -1.0 << true;
    QTest::newRow("landscape to portrait")
        << "src/a.mp4" << QStringList{"x26=y"} << QSize(120, 160) << 4.0 << 4.0 << false;
    // Every effect at once: each filter runs with the others.
    QTest::newRow("all the effects") << "src/a.mp4"
                                     << QStringList{"x11=y",
                                                    "x12=y",
                                                    "x13=y",
                                                    "x14=y",
                                                    "x15=y",
                                                    "x19=y",
                                                    "x36=y",
                                                    "x20=y",
                                                    "y12=15",
                                                    "x23=y",
                                                    "x24=y",
                                                    "y25=" + res + "/up.png",
                                                    "y26=" + res + "/logo.png",
                                                    "x6=y",
                                                    "x7=y",
                                                    "x29=y",
                                                    "z11=模式一",
                                                    "x34=y",
                                                    "y35=44.1"}
                                     << QSize(160, 120) << 4.0 << 4.0 << true;
}

// Checks one option set from every side the data row describes: final status, the single file
// written, frame size, length of file and sound, and, where asked, that the picture differs from
// the source.
void TestClipJob::eachOptionMakesItsVideo()
{
    QFETCH(QString, source);
    QFETCH(QStringList, pairs);
    QFETCH(QSize, size);
    QFETCH(double, seconds);
    QFETCH(double, soundSeconds);
    QFETCH(bool, pictureChanged);
    // A folder for each data row, named by its tag, so the listing below must hold exactly the one
    // file this row made. In a shared folder the repeated name a.mp4 would be numbered instead.
    const QString folder = path("out/each/") + QTest::currentDataTag();
    const Outcome out = runBatch({path(source)}, recordOf(pairs), folder);

    QCOMPARE(out.statuses, QStringList{Done});
    QCOMPARE(out.done, QList<bool>{true});
    const QString made = folder + "/" + QFileInfo(source).completeBaseName() + ".mp4";
    QCOMPARE(filesIn(folder), QStringList{QFileInfo(made).fileName()});
    QCOMPARE(frameSize(made), size);
    // A cut falls on whole frames and sound packets, so the length is compared with a tolerance of
    // 0.35 s. That is still less than the gap between right and wrong for these rows.
    QVERIFY2(qAbs(TestSupport::ffprobeDuration(made) - seconds) < 0.35,
             qPrintable(QString::number(TestSupport::ffprobeDuration(made))));
    if (soundSeconds < 0) {
        QCOMPARE(TestSupport::ffprobeValue(made, "stream=codec_type", "a"), QString());
    } else {
        QVERIFY2(qAbs(streamSeconds(made, "a:0") - soundSeconds) < 0.35,
                 qPrintable(QString::number(streamSeconds(made, "a:0"))));
    }
    if (pictureChanged) {
        // Compared at one moment of the new video, which shows another moment of the source or
        // the same one changed.
        const double at = qMin(source.contains("silent") ? 0.8 : 1.5, seconds / 2);
        // The moment is at most half the new video's length, so it exists there: 0.75 s for the
        // trimmed 1.5 s video, 1.0 s for the 2 s one, and 0.5 s for the silent one at double
        // speed.
        const int differing = differingPixels(frameAt(path(source), at), frameAt(made, at));
        QVERIFY2(differing > 20, qPrintable(QString::number(differing)));
    }
}

void TestClipJob::speedShowsTheWholeSource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<double>("at");       // a moment of the new video …
    QTest::addColumn<double>("sourceAt"); // … shows this moment of the source

    QTest::newRow("twice as fast, with sound") << "src/a.mp4"
                                               << "0.5" << 1.5 << 3.0;
    QTest::newRow("twice as fast, silent") << "src/silent.mp4"
                                           << "0.5" << 0.8 << 1.6;
    QTest::newRow("half as fast") << "src/a.mp4"
                                  << "2" << 5.0 << 2.5;
}

// eachOptionMakesItsVideo checks that a changed speed gives the right length. This one checks that
// the right picture stands at a given time, by comparing a frame of the result with the source
// frame it should show.
void TestClipJob::speedShowsTheWholeSource()
{
    QFETCH(QString, source);
    QFETCH(QString, factor);
    QFETCH(double, at);
    QFETCH(double, sourceAt);
    const QString folder = path("out/speed/") + QTest::currentDataTag();
    const Outcome out = runBatch({path(source)}, recordOf({"x30=y", "z12=" + factor}), folder);
    QCOMPARE(out.statuses, QStringList{Done});
    const QString made = folder + "/" + QFileInfo(source).completeBaseName() + ".mp4";
    const QByteArray shown = frameAt(made, at);
    QVERIFY(!shown.isEmpty());
    const int differing = differingPixels(frameAt(path(source), sourceAt), shown);
    // The lower bound turns away the -1 for frames that cannot be compared, which would otherwise
    // count as "fewer than 20 pixels differ".
    QVERIFY2(differing >= 0 && differing < 20, qPrintable(QString::number(differing)));
}

// The text mixes a plain percent sign, Chinese characters and "%{pts}", a form FFmpeg's drawtext
// filter can expand itself. The check is for drawn pixels, not for the exact text.
void TestClipJob::subtitleWithPercentAndChineseIsDrawn()
{
    const QString folder = path("out/subtitle");
    const QStringList pairs{"x16=y", "y6=100% 中文 %{pts}", "z2=30", "z5=10", "ys=255", "y11=10"};
    const Outcome out = runBatch({path("src/a.mp4")}, recordOf(pairs), folder);

    QCOMPARE(out.statuses, QStringList{Done});
    const QString made = folder + "/a.mp4";
    // At one second the text has come a quarter of the way in from the right.
    QVERIFY(differingPixels(frameAt(path("src/a.mp4"), 1.0), frameAt(made, 1.0)) > 50);
    // The job's text file is gone with the batch.
    QCOMPARE(QDir(qEnvironmentVariable("TMPDIR")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void TestClipJob::defaultFontSettingsDrawChinese()
{
    // Fresh settings want "黑体", which this machine lacks; it has a font for Chinese, which the
    // font box then selects.
    const QList<Platform::FontFile> fonts = Platform::systemFonts();
    // Builds the choice as the font box does, from the installed fonts, the default name and the
    // font known to draw Chinese, so the test covers the selection as well as the drawing.
    const FontList::Box box =
        FontList::box(fonts, Settings::Default::SubtitleFont, Platform::chineseFontFile());
    QVERIFY(box.selected >= 0);
    // The test is about the substitute font, so a machine that has the default one fails here with
    // a message instead of passing without having tested anything.
    QVERIFY2(!box.entries.at(box.selected).startsWith(Settings::Default::SubtitleFont), "黑体 is installed");
    const QString chosen = FontList::fileOf(fonts, box.entries.at(box.selected));
    const QString kept = m_fontFile;
    m_fontFile = chosen;
    // The checks below leave the function early when they fail. The guard restores the font on
    // those paths too, so one failure does not change the font of later tests.
    const auto restore = qScopeGuard([&] { m_fontFile = kept; });

    // Two subtitles that differ only in their Chinese characters: at two seconds the text has
    // come in from the right up to the left edge, and the Chinese part stands right of "100% ".
    QStringList made;
    // Both texts start with "100% " and go on with two characters, and all other options are
    // equal. The size of the list, 0 and then 1, names a separate folder for each video.
    for (const QString &text : {QStringLiteral("100% 中文"), QStringLiteral("100% 字幕")}) {
        const QString folder = path("out/default-font/" + QString::number(made.size()));
        const QStringList pairs{"x16=y", "y6=" + text, "z2=30", "z5=10", "ys=65535", "y11=10"};
        QCOMPARE(runBatch({path("src/a.mp4")}, recordOf(pairs), folder).statuses, QStringList{Done});
        made << folder + "/a.mp4";
    }
    const QByteArray source = frameAt(path("src/a.mp4"), 2.0);
    const QByteArray chinese = frameAt(made[0], 2.0);
    const QByteArray other = frameAt(made[1], 2.0);
    // The loop below indexes all three frames by the source's size, so equal sizes have to be
    // established first.
    QCOMPARE(chinese.size(), source.size());
    QCOMPARE(other.size(), source.size());
    // Pixels where the drawn Chinese differs both from the source and from other Chinese
    // characters: glyphs, not a blank and not the same empty boxes twice.
    int drawn = 0;
    // A pixel counts when it differs clearly from both others: 235 against a source of 50 and
    // another text of 60 counts. If a font drew the same box for every character, both videos
    // would show 235 there, the second difference would be 0 and nothing would be counted.
    for (int i = 0; i < source.size(); ++i) {
        const int c = quint8(chinese[i]);
        drawn += qAbs(c - int(quint8(source[i]))) > 40 && qAbs(c - int(quint8(other[i]))) > 40 ? 1 : 0;
    }
    QVERIFY2(drawn > 50, qPrintable(QString::number(drawn)));
}

// The container column holds ffprobe's name for the format, which for the MP4 family is one long
// list shared by mp4 and mov.
void TestClipJob::eachFormat_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("codecs");
    QTest::addColumn<bool>("titled"); // the container keeps a title

    QTest::newRow("mp4") << "mp4"
                         << "mov,mp4,m4a,3gp,3g2,mj2"
                         << "h264,aac" << true;
    QTest::newRow("flv") << "flv"
                         << "flv"
                         << "h264,aac" << true;
    QTest::newRow("mov") << "mov"
                         << "mov,mp4,m4a,3gp,3g2,mj2"
                         << "h264,aac" << true;
    QTest::newRow("mkv") << "mkv"
                         << "matroska,webm"
                         << "h264,aac" << true;
    QTest::newRow("ts") << "ts"
                        << "mpegts"
                        << "h264,aac" << false;
    QTest::newRow("wmv") << "wmv"
                         << "asf"
                         << "wmv2,wmav2" << true;
}

// All rows may share one folder, since each writes another extension. The 2 second source must
// come out at 1 second, which shows that the custom "-t 1" was used, and the title "a b" shows
// that quoted text with a space stays one argument.
void TestClipJob::eachFormat()
{
    QFETCH(QString, target);
    QFETCH(QString, container);
    QFETCH(QString, codecs);
    QFETCH(bool, titled);
    const QString folder = path("out/format");
    // The custom arguments after the options reach the file too.
    const Outcome out = runBatch({path("other/a.mp4")}, recordOf({"x14=y", "x33=y"}), folder, target,
                                 "-t 1 -metadata title=\"a b\"");
    QCOMPARE(out.statuses, QStringList{Done});
    const QString made = folder + "/a." + target;
    QCOMPARE(TestSupport::ffprobeValue(made, "format=format_name"), container);
    // A transport stream's streams are listed twice, once more under its program.
    QStringList streams = TestSupport::streamCodecs(made);
    streams.removeDuplicates();
    QCOMPARE(streams.join(","), codecs);
    QVERIFY2(qAbs(TestSupport::ffprobeDuration(made) - 1.0) < 0.35,
             qPrintable(QString::number(TestSupport::ffprobeDuration(made))));
    if (titled)
        QCOMPARE(TestSupport::ffprobeValue(made, "format_tags=title"), "a b");
}

// Trimming 1 + 0.5 seconds needs more than the 1 second of the first clip, so that row fails,
// while the 4 second clip after it is still made. The durations are those of the sources and
// appear for the failed row too.
void TestClipJob::rowTooShortForTheTrimFailsHonestly()
{
    const QString folder = path("out/short");
    const Outcome out = runBatch({path("src/short.mp4"), path("src/a.mp4")},
                                 recordOf({"x4=y", "y4=1", "x5=y", "y5=0.5"}), folder);
    QCOMPARE(out.statuses, (QStringList{ClipJobTexts::StatusTooShort, Done}));
    QCOMPARE(out.durations, (QStringList{"00:00:01", "00:00:04"}));
    QCOMPARE(out.done, (QList<bool>{false, true}));
    QCOMPARE(filesIn(folder), QStringList{"a.mp4"});
}

void TestClipJob::awkwardRowsLoseNothing()
{
    // Two sources of one name, a source listed twice, a file that is not a video, a file that does
    // not exist, a source without sound, a save folder that does not exist yet, and a source in
    // the save folder itself with the target's name.
    const QString folder = path("out/awkward/new/deeper");
    const QStringList rows{path("src/a.mp4"),     path("other/a.mp4"),     path("src/a.mp4"),
                           path("src/notes.mp4"), path("src/missing.mp4"), path("src/silent.mp4")};
    const QByteArray before = TestSupport::readFile(path("src/a.mp4"));
    const Outcome out = runBatch(rows, recordOf({"x14=y"}), folder);

    // A failed row does not stop the batch: the silent clip comes after the two bad rows and still
    // succeeds.
    QCOMPARE(out.statuses, (QStringList{Done, Done, Done, ClipJobTexts::StatusNotVideo,
                                        EncoderTexts::statusNoFile(), Done}));
    QCOMPARE(out.done, (QList<bool>{true, true, true, false, false, true}));
    QCOMPARE(out.outcome.endWord(), QStringLiteral("剪辑完成：成功 4 个，失败 2 个"));
    QVERIFY(out.timeLeftReports > 0);
    // The three rows that want a.mp4 get the plain name, then _2 and _3. The failed rows leave
    // nothing in the folder, under any name.
    QCOMPARE(filesIn(folder), (QStringList{"a.mp4", "a_2.mp4", "a_3.mp4", "silent.mp4"}));
    QCOMPARE(TestSupport::readFile(path("src/a.mp4")), before);
    QCOMPARE(TestSupport::readFile(path("src/notes.mp4")), QByteArray("not a video"));

    // Saving into the sources' own folder never writes over a source.
    const QString own = path("own");
    QVERIFY(QDir().mkpath(own));
    QVERIFY(QFile::copy(path("other/a.mp4"), own + "/a.mp4"));
    const QByteArray source = TestSupport::readFile(own + "/a.mp4");
    // The source already occupies the wanted name here, so the output must step aside to a_2.mp4,
    // and the source's bytes are compared before and after.
    QCOMPARE(runBatch({own + "/a.mp4"}, recordOf({"x6=y"}), own).statuses, QStringList{Done});
    QCOMPARE(filesIn(own), (QStringList{"a.mp4", "a_2.mp4"}));
    QCOMPARE(TestSupport::readFile(own + "/a.mp4"), source);
}

void TestClipJob::namesKeepColonsBackslashesAndQuotes()
{
    // Here a colon and a backslash are part of a name: each output is named after its whole
    // source name, and two sources that differ only before a colon do not meet.
    const QStringList names{"a:1.mp4", "a:2.mp4", "we\"ird\\back\ttab.mp4"};
    QVERIFY(QDir().mkpath(path("names")));
    QStringList rows;
    for (const QString &name : names) {
        rows << path("names/") + name;
        // Each name gets its own copy of one short clip, since only the naming matters. The test
        // needs a file system that allows these characters.
        QVERIFY(QFile::copy(path("other/a.mp4"), rows.last()));
    }
    const QString folder = path("out/names");
    const Outcome out = runBatch(rows, recordOf({"x6=y"}), folder);
    QCOMPARE(out.statuses, (QStringList{Done, Done, Done}));
    // The expected list can be the source names themselves because they are already in the sorted
    // order filesIn returns.
    QCOMPARE(filesIn(folder), names);
}

// Nothing asks before a clip batch writes, so a file that was there before it is never
// replaced: the row takes the next number and says which name it wrote.
void TestClipJob::existingFilesAreNeverReplaced()
{
    const QString folder = path("out/existing");
    QVERIFY(TestSupport::writeFile(folder + "/a.mp4", "the user's own"));
    QVERIFY(TestSupport::writeFile(folder + "/short.mp4", "keep"));
    // Two seconds off the head leave 2 of the 4 seconds of a.mp4, while short.mp4 has too little
    // and fails. So both cases are covered: a row that succeeds beside an existing file, and a
    // failing row that must not harm one.
    const Outcome out =
        runBatch({path("src/a.mp4"), path("src/short.mp4")}, recordOf({"x4=y", "y4=2"}), folder);

    QCOMPARE(out.statuses, (QStringList{Done, ClipJobTexts::StatusTooShort}));
    // Row 0 finishes first, so its output stands at index 0. value() gives an empty string if no
    // row finished, and the comparison then fails without reading past the end.
    QCOMPARE(out.outputs.value(0), QDir::toNativeSeparators(folder + "/a_2.mp4"));
    QCOMPARE(filesIn(folder), (QStringList{"a.mp4", "a_2.mp4", "short.mp4"}));
    QCOMPARE(TestSupport::readFile(folder + "/a.mp4"), QByteArray("the user's own"));
    QVERIFY(qAbs(TestSupport::ffprobeDuration(folder + "/a_2.mp4") - 2.0) < 0.35);
    QCOMPARE(TestSupport::readFile(folder + "/short.mp4"), QByteArray("keep"));
}

void TestClipJob::stopBetweenRows()
{
    const QString folder = path("out/stop");
    const QStringList rows{path("other/a.mp4"), path("src/silent.mp4"), path("src/a.mp4")};
    const Outcome out = runBatch(rows, recordOf({"x15=y"}), folder, "mkv", {},
                                 [](ClipJob &job, int row, const QString &text) {
                                     // The request comes from inside row 0's status signal on the
                                     // job's thread, so the job is certain to have it before it
                                     // turns to row 1.
                                     if (row == 0 && text == ClipJobTexts::StatusClipping)
                                         job.requestStop();
                                 });
    // The row in progress ends normally; nothing after it starts.
    QCOMPARE(out.statuses, (QStringList{Done, QString(), QString()}));
    QCOMPARE(out.outcome.endWord(), QStringLiteral("剪辑已停止：成功 1 个，失败 0 个，未剪辑 2 个"));
    // The counts in the message add up to the three rows, 1 + 0 + 2, and the one row that ran
    // leaves its complete file.
    QCOMPARE(filesIn(folder), QStringList{"a.mkv"});
}

// Starts a QCoreApplication, so the tests have the event loop they need without a display. The
// .moc file is included because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestClipJob)
#include "tst_clip_job.moc"
