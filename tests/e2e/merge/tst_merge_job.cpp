#include "TestSupport.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/merge/MergeJob.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace
{

struct Outcome {
    bool finished = false;
    BatchOutcome summary;
    QList<QPair<int, int>> batch;
    QStringList itemLabels;
    QHash<QString, QString> durations; // "<list>:<row id>" → text
    QStringList failedRows;            // "<list>:<row id>", in order
    QStringList verdicts;              // "<file name> ok|failed", in order
    QStringList reasons;               // of the failed new videos, in order
};

// The file names of the failed new videos, in the order they were made.
QStringList failedItems(const BatchOutcome &outcome)
{
    QStringList names;
    for (const RowOutcome &failure : outcome.failures)
        names << failure.item;
    return names;
}

// Called on the job's thread at every batch step, to act in the middle of a batch.
using BatchHook = std::function<void(MergeJob &job, int item)>;

// What ffprobe says about a new video.
struct Made {
    // The -1 defaults mark a value that could not be measured; a real length or end is never
    // negative.
    double duration = -1;
    QStringList codecTypes;
    QString pixelFormat;
    QString profile;
    double videoEnd = -1;
    double audioEnd = -1;
    QString coverCodec; // the stream marked as attached picture, if any
};

// Where the decoded stream ends, read from the encoder's last position after decoding it all:
// packet times alone are not written by every container.
double decodedEnd(const QString &path, const QString &stream)
{
    QProcess ffmpeg;
    // FFmpeg writes its progress lines to the error channel, so both channels are merged before
    // the text is searched.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.setStandardInputFile(QProcess::nullDevice());
    ffmpeg.start(TestSupport::realFfmpeg(), {"-nostdin", "-i", path, "-map", stream, "-f", "null", "-"});
    if (!ffmpeg.waitForFinished(120000))
        return -1;
    const QString console = QString::fromUtf8(ffmpeg.readAll());
    // Progress is printed again and again; the last "time=" is the position after the whole stream
    // was decoded.
    const int at = console.lastIndexOf("time=");
    if (at < 0)
        return -1;
    // Takes the eleven characters after "time=": "00:00:03.96" splits into three parts and gives
    // 3.96. A text such as "N/A" does not split into three and gives -1.
    const QStringList hms = console.mid(at + 5, 11).split(QLatin1Char(':'));
    return hms.size() == 3 ? hms[0].toDouble() * 3600 + hms[1].toDouble() * 60 + hms[2].toDouble() : -1;
}

Made probe(const QString &path)
{
    Made m;
    m.duration = TestSupport::ffprobeDuration(path);
    m.codecTypes = TestSupport::ffprobeValue(path, "stream=codec_type").split(QLatin1Char(','));
    // The capital V selects video streams that are not attached pictures, so a cover cannot be
    // measured in place of the real picture.
    m.pixelFormat = TestSupport::ffprobeValue(path, "stream=pix_fmt", "V:0");
    m.profile = TestSupport::ffprobeValue(path, "stream=profile", "V:0");
    m.videoEnd = decodedEnd(path, "0:V:0");
    m.audioEnd = decodedEnd(path, "0:a:0");
    const QStringList codecs = TestSupport::ffprobeValue(path, "stream=codec_name").split(QLatin1Char(','));
    const QStringList covers =
        TestSupport::ffprobeValue(path, "stream_disposition=attached_pic").split(QLatin1Char(','));
    // Both lists have one entry per stream in the same order, so the index of a "1" among the
    // dispositions finds that stream's codec. The shorter list sets the bound.
    for (int k = 0; k < covers.size() && k < codecs.size(); ++k) {
        if (covers.at(k) == "1")
            m.coverCodec = codecs.at(k);
    }
    return m;
}

} // namespace

// The merge job end to end with the real FFmpeg on clips generated here: every new video is
// checked with ffprobe for its length, its streams, its pixel format and sound in step.
class TestMergeJob : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds these three by name: initTestCase runs once before all tests, init and cleanup
    // around each test function, and again for each data row. The tests run in the order they are
    // declared here.
    void initTestCase();
    void init();
    void cleanup();

    void partsThatDifferEverywhere();
    void joinBothLists();
    void transitionTo_data();
    void transitionTo();
    void awkwardPictures();
    void turnedPartsStandUpright();
    void shortPartSkipsTheTransition();
    void missingSaveFolderIsCreated();
    void brokenSourceFailsOnlyItsVideos();
    void partWithoutPictureIsRefused();
    void outputNeverTakesASourceName();
    void stopDuringTheSecondOfFour();
    void shutdownEndsTheBatch();
    void foldersNamedLikeTheOldWorkFolders_data();
    void foldersNamedLikeTheOldWorkFolders();
    void saveFolderInTheWorkAreaFailsItsRows();
    void twoBatchesAtOnceOnOneRunDirectory();

private:
    QString path(const QString &relative) const
    {
        return QDir::toNativeSeparators(m_root.filePath(relative));
    }
    QString out(const QString &folder, const QString &name) const
    {
        return path(folder) + QDir::separator() + name;
    }
    MergeBatch batchOf(const QStringList &first, const QStringList &second, const QString &target,
                       bool joinFirst = false, bool joinSecond = false) const;
    std::shared_ptr<MergeSettings> settings(const QString &folder, bool transition = false,
                                            int transitionIndex = 0) const;
    Outcome runBatch(const MergeBatch &batch, std::shared_ptr<MergeSettings> settings,
                     const BatchHook &hook = {});
    // The sum of the sources' lengths, less one second per transition.
    struct Length {
        // The expected length, which checkMade uses as the middle of its limits.
        double seconds = 0;
        // How many sources were joined; it widens the upper limit in checkMade.
        int parts = 0;
    };
    Length lengthOf(const QStringList &sources, int transitions = 0) const;
    // Length within a tenth of a second or so of `seconds`, one picture and one sound stream
    // (plus a cover where one is expected), yuv420p, sound and picture ending together.
    // Each joined part may add a few hundredths of a second (the sound coder's frames), to
    // picture and sound alike.
    void checkMade(const QString &file, const Length &length, const QString &cover = {});
    QStringList filesIn(const QString &folder) const;

    // Lives as long as the test object, so the source clips and the output of earlier tests are
    // still there when a later test runs.
    QTemporaryDir m_root;
    // Replaced in init, so no test sees the journal or child process state that an earlier test's
    // context held in memory.
    std::unique_ptr<AppContext> m_context;
};

// Skipping or failing here keeps all tests from running, so they can count on both FFmpeg tools
// and on every source clip.
void TestMergeJob::initTestCase()
{
    if (TestSupport::realFfmpeg().isEmpty() || TestSupport::realFfprobe().isEmpty())
        QSKIP("FFmpeg is not installed");
    QVERIFY(QDir().mkpath(m_root.filePath("run/bin")));
    // The link lies in the run folder that init later hands to AppContext.
    QVERIFY(QFile::link(TestSupport::realFfmpeg(), m_root.filePath("run/bin/ffmpeg")));
    // Creates src as well, which has to exist before the first clip is written.
    QVERIFY(QDir().mkpath(path("src/other")));

    using TestSupport::ClipOptions;
    const QStringList x264{"-c:v", "libx264", "-preset", "ultrafast"};
    // Each entry gives length in seconds, picture size, frame rate, whether there is sound, and
    // extra encoder arguments. The clips differ in just these points so that joining them forces a
    // conversion; blip.mp4 at 0.8 s is shorter than a one-second transition.
    const QList<QPair<QString, ClipOptions>> clips{
        {"src/wide.mp4", {2.0, "320x180", 25, true, {}}},
        {"src/mute.mp4", {2.0, "160x120", 30, false, {}}},
        {"src/four3.mp4", {2.0, "240x180", 25, true, {}}},
        {"src/ntsc.mp4", {2.0, "320x180", 30, true, {}}},
        {"src/other/wide.mp4", {2.0, "320x180", 25, true, {}}},
        {"src/screen.mp4",
         {2.0, "320x180", 25, true, x264 + QStringList{"-pix_fmt", "yuv444p", "-c:a", "aac"}}},
        {"src/full.mp4",
         {2.0, "320x180", 25, true, x264 + QStringList{"-pix_fmt", "yuvj420p", "-c:a", "aac"}}},
        {"src/odd.mkv", {2.0, "213x120", 25, true, x264 + QStringList{"-pix_fmt", "yuv444p", "-c:a", "aac"}}},
        {"src/blip.mp4", {0.8, "320x180", 25, true, {}}},
    };
    for (const auto &clip : clips)
        QVERIFY2(TestSupport::makeClip(path(clip.first), clip.second), qPrintable(clip.first));
    // The name ends in .mp4 but the content is plain text, so the file can be listed as a source
    // and fails when it is read.
    QFile broken(path("src/broken.mp4"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a video at all");
}

void TestMergeJob::init()
{
    m_context = std::make_unique<AppContext>(m_root.filePath("run"));
}

// Runs after failed tests too, while the test's context still exists; init replaces that context
// only before the next test.
void TestMergeJob::cleanup()
{
    QVERIFY(TestSupport::childProcesses("ffmpeg").isEmpty());
    // The batch's own work folder goes with it, and nothing is left in the journal.
    QCOMPARE(
        QDir(m_context->paths.workArea).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
    QCOMPARE(m_context->journal.entries(), QStringList());
}

// Row ids count from 1 in the first list and from 101 in the second, so an id alone tells its
// list. The second row of the second list has id 102 and appears in an Outcome as "2:102".
MergeBatch TestMergeJob::batchOf(const QStringList &first, const QStringList &second, const QString &target,
                                 bool joinFirst, bool joinSecond) const
{
    MergeBatch batch;
    for (int k = 0; k < first.size(); ++k)
        batch.first.append({quint64(k + 1), path(first.at(k))});
    for (int k = 0; k < second.size(); ++k)
        batch.second.append({quint64(k + 101), path(second.at(k))});
    batch.targetExtension = target;
    batch.joinFirst = joinFirst;
    batch.joinSecond = joinSecond;
    return batch;
}

// The folder is taken relative to the temporary folder. The result is shared with the job, and a
// test may still change it before the batch starts, as the ones calling setTitleFromFirst do.
std::shared_ptr<MergeSettings> TestMergeJob::settings(const QString &folder, bool transition,
                                                      int transitionIndex) const
{
    auto s = std::make_shared<MergeSettings>();
    s->setValues({path(folder), true, transition, transitionIndex});
    return s;
}

Outcome TestMergeJob::runBatch(const MergeBatch &batch, std::shared_ptr<MergeSettings> settings,
                               const BatchHook &hook)
{
    Outcome result;
    MergeJob job(*m_context, batch, settings);
    QThread thread;
    job.moveToThread(&thread);
    QEventLoop loop;
    connect(&job, &MergeJob::batchProgress, this, [&](int i, int n) { result.batch.append({i, n}); });
    connect(&job, &MergeJob::itemProgress, this,
            [&](int, const QString &label) { result.itemLabels << label; });
    connect(&job, &MergeJob::rowDuration, this, [&](int list, quint64 id, const QString &text) {
        result.durations.insert(QStringLiteral("%1:%2").arg(list).arg(id), text);
    });
    connect(&job, &MergeJob::rowFailed, this,
            [&](int list, quint64 id) { result.failedRows << QStringLiteral("%1:%2").arg(list).arg(id); });
    connect(&job, &MergeJob::rowFinished, this, [&](int, const RowOutcome &outcome) {
        result.verdicts << QFileInfo(outcome.output).fileName() + (outcome.success ? " ok" : " failed");
        if (!outcome.success)
            result.reasons << outcome.reason;
    });
    connect(&job, &MergeJob::finished, this, [&](const BatchOutcome &summary) {
        result.finished = true;
        result.summary = summary;
        loop.quit();
    });
    if (hook)
        connect(
            &job, &MergeJob::batchProgress, &job, [&](int item, int) { hook(job, item); },
            Qt::DirectConnection);
    connect(&thread, &QThread::started, &job, &MergeJob::run);
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    thread.start();
    loop.exec();
    thread.quit();
    thread.wait();
    return result;
}

// A failed check returns from this helper only; the calling test is marked as failed but goes on
// with its next line.
void TestMergeJob::checkMade(const QString &file, const Length &length, const QString &cover)
{
    const Made m = probe(file);
    const double seconds = length.seconds;
    // The lower limit is fixed, the upper one grows with the parts: five parts of 2 s each may
    // give anything between 9.9 s and 10.5 s.
    QVERIFY2(m.duration > seconds - 0.1 && m.duration < seconds + 0.1 * length.parts,
             qPrintable(QStringLiteral("%1: %2 s, expected %3 s").arg(file).arg(m.duration).arg(seconds)));
    // The order counts: picture, sound, then the cover, which ffprobe also lists as a video
    // stream.
    QStringList expected{"video", "audio"};
    if (!cover.isEmpty())
        expected << "video";
    QCOMPARE(m.codecTypes, expected);
    QCOMPARE(m.coverCodec, cover);
    QCOMPARE(m.pixelFormat, QStringLiteral("yuv420p"));
    QVERIFY(!m.profile.contains("4:4:4"));
    // 0.12 s is three pictures at 25 a second. The ends come from decoding, so this holds for
    // containers that store no stream lengths.
    QVERIFY2(qAbs(m.videoEnd - m.audioEnd) <= 0.12,
             qPrintable(
                 QStringLiteral("%1: picture ends %2, sound %3").arg(file).arg(m.videoEnd).arg(m.audioEnd)));
}

// Starts below zero by one second per transition, since the two parts overlap there: two clips of
// 2 s with one transition give -1 + 2 + 2 = 3 s. The sources are measured rather than taken as
// exactly 2 s, because encoding can shift their length a little.
TestMergeJob::Length TestMergeJob::lengthOf(const QStringList &sources, int transitions) const
{
    Length length{-double(transitions), int(sources.size())};
    for (const QString &source : sources)
        length.seconds += TestSupport::ffprobeDuration(path(source));
    return length;
}

// Hidden files are listed too, so a leftover with a leading dot would show up. The list is sorted
// by name, which callers rely on, and is empty for a folder that does not exist.
QStringList TestMergeJob::filesIn(const QString &folder) const
{
    return QDir(path(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void TestMergeJob::partsThatDifferEverywhere()
{
    // Sizes 320x180 / 240x180 / 160x120, rates 25 / 30, one part without sound.
    const Outcome o =
        runBatch(batchOf({"src/wide.mp4", "src/mute.mp4"}, {"src/four3.mp4", "src/ntsc.mp4"}, "mp4"),
                 settings("out/grid"));
    QVERIFY(o.finished);
    // Without joining, each row of the first list meets each row of the second. The name holds
    // both row numbers and then the title, so 2_1_mute.mp4 is mute.mp4 followed by four3.mp4.
    QCOMPARE(o.verdicts,
             (QStringList{"1_1_wide.mp4 ok", "1_2_wide.mp4 ok", "2_1_mute.mp4 ok", "2_2_mute.mp4 ok"}));
    QCOMPARE(o.batch, (QList<QPair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    QCOMPARE(o.summary.planned(), 4);
    QCOMPARE(o.summary.succeeded, 4);
    QVERIFY(o.summary.failures.isEmpty());
    QCOMPARE(o.itemLabels.last(), QStringLiteral("100 %"));
    // Each source is in two new videos, yet its row gets one length; the keys are the list number
    // and the ids given by batchOf.
    for (const QString key : {"1:1", "1:2", "2:101", "2:102"})
        QCOMPARE(o.durations.value(key), QStringLiteral("00:00:02"));
    QCOMPARE(filesIn("out/grid"),
             (QStringList{"1_1_wide.mp4", "1_2_wide.mp4", "2_1_mute.mp4", "2_2_mute.mp4"}));
    // The two lists are written in the sorted order of filesIn, so entry k of each names the parts
    // of output k.
    const QStringList first{"src/wide.mp4", "src/wide.mp4", "src/mute.mp4", "src/mute.mp4"};
    const QStringList second{"src/four3.mp4", "src/ntsc.mp4", "src/four3.mp4", "src/ntsc.mp4"};
    for (int k = 0; k < 4; ++k)
        checkMade(out("out/grid", filesIn("out/grid").at(k)), lengthOf({first.at(k), second.at(k)}));
    // The first part sets the size: a part of another shape is fitted in, not stretched.
    QCOMPARE(TestSupport::ffprobeValue(out("out/grid", "2_2_mute.mp4"), "stream=width,height", "V:0"),
             QStringLiteral("160,120"));
}

// With both lists joined, all five rows go into one video instead of the six that pairing 2 by 3
// rows would give.
void TestMergeJob::joinBothLists()
{
    auto s = settings("out/joined");
    s->setTitleFromFirst(false);
    const Outcome o = runBatch(batchOf({"src/wide.mp4", "src/mute.mp4"},
                                       {"src/four3.mp4", "src/ntsc.mp4", "src/wide.mp4"}, "mkv", true, true),
                               s);
    QVERIFY(o.finished);
    // The title comes from the first row of the chosen list.
    QCOMPARE(o.verdicts, QStringList{"1_1_four3.mkv ok"});
    // wide.mp4 is in both lists but counts twice, as "1:1" and "2:103", so there are 2 + 3
    // entries.
    QCOMPARE(o.durations.size(), 5);
    checkMade(out("out/joined", "1_1_four3.mkv"),
              lengthOf({"src/wide.mp4", "src/mute.mp4", "src/four3.mp4", "src/ntsc.mp4", "src/wide.mp4"}));
}

// The second column is the codec of the expected cover; an empty string means that the new video
// must have no cover stream.
void TestMergeJob::transitionTo_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("cover");
    QTest::newRow("mp4 with its cover") << "mp4"
                                        << "mjpeg";
    QTest::newRow("flv") << "flv" << QString();
}

void TestMergeJob::transitionTo()
{
    QFETCH(QString, target);
    QFETCH(QString, cover);
    // One folder per target, so that neither row finds the other's output.
    const QString folder = "out/transition-" + target;
    // A 4:4:4 first part at 25 frames a second, a second part at 30 without sound.
    const Outcome o =
        runBatch(batchOf({"src/screen.mp4"}, {"src/mute.mp4"}, target), settings(folder, true, 9));
    QVERIFY(o.finished);
    QCOMPARE(o.verdicts, QStringList{"1_1_screen." + target + " ok"});
    // Two parts of 2 s with one transition should last about 3 s.
    checkMade(out(folder, "1_1_screen." + target), lengthOf({"src/screen.mp4", "src/mute.mp4"}, 1), cover);
    // With a transition the progress comes in fixed steps written without a space, unlike the "100
    // %" of a plain join. Only the last five labels are compared.
    if (target == "mp4")
        QCOMPARE(o.itemLabels.mid(o.itemLabels.size() - 5),
                 (QStringList{"10%", "20%", "30%", "50%", "100%"}));
}

void TestMergeJob::awkwardPictures()
{
    // Full-range, and 4:4:4 with an odd width.
    const Outcome o =
        runBatch(batchOf({"src/full.mp4", "src/odd.mkv"}, {"src/wide.mp4"}, "mov"), settings("out/awkward"));
    QVERIFY(o.finished);
    QCOMPARE(o.verdicts, (QStringList{"1_1_full.mov ok", "2_1_odd.mov ok"}));
    checkMade(out("out/awkward", "1_1_full.mov"), lengthOf({"src/full.mp4", "src/wide.mp4"}));
    checkMade(out("out/awkward", "2_1_odd.mov"), lengthOf({"src/odd.mkv", "src/wide.mp4"}));
}

void TestMergeJob::turnedPartsStandUpright()
{
    // Stored 320x180, shown a quarter turn round: 180x320 upright.
    QProcess ffmpeg;
    // Copying the streams leaves the stored 320x180 pictures untouched; the quarter turn is only
    // noted in the metadata.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(TestSupport::realFfmpeg(),
                 {"-nostdin", "-v", "error", "-y", "-i", path("src/wide.mp4"), "-c", "copy",
                  "-metadata:s:v:0", "rotate=90", path("src/turned.mp4")});
    QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
    // turned.mp4 serves as first part in one video and as second part in both, so the turn is
    // tested for setting the size and for being fitted in.
    const Outcome o = runBatch(batchOf({"src/turned.mp4", "src/wide.mp4"}, {"src/turned.mp4"}, "mp4"),
                               settings("out/turned"));
    QVERIFY(o.finished);
    QCOMPARE(o.verdicts, (QStringList{"1_1_turned.mp4 ok", "2_1_wide.mp4 ok"}));
    // The first part's upright size is the new video's; the turned second part is fitted in.
    QCOMPARE(TestSupport::ffprobeValue(out("out/turned", "1_1_turned.mp4"), "stream=width,height", "V:0"),
             QStringLiteral("180,320"));
    QCOMPARE(TestSupport::ffprobeValue(out("out/turned", "2_1_wide.mp4"), "stream=width,height", "V:0"),
             QStringLiteral("320,180"));
    checkMade(out("out/turned", "1_1_turned.mp4"), lengthOf({"src/turned.mp4", "src/turned.mp4"}));
    checkMade(out("out/turned", "2_1_wide.mp4"), lengthOf({"src/wide.mp4", "src/turned.mp4"}));
}

void TestMergeJob::shortPartSkipsTheTransition()
{
    const Outcome o =
        runBatch(batchOf({"src/wide.mp4"}, {"src/blip.mp4"}, "mp4"), settings("out/short", true));
    QVERIFY(o.finished);
    QCOMPARE(o.verdicts, QStringList{"1_1_wide.mp4 ok"});
    checkMade(out("out/short", "1_1_wide.mp4"), lengthOf({"src/wide.mp4", "src/blip.mp4"}));
}

void TestMergeJob::missingSaveFolderIsCreated()
{
    // None of the levels below out/not exists yet, so the whole chain has to be made.
    const Outcome o =
        runBatch(batchOf({"src/wide.mp4"}, {"src/ntsc.mp4"}, "ts"), settings("out/not/there/yet"));
    QVERIFY(o.finished);
    QCOMPARE(o.verdicts, QStringList{"1_1_wide.ts ok"});
    QCOMPARE(filesIn("out/not/there/yet"), QStringList{"1_1_wide.ts"});
}

void TestMergeJob::brokenSourceFailsOnlyItsVideos()
{
    auto s = settings("out/broken");
    // The title now comes from the second list, so the names end in ntsc or broken after the
    // second part: 2_1_ntsc.wmv fails because its first part is the broken one.
    s->setTitleFromFirst(false);
    const Outcome o =
        runBatch(batchOf({"src/wide.mp4", "src/broken.mp4"}, {"src/ntsc.mp4", "src/broken.mp4"}, "wmv"), s);
    QVERIFY(o.finished);
    QCOMPARE(o.verdicts, (QStringList{"1_1_ntsc.wmv ok", "1_2_broken.wmv failed", "2_1_ntsc.wmv failed",
                                      "2_2_broken.wmv failed"}));
    QCOMPARE(o.summary.succeeded, 1);
    QCOMPARE(failedItems(o.summary), (QStringList{"1_2_broken.wmv", "2_1_ntsc.wmv", "2_2_broken.wmv"}));
    QCOMPARE(o.summary.endWord(), QStringLiteral("合并完成：成功 1 个，失败 3 个"));
    // The broken source's rows are the ones named, each once, though each is in two new videos.
    QCOMPARE(o.failedRows, (QStringList{"2:102", "1:2"}));
    // Nothing broken, nothing half-written is left behind.
    QCOMPARE(filesIn("out/broken"), QStringList{"1_1_ntsc.wmv"});
    checkMade(out("out/broken", "1_1_ntsc.wmv"), lengthOf({"src/wide.mp4", "src/ntsc.mp4"}));
}

// A sound file is no part of a video: its new videos fail with the reason before anything is
// encoded of them, not with what the encoder would say of a picture it cannot find.
void TestMergeJob::partWithoutPictureIsRefused()
{
    QProcess encoder;
    encoder.setStandardInputFile(QProcess::nullDevice());
    encoder.start(TestSupport::realFfmpeg(), {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=duration=1",
                                              "-c:a", "aac", path("src/song.m4a")});
    QVERIFY(encoder.waitForFinished(60000) && encoder.exitCode() == 0);
    const Outcome o = runBatch(batchOf({"src/song.m4a"}, {"src/wide.mp4"}, "mp4"), settings("out/song"));
    QVERIFY(o.finished);
    QCOMPARE(o.verdicts, QStringList{"1_1_song.mp4 failed"});
    QCOMPARE(o.reasons, QStringList{JobTexts::ReasonNoPicture});
    QCOMPARE(o.failedRows, QStringList{"1:1"});
    // Probed, and nothing more: the second part was never made for it.
    QCOMPARE(o.durations.keys(), QStringList{"1:1"});
    QCOMPARE(filesIn("out/song"), QStringList());
}

void TestMergeJob::outputNeverTakesASourceName()
{
    // The save folder is the sources' folder, and a source there is named as the first new
    // video would be; the same source is also listed twice.
    QVERIFY(QDir().mkpath(path("out/own")));
    QVERIFY(QFile::copy(path("src/ntsc.mp4"), path("out/own/1_1_wide.mp4")));
    QVERIFY(QFile::copy(path("src/wide.mp4"), path("out/own/wide.mp4")));
    // Kept to show that the source was not overwritten: a joined video would last about 4 s
    // instead of 2 s.
    const double before = TestSupport::ffprobeDuration(path("out/own/1_1_wide.mp4"));
    const Outcome o =
        runBatch(batchOf({"out/own/wide.mp4"}, {"out/own/1_1_wide.mp4", "out/own/1_1_wide.mp4"}, "mp4"),
                 settings("out/own"));
    QVERIFY(o.finished);
    // 1_1_wide.mp4 is taken by a source, so the first video gets "_2" before its extension. The
    // name of the second is free and stays plain.
    QCOMPARE(o.verdicts, (QStringList{"1_1_wide_2.mp4 ok", "1_2_wide.mp4 ok"}));
    QCOMPARE(TestSupport::ffprobeDuration(path("out/own/1_1_wide.mp4")), before);
    // The files in out/own are copies, so measuring the originals gives the same lengths.
    const Length both = lengthOf({"src/wide.mp4", "src/ntsc.mp4"});
    checkMade(out("out/own", "1_1_wide_2.mp4"), both);
    checkMade(out("out/own", "1_2_wide.mp4"), both);
}

void TestMergeJob::stopDuringTheSecondOfFour()
{
    // The hook asks for the stop when step 2 of 4 is announced, while that video still lies ahead
    // of the job.
    const Outcome o =
        runBatch(batchOf({"src/wide.mp4", "src/four3.mp4"}, {"src/ntsc.mp4", "src/mute.mp4"}, "mkv"),
                 settings("out/stop"), [](MergeJob &job, int item) {
                     if (item == 2)
                         job.requestStop();
                 });
    QVERIFY(o.finished);
    // The new video in progress is finished; nothing after it is started.
    QCOMPARE(o.verdicts, (QStringList{"1_1_wide.mkv ok", "1_2_wide.mkv ok"}));
    // The plan keeps all four, which is how the end text gets its last number: 4 planned, less 2
    // made and 0 failed, leaves 2 not merged.
    QCOMPARE(o.summary.planned(), 4);
    QCOMPARE(o.summary.succeeded, 2);
    QCOMPARE(o.summary.endWord(), QStringLiteral("合并已停止：成功 2 个，失败 0 个，未合并 2 个"));
    QVERIFY(o.failedRows.isEmpty());
    QCOMPARE(filesIn("out/stop"), (QStringList{"1_1_wide.mkv", "1_2_wide.mkv"}));
}

void TestMergeJob::shutdownEndsTheBatch()
{
    QElapsedTimer clock;
    clock.start();
    // Two videos are planned and the child processes are shut down at the first step. A single
    // verdict shows that the second video was not tried.
    const Outcome o = runBatch(batchOf({"src/wide.mp4", "src/four3.mp4"}, {"src/ntsc.mp4"}, "mp4"),
                               settings("out/shutdown"), [this](MergeJob &, int item) {
                                   if (item == 1)
                                       m_context->children.shutdown();
                               });
    QVERIFY(o.finished);
    QCOMPARE(o.verdicts, QStringList{"1_1_wide.mp4 failed"});
    QVERIFY(filesIn("out/shutdown").isEmpty());
    // Well below the ten-minute limit of runBatch, so the batch ended because of the shutdown and
    // not by running out of time.
    QVERIFY(clock.elapsed() < 60000);
}

// A save folder or a source in a folder of the run directory named as the merge's work folders
// once were ("v_temp1", "v_temp2"): those are the user's folders now, and everything in them
// stays.
void TestMergeJob::foldersNamedLikeTheOldWorkFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("source");
    QTest::newRow("save folder v_temp2") << "run/v_temp2"
                                         << "src/ntsc.mp4";
    QTest::newRow("save folder v_temp1/sub") << "run/v_temp1/sub"
                                             << "src/ntsc.mp4";
    QTest::newRow("source in v_temp1") << "out/old-names"
                                       << "run/v_temp1/kept.mp4";
}

void TestMergeJob::foldersNamedLikeTheOldWorkFolders()
{
    QFETCH(QString, folder);
    QFETCH(QString, source);
    // Written before the copy below, which needs the folder run/v_temp1 to exist.
    for (const char *name : {"run/v_temp1/mine.txt", "run/v_temp2/mine.txt"})
        QVERIFY(TestSupport::writeFile(path(name)));
    // src/ntsc.mp4 is there already; only the row with its source in v_temp1 needs the copy.
    if (!QFileInfo::exists(path(source)))
        QVERIFY(QFile::copy(path("src/ntsc.mp4"), path(source)));

    const Outcome o = runBatch(batchOf({"src/wide.mp4", "src/four3.mp4"}, {source}, "mp4"), settings(folder));
    QVERIFY(o.finished);
    QCOMPARE(o.summary.succeeded, 2);
    // Filtered by ending, because a save folder that is v_temp2 itself also holds mine.txt.
    QCOMPARE(filesIn(folder).filter(".mp4"), (QStringList{"1_1_wide.mp4", "2_1_four3.mp4"}));
    checkMade(out(folder, "1_1_wide.mp4"), lengthOf({"src/wide.mp4", source}));
    QVERIFY(QFileInfo::exists(path("run/v_temp1/mine.txt")));
    QVERIFY(QFileInfo::exists(path("run/v_temp2/mine.txt")));
    QVERIFY(QFileInfo::exists(path(source)));
    // Clears both folders so that the next row starts without the videos of this one.
    QDir(path("run/v_temp1")).removeRecursively();
    QDir(path("run/v_temp2")).removeRecursively();
}

// The window and the command line refuse such a start; a save folder moved there during the
// batch fails the new videos instead of writing where work folders are removed whole.
void TestMergeJob::saveFolderInTheWorkAreaFailsItsRows()
{
    const QString work = QDir(m_context->paths.workArea).filePath("saved");
    // Built by hand because settings() would place the folder below the temporary folder by a
    // relative name, and this one is the context's own path.
    auto s = std::make_shared<MergeSettings>();
    s->setValues({work, true, false, 0});
    const Outcome o = runBatch(batchOf({"src/wide.mp4"}, {"src/ntsc.mp4"}, "mp4"), s);
    QVERIFY(o.finished);
    QCOMPARE(o.verdicts, QStringList{"1_1_wide.mp4 failed"});
    // The refusal has to come before the folder is made; cleanup also expects an empty work area.
    QVERIFY(!QFileInfo::exists(work));
}

namespace
{

// A clip of one colour with sound, so the first picture of a new video tells which source it
// came from.
bool makeColourClip(const QString &path, const QString &colour)
{
    // Picture and sound are both generated for two seconds, so no source file is needed.
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(TestSupport::realFfmpeg(), {"-nostdin",  "-y",
                                             "-f",        "lavfi",
                                             "-i",        "color=c=" + colour + ":size=160x120:rate=25:d=2",
                                             "-f",        "lavfi",
                                             "-i",        "sine=frequency=440:duration=2",
                                             "-c:v",      "libx264",
                                             "-preset",   "ultrafast",
                                             "-pix_fmt",  "yuv420p",
                                             "-c:a",      "aac",
                                             "-shortest", path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

// The first picture's mean colour as "r,g,b" rounded to the nearest of 0 and 255.
QString firstColour(const QString &path)
{
    // Scaling to 1x1 leaves one pixel, which raw rgb24 writes as three bytes. The channels stay
    // separate here, since a message mixed into the output would be read as colour.
    QProcess ffmpeg;
    ffmpeg.start(TestSupport::realFfmpeg(), {"-nostdin", "-v", "error", "-i", path, "-frames:v", "1", "-vf",
                                             "scale=1:1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    if (!ffmpeg.waitForFinished(60000))
        return {};
    const QByteArray rgb = ffmpeg.readAllStandardOutput();
    QStringList parts;
    // Encoding shifts colours slightly, so each byte is rounded: 253, 1, 0 becomes "255,0,0".
    // Missing bytes give a shorter text that equals no expected colour.
    for (int k = 0; k < 3 && k < rgb.size(); ++k)
        parts << QString::number(quint8(rgb.at(k)) > 127 ? 255 : 0);
    return parts.join(',');
}

} // namespace

// Two batches on one run directory at the same time (the window beside korimbo-cli, each with
// its own context): each new video is joined from its own batch's parts.
void TestMergeJob::twoBatchesAtOnceOnOneRunDirectory()
{
    QVERIFY(makeColourClip(path("src/red.mp4"), "red"));
    QVERIFY(makeColourClip(path("src/blue.mp4"), "blue"));
    // Proves that the colour survives encoding and measuring before the results below are judged
    // by it.
    QCOMPARE(firstColour(path("src/red.mp4")), QStringLiteral("255,0,0"));

    // A second context on the same run folder, as a second process would have. It is a local, so
    // it is gone before cleanup looks at the work area.
    AppContext other(m_root.filePath("run"));
    // One of the two batches with its job, its thread and its result. The context is borrowed; the
    // job is owned.
    struct Side {
        AppContext *context;
        QString first;
        QString folder;
        std::unique_ptr<MergeJob> job;
        QThread thread;
        bool finished = false;
        int succeeded = 0;
    };
    // A QThread can be neither copied nor moved, so the two are made in place, filled in field by
    // field and visited by reference.
    Side sides[2];
    sides[0].context = m_context.get();
    sides[0].first = "src/red.mp4";
    sides[0].folder = "out/at-once-red";
    sides[1].context = &other;
    sides[1].first = "src/blue.mp4";
    sides[1].folder = "out/at-once-blue";
    QEventLoop loop;
    for (Side &side : sides) {
        // The same clip fills both rows of the first list, so the four videos of a side all have
        // to start with that side's colour.
        side.job = std::make_unique<MergeJob>(
            *side.context, batchOf({side.first, side.first}, {"src/wide.mp4", "src/ntsc.mp4"}, "mp4"),
            settings(side.folder));
        side.job->moveToThread(&side.thread);
        // Both handlers run on the test's thread, one after the other, so the flags need no lock
        // and whichever batch ends second stops the loop.
        connect(side.job.get(), &MergeJob::finished, this, [&](const BatchOutcome &outcome) {
            side.finished = true;
            side.succeeded = outcome.succeeded;
            if (sides[0].finished && sides[1].finished)
                loop.quit();
        });
        connect(&side.thread, &QThread::started, side.job.get(), &MergeJob::run);
    }
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    // Started only after both jobs are fully connected, so that the batches overlap and no signal
    // is missed.
    for (Side &side : sides)
        side.thread.start();
    loop.exec();
    for (Side &side : sides) {
        side.thread.quit();
        side.thread.wait();
        QVERIFY(side.finished);
        QCOMPARE(side.succeeded, 4);
    }
    // A part taken from the other batch would show as the wrong first colour.
    for (const QString &name : filesIn("out/at-once-red"))
        QCOMPARE(firstColour(out("out/at-once-red", name)), QStringLiteral("255,0,0"));
    for (const QString &name : filesIn("out/at-once-blue"))
        QCOMPARE(firstColour(out("out/at-once-blue", name)), QStringLiteral("0,0,255"));
    // The loops above pass on an empty folder, so the number of files is checked as well.
    QCOMPARE(filesIn("out/at-once-red").size(), 4);
    QCOMPARE(filesIn("out/at-once-blue").size(), 4);
}

// Runs on a QCoreApplication, which gives runBatch the event loops it needs without a display.
QTEST_GUILESS_MAIN(TestMergeJob)
#include "tst_merge_job.moc"
