// Folder scan and deletion of the media lists against `find DIR -type f` on the same tree: the
// scan and find interleaved, their ratio round by round (median and spread). A find that fails or
// lists another number of files than the tree holds stops the benchmark, as does a scan that finds
// another number of rows than its first one.
// Usage: lists_bench [tree-dir]   (without one a tree of 20,000 files in 2,000 folders is made)
#include "Rounds.h"
#include "StallMeter.h"
#include "core/jobs/AppContext.h"
#include "core/lists/MediaListModel.h"
#include "gui/lists/MediaListPanel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace
{

void makeTree(const QString &root)
{
    const char *videos[] = {".mp4", ".mkv", ".ts", ".avi", ".MOV"};
    const char *others[] = {".txt", ".jpg", ".srt", ".mp4.bak", ""};
    for (int d = 0; d < 2000; ++d) {
        // 40 top folders of 50 nested pairs keep the walk's recursion realistic.
        const QString dir = QStringLiteral("%1/g%2/f%3/s%4").arg(root).arg(d % 40).arg(d / 40 % 25).arg(d);
        QDir().mkpath(dir);
        for (int i = 0; i < 10; ++i) {
            const char *ext = i % 2 ? others[i / 2] : videos[i / 2];
            QFile(QStringLiteral("%1/file%2%3").arg(dir).arg(i).arg(QLatin1String(ext)))
                .open(QIODevice::WriteOnly);
        }
    }
}

// One run of find, its list written to `listFile`, which must hold `files` lines (-1: any number).
double findMilliseconds(const QString &root, const QString &listFile, qint64 files)
{
    QElapsedTimer t;
    t.start();
    QProcess find;
    find.setStandardOutputFile(listFile);
    find.start(QStringLiteral("find"), {root, QStringLiteral("-type"), QStringLiteral("f")});
    find.waitForFinished(-1);
    const double ms = t.nsecsElapsed() / 1e6;
    QFile list(listFile);
    const qint64 listed = list.open(QIODevice::ReadOnly) ? list.readAll().count('\n') : -1;
    if (find.exitStatus() != QProcess::NormalExit || find.exitCode() != 0 ||
        (files >= 0 && listed != files)) {
        std::fprintf(stderr, "find failed or listed %lld files, not %lld\n", listed, files);
        std::exit(1);
    }
    return ms;
}

struct ScanResult {
    double ms;
    qint64 stall;
    int rows;
};

ScanResult scanOnce(MediaListPanel &panel, const QString &root, StallMeter &meter)
{
    QElapsedTimer t;
    meter.start();
    t.start();
    panel.startFolderScan(root);
    while (panel.isScanning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double ms = t.nsecsElapsed() / 1e6;
    return {ms, meter.stop(), panel.model()->count()};
}

qint64 deleteStall(MediaListPanel &panel, StallMeter &meter, bool alternate, int *selected)
{
    panel.view()->clearSelection();
    if (alternate) {
        QItemSelection every;
        for (int row = 0; row < panel.model()->count(); row += 2)
            every.select(panel.model()->index(row, 0), panel.model()->index(row, 2));
        panel.view()->selectionModel()->select(every,
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    } else {
        panel.selectAll();
    }
    *selected = int(panel.selectedRows().size());
    meter.start();
    QTimer::singleShot(20, &panel, [&panel] { panel.deleteSelected(); });
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return meter.stop();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir work;
    QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : work.filePath(QStringLiteral("tree"));
    if (argc <= 1)
        makeTree(root);
    AppContext context(work.path());

    MediaListPanel panel(MediaListKind::Convert, context, ShellHooks(), QString());
    panel.resize(1000, 500);
    panel.show();
    StallMeter meter;
    const qint64 files = argc > 1 ? -1 : 20000;
    const QString list = work.filePath(QStringLiteral("found.txt"));
    // One run of each warms the caches.
    findMilliseconds(root, list, files);
    const int rows = scanOnce(panel, root, meter).rows;
    QList<double> findMs, scanMs, stalls;
    for (int round = 0; round < Rounds::count(); ++round) {
        panel.clear();
        findMs << findMilliseconds(root, list, files);
        const ScanResult scan = scanOnce(panel, root, meter);
        if (scan.rows != rows) {
            std::fprintf(stderr, "a scan found %d rows, the first one %d\n", scan.rows, rows);
            return 1;
        }
        scanMs << scan.ms;
        stalls << double(scan.stall);
    }
    std::printf("tree: %s\nfind -type f: %s\nfolder scan: %s for %d rows\n", qPrintable(root),
                Rounds::of(findMs).text(1, " ms").constData(), Rounds::of(scanMs).text(1, " ms").constData(),
                rows);
    std::printf("ratio scan / find: %s (goal <= 10)\n",
                Rounds::of(Rounds::ratios(scanMs, findMs)).text(2).constData());
    std::printf("longest stall during the scan: %s (goal <= 100)\n",
                Rounds::of(stalls).text(0, " ms").constData());

    int selected = 0;
    const qint64 allStall = deleteStall(panel, meter, false, &selected);
    std::printf("longest stall deleting %d selected rows (one block): %lld ms, %d rows left\n", selected,
                allStall, panel.model()->count());
    scanOnce(panel, root, meter);
    scanOnce(panel, root, meter);
    const qint64 altStall = deleteStall(panel, meter, true, &selected);
    std::printf("longest stall deleting %d selected rows (every other row): %lld ms, %d rows left\n",
                selected, altStall, panel.model()->count());
    return 0;
}
