// Folder scan and deletion of the media lists against `find DIR -type f` on the same tree.
// Usage: lists_bench [tree-dir]   (without one a tree of 20,000 files in 2,000 folders is made)
#include "core/jobs/AppContext.h"
#include "core/lists/MediaListModel.h"
#include "gui/lists/MediaListPanel.h"
#include "StallMeter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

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

double findMilliseconds(const QString &root)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        QProcess find;
        find.setStandardOutputFile(QProcess::nullDevice());
        find.start(QStringLiteral("find"), {root, QStringLiteral("-type"), QStringLiteral("f")});
        find.waitForFinished(-1);
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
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

    const double find = findMilliseconds(root);
    MediaListPanel panel(MediaListKind::Convert, context, ShellHooks(), QString());
    panel.resize(1000, 500);
    panel.show();
    StallMeter meter;
    scanOnce(panel, root, meter); // warms the caches as find's first run did
    panel.clear();
    const ScanResult scan = scanOnce(panel, root, meter);
    std::printf("tree: %s\nfind -type f: %.1f ms\nfolder scan: %.1f ms for %d rows\n", qPrintable(root), find,
                scan.ms, scan.rows);
    std::printf("ratio scan / find: %.2f (goal <= 10)\n", scan.ms / find);
    std::printf("longest stall during the scan: %lld ms (goal <= 100)\n", scan.stall);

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
