// The lists kept while the program runs, on a list of 200,000 rows filled by a folder scan: how
// many times the lists are written during and after the scan (must be once), the window's longest
// stall from the scan's end until that write is done (goal <= 16 ms, measured as lists_bench
// measures it), and the write itself against `cp` of the file it wrote (the copy must be the same
// bytes). Sides interleaved over the rounds, median and spread.
// Usage: kept_lists_bench [tree-dir]   (without one a tree of 200,000 files is made, in /dev/shm
// where there is one)
#include "Rounds.h"
#include "StallMeter.h"
#include "core/jobs/AppContext.h"
#include "core/lists/KeptLists.h"
#include "core/lists/ListKeeper.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "gui/app/ListKeeping.h"
#include "gui/app/MainWindow.h"
#include "gui/convert/ConvertTab.h"
#include "gui/lists/MediaListPanel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace
{

void makeTree(const QString &root)
{
    for (int d = 0; d < 200; ++d) {
        const QString dir = QStringLiteral("%1/d%2").arg(root).arg(d);
        QDir().mkpath(dir);
        for (int i = 0; i < 1000; ++i)
            QFile(QStringLiteral("%1/holiday %2.mp4").arg(dir).arg(i)).open(QIODevice::WriteOnly);
    }
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "kept_lists_bench: %s\n", what);
    std::exit(1);
}

double copyMilliseconds(const QString &from, const QString &to)
{
    QFile::remove(to);
    QElapsedTimer t;
    t.start();
    const int code = QProcess::execute(QStringLiteral("cp"), {from, to});
    const double ms = t.nsecsElapsed() / 1e6;
    QFile a(from);
    QFile b(to);
    if (code != 0 || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) ||
        a.readAll() != b.readAll())
        fail("cp failed or copied other bytes");
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir work;
    QTemporaryDir shm(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/kept-XXXXXX")
                                                                : QDir::tempPath() + "/kept-XXXXXX");
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : shm.filePath(QStringLiteral("tree"));
    if (argc <= 1)
        makeTree(root);
    AppContext context(work.path());
    PathUtils::ensureFolder(context.paths.settingsFolder);
    MainWindow window(context, ShellHooks{});
    window.show();
    MediaListPanel *list = window.convertTab()->list();
    ListKeeper *keeper = window.listKeeping()->keeper();
    int writes = 0;
    QObject::connect(keeper, &ListKeeper::written, &app, [&](bool ok) {
        if (!ok)
            fail("the lists could not be written");
        ++writes;
    });
    const auto waitForWrite = [&](int before) {
        while (writes == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    };

    StallMeter meter;
    QList<double> stalls, cpu, writeMs, copyMs;
    int rows = -1;
    for (int round = 0; round < Rounds::count(); ++round) {
        if (list->model()->count() > 0) {
            const int before = writes;
            list->clear();
            waitForWrite(before);
        }
        const int before = writes;
        list->startFolderScan(root);
        while (list->isScanning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        meter.start();
        waitForWrite(before);
        stalls << double(meter.stop());
        cpu << meter.longestCpu();
        // Anything written late would show now.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 1500)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (writes != before + 1)
            fail("the scan's rows were not written exactly once");
        const std::optional<KeptLists> kept = KeptLists::read(keeper->filePath());
        const int keptRows = kept ? int(kept->list(MediaListKind::Convert)->rows.size()) : -1;
        if (keptRows != list->model()->count() || (rows >= 0 && keptRows != rows))
            fail("the file does not hold the scanned rows");
        rows = keptRows;

        // The writer's own work, timed alone, against cp of what it wrote.
        const KeptLists state{{KeptList::fromSnapshot(MediaListKind::Convert, list->model()->snapshot(), 2)},
                              {}};
        const QString file = work.filePath(QStringLiteral("alone.dat"));
        QElapsedTimer t;
        t.start();
        if (!state.write(file))
            fail("the lists could not be written");
        writeMs << t.nsecsElapsed() / 1e6;
        copyMs << copyMilliseconds(file, work.filePath(QStringLiteral("copy.dat")));
    }
    std::printf("tree: %s, %d rows kept\n", qPrintable(root), rows);
    std::printf("writes after each scan: 1\n");
    std::printf("longest stall from the scan's end to the write's end: %s (goal <= 16)\n",
                Rounds::of(stalls).text(0, " ms").constData());
    std::printf("most window-thread CPU between two ticks meanwhile: %s\n",
                Rounds::of(cpu).text(1, " ms").constData());
    std::printf("write of the file: %s; cp of it: %s\n", Rounds::of(writeMs).text(1, " ms").constData(),
                Rounds::of(copyMs).text(1, " ms").constData());
    std::printf("ratio write / cp: %s\n", Rounds::of(Rounds::ratios(writeMs, copyMs)).text(2).constData());
    return 0;
}
