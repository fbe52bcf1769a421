#include "TestSupport.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/batch/RowOutcome.h"
#include "core/jobs/clip/ClipJob.h"
#include "core/jobs/convert/ConversionJob.h"
#include "core/jobs/convert/ConversionSettings.h"
#include "core/jobs/merge/MergeJob.h"
#include "core/jobs/merge/MergeSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <unistd.h>

// What every job checks before its output takes its final name, with the real FFmpeg on clips
// generated here: a disk that fills while the file is closed (FFmpeg then still exits 0), and
// names at the file system's limit. Each job runs one row alone, as its batch would.
class TestVerifiedOutputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fullDiskFailsTheRow_data();
    void fullDiskFailsTheRow();
    void namesAtTheLimitFit_data();
    void namesAtTheLimitFit();

private:
    QString path(const QString &relative) const { return m_root.filePath(relative); }
    RowOutcome runJob(const QString &job, const QString &source, const QString &folder, bool deleteSource,
                      int row = 0);
    bool mountSmall(const QString &folder);

    QTemporaryDir m_root;
    std::unique_ptr<AppContext> m_context;
    QString m_mounted;
};

void TestVerifiedOutputs::initTestCase()
{
    if (TestSupport::realFfmpeg().isEmpty() || TestSupport::realFfprobe().isEmpty())
        QSKIP("FFmpeg is not installed");
    QVERIFY(QDir().mkpath(path("run/bin")));
    QVERIFY(QFile::link(TestSupport::realFfmpeg(), path("run/bin/ffmpeg")));
    // Noise keeps every encode of it large: its outputs cannot fit the small file system.
    TestSupport::ClipOptions noisy;
    noisy.seconds = 3;
    noisy.size = QStringLiteral("320x240");
    noisy.rate = 25;
    noisy.codecArgs = {"-vf",      "noise=alls=60:allf=t",
                       "-c:v",     "libx264",
                       "-preset",  "ultrafast",
                       "-pix_fmt", "yuv420p",
                       "-c:a",     "aac"};
    QVERIFY(QDir().mkpath(path("src")));
    QVERIFY(TestSupport::makeClip(path("src/noisy.mp4"), noisy));
    QVERIFY(QFileInfo(path("src/noisy.mp4")).size() > 400 * 1024);
}

void TestVerifiedOutputs::init()
{
    m_context = std::make_unique<AppContext>(path("run"));
}

void TestVerifiedOutputs::cleanup()
{
    qunsetenv("FAKE_WRITE_LAST");
    qunsetenv("FAKE_CHUNKS");
    if (!m_mounted.isEmpty())
        QProcess::execute("umount", {m_mounted});
    m_mounted.clear();
    QVERIFY(TestSupport::childProcesses("ffmpeg").isEmpty());
}

bool TestVerifiedOutputs::mountSmall(const QString &folder)
{
    if (!QDir().mkpath(folder) ||
        QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", folder}) != 0)
        return false;
    m_mounted = folder;
    return true;
}

RowOutcome TestVerifiedOutputs::runJob(const QString &job, const QString &source, const QString &folder,
                                       bool deleteSource, int row)
{
    // The rows before `row` list the same source.
    const QStringList sources(row + 1, source);
    if (job == "convert") {
        auto settings = std::make_shared<ConversionSettings>();
        settings->setValues({folder.isEmpty(), folder, deleteSource});
        ConversionJob conversion(*m_context, ConversionBatch{sources, "mkv", {}, {}, path("run")}, settings);
        return conversion.runSingle(row);
    }
    if (job == "merge") {
        MergeBatch batch;
        batch.first.append({1, source});
        batch.second.append({101, path("src/noisy.mp4")});
        batch.second.append({102, path("src/noisy.mp4")});
        batch.targetExtension = "mp4";
        auto settings = std::make_shared<MergeSettings>();
        settings->setValues({folder, true, false, 0});
        MergeJob merge(*m_context, batch, settings);
        return merge.runSingle(row);
    }
    ClipBatch batch;
    batch.rows = sources;
    batch.targetExtension = "mp4";
    QString problem;
    // The picture turned upright: every row is encoded again.
    batch.parameters = ClipParameters::from(
        ClipOptionsRecord::fromValues({{"x22", "y"}, {"y17", "320"}, {"y18", "240"}}), {}, &problem);
    batch.saveFolder = folder;
    batch.relativeBase = path("run");
    ClipJob clip(*m_context, batch);
    return clip.runSingle(row);
}

// FFmpeg exits 0 when the disk fills while it writes the file's index at the end; the row must
// fail saying so (naming the folder, FFmpeg's line as the detail), keep its source (delete box ticked) and leave the earlier file of
// that name as it was, with no temporary file behind.
void TestVerifiedOutputs::fullDiskFailsTheRow_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("output"); // the file name the row writes
    QTest::newRow("conversion") << "convert"
                                << "noisy.mkv";
    QTest::newRow("merge") << "merge"
                           << "1_1_noisy.mp4";
    QTest::newRow("clip") << "clip"
                          << "noisy.mp4";
}

void TestVerifiedOutputs::fullDiskFailsTheRow()
{
    QFETCH(QString, job);
    QFETCH(QString, output);
    const QString source = path("work/") + QTest::currentDataTag() + "/noisy.mp4";
    QVERIFY(QDir().mkpath(QFileInfo(source).path()));
    QVERIFY(QFile::copy(path("src/noisy.mp4"), source));
    const QString folder = path("full/") + QTest::currentDataTag();
    if (::geteuid() == 0) {
        QVERIFY(mountSmall(folder));
    } else if (job == "convert") {
        // Without root: a stand-in that writes a file cut short, prints FFmpeg's closing error and
        // exits 0, as FFmpeg does.
        QVERIFY(QDir().mkpath(folder));
        m_context->encoder = TestSupport::fakeEncoder();
        qputenv("FAKE_WRITE_LAST", "ftyp, and no index");
        qputenv("FAKE_CHUNKS",
                "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'noisy.mp4':\n  Duration: 00:00:03.00, start: "
                "0.000000, bitrate: 1 kb/s\n  Stream #0:0: Video: h264, yuv420p, 320x240, 25 fps\n"
                "Output #0, matroska, to 'out.mkv':\n  Stream #0:0: Video: h264, yuv420p, 320x240, 25 fps\n"
                "frame=   75 fps=0.0 q=-1.0 Lsize=       0kB time=00:00:03.00 bitrate=   0.1kbits/s\r"
                "video:155kB audio:0kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: "
                "unknown\nError closing file out.mkv: No space left on device\n");
    } else {
        QSKIP("mounting a small file system needs root (as the test set-up runs)");
    }
    QVERIFY(TestSupport::writeFile(folder + "/" + output, "the earlier output"));

    const RowOutcome outcome = runJob(job, source, folder, true);

    QVERIFY(!outcome.success);
    QCOMPARE(outcome.reason, JobTexts::ReasonNoSpace.arg(QDir::toNativeSeparators(folder)));
    QVERIFY2(outcome.detail.contains("No space left on device"), qPrintable(outcome.detail));
    QVERIFY(QFileInfo(source).size() > 0);
    QCOMPARE(TestSupport::readFile(folder + "/" + output), QByteArray("the earlier output"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{output});
}

// A source whose title takes 250 bytes: each job's final name would pass the file system's 255
// bytes once it adds its part ("_new", "1_1_", a number). It is shortened in its title before the
// batch starts, keeping the addition and the extension, and the row succeeds under it.
void TestVerifiedOutputs::namesAtTheLimitFit_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("ending"); // what the shortened name still ends with
    // The cut takes the end of the title, which beside the source holds "_new".
    QTest::newRow("conversion beside the source, the second of two") << "convert" << 1 << "_2.mkv";
    QTest::newRow("merge") << "merge" << 0 << ".mp4";
    QTest::newRow("clip, the second of two") << "clip" << 1 << "_2.mp4";
}

void TestVerifiedOutputs::namesAtTheLimitFit()
{
    QFETCH(QString, job);
    QFETCH(int, row);
    QFETCH(QString, ending);
    // 83 characters of three bytes, and one more byte.
    const QString title = QString(83, QChar(0x5F71)) + "a";
    QCOMPARE(title.toUtf8().size(), 250);
    const QString folder = path("long/") + QTest::currentDataTag();
    const QString source = folder + "/" + title + ".mp4";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(TestSupport::makeClip(source, 1.0));

    const RowOutcome outcome =
        runJob(job, source, job == "convert" ? QString() : folder + "/out", false, row);

    QVERIFY2(outcome.success, qPrintable(outcome.status + " " + outcome.reason));
    const QString name = QFileInfo(outcome.output).fileName();
    QVERIFY2(name.toUtf8().size() <= 255, qPrintable(name));
    QVERIFY(name.endsWith(ending));
    QVERIFY(name.startsWith(job == "merge" ? "1_1_" + title.left(40) : title.left(40)));
    QVERIFY(TestSupport::ffprobeDuration(outcome.output) > 0.5);
    QVERIFY(QFile::exists(source));
}

QTEST_GUILESS_MAIN(TestVerifiedOutputs)
#include "tst_verified_outputs.moc"
