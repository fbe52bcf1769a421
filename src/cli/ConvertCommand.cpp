#include "cli/ConvertCommand.h"

#include "cli/CliInputs.h"
#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/ConvertView.h"
#include "cli/Interrupts.h"
#include "cli/RowPool.h"
#include "core/encoder/EncoderProvisioner.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/convert/ConversionBatchPlan.h"
#include "core/jobs/convert/ConversionRow.h"
#include "core/platform/Console.h"
#include "core/platform/PathUtils.h"
#include "core/platform/Platform.h"
#include "core/platform/TerminationSignals.h"
#include "core/settings/SettingsKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

namespace ConvertCommand
{

namespace
{

QString readStandardInput()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(in.readAll());
}

ConvertView::Mode viewMode(bool quiet)
{
    if (quiet)
        return ConvertView::Mode::Quiet;
    // A terminal that cannot move its cursor gets the plain lines too.
    if (!Console::standardErrorIsTerminal() || qgetenv("TERM") == "dumb")
        return ConvertView::Mode::Plain;
    return ConvertView::Mode::Terminal;
}

ConversionBatch batchOf(const CliOptions::Convert &options, const QStringList &rows,
                        const AppContext &context, const QString &workingFolder)
{
    ConversionBatch batch;
    batch.rows = rows;
    batch.targetExtension = options.format;
    batch.globalOptions =
        GlobalEncoderOptions::build(!options.threads.isEmpty(), options.threads, options.hwaccel);
    batch.streamHost = {context.settings.read(Settings::Section::Program, Settings::Key::StreamDomain,
                                              Settings::Default::StreamDomain),
                        context.settings.read(Settings::Section::Program, Settings::Key::StreamHostLabel,
                                              Settings::Default::StreamHostLabel)};
    batch.relativeBase = workingFolder;
    return batch;
}

} // namespace

QString chooseEncoder(const QString &given, const QString &ownEncoder, const QString &workingFolder)
{
    if (!given.isEmpty()) {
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

int run(const CliOptions::Convert &options, const QString &usage, const QString &runDir)
{
    const QString workingFolder = QDir::currentPath();
    AppContext context(runDir);
    const QString encoder = chooseEncoder(options.encoder, context.paths.encoder, workingFolder);
    if (encoder.isEmpty()) {
        if (!options.encoder.isEmpty())
            return CliOutput::usageError(CliTexts::EncoderMissing.arg(options.encoder), usage);
        CliOutput::toStandardError(CliTexts::NoEncoder + QLatin1Char('\n'));
        return 1;
    }

    const QStringList rows = CliInputs::rows(options.inputs, workingFolder, readStandardInput);
    QElapsedTimer clock;
    clock.start();
    const ConvertView::Mode mode = viewMode(options.quiet);
    ConvertView view(mode, options.json, rows,
                     {CliOutput::toStandardError, CliOutput::toStandardOutput, Console::standardErrorColumns,
                      [&clock] { return clock.elapsed(); }});
    if (rows.isEmpty()) {
        view.notice(CliTexts::NothingToConvert);
        return 0;
    }

    // Every row would fail on its own, without a word on why: say it once and convert nothing
    // (the items are reported as not converted).
    if (!options.beside && !options.outputFolder.isEmpty()) {
        const QString folder = PathUtils::resolvedFolder(options.outputFolder, workingFolder);
        if (!PathUtils::ensureFolder(folder)) {
            CliOutput::toStandardError(CliTexts::OutputFolderUnusable.arg(folder) + QLatin1Char('\n'));
            return view.close();
        }
    }

    ConversionSettings live;
    live.setValues({options.beside,
                    options.beside || options.outputFolder.isEmpty() ? workingFolder : options.outputFolder,
                    options.deleteSource});
    ConversionBatchPlan plan(batchOf(options, rows, context, workingFolder), live.values());
    const EncoderRunner runner(encoder, &context.children, context.encoderIdleLimitMs());

    // The view belongs to this thread; the workers reach it through queued calls.
    QObject receiver;
    const auto onViewThread = [&receiver](std::function<void()> call) {
        QMetaObject::invokeMethod(&receiver, std::move(call), Qt::QueuedConnection);
    };
    RowPool pool(plan.count(), options.jobs, [&](int row) {
        onViewThread([&view, row] { view.started(row); });
        // The view tells start and verdict itself; the row's status texts are for the window.
        // Only a terminal shows the percentage: elsewhere the row is spared its duration probe.
        ConversionRow::Report report;
        if (mode == ConvertView::Mode::Terminal)
            report.progress = [&, row](int bar, const QString &) {
                onViewThread([&view, row, bar] { view.progress(row, bar); });
            };
        const ConversionRow::Outcome outcome =
            ConversionRow::convert(plan.row(row, live.values()), plan, live, runner, report);
        onViewThread(
            [&view, row, outcome] { view.finished(row, outcome.success, outcome.status, outcome.output); });
    });

    Interrupts::Stage stage = Interrupts::Stage::Running;
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &receiver, [&](int signalNumber) {
        const Interrupts::Stage next = Interrupts::next(stage, signalNumber);
        if (next == stage)
            return;
        stage = next;
        pool.stopStarting();
        if (stage == Interrupts::Stage::Stopping) {
            view.notice(CliTexts::Stopping);
            return;
        }
        view.notice(CliTexts::Ending);
        // Kills the running encoders and starts no new one; their rows fail and discard their
        // partial outputs.
        context.children.shutdown();
    });

    QEventLoop loop;
    QObject::connect(&pool, &RowPool::finished, &loop, &QEventLoop::quit);
    pool.start();
    loop.exec();
    // The rows' last reports are still queued.
    QCoreApplication::sendPostedEvents(&receiver);
    return view.close();
}

} // namespace ConvertCommand
