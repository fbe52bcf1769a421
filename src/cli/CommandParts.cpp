/*
 * Supplies the steps a command needs around its batch: finding an encoder, checking or making
 * folders, choosing how rows are shown, and running the job to its end. In runBatch the job moves
 * to a worker thread, its reports come back queued to a receiver on the calling thread, and the
 * BatchView is updated there. StopRequests holds the stage that both signals and the timer of
 * glanceAtOutput advance, so a lost reader and a second Ctrl+C end the batch through the same
 * callback. keepLogs sets up the job and so belongs before runBatch.
 */
#include "cli/CommandParts.h"

#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/ExitStatus.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/batch/BatchJob.h"
#include "core/platform/Console.h"
#include "core/platform/PathUtils.h"
#include "core/platform/TerminationSignals.h"
#include "core/provisioning/EncoderProvisioner.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace CommandParts
{

QString chooseEncoder(const QString &given, const QString &ownEncoder, const QString &workingFolder)
{
    if (!given.isEmpty()) {
        // A path is tried first, even for a bare name: with working folder /w, "ffmpeg-6" means
        // /w/ffmpeg-6 if that file exists, and only then the PATH. A given text that leads nowhere
        // comes back empty and never falls through to the run directory's encoder.
        const QFileInfo file(QDir(workingFolder).absoluteFilePath(given));
        if (file.isFile())
            return QDir::toNativeSeparators(file.absoluteFilePath());
        // "--encoder ffmpeg-6" names a program on the PATH.
        if (!given.contains(QLatin1Char('/')) && !given.contains(QDir::separator()))
            return QStandardPaths::findExecutable(given);
        return {};
    }
    if (EncoderProvisioner::encoderPresent(ownEncoder))
        return ownEncoder;
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

QString encoderFor(const CliOptions::Run &run, const QString &ownEncoder, const QString &workingFolder,
                   const QString &usage, int &status)
{
    const QString encoder = chooseEncoder(run.encoder, ownEncoder, workingFolder);
    if (!encoder.isEmpty())
        return encoder;
    // `status` is written only on these two failing branches, so a caller has to give it a value
    // beforehand.
    if (!run.encoder.isEmpty()) {
        status = CliOutput::usageError(CliTexts::EncoderMissing().arg(run.encoder), usage);
    } else {
        CliOutput::toStandardError(CliTexts::NoEncoder() + QLatin1Char('\n'));
        status = 1;
    }
    return {};
}

QString readStandardInput()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(in.readAll());
}

BatchView::Mode viewMode(bool quiet)
{
    if (quiet)
        return BatchView::Mode::Quiet;
    // A terminal that cannot move its cursor gets the plain lines too.
    if (!Console::standardErrorIsTerminal() || qgetenv("TERM") == "dumb")
        return BatchView::Mode::Plain;
    return BatchView::Mode::Terminal;
}

BatchView::Sinks sinks(const QElapsedTimer &clock)
{
    // The clock is captured by reference and read at each call, so it must outlive every view that
    // holds these sinks.
    return {CliOutput::toStandardError, CliOutput::toStandardOutput, Console::standardErrorColumns,
            [&clock] { return clock.elapsed(); }};
}

std::unique_ptr<QTemporaryDir> ownWorkFolder(AppContext &context)
{
    auto work = std::make_unique<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("korimbo-cli-XXXXXX")));
    if (!work->isValid()) {
        CliOutput::toStandardError(CliTexts::NoWorkFolder().arg(QDir::tempPath()) + QLatin1Char('\n'));
        return {};
    }
    context.workDir = QDir::toNativeSeparators(work->path());
    // QTemporaryDir removes its folder when it is destroyed, so the caller has to keep the
    // returned pointer for as long as the context's workDir is in use.
    return work;
}

bool prepareOutputFolder(const QString &text, const QString &workingFolder)
{
    const QString folder = PathUtils::resolvedFolder(text, workingFolder);
    if (PathUtils::ensureFolder(folder))
        return true;
    CliOutput::toStandardError(CliTexts::OutputFolderUnusable().arg(folder) + QLatin1Char('\n'));
    return false;
}

bool outputFolderUsable(const QString &text, const QString &workingFolder)
{
    const QString folder = PathUtils::resolvedFolder(text, workingFolder);
    QFileInfo above(folder);
    // Climbs to the nearest name that is there: for /out/a/b with only /out present it tries
    // /out/a/b, /out/a, then /out. exists() is false for a link whose target is gone, so the
    // isSymLink test stops the climb at such a link, which isDir() then refuses.
    while (!above.exists() && !above.isSymLink() && !above.isRoot())
        above.setFile(above.absolutePath());
    // The folder itself passes by being a folder, whereas a folder above it must also be writable,
    // since the missing levels would be made inside it.
    const bool usable = above.isDir() && (above.absoluteFilePath() == QFileInfo(folder).absoluteFilePath() ||
                                          above.isWritable());
    if (!usable)
        CliOutput::toStandardError(CliTexts::OutputFolderUnusable().arg(folder) + QLatin1Char('\n'));
    return usable;
}

bool keepLogs(BatchView &view, const CliOptions::Run &run, const QString &workingFolder, QString &folder)
{
    folder.clear();
    if (!run.logFolder.isEmpty()) {
        folder = PathUtils::resolvedFolder(run.logFolder, workingFolder);
        if (!PathUtils::ensureFolder(folder)) {
            CliOutput::toStandardError(CliTexts::LogFolderUnusable().arg(folder) + QLatin1Char('\n'));
            return false;
        }
    }
    view.showLogs(run.verbose, !folder.isEmpty());
    return true;
}

bool keepLogs(BatchJob &job, BatchView &view, const CliOptions::Run &run, const QString &workingFolder)
{
    QString folder;
    if (!keepLogs(view, run, workingFolder, folder))
        return false;
    job.setItemLogs(folder, run.verbose);
    return true;
}

int runBatch(BatchJob &job, BatchView &view, AppContext &context)
{
    QThread worker;
    worker.setObjectName(QStringLiteral("batch"));
    // Moving the job first makes `started` run BatchJob::run on the worker, which leaves this
    // thread free for signals, the timer and the view.
    job.moveToThread(&worker);

    // The job's reports arrive here queued, each row's in the order it sent them.
    QObject receiver;
    QObject::connect(&worker, &QThread::started, &job, &BatchJob::run);
    QObject::connect(&job, &BatchJob::rowStarted, &receiver, [&view](int row) { view.started(row); });
    QObject::connect(&job, &BatchJob::rowProgress, &receiver,
                     [&view](int row, int bar, const QString &) { view.progress(row, bar); });
    QObject::connect(&job, &BatchJob::rowFinished, &receiver,
                     [&view](int row, const RowOutcome &outcome) { view.finished(row, outcome); });

    StopRequests stops(
        [&] {
            job.requestStop();
            view.notice(CliTexts::Stopping());
        },
        [&] {
            // Asked again here because SIGTERM or a lost reader can reach this stage without the
            // first one. The request precedes the shutdown so that rows are already barred from
            // starting when the running encoders are ended.
            job.requestStop();
            view.ending();
            view.notice(CliTexts::Ending());
            context.children.shutdown();
        });

    bool readerGone = false;
    QTimer watch;
    glanceAtOutput(watch, 200, view, stops, readerGone);

    QEventLoop loop;
    // Queued, so that a batch which finishes before exec() is entered still ends the loop: a
    // direct quit() at that moment would be lost and exec() would wait forever.
    QObject::connect(&job, &BatchJob::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker.start();
    loop.exec();
    watch.stop();
    // The thread must have ended before `worker` is destroyed, as Qt aborts on destroying a
    // running QThread.
    worker.quit();
    worker.wait();
    // The rows' last reports may still be queued.
    QCoreApplication::sendPostedEvents(&receiver);
    // Closed only after the queued reports are delivered, so that the last rows count in the
    // status.
    const int status = view.close();
    // Lines were lost, whatever the items came to.
    return readerGone || CliOutput::readerGone() ? ExitStatus::ReaderGone : status;
}

void glanceAtOutput(QTimer &timer, int ms, BatchView &view, StopRequests &stops, bool &readerGone)
{
    // Nothing tells a program that its reader left until it writes, and a batch may write
    // nothing for minutes; a resize is not worth a signal handler either. A glance now and then
    // sees both.
    QObject::connect(&timer, &QTimer::timeout, &timer, [&view, &stops, &readerGone] {
        // The flag is tested first, so later ticks neither ask again nor call endNow() twice; they
        // still follow the width.
        if (!readerGone && (CliOutput::readerGone() || Console::outputReaderGone())) {
            readerGone = true;
            stops.endNow();
        }
        view.followWidth();
    });
    timer.start(ms);
}

StopRequests::StopRequests(std::function<void()> stopping, std::function<void()> ending)
    : m_stopping(std::move(stopping)), m_ending(std::move(ending)), m_signals(new TerminationSignals(this))
{
    connect(m_signals, &TerminationSignals::received, this, [this](int signalNumber) {
        const Interrupts::Stage next = Interrupts::next(m_stage, signalNumber);
        if (next == m_stage)
            return;
        // The stage is stored before the callback runs, so an endNow() that comes later sees
        // Ending and returns. A signal that moves the stage nowhere has already been dropped
        // above.
        m_stage = next;
        if (m_stage == Interrupts::Stage::Stopping)
            m_stopping();
        else
            m_ending();
    });
}

StopRequests::~StopRequests() = default;

void StopRequests::endNow()
{
    if (m_stage == Interrupts::Stage::Ending)
        return;
    m_stage = Interrupts::Stage::Ending;
    m_ending();
}

} // namespace CommandParts
