#include "cli/plan/PlanCommand.h"

#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandParts.h"
#include "cli/ConvertCommand.h"
#include "cli/MergeCommand.h"
#include "cli/plan/PlanCliTexts.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/plan/BatchPlan.h"
#include "core/jobs/plan/ConversionItems.h"
#include "core/jobs/plan/MergeItems.h"
#include "core/platform/AppVersion.h"

#include <QDir>

namespace PlanCommand
{

namespace
{

int write(const BatchPlan &plan)
{
    if (plan.items.isEmpty()) {
        CliOutput::toStandardError(PlanCliTexts::NothingToPlan + QLatin1Char('\n'));
        return 1;
    }
    for (const PlanItem &item : plan.items) {
        if (item.output.isEmpty()) {
            CliOutput::toStandardError(PlanCliTexts::NoOutputFor.arg(item.sources.value(0)) +
                                       QLatin1Char('\n'));
            return 1;
        }
    }
    CliOutput::toStandardOutput(QString::fromUtf8(plan.toJsonLines()));
    return 0;
}

int planConvert(const CliOptions::Convert &options, const PlanRoots &roots, const AppPaths &paths)
{
    const QString workingFolder = QDir::currentPath();
    const AppContext context(paths);
    const QStringList rows = ConvertCommand::rowsOf(options, workingFolder);
    if (rows.isEmpty()) {
        CliOutput::toStandardError(CliTexts::NothingToConvert + QLatin1Char('\n'));
        return 1;
    }
    // Made once here: a worker that finds it missing knows the share is not mounted.
    if (!options.beside && !options.outputFolder.isEmpty() &&
        !CommandParts::prepareOutputFolder(options.outputFolder, workingFolder))
        return 1;
    BatchPlan plan;
    plan.version = AppVersion::text();
    plan.job = ConversionItems::Job;
    plan.roots = roots;
    plan.items = ConversionItems::plan(ConvertCommand::batchOf(options, rows, context, workingFolder),
                                       ConvertCommand::valuesOf(options, workingFolder), roots);
    return write(plan);
}

int planMerge(const CliOptions::Merge &options, const PlanRoots &roots)
{
    const QString workingFolder = QDir::currentPath();
    const MergeBatch batch = MergeCommand::batchOf(options, workingFolder);
    if (batch.first.isEmpty() || batch.second.isEmpty()) {
        CliOutput::toStandardError(CliTexts::NothingToMerge + QLatin1Char('\n'));
        return 1;
    }
    if (!CommandParts::prepareOutputFolder(options.outputFolder, workingFolder))
        return 1;
    BatchPlan plan;
    plan.version = AppVersion::text();
    plan.job = MergeItems::Job;
    plan.roots = roots;
    plan.items = MergeItems::plan(batch, MergeCommand::valuesOf(options, workingFolder), roots);
    return write(plan);
}

} // namespace

int run(const PlanOptions::Plan &options, const AppPaths &paths)
{
    PlanRoots roots;
    QString error;
    if (!roots.add(options.roots, error))
        return CliOutput::usageError(error, options.job.usage);
    if (options.job.action == CliOptions::Action::Convert)
        return planConvert(options.job.convert, roots, paths);
    if (options.job.action == CliOptions::Action::Merge)
        return planMerge(options.job.merge, roots);
    return 2;
}

} // namespace PlanCommand
