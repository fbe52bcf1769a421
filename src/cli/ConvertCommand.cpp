#include "cli/ConvertCommand.h"

#include "cli/BatchView.h"
#include "cli/CliInputs.h"
#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandParts.h"
#include "cli/RowPool.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/convert/ConversionBatchPlan.h"
#include "core/jobs/convert/ConversionRow.h"
#include "core/platform/Console.h"
#include "core/settings/SettingsKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>

namespace ConvertCommand
{

namespace
{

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

int run(const CliOptions::Convert &options, const QString &usage, const AppPaths &paths)
{
    const QString workingFolder = QDir::currentPath();
    AppContext context(paths);
    int status = 0;
    const QString encoder =
        CommandParts::encoderFor(options, context.paths.encoder, workingFolder, usage, status);
    if (encoder.isEmpty())
        return status;

    // MP3 is a target for sound files as well: a folder gives them too.
    const CliInputs::FolderFiles files = options.format == QLatin1String("mp3")
                                             ? CliInputs::FolderFiles::VideosAndSound
                                             : CliInputs::FolderFiles::Videos;
    const QStringList rows =
        CliInputs::rows(options.inputs, workingFolder, CommandParts::readStandardInput, files);
    QElapsedTimer clock;
    clock.start();
    const BatchView::Mode mode = CommandParts::viewMode(options.quiet);
    BatchView view(mode, options.json, rows,
                   {CliOutput::toStandardError, CliOutput::toStandardOutput, Console::standardErrorColumns,
                    [&clock] { return clock.elapsed(); }});
    if (rows.isEmpty()) {
        view.notice(CliTexts::NothingToConvert);
        return 0;
    }

    if (!options.beside && !options.outputFolder.isEmpty() &&
        !CommandParts::prepareOutputFolder(options.outputFolder, workingFolder))
        return view.close(); // the items are reported as not converted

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
        if (mode == BatchView::Mode::Terminal)
            report.progress = [&, row](int bar, const QString &) {
                onViewThread([&view, row, bar] { view.progress(row, bar); });
            };
        const ConversionRow::Outcome outcome =
            ConversionRow::convert(plan.row(row, live.values()), plan, live, runner, report);
        onViewThread(
            [&view, row, outcome] { view.finished(row, outcome.success, outcome.status, outcome.output); });
    });

    const CommandParts::StopRequests stops(
        [&] {
            pool.stopStarting();
            view.notice(CliTexts::Stopping);
        },
        [&] {
            pool.stopStarting();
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
