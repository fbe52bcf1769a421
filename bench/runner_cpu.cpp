// CPU cost of watching an encode: FFmpeg encodes a 10-second lavfi source through EncoderRunner
// with ItemProgress as the handler; the program's own CPU time during the run is set against the
// encoder's (getrusage self vs children). Prints them as "wall W self_cpu S encoder_cpu E" after
// a line for the reader; bench/runner_cpu.sh takes the median over its rounds.
// Usage: runner_cpu [ffmpeg path]
#include "core/encoder/EncoderRunner.h"
#include "core/encoder/ItemProgress.h"
#include "core/encoder/RunningChildren.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include "CpuTime.h"
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString ffmpeg =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    RunningChildren children;
    const EncoderRunner runner(ffmpeg, &children);
    EncoderCommand cmd;
    cmd.addAll({"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25", "-t", "10", "-c:v", "libx264", "-preset",
                "veryfast", "-threads", "1", "-f", "null", "-"});

    ItemProgress progress;
    progress.setDuration(QStringLiteral("00:00:10"));
    int updates = 0;
    QString lastLabel;
    const ProgressHandler handler = progress.handler([&](const ItemProgress::Display &shown) {
        ++updates;
        lastLabel = shown.label;
    });

    const double selfBefore = cpuSeconds(RUSAGE_SELF);
    QElapsedTimer wall;
    wall.start();
    const RunResult result = runner.run(cmd, handler);
    const double wallSeconds = wall.elapsed() / 1000.0;
    const double self = cpuSeconds(RUSAGE_SELF) - selfBefore;
    const double encoder = cpuSeconds(RUSAGE_CHILDREN);

    if (!result.ok() || encoder <= 0.0) {
        std::fprintf(stderr, "encode failed (exit %d)\n%s\n", result.exitCode, qPrintable(result.output));
        return 1;
    }
    std::printf("updates %d, last label \"%s\"\n", updates, qPrintable(lastLabel));
    std::printf("wall %.3f self_cpu %.4f encoder_cpu %.3f\n", wallSeconds, self, encoder);
    return 0;
}
