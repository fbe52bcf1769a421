// Start-up: the time from starting the program to the main window's first paint, against the
// bare Qt window of startup_bare started the same way in the same run, the two interleaved
// (ratio round by round, median and spread; goal <= 1.5). Either start that does not paint stops
// the benchmark. Also prints how many fonts the font list holds and the longest stall of the
// window thread from show() until the font list has filled, the first paint included
// (goal <= 100 ms).
// Usage: startup_bench [rounds]          (runs itself with --window RUNDIR as the program)
#include "FirstPaint.h"
#include "Rounds.h"
#include "StallMeter.h"
#include "core/jobs/AppContext.h"
#include "core/platform/PathUtils.h"
#include "gui/app/MainWindow.h"
#include "gui/app/QtTranslation.h"
#include "gui/clip/ClipOptionsPanel.h"
#include "gui/clip/ClipTab.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{

// The program as main() starts it, in the given run directory. After the first paint it waits for
// the font list and reports "fonts N, filled after T ms, longest stall S ms (first paint P ms)":
// the stall is the longest time the window thread was busy from show() until the list filled,
// the first paint included.
int runWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QElapsedTimer sinceStart;
    sinceStart.start();
    // The language as main() chooses it (English under the benchmark's C locale: the catalogues).
    QtTranslation::install(app, QStringLiteral(KORIMBO_TRANSLATIONS_DIR));
    AppContext context(QString::fromLocal8Bit(argv[2]));
    PathUtils::ensureFolder(context.paths.settingsFolder);
    MainWindow window(context, ShellHooks());
    StallMeter meter;
    QTimer poll;
    qint64 shownAt = 0, paintedAt = 0, filledAt = -1;
    FirstPaint paint([&] { paintedAt = sinceStart.elapsed(); });
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The clip tab, which fills the font list, is built after the first paint: asking for it
        // before would build it sooner than the program does.
        if (paintedAt == 0)
            return;
        if (filledAt < 0 && window.clipTab()->fontListFilled())
            filledAt = sinceStart.elapsed();
        if (filledAt < 0 || paintedAt == 0)
            return;
        poll.stop();
        const qint64 stall = meter.stop();
        // Opening the clip tab's panel fills its font box from the list.
        const int fonts = int(window.clipTab()->options()->fontBox()->count());
        std::printf("fonts %d, filled after %lld ms, longest stall %lld ms (first paint after %lld ms)\n",
                    fonts, filledAt, stall, paintedAt - shownAt);
        std::fflush(stdout);
        // exit(), not quit(): quit() first asks the windows to close, and the main window asks the
        // user before it does.
        QCoreApplication::exit(0);
    });
    meter.start();
    shownAt = sinceStart.elapsed();
    window.show();
    poll.start(1);
    return app.exec();
}

struct Start {
    double ms = 0;
    QString rest; // what the program printed after "painted"
};

// One start of `program`, timed to its first paint. Stops the benchmark when it does not paint or
// does not end well.
Start timeStart(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    Start start;
    QByteArray out;
    while (!out.contains("painted\n") && process.waitForReadyRead(60000))
        out += process.readAllStandardOutput();
    start.ms = timer.nsecsElapsed() / 1e6;
    process.waitForFinished(60000);
    out += process.readAllStandardOutput();
    if (!out.contains("painted\n") || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "%s did not paint and end: %s%s\n", qPrintable(program), out.constData(),
                     process.readAllStandardError().constData());
        std::exit(1);
    }
    start.rest = QString::fromLocal8Bit(out.mid(out.indexOf("painted\n") + 8)).trimmed();
    return start;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && QByteArray(argv[1]) == "--window")
        return runWindow(argc, argv);

    QCoreApplication app(argc, argv);
    // Starts are short and a shared machine's load swings them: more rounds steady the median.
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : Rounds::count(11);
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_bare");
    // One run directory for every start: the first start writes its settings file, the timed ones
    // start as a user's program does, with the file there.
    QTemporaryDir run;
    const QStringList window{QStringLiteral("--window"), run.path()};
    // One start of each first, so that both find the libraries and the font cache warm.
    timeStart(bare, {});
    timeStart(self, window);
    QList<double> bareMs, programMs;
    QStringList fontLines;
    for (int i = 0; i < rounds; ++i) {
        // Each round starts with the other side, so that neither always runs first.
        if (i % 2)
            bareMs << timeStart(bare, {}).ms;
        const Start program = timeStart(self, window);
        programMs << program.ms;
        fontLines << program.rest;
        if (i % 2 == 0)
            bareMs << timeStart(bare, {}).ms;
        std::printf("round %d: bare %.1f ms, Korimbo %.1f ms\n", i + 1, bareMs.last(), programMs.last());
    }
    std::printf("bare Qt window, first paint: %s\n", Rounds::of(bareMs).text(1, " ms").constData());
    std::printf("Korimbo main window, first paint: %s\n", Rounds::of(programMs).text(1, " ms").constData());
    std::printf("ratio Korimbo / bare: %s (goal <= 1.5)\n",
                Rounds::of(Rounds::ratios(programMs, bareMs)).text(2).constData());
    for (const QString &line : fontLines)
        std::printf("font list: %s\n", qPrintable(line));
    return 0;
}
