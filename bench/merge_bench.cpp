// The merge job over two folders of clips (one-video mode, no transition, target MP4), as the
// window runs it: the job on a worker thread, its signals queued to this thread's event loop.
// Prints the number of new videos made and the wall time. The encoder given stands in for its
// prober as well (bin/ffprobe beside bin/ffmpeg).
// Usage: merge_bench <first clip folder> <second clip folder> <output folder> <encoder>
#include "core/jobs/AppContext.h"
#include "core/jobs/merge/MergeJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace
{
QVector<MergeSource> sourcesIn(const QDir &folder)
{
    QVector<MergeSource> sources;
    for (const QString &name : folder.entryList({QStringLiteral("*.mp4")}, QDir::Files, QDir::Name))
        sources.append({quint64(sources.size() + 1), folder.filePath(name)});
    return sources;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: merge_bench <first folder> <second folder> <output folder> <encoder>\n");
        return 1;
    }
    QTemporaryDir runDir;
    QDir().mkpath(runDir.filePath(QStringLiteral("bin")));
    // The stand-in serves as the prober too, which the job finds beside its encoder: the probes
    // are runs of the job like any other.
    for (const char *name : {"bin/ffmpeg", "bin/ffprobe"}) {
        if (!QFile::link(QString::fromLocal8Bit(argv[4]), runDir.filePath(QLatin1String(name)))) {
            std::fprintf(stderr, "cannot link the encoder\n");
            return 1;
        }
    }
    AppContext context(runDir.path());

    MergeBatch batch;
    batch.first = sourcesIn(QDir(QString::fromLocal8Bit(argv[1])));
    batch.second = sourcesIn(QDir(QString::fromLocal8Bit(argv[2])));
    batch.targetExtension = QStringLiteral("mp4");
    auto settings = std::make_shared<MergeSettings>();
    settings->setValues({QString::fromLocal8Bit(argv[3]), true, false, 0});

    MergeJob job(context, batch, settings);
    QThread thread;
    job.moveToThread(&thread);
    BatchOutcome summary;
    QObject::connect(&job, &MergeJob::finished, &app, [&](const BatchOutcome &s) {
        summary = s;
        app.quit();
    });
    QObject::connect(&thread, &QThread::started, &job, &MergeJob::run);

    QElapsedTimer wall;
    wall.start();
    thread.start();
    app.exec();
    thread.quit();
    thread.wait();
    std::printf("planned %d made %d wall %.3f\n", summary.planned(), summary.succeeded,
                wall.elapsed() / 1000.0);
    return summary.succeeded == summary.planned() ? 0 : 1;
}
