/*
 * Turns the parsed convert options into a ConversionBatch and save values, then either lists the
 * plan or runs it. batchOf, rowsOf and valuesOf serve both ways, so a dry run plans from the same
 * rows and settings as a real one. In a real run the encoder is settled first, then the rows, the
 * view, the output folder and the logs; only then does CommandParts::runBatch take over and return
 * the status.
 */
#include "cli/ConvertCommand.h"

#include "cli/BatchView.h"
#include "cli/CliInputs.h"
#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandParts.h"
#include "cli/DryRun.h"
#include "cli/ExitStatus.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/convert/ConversionJob.h"
#include "core/platform/Console.h"
#include "core/settings/SettingsKeys.h"

#include <QDir>
#include <QElapsedTimer>

namespace ConvertCommand
{

ConversionBatch batchOf(const CliOptions::Convert &options, const QStringList &rows,
                        const AppContext &context, const QString &workingFolder)
{
    ConversionBatch batch;
    batch.rows = rows;
    batch.targetExtension = options.format;
    // The first argument only says whether a thread count was given: "4" passes true and "4", an
    // empty text passes false.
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

QStringList rowsOf(const CliOptions::Convert &options, const QString &workingFolder)
{
    return CliInputs::rows(options.inputs, workingFolder, CommandParts::readStandardInput,
                           CliInputs::folderFilesFor(options.format), options.separator);
}

ConversionSettings::Values valuesOf(const CliOptions::Convert &options, const QString &workingFolder)
{
    // The working folder stands in when outputs go beside their sources or no folder was named.
    // With --beside set, an output folder given as well is therefore ignored, here and in the
    // checks of run().
    return {options.beside,
            options.beside || options.outputFolder.isEmpty() ? workingFolder : options.outputFolder,
            options.deleteSource};
}

namespace
{

// The batch as the conversion's own planner plans it, told and not run.
int dryRun(const CliOptions::Convert &options, const QStringList &rows, const AppContext &context,
           const QString &workingFolder)
{
    // The same values go to the plan and to each row() call, so names are worked out for one save
    // choice throughout.
    const ConversionSettings::Values values = valuesOf(options, workingFolder);
    ConversionBatchPlan plan(batchOf(options, rows, context, workingFolder), values);
    QVector<DryRun::Item> items;
    for (int row = 0; row < plan.count(); ++row) {
        const ConversionPlan::RowPlan planned = plan.row(row, values);
        DryRun::Item item;
        item.report.source = planned.source;
        item.report.output = planned.outputPath;
        items << item;
    }
    return DryRun::show(items, options, options.existing == ExistingOutput::Skip);
}

} // namespace

int run(const CliOptions::Convert &options, const QString &usage, const AppPaths &paths)
{
    const QString workingFolder = QDir::currentPath();
    AppContext context(paths);
    int status = 0;
    if (options.dryRun) {
        // Rows come before the checks here, because ready() has to be told whether there are any.
        const QStringList rows = rowsOf(options, workingFolder);
        if (!DryRun::ready(options, context.paths.encoder, workingFolder, usage, rows.isEmpty(),
                           CliTexts::NothingToConvert(), options.beside ? QString() : options.outputFolder,
                           status))
            return status;
        return dryRun(options, rows, context, workingFolder);
    }
    // Looked for before the rows are gathered, since rowsOf may read standard input to its end; a
    // missing encoder is thus reported without waiting for that.
    const QString encoder =
        CommandParts::encoderFor(options, context.paths.encoder, workingFolder, usage, status);
    if (encoder.isEmpty())
        return status;

    const QStringList rows = rowsOf(options, workingFolder);
    // Declared before the view, whose sinks refer to it, so that it is destroyed after the view.
    QElapsedTimer clock;
    clock.start();
    const BatchView::Mode mode = CommandParts::viewMode(options.quiet);
    BatchView view(mode, options.json, rows, CommandParts::sinks(clock));
    if (rows.isEmpty()) {
        view.notice(CliTexts::NothingToConvert());
        return 0;
    }

    if (!options.beside && !options.outputFolder.isEmpty() &&
        !CommandParts::prepareOutputFolder(options.outputFolder, workingFolder))
        return view.close(); // the items are reported as not converted

    auto live = std::make_shared<ConversionSettings>();
    live->setValues(valuesOf(options, workingFolder));
    // Set before the job is built from this context.
    context.encoder = encoder;
    ConversionJob job(context, batchOf(options, rows, context, workingFolder), live);
    job.setParallel(options.jobs);
    // The view tells start and verdict itself. Only a terminal shows the percentage: elsewhere
    // each row is spared its duration probe.
    job.setProgressReported(mode == BatchView::Mode::Terminal);
    // The logs are set while the job still belongs to this thread; runBatch moves it to the
    // worker.
    if (!CommandParts::keepLogs(job, view, options, workingFolder))
        return view.close();
    return CommandParts::runBatch(job, view, context);
}

} // namespace ConvertCommand
