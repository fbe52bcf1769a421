// The clip job over every .mp4 of a folder with trimming, resizing and an image watermark, as
// the window runs it: the job on a worker thread, its signals queued to this thread's event
// loop. Prints the wall time, this program's own CPU time and the encoder's.
// With --print <folder>, runs no clip but writes each row's encoder commands (its probe and its
// clip command, output into the given output folder) as command files (CommandFiles.h) for a
// shell loop to run the very same commands.
// Usage: clip_bench <clip folder> <output folder> <watermark image> [ffmpeg] [--print <folder>]
#include "CommandFiles.h"
#include "core/encoder/MediaFacts.h"
#include "core/encoder/MediaProbe.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/clip/ClipBatchPlan.h"
#include "core/jobs/clip/ClipCommand.h"
#include "core/jobs/clip/ClipJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "CpuTime.h"
#include <cstdio>

namespace
{

ClipBatch benchBatch(const QDir &clips, const QString &outFolder, const QString &watermark)
{
    ClipOptionsRecord o;
    o.trimHead = true;
    o.trimHeadSeconds = QStringLiteral("1");
    o.trimTail = true;
    o.trimTailSeconds = QStringLiteral("1");
    o.resize = true;
    o.resizeWidth = QStringLiteral("320");
    o.resizeHeight = QStringLiteral("240");
    o.imageWatermark = true;
    o.watermarkPath = watermark;
    ClipBatch batch;
    for (const QString &name : clips.entryList({QStringLiteral("*.mp4")}, QDir::Files, QDir::Name))
        batch.rows << clips.filePath(name);
    batch.targetExtension = QStringLiteral("mp4");
    batch.parameters = ClipParameters::from(o, {}, nullptr);
    batch.saveFolder = outFolder;
    return batch;
}

// The commands the job would run, for the shell baseline: each row's probe of its source, then its
// clip command.
int printCommands(AppContext &context, const ClipBatch &batch, const QString &folder)
{
    const ClipBatchPlan plan(batch);
    CommandFiles files(folder);
    for (int row = 0; row < plan.count(); ++row) {
        const MediaFacts facts = MediaFacts::probe(context.runner(), batch.globalOptions, plan.source(row));
        const ClipCommand::Plan command =
            ClipCommand::build(batch.parameters, batch.globalOptions, batch.targetExtension, plan.source(row),
                               facts, plan.resources(row), plan.output(row));
        if (!command.failure.isEmpty() ||
            !files.addProbe(row, context.runner(), batch.globalOptions, plan.source(row)) ||
            !files.add(row, command.command))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString printFolder = CommandFiles::takePrintFolder(args);
    if (args.size() < 3) {
        std::fprintf(stderr,
                     "usage: clip_bench <clips> <output folder> <watermark> [ffmpeg] [--print <folder>]\n");
        return 1;
    }
    const QString ffmpeg =
        args.size() > 3 ? args[3] : QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QTemporaryDir runDir;
    QDir().mkpath(runDir.filePath(QStringLiteral("bin")));
    if (!QFile::link(ffmpeg, runDir.filePath(QStringLiteral("bin/ffmpeg")))) {
        std::fprintf(stderr, "cannot link the encoder\n");
        return 1;
    }
    AppContext context(runDir.path());
    const ClipBatch batch = benchBatch(QDir(args[0]), args[1], args[2]);
    if (!printFolder.isEmpty())
        return printCommands(context, batch, printFolder);

    ClipJob job(context, batch);
    QThread thread;
    job.moveToThread(&thread);
    int done = 0;
    int updates = 0;
    QObject::connect(&job, &ClipJob::rowFinished, &app,
                     [&](int, const RowOutcome &outcome) { done += outcome.success ? 1 : 0; });
    QObject::connect(&job, &ClipJob::itemProgress, &app, [&](int, const QString &) { ++updates; });
    QObject::connect(&job, &ClipJob::finished, &app, &QCoreApplication::quit);
    QObject::connect(&thread, &QThread::started, &job, &ClipJob::run);

    const double selfBefore = cpuSeconds(RUSAGE_SELF);
    QElapsedTimer wall;
    wall.start();
    thread.start();
    app.exec();
    thread.quit();
    thread.wait();
    const double wallSeconds = wall.elapsed() / 1000.0;
    const double self = cpuSeconds(RUSAGE_SELF) - selfBefore;
    const double encoder = cpuSeconds(RUSAGE_CHILDREN);

    std::printf("rows %lld done %d updates %d wall %.3f self_cpu %.4f encoder_cpu %.3f\n",
                qint64(batch.rows.size()), done, updates, wallSeconds, self, encoder);
    return done == batch.rows.size() ? 0 : 1;
}
