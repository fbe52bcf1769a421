// The conversion job over every .mp4 of a folder to MOV, as the window runs it: the job on a
// worker thread, its signals queued to this thread's event loop. Prints the wall time, this
// program's own CPU time and the encoder's (getrusage self vs children).
// With --print <folder>, converts nothing but writes each row's encoder commands (its conversion into
// the given output folder; CommandFiles::addConversion) as command files
// (CommandFiles.h) for a shell loop to run the very same commands. The rows at once are the window's
// "同时处理" (1 unless given). Usage: convert_bench <clip folder> <output folder> [ffmpeg path [rows at
// once]] [--print <folder>]
#include "CommandFiles.h"
#include "core/encoder/MediaProbe.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/convert/ConversionBatchPlan.h"
#include "core/jobs/convert/ConversionJob.h"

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

// The commands the job would run, for the shell baseline.
int printCommands(AppContext &context, const ConversionBatch &batch, const ConversionSettings &settings,
                  const QString &folder)
{
    ConversionBatchPlan plan(batch, settings.values());
    CommandFiles files(folder);
    for (int row = 0; row < plan.count(); ++row) {
        const ConversionPlan::RowPlan rowPlan = plan.row(row, settings.values());
        if (!files.addConversion(row, context.runner(), batch.globalOptions, rowPlan, batch.targetExtension))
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
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: convert_bench <clip folder> <output folder> [ffmpeg [rows at once]] "
                             "[--print <folder>]\n");
        return 1;
    }
    const QDir clips(args[0]);
    const QString outFolder = args[1];
    const QString ffmpeg =
        args.size() > 2 ? args[2] : QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const int rowsAtOnce = args.size() > 3 ? args[3].toInt() : 1;
    if (rowsAtOnce < 1) {
        std::fprintf(stderr, "rows at once: a whole number from 1\n");
        return 1;
    }

    QTemporaryDir runDir;
    QDir().mkpath(runDir.filePath(QStringLiteral("bin")));
    if (!QFile::link(ffmpeg, runDir.filePath(QStringLiteral("bin/ffmpeg")))) {
        std::fprintf(stderr, "cannot link the encoder\n");
        return 1;
    }
    AppContext context(runDir.path());

    ConversionBatch batch;
    for (const QString &name : clips.entryList({QStringLiteral("*.mp4")}, QDir::Files, QDir::Name))
        batch.rows << clips.filePath(name);
    batch.targetExtension = QStringLiteral("mov");
    auto settings = std::make_shared<ConversionSettings>();
    settings->setValues({false, outFolder, false});
    if (!printFolder.isEmpty())
        return printCommands(context, batch, *settings, printFolder);

    ConversionJob job(context, batch, settings);
    job.setParallel(rowsAtOnce);
    QThread thread;
    job.moveToThread(&thread);
    int done = 0;
    int updates = 0;
    QObject::connect(&job, &ConversionJob::rowStatus, &app, [&](int, const QString &text) {
        if (text == QStringLiteral("任务完成"))
            ++done;
    });
    QObject::connect(&job, &ConversionJob::itemProgress, &app, [&](int, const QString &) { ++updates; });
    // With several rows at once, each row's display comes apart from the batch's.
    QObject::connect(&job, &ConversionJob::rowProgress, &app, [&](int, int, const QString &) { ++updates; });
    QObject::connect(&job, &ConversionJob::finished, &app, &QCoreApplication::quit);
    QObject::connect(&thread, &QThread::started, &job, &ConversionJob::run);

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

    std::printf("rows %lld at_once %d done %d updates %d wall %.3f self_cpu %.4f encoder_cpu %.3f\n",
                qint64(batch.rows.size()), job.workers(), done, updates, wallSeconds, self, encoder);
    return done == batch.rows.size() ? 0 : 1;
}
