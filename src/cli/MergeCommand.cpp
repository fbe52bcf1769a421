/*
 * Carries out the merge command, from its options to its exit status. The two input lists become a
 * batch, the plan pairs them into new videos, and each gets a report and a name for the view. A
 * dry run then shows the output names the job's planner gives and stops; a real run prepares the
 * save and work folders, sets up the job and hands it to the shared batch runner. Checks that can
 * end the command come before the job exists, and those after the view is built mostly end through
 * its close(), which supplies the exit status.
 */
#include "cli/MergeCommand.h"

#include "cli/BatchView.h"
#include "cli/CliInputs.h"
#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandParts.h"
#include "cli/DryRun.h"
#include "cli/ExitStatus.h"
#include "core/encoder/GlobalEncoderOptions.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/batch/PrivateFolder.h"
#include "core/jobs/merge/MergeJob.h"
#include "core/jobs/merge/MergePlan.h"
#include "core/platform/Console.h"
#include "core/platform/PathUtils.h"

#include <QDir>
#include <QElapsedTimer>

namespace MergeCommand
{

namespace
{

// Ids start at 1 and follow the order of the rows. Each list is numbered on its own, so the same
// id occurs in both.
QVector<MergeSource> sourcesOf(const QStringList &rows)
{
    QVector<MergeSource> sources;
    for (int k = 0; k < rows.size(); ++k)
        sources.append({quint64(k + 1), rows.at(k)});
    return sources;
}

// The sources of one part of new video `index` (1-based): that row, or all of them when the
// list is joined as a whole.
QStringList partOf(const QStringList &rows, bool joined, int index)
{
    // The index is not looked at for a joined list. Otherwise it must lie between 1 and the number
    // of rows: index 2 of a, b, c gives b.
    return joined ? rows : QStringList{rows.at(index - 1)};
}

} // namespace

// Needs at least one source, since first() may not be called on an empty list.
QString partName(const QStringList &sources)
{
    const QString first = ItemLines::itemName(sources.first());
    return sources.size() == 1 ? first : CliTexts::JoinedPart().arg(first).arg(sources.size());
}

MergeBatch batchOf(const CliOptions::Merge &options, const QString &workingFolder)
{
    // Standard input serves the first "-" of either list.
    bool inputRead = false;
    // Standard input can be read only once, so later calls get an empty text. The flag is captured
    // by reference and shared by both lists, and the first list has to be gathered before the
    // second for its "-" to take precedence.
    const auto standardInput = [&inputRead] {
        const bool first = !inputRead;
        inputRead = true;
        return first ? CommandParts::readStandardInput() : QString();
    };
    MergeBatch batch;
    const CliInputs::FolderFiles videos = CliInputs::FolderFiles::Videos;
    batch.first =
        sourcesOf(CliInputs::rows(options.first, workingFolder, standardInput, videos, options.separator));
    batch.second =
        sourcesOf(CliInputs::rows(options.second, workingFolder, standardInput, videos, options.separator));
    batch.targetExtension = options.format;
    batch.joinFirst = options.joinFirst;
    batch.joinSecond = options.joinSecond;
    batch.existing = options.existing;
    batch.globalOptions =
        GlobalEncoderOptions::build(!options.threads.isEmpty(), options.threads, options.hwaccel);
    return batch;
}

// The values are matched by position, so their order here has to follow MergeSettings::Values.
// Both the dry run and the real run take them from here, which keeps the planned names in step
// with the ones made.
MergeSettings::Values valuesOf(const CliOptions::Merge &options, const QString &workingFolder)
{
    return {PathUtils::resolvedFolder(options.outputFolder, workingFolder), options.titleFromFirst,
            options.transition, options.transitionIndex};
}

int run(const CliOptions::Merge &options, const QString &usage, const AppPaths &paths)
{
    const QString workingFolder = QDir::currentPath();
    AppContext context(paths);
    int status = 0;
    // A dry run looks only at a named encoder, as bad usage: the plan needs none.
    if (!options.dryRun || !options.encoder.isEmpty()) {
        // Comes before the inputs are gathered, so a run without an encoder ends without reading
        // standard input. When the result is empty, `status` holds the exit status to return.
        context.encoder =
            CommandParts::encoderFor(options, context.paths.encoder, workingFolder, usage, status);
        if (context.encoder.isEmpty())
            return status;
    }

    // Built once and used for the plan, the dry run and the job alike: a second call would find
    // standard input already used up.
    const MergeBatch batch = batchOf(options, workingFolder);
    QStringList first;
    for (const MergeSource &source : batch.first)
        first << source.path;
    QStringList second;
    for (const MergeSource &source : batch.second)
        second << source.path;

    // The new videos in the order the job makes them.
    const QVector<MergePlan::Item> items =
        MergePlan::order(int(first.size()), int(second.size()), options.joinFirst, options.joinSecond);
    // Reports and names share the index of the new video they describe, and the dry run matches
    // the planned outputs by that index too.
    QVector<ItemLines::Report> reports;
    QStringList names;
    for (const MergePlan::Item &item : items) {
        ItemLines::Report report;
        report.first = partOf(first, options.joinFirst, item.i);
        report.second = partOf(second, options.joinSecond, item.j);
        names << partName(report.first) + QStringLiteral(" + ") + partName(report.second);
        reports << report;
    }

    QElapsedTimer clock;
    clock.start();
    const BatchView::Mode mode = CommandParts::viewMode(options.quiet);
    BatchView view(mode, options.json, reports, names, CommandParts::sinks(clock));
    // An empty plan counts as success and is settled before the save folder is checked, so a bad
    // folder cannot turn it into a failure.
    if (items.isEmpty()) {
        view.notice(CliTexts::NothingToMerge());
        return 0;
    }
    // The batch's work folder lies in the work area, and folders there are removed whole.
    const QString outputFolder = PathUtils::resolvedFolder(options.outputFolder, workingFolder);
    if (PrivateFolder::insideWorkArea(context.workDir, outputFolder)) {
        CliOutput::toStandardError(CliTexts::OutputInWorkArea().arg(outputFolder, context.workDir) +
                                   QLatin1Char('\n'));
        return options.dryRun ? ExitStatus::ItemsFailed : view.close();
    }
    if (options.dryRun && !CommandParts::outputFolderUsable(options.outputFolder, workingFolder))
        return ExitStatus::ItemsFailed;
    if (options.dryRun) {
        // The names the job's own planner gives, in the order it makes the new videos.
        const QStringList outputs = MergeJob::plannedOutputs(batch, valuesOf(options, workingFolder));
        QVector<DryRun::Item> planned(reports.size());
        for (int k = 0; k < reports.size(); ++k) {
            planned[k].report = reports.at(k);
            // value() gives an empty output when the planner returned fewer names than there are
            // reports, where at() would go out of bounds.
            planned[k].report.output = outputs.value(k);
        }
        return DryRun::show(planned, options, options.existing == ExistingOutput::Skip);
    }
    if (!CommandParts::prepareOutputFolder(options.outputFolder, workingFolder))
        return view.close(); // the new videos are reported as not made
    if (!PathUtils::ensureFolder(context.workDir)) {
        CliOutput::toStandardError(CliTexts::NoWorkFolder().arg(context.workDir) + QLatin1Char('\n'));
        return view.close();
    }

    auto settings = std::make_shared<MergeSettings>();
    settings->setValues(valuesOf(options, workingFolder));

    MergeJob job(context, batch, settings);
    job.setProgressReported(mode == BatchView::Mode::Terminal);
    // Logging has to be arranged before the batch starts; if that fails, no new video is begun.
    if (!CommandParts::keepLogs(job, view, options, workingFolder))
        return view.close();
    // The job, the view and the context live in this function, so the call must not return before
    // the batch is over.
    return CommandParts::runBatch(job, view, context);
}

} // namespace MergeCommand
