/*
 * Turns the inputs of a convert, merge or clip line into a batch plan on standard output. run()
 * collects the named roots first, because the output folder and the items are planned with them,
 * then hands over to the function for the job's kind. That function gathers its inputs from the
 * current folder, stops with a message when there are none, prepares the output folder and passes
 * its items to write(). The plan is printed as the last step of write(), after its checks, so a
 * refusal leaves standard output without a plan.
 */
#include "cli/plan/PlanCommand.h"

#include "cli/CliLanguage.h"
#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/ClipCliTexts.h"
#include "cli/ClipSubcommand.h"
#include "cli/CommandParts.h"
#include "cli/ConvertCommand.h"
#include "cli/MergeCommand.h"
#include "cli/plan/PlanCliTexts.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/plan/BatchPlan.h"
#include "core/jobs/plan/ClipItems.h"
#include "core/jobs/plan/ConversionItems.h"
#include "core/jobs/plan/MergeItems.h"
#include "core/jobs/plan/PlanCheck.h"
#include "core/platform/AppVersion.h"

#include <QDir>

namespace PlanCommand
{

namespace
{

// Writes the plan of `job`'s items, made by this version with these roots; `outputFolder`: where
// the items write (absolute).
int write(const QString &job, const PlanRoots &roots, const QVector<PlanItem> &items,
          const QString &outputFolder)
{
    BatchPlan plan;
    plan.version = AppVersion::text();
    plan.job = job;
    plan.roots = roots;
    // The path is cleaned before the roots see it: /a/b/../c is handed over as /a/c.
    plan.outputFolder = roots.stored(QDir::cleanPath(outputFolder));
    plan.items = items;
    if (plan.items.isEmpty()) {
        CliOutput::toStandardError(PlanCliTexts::NothingToPlan() + QLatin1Char('\n'));
        return 1;
    }
    for (const PlanItem &item : plan.items) {
        // One item without an output refuses the whole plan. value(0) yields an empty name, not a
        // failed access, when that item has no source either.
        if (item.output.isEmpty()) {
            CliOutput::toStandardError(PlanCliTexts::NoOutputFor().arg(item.sources.value(0)) +
                                       QLatin1Char('\n'));
            return 1;
        }
    }
    // What every run checks before it acts holds for what is written here, or nothing is written.
    const QString problem = PlanCheck::problem(plan, QStringLiteral("-"));
    if (!problem.isEmpty()) {
        CliOutput::toStandardError(CliLanguage::coreText(problem) + QLatin1Char('\n'));
        return 1;
    }
    CliOutput::toStandardOutput(QString::fromUtf8(plan.toJsonLines()));
    return 0;
}

// An empty list of rows returns before the output folder is prepared, so a line that matches
// nothing makes no folder.
int planConvert(const CliOptions::Convert &options, const PlanRoots &roots, const AppPaths &paths)
{
    const QString workingFolder = QDir::currentPath();
    const AppContext context(paths);
    const QStringList rows = ConvertCommand::rowsOf(options, workingFolder);
    if (rows.isEmpty()) {
        CliOutput::toStandardError(CliTexts::NothingToConvert() + QLatin1Char('\n'));
        return 1;
    }
    // Made once here: a worker that finds it missing knows the share is not mounted.
    if (!options.beside && !options.outputFolder.isEmpty() &&
        !CommandParts::prepareOutputFolder(options.outputFolder, workingFolder))
        return 1;
    const ConversionSettings::Values values = ConvertCommand::valuesOf(options, workingFolder);
    return write(
        ConversionItems::Job, roots,
        ConversionItems::plan(ConvertCommand::batchOf(options, rows, context, workingFolder), values, roots),
        ConversionPlan::resolveSaveFolder(values.folder, workingFolder));
}

// A merge needs both sides: either list being empty refuses the batch, again before the folder is
// made.
int planMerge(const CliOptions::Merge &options, const PlanRoots &roots)
{
    const QString workingFolder = QDir::currentPath();
    const MergeBatch batch = MergeCommand::batchOf(options, workingFolder);
    if (batch.first.isEmpty() || batch.second.isEmpty()) {
        CliOutput::toStandardError(CliTexts::NothingToMerge() + QLatin1Char('\n'));
        return 1;
    }
    if (!CommandParts::prepareOutputFolder(options.outputFolder, workingFolder))
        return 1;
    const MergeSettings::Values values = MergeCommand::valuesOf(options, workingFolder);
    return write(MergeItems::Job, roots, MergeItems::plan(batch, values, roots), values.folder);
}

int planClip(const CliOptions::Clip &options, const PlanRoots &roots, const AppPaths &paths)
{
    const QString workingFolder = QDir::currentPath();
    QString problem;
    // `problem` is tested before the rows, so a refused batch is reported with its own reason and
    // not as one with nothing to clip.
    const ClipBatch batch = ClipSubcommand::batchOf(options, paths, workingFolder, problem);
    if (!problem.isEmpty())
        return ClipSubcommand::refuse(problem);
    if (batch.rows.isEmpty()) {
        CliOutput::toStandardError(ClipCliTexts::NothingToClip() + QLatin1Char('\n'));
        return 1;
    }
    if (!CommandParts::prepareOutputFolder(batch.saveFolder, workingFolder))
        return 1;
    return write(ClipItems::Job, roots, ClipItems::plan(batch, roots), batch.saveFolder);
}

} // namespace

int run(const PlanOptions::Plan &options, const AppPaths &paths)
{
    PlanRoots roots;
    QString error;
    if (!roots.add(options.roots, error))
        return CliOutput::usageError(CliLanguage::coreText(error), options.job.usage);
    if (options.job.action == CliOptions::Action::Convert)
        return planConvert(options.job.convert, roots, paths);
    if (options.job.action == CliOptions::Action::Merge)
        return planMerge(options.job.merge, roots);
    if (options.job.action == CliOptions::Action::Clip)
        return planClip(options.job.clip, roots, paths);
    // parsePlan() lets through just the words convert, merge and clip and returns help and usage
    // errors itself, so this is the fallback for another action, with the status of bad usage.
    return 2;
}

} // namespace PlanCommand
