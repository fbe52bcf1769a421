#include "cli/ConvertCommand.h"

#include "cli/BatchView.h"
#include "cli/CliInputs.h"
#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandParts.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/convert/ConversionJob.h"
#include "core/platform/Console.h"
#include "core/settings/SettingsKeys.h"

#include <QDir>
#include <QElapsedTimer>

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
    batch.existing = options.existing;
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

    auto live = std::make_shared<ConversionSettings>();
    live->setValues({options.beside,
                     options.beside || options.outputFolder.isEmpty() ? workingFolder : options.outputFolder,
                     options.deleteSource});
    context.encoder = encoder;
    ConversionJob job(context, batchOf(options, rows, context, workingFolder), live);
    job.setParallel(options.jobs);
    // The view tells start and verdict itself. Only a terminal shows the percentage: elsewhere
    // each row is spared its duration probe.
    job.setProgressReported(mode == BatchView::Mode::Terminal);
    return CommandParts::runBatch(job, view, context);
}

} // namespace ConvertCommand
