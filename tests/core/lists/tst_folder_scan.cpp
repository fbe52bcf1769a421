/*
 * Runs the folder walk and the scan built on it against real trees in temporary folders.
 * FolderWalk gives the order of folders and the videos in one of them. FolderScan takes these into
 * a MediaListModel, with an optional probe that fills in durations and an optional test that stops
 * it. A scan works on after start returns, so the tests wait for its finished signal before they
 * read the model.
 */
#include "core/jobs/AppContext.h"
#include "core/lists/FolderScan.h"
#include "core/lists/FolderWalk.h"
#include "core/lists/MediaListModel.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Leaves an empty file, making its folders first. A failed QVERIFY here records the failure but
// returns only from this helper, so the calling test runs on.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// The tree A: A1 { A1a { X } }, A2 { A2a }, plus files and a hidden ".cache" that must be ignored.
QString makeTree(const QTemporaryDir &tmp)
{
    const QString a = tmp.filePath("A");
    for (const char *file :
         {"A1/a1.mp4", "A1/A1a/a1a.mkv", "A1/A1a/X/x.avi", "A2/a2.ts", "A2/A2a/a2a.MOV", "A2/A2a/notes.txt",
          "root.mp4", "root.bak", ".cache/c.mp4", ".cache/deep/d.mp4", "A2/.hidden.flv"})
        touch(a + "/" + file);
    return a;
}

// Column 1 holds the path, column 0 the row number and column 2 the duration.
QStringList sources(const MediaListModel &model)
{
    QStringList cells;
    for (int row = 0; row < model.count(); ++row)
        cells << model.text(row, 1);
    return cells;
}

// A file or folder under a name of raw bytes, which a QString path cannot spell.
void makeRaw(const QString &folder, const QByteArray &name, bool isFolder)
{
    // Only the folder goes through Qt's encoding; the name is appended byte for byte, so a 0xFF in
    // it reaches the disk unchanged.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    // If open fails it gives -1, and close(-1) fails as well, so the one comparison covers both
    // calls.
    QVERIFY(isFolder ? ::mkdir(path.constData(), 0700) == 0
                     : ::close(::open(path.constData(), O_WRONLY | O_CREAT, 0600)) == 0);
}

bool waitFinished(FolderScan &scan)
{
    QSignalSpy done(&scan, &FolderScan::finished);
    // The running state is asked first because wait counts only signals that come after it is
    // called; for a scan already over it would use up the full 30 seconds and fail.
    return !scan.isRunning() || done.wait(30000);
}

} // namespace

class TestFolderScan : public QObject
{
    Q_OBJECT
private slots:
    void folderOrderFollowsTheExample();
    void linkBackToAncestorEnds();
    void scanAppendsRowsFolderByFolderRootLast();
    void mergeScanWritesProbedDurations();
    void stopsProbingOnShutdown();
    void namesNoPathCanNameAreCounted();
};

// Sibling folders come together before the walk goes down into each in turn, and the root comes
// last. The disk may list A1 and A2 either way round, so both orders are accepted.
void TestFolderScan::folderOrderFollowsTheExample()
{
    QTemporaryDir tmp;
    const QString a = makeTree(tmp);
    const QStringList order = FolderWalk::folderOrder(a);
    // On an empty list value(0) gives an empty string, so a failed walk ends in the comparison
    // below and not in an assertion.
    const bool a1First = order.value(0).endsWith("/A1/");
    const QStringList expected =
        a1First
            ? QStringList{a + "/A1/", a + "/A2/", a + "/A1/A1a/", a + "/A1/A1a/X/", a + "/A2/A2a/", a + "/"}
            : QStringList{a + "/A2/", a + "/A1/", a + "/A2/A2a/", a + "/A1/A1a/", a + "/A1/A1a/X/", a + "/"};
    QCOMPARE(order, expected);
}

void TestFolderScan::linkBackToAncestorEnds()
{
    QTemporaryDir tmp;
    const QString a = makeTree(tmp);
    QVERIFY(QFile::link(a, a + "/A1/A1a/X/back"));
    // A2 can now be reached by two paths, as A2 and as A1/twin, but may be walked only once.
    QVERIFY(QFile::link(a + "/A2", a + "/A1/twin"));
    const QStringList order = FolderWalk::folderOrder(a);
    // A1, A1a, X, A2, A2a and the root: neither link adds a folder.
    QCOMPARE(order.size(), 6);
    QVERIFY(order.filter("back").isEmpty());
    QCOMPARE(order.filter("A2a").size(), 1);
}

void TestFolderScan::scanAppendsRowsFolderByFolderRootLast()
{
    QTemporaryDir tmp;
    const QString a = makeTree(tmp);
    MediaListModel model(MediaListKind::Convert);
    model.appendRow("/earlier.mp4");
    FolderScan scan(&model, FolderScan::Probe(), FolderScan::StopTest());
    QVERIFY(scan.start(a));
    // A second start is refused while the first scan runs.
    QVERIFY(!scan.start(a));
    QVERIFY(waitFinished(scan));

    // The expected rows come from FolderWalk itself, so this checks that the scan follows the
    // walk; the fixed count and names below do not depend on it.
    QStringList expected{"/earlier.mp4"};
    for (const QString &folder : FolderWalk::folderOrder(a))
        expected += FolderWalk::videoFilesIn(folder);
    QCOMPARE(sources(model), expected);
    QCOMPARE(model.count(), 8); // no .txt, .bak or anything under .cache; the hidden .flv counts
    QCOMPARE(model.text(7, 1), a + "/root.mp4");
    QCOMPARE(model.text(7, 0), QStringLiteral("8"));
    QVERIFY(sources(model).filter(".cache").isEmpty());
    QCOMPARE(model.text(7, 2), QString());

    // An empty folder adds nothing.
    QVERIFY(QDir(tmp.path()).mkdir("empty"));
    // The same scan object can be started again once it has finished.
    QVERIFY(scan.start(tmp.filePath("empty")));
    QVERIFY(waitFinished(scan));
    QCOMPARE(model.count(), 8);
}

void TestFolderScan::mergeScanWritesProbedDurations()
{
    if (TestSupport::realFfmpeg().isEmpty())
        QSKIP("no FFmpeg");
    QTemporaryDir run;
    QVERIFY(QDir(run.path()).mkpath("bin"));
    QVERIFY(QFile::link(TestSupport::realFfmpeg(), run.filePath("bin/ffmpeg")));
    AppContext context(run.path());
    const QString clips = run.filePath("clips");
    TestSupport::ClipOptions clip;
    clip.seconds = 3;
    clip.audio = false;
    QVERIFY(QDir().mkpath(clips + "/sub"));
    QVERIFY(TestSupport::makeClip(clips + "/sub/one.mp4", clip));
    QVERIFY(TestSupport::makeClip(clips + "/two.mkv", clip));
    // An empty file with a video's name: the scan takes it by its suffix, and the probe finds no
    // duration.
    touch(clips + "/broken.mp4");

    MediaListModel model(MediaListKind::Merge1);
    FolderScan scan(&model, context.durationProbe(), context.shutdownTest());
    QVERIFY(scan.start(clips));
    QVERIFY(waitFinished(scan));
    QCOMPARE(model.count(), 3);
    QCOMPARE(model.text(0, 1), clips + "/sub/one.mp4");
    QCOMPARE(model.text(0, 2), QStringLiteral("00:00:03"));
    // The two files in the root may come in either order. If two.mkv is row 2, then 3 - 2 = 1 is
    // the row of broken.mp4, and the other way round.
    const int two = model.text(1, 1).endsWith("two.mkv") ? 1 : 2;
    QCOMPARE(model.text(two, 2), QStringLiteral("00:00:03"));
    QCOMPARE(model.text(3 - two, 2), QString()); // not a video: no duration, the row stays
    QVERIFY(TestSupport::childProcesses("ffmpeg").isEmpty());
}

void TestFolderScan::stopsProbingOnShutdown()
{
    QTemporaryDir tmp;
    for (int i = 0; i < 20; ++i)
        touch(tmp.filePath(QStringLiteral("v%1.mp4").arg(i)));
    // Atomic, so that the probe may run on another thread than the one that reads the results.
    std::atomic_bool shuttingDown{false};
    std::atomic_int probes{0};
    MediaListModel model(MediaListKind::Clip);
    FolderScan scan(
        &model,
        [&](const QString &) {
            ++probes;
            shuttingDown = true;
            return QStringLiteral("00:00:01");
        },
        [&] { return shuttingDown.load(); });
    QVERIFY(scan.start(tmp.path()));
    QVERIFY(waitFinished(scan));
    // Twenty files were there to probe; the first probe sets the flag, and no second one follows.
    QCOMPARE(probes.load(), 1);
    QCOMPARE(model.count(), 1);
    QCOMPARE(model.text(0, 2), QString()); // the probe's answer came after shutdown began
}

// Names the system stores as bytes that are no UTF-8 (a byte 0xFF) cannot be named by any path:
// the scan leaves them out and says how many of those it would have taken (videos and folders,
// not a text file or a hidden folder).
void TestFolderScan::namesNoPathCanNameAreCounted()
{
    QTemporaryDir tmp;
    const QString a = tmp.filePath("A");
    touch(a + "/good.mp4");
    touch(a + "/sub/deep.mkv");
    makeRaw(a, "bad\xff.mp4", false);
    makeRaw(a + "/sub", "\xfe\xff.mov", false);
    makeRaw(a, "notes\xff.txt", false);
    makeRaw(a, "folder\xff", true);
    makeRaw(a, ".hidden\xff", true);

    MediaListModel model(MediaListKind::Convert);
    FolderScan scan(&model, FolderScan::Probe(), FolderScan::StopTest());
    // Made before start and kept here, because the count of names left out is read from the
    // signal's argument.
    QSignalSpy done(&scan, &FolderScan::finished);
    QVERIFY(scan.start(a));
    QVERIFY(done.wait(30000));
    QCOMPARE(sources(model), (QStringList{a + "/sub/deep.mkv", a + "/good.mp4"}));
    // The two videos bad and \xfe\xff.mov and the folder count; the text file and the hidden
    // folder do not.
    QCOMPARE(done.first().first().toInt(), 3);

    int leftOut = 0;
    QCOMPARE(FolderWalk::videoFilesIn(a + "/sub", &leftOut), QStringList{a + "/sub/deep.mkv"});
    QCOMPARE(leftOut, 1);
}

QTEST_GUILESS_MAIN(TestFolderScan)
#include "tst_folder_scan.moc"
