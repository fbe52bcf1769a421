/*
 * Runs whole conversion batches with the real FFmpeg and judges them by the files left on disk as
 * well as by the statuses the job reports. One temporary folder serves the entire run: source
 * clips, playlists and an HTTP server are set up once, while each test gets a fresh AppContext. A
 * test builds its rows and settings, blocks in runBatch until the job has finished or timed out,
 * then inspects the Outcome with ffprobe and directory listings. Outputs stay in the shared folder
 * between tests, so tests use folders or file names of their own, and src/a.mp4 has to survive
 * them all.
 */
#include "ConversionRun.h"
#include "StaticHttpServer.h"
#include "TestSupport.h"

#include "core/encoder/EncoderTexts.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/batch/BatchOutcome.h"
#include "core/jobs/batch/RowOutcome.h"
#include "core/jobs/convert/ConversionJob.h"
#include "core/jobs/convert/ConvertTexts.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <numeric>

namespace
{

// Compared as a whole string, so a row that ends with StatusDoneReencoded does not pass for this
// one. A re-encode the job starts with still ends here, as the WMV to mov row shows.
const QString Done = EncoderTexts::statusDone();
using Outcome = ConversionRun::Outcome;
using StatusHook = ConversionRun::StatusHook;

} // namespace

// The conversion job end to end with the real FFmpeg on clips generated here.
class TestConversionJob : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before all tests, and runs init and cleanup around each test
    // function, or around each data row where there is a _data slot.
    void initTestCase();
    void init();
    void cleanup();

    void toEachTarget_data();
    void toEachTarget();
    void otherSources_data();
    void otherSources();
    void playlist_data();
    void playlist();
    void missingSourceFailsAndBatchGoesOn();
    void stopDuringSecondRowLeavesTheRestBlank();
    void deleteBoxDeletesOnlySuccessfulSources();
    void existingOutputIsReplaced_data();
    void existingOutputIsReplaced();
    void saveChoiceIsReadForEveryRow();
    void shutdownEndsTheBatch();
    void sameBaseNameFromTwoFolders();
    void playlistsNamedIndexGiveOneOutputEach();
    void outputNeverReplacesAnotherRowsSource();
    void sameFileTwiceWithTheDeleteBox();
    void failedRowLeavesNoFileAndKeepsTheEarlierOutput_data();
    void failedRowLeavesNoFileAndKeepsTheEarlierOutput();
    void saveFolders_data();
    void saveFolders();
    void copyRefusedByTheContainerIsReencoded_data();
    void copyRefusedByTheContainerIsReencoded();
    void timeLeftCountsDown();

private:
    // Gives absolute paths with the platform's own separators, the form in which rows and save
    // folders are handed to the job.
    QString path(const QString &relative) const
    {
        return QDir::toNativeSeparators(m_root.filePath(relative));
    }
    QString copyOfSource(const QString &name) const;
    std::shared_ptr<ConversionSettings> inFolder(const QString &folder, bool deleteSource = false) const;
    Outcome runBatch(const QStringList &rows, const QString &target,
                     std::shared_ptr<ConversionSettings> settings, const StatusHook &hook = {});
    // Files of a folder, sorted; temporary outputs would show up here too.
    static QStringList filesIn(const QString &folder)
    {
        // A folder that does not exist lists as empty, so comparing with an empty list accepts
        // both "nothing written" and "folder not created". Sorting by name puts "a.mp4" before
        // "a_2.mp4", because a dot sorts before an underscore; the expected lists rely on that.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Declared first and therefore destroyed last: the context and the server are gone before the
    // folder is removed.
    QTemporaryDir m_root;
    std::unique_ptr<AppContext> m_context;
    // Lives on the test's thread and can answer only while that thread runs an event loop. The
    // loop inside ConversionRun::run provides it, which is why the job can fetch playlists during
    // a batch.
    std::unique_ptr<StaticHttpServer> m_http;
    // H.264 profile of src/a.mp4, read once. An output with the same profile shows that the video
    // was copied and not encoded again.
    QString m_sourceProfile;
};

void TestConversionJob::initTestCase()
{
    // A skip here skips every test in the class, so a machine without the tools reports no
    // failures.
    if (TestSupport::realFfmpeg().isEmpty() || TestSupport::realFfprobe().isEmpty())
        QSKIP("FFmpeg is not installed");
    // init roots each AppContext in this run folder, so the encoder has to be in its bin folder
    // before the first test starts.
    QVERIFY(QDir().mkpath(m_root.filePath("run/bin")));
    QVERIFY(QFile::link(TestSupport::realFfmpeg(), m_root.filePath("run/bin/ffmpeg")));

    QVERIFY(QDir().mkpath(path("src")));
    QVERIFY(TestSupport::makeClip(path("src/a.mp4"), 2.0));
    m_sourceProfile = TestSupport::ffprobeValue(path("src/a.mp4"), "stream=profile", "v:0");
    // An empty profile would match an equally empty one from an output, and the copy check in
    // toEachTarget would prove nothing.
    QVERIFY(!m_sourceProfile.isEmpty());
    // The upper-case extensions of this clip and the next two let otherSources cover suffixes that
    // are not in lower case. The muxer is named explicitly with -f, so the content does not depend
    // on the file name.
    QVERIFY(
        TestSupport::makeClip(path("src/clip.TS"), 2.0,
                              {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-f", "mpegts"}));
    QVERIFY(TestSupport::makeClip(path("src/talk.WMV"), 2.0, {"-c:v", "wmv2", "-c:a", "wmav2", "-f", "asf"}));
    QVERIFY(TestSupport::makeClip(path("src/song.MP3"), 2.0, {"-vn", "-c:a", "libmp3lame", "-f", "mp3"}));
    TestSupport::ClipOptions silent;
    silent.audio = false;
    QVERIFY(TestSupport::makeClip(path("src/silent.mp4"), silent));

    // A playlist of three one-second segments, and a copy with its middle segment missing.
    QVERIFY(QDir().mkpath(path("hls/full")));
    // HLS segments are cut at key frames, so -g 10 forces them often enough for one-second pieces.
    // A list size of 0 keeps every segment in the playlist.
    QVERIFY(TestSupport::makeClip(path("hls/full/index.m3u8"), 3.0,
                                  {"-c:v", "libx264", "-preset", "ultrafast", "-g", "10", "-c:a", "aac", "-f",
                                   "hls", "-hls_time", "1", "-hls_list_size", "0"}));
    QVERIFY(QDir().mkpath(path("hls/gap")));
    for (const QString &name : QDir(path("hls/full")).entryList(QDir::Files))
        QVERIFY(QFile::copy(path("hls/full/") + name, path("hls/gap/") + name));
    // The copied playlist still names this segment, so the server answers 404 for it in the middle
    // of the conversion.
    QVERIFY(QFile::remove(path("hls/gap/index1.ts")));
    // Together with full, these give four addresses that differ only in their folder and all end
    // in index.m3u8.
    for (const QString &copy : {"p2", "p3", "p4"}) {
        QVERIFY(QDir().mkpath(path("hls/") + copy));
        for (const QString &name : QDir(path("hls/full")).entryList(QDir::Files))
            QVERIFY(QFile::copy(path("hls/full/") + name, path("hls/") + copy + "/" + name));
    }
    m_http = std::make_unique<StaticHttpServer>(path("hls"));
    QVERIFY(m_http->start());
}

void TestConversionJob::init()
{
    // A new context for each test, so one whose children were shut down by shutdownEndsTheBatch is
    // not used again. The old context is destroyed only after the new one has been built.
    m_context = std::make_unique<AppContext>(m_root.filePath("run"));
}

void TestConversionJob::cleanup()
{
    // Also runs after a failed test, so an encoder left running is reported against the test that
    // started it and does not disturb the next one.
    QVERIFY(TestSupport::childProcesses("ffmpeg").isEmpty());
}

QString TestConversionJob::copyOfSource(const QString &name) const
{
    const QString copy = path("work/") + name;
    QDir().mkpath(path("work"));
    // QFile::copy refuses to overwrite, so a copy left by an earlier call has to go first. The
    // result is an empty string if the copy fails.
    QFile::remove(copy);
    return QFile::copy(path("src/a.mp4"), copy) ? copy : QString();
}

// Settings for saving into a chosen folder: the first value, save beside the source, is off.
// Outputs then keep the base name without "_new", so a.mp4 becomes a.mkv. The object is shared
// with the job, so a test that keeps the pointer can change the choice while the batch runs.
std::shared_ptr<ConversionSettings> TestConversionJob::inFolder(const QString &folder,
                                                                bool deleteSource) const
{
    auto settings = std::make_shared<ConversionSettings>();
    settings->setValues({false, folder, deleteSource});
    return settings;
}

Outcome TestConversionJob::runBatch(const QStringList &rows, const QString &target,
                                    std::shared_ptr<ConversionSettings> settings, const StatusHook &hook)
{
    // Blocks until the job reports finished or the two-minute limit in run passes; in the second
    // case finished stays false. The last folder is the base for relative save folders, which
    // saveFolders relies on.
    return ConversionRun::run(*m_context, rows, target, std::move(settings), m_root.filePath("run"), hook);
}

void TestConversionJob::toEachTarget_data()
{
    QTest::addColumn<QString>("target");
    // ffprobe names the demuxer, not the extension. MP4 and MOV share one, so both rows expect the
    // same long list and this column cannot tell them apart.
    QTest::addColumn<QString>("container");

    QTest::newRow("mp4") << "mp4"
                         << "mov,mp4,m4a,3gp,3g2,mj2";
    QTest::newRow("flv") << "flv"
                         << "flv";
    QTest::newRow("mov") << "mov"
                         << "mov,mp4,m4a,3gp,3g2,mj2";
    QTest::newRow("mkv") << "mkv"
                         << "matroska,webm";
    QTest::newRow("ts") << "ts"
                        << "mpegts";
    QTest::newRow("wmv") << "wmv"
                         << "asf";
    QTest::newRow("mp3") << "mp3"
                         << "mp3";
}

void TestConversionJob::toEachTarget()
{
    QFETCH(QString, target);
    QFETCH(QString, container);
    const QString folder = path("out/each");
    const Outcome out = runBatch({path("src/a.mp4")}, target, inFolder(folder));

    QVERIFY(out.finished);
    QCOMPARE(out.statuses, QStringList{Done});
    // The encoder's last position falls short of the end; the finished item still reads 100 %.
    QCOMPARE(out.lastItemLabel, QStringLiteral("100 %"));
    // All rows share one folder without clashing, because each target gives a different extension.
    const QString output = folder + QDir::separator() + "a." + target;
    QCOMPARE(TestSupport::ffprobeValue(output, "format=format_name"), container);
    // The clip lasts 2 seconds. The margin allows for codec and container rounding but still
    // catches an output that was cut short.
    QVERIFY(TestSupport::ffprobeDuration(output) > 1.5);
    if (target == "mp3") {
        // The full stream list is compared, so a video stream left in the MP3 would fail here.
        QCOMPARE(TestSupport::streamCodecs(output), QStringList{"mp3"});
    } else {
        // Re-encoding would give another codec or libx264's default profile. (A transport stream
        // lists its streams twice, once under its program.)
        QCOMPARE(TestSupport::ffprobeValue(output, "stream=codec_name", "v:0").section(',', 0, 0),
                 QStringLiteral("h264"));
        QCOMPARE(TestSupport::ffprobeValue(output, "stream=profile", "v:0").section(',', 0, 0),
                 m_sourceProfile);
    }
    QVERIFY(QFile::exists(path("src/a.mp4")));
}

void TestConversionJob::otherSources_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("videoCodec");

    QTest::newRow("TS to mkv copies video") << "clip.TS"
                                            << "mkv"
                                            << "matroska,webm"
                                            << "h264";
    QTest::newRow("WMV to mov re-encodes") << "talk.WMV"
                                           << "mov"
                                           << "mov,mp4,m4a,3gp,3g2,mj2"
                                           << "h264";
    // The format option must be the muxer's name ("matroska", "asf"), not the extension.
    QTest::newRow("WMV to mkv") << "talk.WMV"
                                << "mkv"
                                << "matroska,webm"
                                << "h264";
    // The source holds wmv2, so msmpeg4v3 in the output shows that the video was encoded again
    // even though the extension stays the same.
    QTest::newRow("WMV to wmv") << "talk.WMV"
                                << "wmv"
                                << "asf"
                                << "msmpeg4v3";
    // An empty codec means that the output must have no video stream.
    QTest::newRow("MP3 to mkv") << "song.MP3"
                                << "mkv"
                                << "matroska,webm"
                                << "";
    QTest::newRow("MP3 to wmv") << "song.MP3"
                                << "wmv"
                                << "asf"
                                << "";
    // Shows that a missing audio stream does not make the conversion fail.
    QTest::newRow("video without sound to mov") << "silent.mp4"
                                                << "mov"
                                                << "mov,mp4,m4a,3gp,3g2,mj2"
                                                << "h264";
}

void TestConversionJob::otherSources()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, container);
    QFETCH(QString, videoCodec);
    auto settings = std::make_shared<ConversionSettings>();
    // Saving beside the source adds "_new": src/clip.TS becomes src/clip_new.mkv. The save folder
    // may be empty, since a local source has a folder of its own.
    settings->setValues({true, QString(), false});
    const QString src = path("src/") + source;
    const Outcome out = runBatch({src}, target, settings);

    QCOMPARE(out.statuses, QStringList{Done});
    const QString output = path("src/") + QFileInfo(source).completeBaseName() + "_new." + target;
    QCOMPARE(TestSupport::ffprobeValue(output, "format=format_name"), container);
    // Keeps the text before the first comma, so "h264,h264" gives "h264". Without a video stream
    // the value is empty and stays empty, which matches the MP3 rows.
    QCOMPARE(TestSupport::ffprobeValue(output, "stream=codec_name", "v:0").section(',', 0, 0), videoCodec);
    QVERIFY(TestSupport::ffprobeDuration(output) > 1.5);
    // The output lies among the shared sources, so it is removed to leave src as initTestCase
    // built it.
    QVERIFY(QFile::remove(output));
}

void TestConversionJob::playlist_data()
{
    QTest::addColumn<QString>("playlist");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("complete");

    QTest::newRow("to mp4") << "full/index.m3u8"
                            << "mp4" << true;
    QTest::newRow("to mp3 through a temporary file") << "full/index.m3u8"
                                                     << "mp3" << true;
    QTest::newRow("segment missing") << "gap/index.m3u8"
                                     << "mp4" << false;
}

void TestConversionJob::playlist()
{
    QFETCH(QString, playlist);
    QFETCH(QString, target);
    QFETCH(bool, complete);
    // One folder per data row, named after its tag, so the listing below sees only this row's
    // files. The tags contain spaces, which puts spaces in the output path too.
    const QString folder = path("out/hls-") + QTest::currentDataTag();
    // Beside the source: an address has no folder, so the output goes to the save folder.
    auto settings = std::make_shared<ConversionSettings>();
    // The delete box is on as well: the check at the end shows that the playlist file behind the
    // address is left alone.
    settings->setValues({true, folder, true});
    const Outcome out = runBatch({m_http->url(playlist)}, target, settings);

    const QString output = folder + QDir::separator() + "index_new." + target;
    if (complete) {
        QCOMPARE(out.statuses, QStringList{Done});
        // The full playlist lasts 3 seconds and two of its segments about 2, so this limit also
        // catches a lost segment.
        QVERIFY(TestSupport::ffprobeDuration(output) > 2.5);
    } else {
        // Not empty means that the row was really tried; a row the job never reached would still
        // be blank.
        QVERIFY(!out.statuses.first().isEmpty());
        QVERIFY(out.statuses.first() != Done);
        // The encoder exits 0 over the gap; the file with a hole is not kept.
        QVERIFY(!QFile::exists(output));
    }
    // Lists the whole folder, so a temporary file left by the MP3 route or by the failed row would
    // show up.
    QCOMPARE(filesIn(folder), complete ? QStringList{QFileInfo(output).fileName()} : QStringList());
    QVERIFY(QFile::exists(path("hls/") + playlist));
}

void TestConversionJob::missingSourceFailsAndBatchGoesOn()
{
    const Outcome out =
        runBatch({path("src/missing.mp4"), path("src/a.mp4")}, "mkv", inFolder(path("out/missing")));
    QCOMPARE(out.statuses, (QStringList{EncoderTexts::statusNoFile(), Done}));
    QVERIFY(!QFile::exists(path("out/missing/missing.mkv")));
    QCOMPARE(out.failedRows, QList<int>{0});
    QCOMPARE(out.counts.endWord(), QStringLiteral("转换完成：成功 1 个，失败 1 个"));
}

void TestConversionJob::stopDuringSecondRowLeavesTheRestBlank()
{
    QStringList rows;
    for (const QString name : {"s1.mp4", "s2.mp4", "s3.mp4", "s4.mp4"})
        rows << copyOfSource(name);
    const QString folder = path("out/stop");
    const Outcome out =
        runBatch(rows, "mov", inFolder(folder), [](ConversionJob &job, int row, const QString &text) {
            // Rows count from 0, so this is the second one. The hook runs directly on the job's
            // thread, so the stop request is in place before the job goes on with that row.
            if (row == 1 && text == ConvertTexts::StatusConverting)
                job.requestStop();
        });

    // A stop lets the running row finish. The last two keep the blank text that run filled in
    // beforehand, which means no status ever came for them.
    QCOMPARE(out.statuses, (QStringList{Done, Done, QString(), QString()}));
    // Batch progress counts from 1, unlike the row index: the second row is reported as 2 of 4,
    // and nothing follows it.
    QCOMPARE(out.batch, (QList<QPair<int, int>>{{1, 4}, {2, 4}}));
    QCOMPARE(out.counts.endWord(), QStringLiteral("转换已停止：成功 2 个，失败 0 个，未转换 2 个"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"s1.mov", "s2.mov"}));
}

void TestConversionJob::deleteBoxDeletesOnlySuccessfulSources()
{
    const QString good = copyOfSource("good.mp4");
    const QString broken = path("work/broken.mp4");
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a video");
    f.close();
    // The playlist converts, yet its file must stay even with the delete box on. Later tests also
    // read it through the server.
    const QString localPlaylist = path("hls/full/index.m3u8");

    const Outcome out = runBatch({good, broken, localPlaylist}, "mkv", inFolder(path("out/delete"), true));

    QCOMPARE(out.statuses.value(0), Done);
    QVERIFY(out.statuses.value(1) != Done);
    QCOMPARE(out.statuses.value(2), Done);
    QVERIFY(!QFile::exists(good));
    QVERIFY(QFile::exists(broken));
    QVERIFY(QFile::exists(localPlaylist));
}

void TestConversionJob::existingOutputIsReplaced_data()
{
    // FFmpeg overwrites without asking when given -y and otherwise asks or refuses, so both ways
    // must end with the old file replaced.
    QTest::addColumn<QString>("target");
    QTest::newRow("run with -y") << "mov";
    QTest::newRow("run without -y") << "mp3";
}

void TestConversionJob::existingOutputIsReplaced()
{
    QFETCH(QString, target);
    const QString folder = path("out/replace");
    QVERIFY(QDir().mkpath(folder));
    const QString output = folder + QDir::separator() + "a." + target;
    QFile old(output);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // These bytes are no media file, so a valid duration afterwards proves the replacement. The
    // output keeps the plain name: a file from before the batch is replaced, not numbered around.
    old.write("old output");
    old.close();

    QCOMPARE(runBatch({path("src/a.mp4")}, target, inFolder(folder)).statuses, QStringList{Done});
    QVERIFY(TestSupport::ffprobeDuration(output) > 1.5);
}

void TestConversionJob::saveChoiceIsReadForEveryRow()
{
    const QString first = copyOfSource("r1.mp4");
    const QString second = copyOfSource("r2.mp4");
    auto settings = inFolder(path("out/live"));
    // The user changes the save choice while the batch runs: beside the source after row 1,
    // then the source's own folder after row 2.
    const StatusHook hook = [this, settings](ConversionJob &, int row, const QString &text) {
        if (row == 0 && text == Done)
            settings->setSaveBesideSource(true);
        if (row == 1 && text == Done)
            settings->setValues({false, path("work"), false});
    };
    // Traced by row: r1 goes to out/live/r1.mp4, r2 to work/r2_new.mp4, and r1 again to the work
    // folder, where r1.mp4 is the source itself, so the output becomes r1_2.mp4.
    const Outcome out = runBatch({first, second, first}, "mp4", settings, hook);

    QCOMPARE(out.statuses, (QStringList{Done, Done, Done}));
    QCOMPARE(QDir(path("out/live")).entryList(QDir::Files), QStringList{"r1.mp4"});
    QVERIFY(QFile::exists(path("work/r2_new.mp4")));
    // Same folder and extension as the source: the source stays whole and the output is numbered.
    QVERIFY(QFile::exists(path("work/r1_2.mp4")));
    // An encode written over its own source would almost certainly change the size.
    QCOMPARE(QFileInfo(first).size(), QFileInfo(path("src/a.mp4")).size());
}

void TestConversionJob::shutdownEndsTheBatch()
{
    QStringList rows;
    for (const QString name : {"x1.mp4", "x2.mp4", "x3.mp4"})
        rows << copyOfSource(name);
    QElapsedTimer clock;
    clock.start();
    const Outcome out = runBatch(rows, "mkv", inFolder(path("out/shutdown")),
                                 [this](ConversionJob &, int row, const QString &text) {
                                     // Shuts the child processes down from the job's thread just
                                     // as the first row starts converting. No stop is requested,
                                     // so the batch has to end because of the shutdown alone.
                                     if (row == 0 && text == ConvertTexts::StatusConverting)
                                         m_context->children.shutdown();
                                 });

    QVERIFY(out.finished);
    QVERIFY(out.statuses.first() != Done);
    QCOMPARE(out.statuses.mid(1), (QStringList{QString(), QString()}));
    // Far below the two-minute limit in run, so a batch that merely timed out could not pass.
    QVERIFY(clock.elapsed() < 20000);
    // The interrupted encode leaves no file behind, under its final name or any other.
    QCOMPARE(filesIn(path("out/shutdown")), QStringList());
}

void TestConversionJob::sameBaseNameFromTwoFolders()
{
    QVERIFY(QDir().mkpath(path("two/a")));
    QVERIFY(QDir().mkpath(path("two/b")));
    QVERIFY(QFile::copy(path("src/a.mp4"), path("two/a/clip.mp4")));
    // One second longer than the other clip, so the durations below tell which source went into
    // which output. The accepted ranges, 1.5 to 2.5 and 2.5 to 3.5, do not overlap.
    QVERIFY(TestSupport::makeClip(path("two/b/clip.mp4"), 3.0));
    const QString folder = path("out/two");
    const Outcome out = runBatch({path("two/a/clip.mp4"), path("two/b/clip.mp4")}, "mov", inFolder(folder));

    QCOMPARE(out.statuses, (QStringList{Done, Done}));
    QCOMPARE(filesIn(folder), (QStringList{"clip.mov", "clip_2.mov"}));
    QVERIFY(qAbs(TestSupport::ffprobeDuration(folder + "/clip.mov") - 2.0) < 0.5);
    QVERIFY(qAbs(TestSupport::ffprobeDuration(folder + "/clip_2.mov") - 3.0) < 0.5);
}

void TestConversionJob::playlistsNamedIndexGiveOneOutputEach()
{
    const QString folder = path("out/four");
    auto settings = std::make_shared<ConversionSettings>();
    // An address has no folder of its own, so the outputs go to the save folder but still get
    // "_new"; the number comes after it.
    settings->setValues({true, folder, false});
    const QStringList rows{m_http->url("full/index.m3u8"), m_http->url("p2/index.m3u8"),
                           m_http->url("p3/index.m3u8"), m_http->url("p4/index.m3u8")};
    const Outcome out = runBatch(rows, "mp4", settings);

    QCOMPARE(out.statuses, (QStringList{Done, Done, Done, Done}));
    const QStringList expected{"index_new.mp4", "index_new_2.mp4", "index_new_3.mp4", "index_new_4.mp4"};
    QCOMPARE(filesIn(folder), expected);
    for (const QString &name : expected)
        QVERIFY(TestSupport::ffprobeDuration(folder + "/" + name) > 2.5);
}

void TestConversionJob::outputNeverReplacesAnotherRowsSource()
{
    QVERIFY(QDir().mkpath(path("own")));
    QVERIFY(TestSupport::makeClip(path("own/a.mov"), 2.0));
    QVERIFY(TestSupport::makeClip(path("own/a.mp4"), 6.0));
    const QByteArray before = TestSupport::readFile(path("own/a.mp4"));
    // The first row would write a.mp4, which is the second row's source, so it takes a_2.mp4. The
    // second cannot write over itself and finds a_2.mp4 taken, so it takes a_3.mp4. The lengths of
    // 2 and 6 seconds confirm which is which.
    const Outcome out = runBatch({path("own/a.mov"), path("own/a.mp4")}, "mp4", inFolder(path("own")));

    QCOMPARE(out.statuses, (QStringList{Done, Done}));
    QCOMPARE(TestSupport::readFile(path("own/a.mp4")), before);
    QCOMPARE(filesIn(path("own")), (QStringList{"a.mov", "a.mp4", "a_2.mp4", "a_3.mp4"}));
    QVERIFY(qAbs(TestSupport::ffprobeDuration(path("own/a_2.mp4")) - 2.0) < 0.5);
    QVERIFY(qAbs(TestSupport::ffprobeDuration(path("own/a_3.mp4")) - 6.0) < 0.5);
}

void TestConversionJob::sameFileTwiceWithTheDeleteBox()
{
    const QString source = copyOfSource("twice.mp4");
    const QString folder = path("out/twice");
    bool sourceKeptForRowTwo = false;
    const Outcome out = runBatch({source, source}, "mkv", inFolder(folder, true),
                                 [&](ConversionJob &, int row, const QString &text) {
                                     // Checked when row two starts, since the source may be
                                     // deleted only after the last row that reads it. The flag is
                                     // set on the job's thread, but run waits for that thread to
                                     // end before the test reads it.
                                     if (row == 1 && text == ConvertTexts::StatusConverting)
                                         sourceKeptForRowTwo = QFile::exists(source);
                                 });

    QCOMPARE(out.statuses, (QStringList{Done, Done}));
    QVERIFY(sourceKeptForRowTwo);
    QVERIFY(!QFile::exists(source));
    QCOMPARE(filesIn(folder), (QStringList{"twice.mkv", "twice_2.mkv"}));
    for (const QString &name : filesIn(folder))
        QVERIFY(TestSupport::ffprobeDuration(folder + "/" + name) > 1.5);
}

void TestConversionJob::failedRowLeavesNoFileAndKeepsTheEarlierOutput_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("earlierOutput");

    QTest::newRow("no earlier output") << "mkv" << false;
    QTest::newRow("earlier output kept") << "mkv" << true;
    // The two-run case: the first run fails, the second never starts.
    QTest::newRow("mp3, earlier output kept") << "mp3" << true;
}

void TestConversionJob::failedRowLeavesNoFileAndKeepsTheEarlierOutput()
{
    QFETCH(QString, target);
    QFETCH(bool, earlierOutput);
    const QString folder = path("out/rerun-") + QTest::currentDataTag();
    const QString output = folder + "/a." + target;
    // The earlier output comes from a batch of its own, because two rows of one batch with the
    // same base name would be numbered apart.
    if (earlierOutput)
        QCOMPARE(runBatch({path("src/a.mp4")}, target, inFolder(folder)).statuses, QStringList{Done});
    // Used only when there was an earlier output, to show below that the failed run did not change
    // a byte of it.
    const QByteArray good = TestSupport::readFile(output);

    // A broken source of the same name, converted into the same folder.
    QVERIFY(TestSupport::writeFile(path("broken/a.mp4"), QByteArray(4096, 'x')));
    const Outcome out = runBatch({path("broken/a.mp4")}, target, inFolder(folder));

    QVERIFY(out.statuses.first() != Done);
    // The complete listing also rules out partial and temporary files left under another name.
    QCOMPARE(filesIn(folder), earlierOutput ? QStringList{"a." + target} : QStringList());
    if (earlierOutput)
        QCOMPARE(TestSupport::readFile(output), good);
    QVERIFY(QFile::exists(path("broken/a.mp4")));
}

void TestConversionJob::saveFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("output"); // relative to the test folder; empty: none anywhere

    // Relative folders mean the run folder, not the encoder's folder or the working directory.
    QTest::newRow("relative") << "rel/out"
                              << "run/rel/out/a.mov";
    // Resolved from the run folder: run/../rel-up is rel-up directly under the test folder.
    QTest::newRow("relative with ..") << "../rel-up"
                                      << "rel-up/a.mov";
    // An empty or blank folder must fail the row and must not fall back to some default place.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blank") << "   "
                           << "";
}

void TestConversionJob::saveFolders()
{
    QFETCH(QString, folder);
    QFETCH(QString, output);
    // Taken before the run, so any file the encoder writes beside itself shows up as a difference.
    const QStringList encoderFolderBefore = filesIn(m_root.filePath("run/bin"));
    const Outcome out = runBatch({path("src/a.mp4")}, "mov", inFolder(folder));

    if (output.isEmpty()) {
        QCOMPARE(out.statuses, QStringList{ConvertTexts::StatusFailed});
    } else {
        QCOMPARE(out.statuses, QStringList{Done});
        QVERIFY(TestSupport::ffprobeDuration(path(output)) > 1.5);
    }
    QCOMPARE(filesIn(m_root.filePath("run/bin")), encoderFolderBefore);
    QVERIFY(!QFile::exists(QDir::currentPath() + "/a.mov"));
    // An empty folder joined to "/a.mov" would name a file in the root, so that place is checked
    // too.
    QVERIFY(!QFile::exists(QDir::rootPath() + "a.mov"));
}

// A copy the target container cannot hold, or holds only as private data, is made again with the
// video re-encoded; the row says so. A file that is not a video fails with its honest status and
// leaves nothing.
void TestConversionJob::copyRefusedByTheContainerIsReencoded_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("codecArgs");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("videoCodec"); // of the output; empty: no output

    const QString reencoded = ConvertTexts::StatusDoneReencoded;
    QTest::newRow("FLV1 video to MP4")
        << "sorenson.flv" << QStringList{"-c:v", "flv1", "-c:a", "aac", "-f", "flv"} << "mp4" << reencoded
        << "h264";
    // The fallback codec depends on the container: flv1 for FLV, h264 for MP4 and mpeg2video for
    // MPEG-TS.
    QTest::newRow("MPEG-4 Part 2 video to FLV")
        << "part2.mp4" << QStringList{"-c:v", "mpeg4", "-c:a", "aac"} << "flv" << reencoded << "flv1";
    QTest::newRow("MPEG-4 Part 2 without sound to FLV")
        << "silent.mp4" << QStringList{"-c:v", "mpeg4", "-an"} << "flv" << reencoded << "flv1";
    // MPEG-TS takes these without complaint, as private data no player shows.
    QTest::newRow("WMV video to TS") << "talk.wmv"
                                     << QStringList{"-c:v", "wmv2", "-c:a", "wmav2", "-f", "asf"} << "ts"
                                     << reencoded << "mpeg2video";
    QTest::newRow("FLV1 video to TS")
        << "sorenson.flv" << QStringList{"-c:v", "flv1", "-c:a", "aac", "-f", "flv"} << "ts" << reencoded
        << "mpeg2video";
    // The counterpart to the rows above: a codec the container accepts is copied and ends with the
    // plain status. With no codec arguments, makeClip uses its own defaults.
    QTest::newRow("H.264 to FLV is still a copy") << "h264.mp4" << QStringList() << "flv" << Done << "h264";
    QTest::newRow("not a video") << "notes.mp4" << QStringList() << "mp4" << ConvertTexts::StatusFailed << "";
}

void TestConversionJob::copyRefusedByTheContainerIsReencoded()
{
    QFETCH(QString, source);
    QFETCH(QStringList, codecArgs);
    QFETCH(QString, target);
    QFETCH(QString, status);
    QFETCH(QString, videoCodec);

    const QString dir = path("refused/") + QTest::currentDataTag();
    QVERIFY(QDir().mkpath(dir));
    const QString file = dir + QDir::separator() + source;
    // An empty expected codec marks the row whose source is plain text under a video's name.
    if (videoCodec.isEmpty()) {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("meeting notes, not a video\n");
    } else {
        QVERIFY(TestSupport::makeClip(file, 2.0, codecArgs));
    }
    const QString folder = dir + QStringLiteral("/out");
    const Outcome out = runBatch({file}, target, inFolder(folder));

    QCOMPARE(out.statuses, QStringList{status});
    const QString output = folder + QDir::separator() + QFileInfo(source).completeBaseName() + "." + target;
    if (videoCodec.isEmpty()) {
        QCOMPARE(filesIn(folder), QStringList());
        QCOMPARE(out.failedRows, QList<int>{0});
        return;
    }
    QCOMPARE(filesIn(folder), QStringList{QFileInfo(output).fileName()});
    // MPEG-TS lists its streams once more under its program.
    QCOMPARE(TestSupport::ffprobeValue(output, "stream=codec_name", "v:0").section(',', 0, 0), videoCodec);
    // Works both ways: sound must be missing when the source was made with -an and present
    // otherwise, so a second run that drops the audio fails.
    QCOMPARE(TestSupport::ffprobeValue(output, "stream=codec_name", "a:0").isEmpty(),
             codecArgs.contains("-an"));
    QVERIFY(qAbs(TestSupport::ffprobeDuration(output) - 2.0) < 0.5);
    // A row that needed the second run still counts as a success.
    QVERIFY(out.failedRows.isEmpty());
    QVERIFY(QFile::exists(file));
}

// Six clips whose conversion re-encodes them: the estimate beside the counter appears while the
// batch runs, is never below zero once known, falls from the first half of the batch to the
// second, and ends at zero. Halves rather than single steps, since a loaded machine may slow one
// item down.
void TestConversionJob::timeLeftCountsDown()
{
    TestSupport::ClipOptions clip;
    clip.seconds = 8;
    clip.size = QStringLiteral("320x240");
    clip.rate = 25;
    // WMV video going to MP4 has to be encoded again. A plain copy could end before any useful
    // estimate came.
    clip.codecArgs = {"-c:v", "wmv2", "-c:a", "wmav2", "-f", "asf"};
    QStringList rows;
    for (int i = 1; i <= 6; ++i) {
        rows << path("estimate/clip%1.wmv").arg(i);
        QVERIFY(QDir().mkpath(path("estimate")));
        QVERIFY(TestSupport::makeClip(rows.last(), clip));
    }
    const Outcome out = runBatch(rows, "mp4", inFolder(path("estimate/out")));
    // Checked first, because rows that fail early would distort the estimates judged below.
    QCOMPARE(out.counts.succeeded, 6);

    QList<int> firstHalf;
    QList<int> secondHalf;
    bool known = false;
    for (const auto &[item, seconds] : out.timeLeft) {
        // The value -1 stands for an estimate not yet known; anything lower is an error.
        QVERIFY2(seconds >= -1, qPrintable(QString::number(seconds)));
        if (known)
            QVERIFY2(seconds >= 0, "an estimate once shown does not become unknown again");
        known = known || seconds >= 0;
        // The item counts from 1, so 1 to 3 form the first half and 4 to 6 the second. A value
        // that came before any batch progress has item 0 and falls in the first half. Unknown
        // values are left out of both.
        if (seconds >= 0)
            (item <= 3 ? firstHalf : secondHalf) << seconds;
    }
    // Has to come before the means, which divide by the list size, and before last(), which needs
    // a list that is not empty.
    QVERIFY(!firstHalf.isEmpty() && !secondHalf.isEmpty());
    QCOMPARE(out.timeLeft.last().second, 0);
    const auto mean = [](const QList<int> &values) {
        // Starting from 0.0 makes the sum a double, so the division keeps its fraction.
        return std::accumulate(values.begin(), values.end(), 0.0) / values.size();
    };
    QVERIFY2(mean(firstHalf) > mean(secondHalf),
             qPrintable(QStringLiteral("%1 then %2").arg(mean(firstHalf)).arg(mean(secondHalf))));
}

// Creates a core application without a GUI, which is enough for the event loop, the queued signals
// and the sockets and needs no display.
QTEST_GUILESS_MAIN(TestConversionJob)
#include "tst_conversion_job.moc"
