/*
 * Starts korimbo-cli and passes control to the command that was asked for. It sets up the Qt
 * application and the language, lets the plan commands take over if the arguments are theirs, and
 * otherwise parses the options. Help, version and usage errors are answered at once; the working
 * commands follow after leftovers of earlier runs are cleaned up. The value returned is the exit
 * status of the process.
 */
#include "cli/CliLanguage.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "cli/ClipSubcommand.h"
#include "cli/ConvertCommand.h"
#include "cli/MergeCommand.h"
#include "cli/plan/PlanCli.h"
#include "cli/watch/WatchCommand.h"
#include "core/jobs/batch/LeftoverJournal.h"
#include "core/platform/AppPaths.h"
#include "core/platform/AppVersion.h"
#include "core/platform/Console.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(AppVersion::text());
    // Stands before the first output, since even the help text may go into a pipe.
    Console::ignoreBrokenPipe();
    // Before anything reads or prints a text.
    CliLanguage::install(app, AppPaths::forThisProgram().translationsFolder);

    const QStringList arguments = CliOptions::helpCommandRead(app.arguments());
    // plan, run and status: one batch over many machines.
    if (PlanCli::handles(arguments))
        return PlanCli::run(arguments, AppPaths::forThisProgram());
    const CliOptions::Parsed parsed = CliOptions::parse(arguments);
    switch (parsed.action) {
    case CliOptions::Action::Help:
        CliOutput::toStandardOutput(parsed.text);
        return 0;
    case CliOptions::Action::Version:
        CliOutput::toStandardOutput(parsed.text + QLatin1Char('\n'));
        return 0;
    case CliOptions::Action::UsageError:
        return CliOutput::usageError(parsed.text, parsed.usage);
    default:
        break;
    }

    // What an earlier run that was killed left behind, and only that; a dry run touches nothing.
    const AppPaths paths = AppPaths::forThisProgram();
    // The flags are tested whatever the command is, so a single one that is set, such as that of a
    // merge dry run, is enough to skip the cleaning.
    if (!parsed.convert.dryRun && !parsed.merge.dryRun && !parsed.clip.dryRun && !parsed.watch.status)
        LeftoverJournal::cleanLeftovers(paths.journalFolder);
    switch (parsed.action) {
    case CliOptions::Action::Convert:
        return ConvertCommand::run(parsed.convert, parsed.usage, paths);
    case CliOptions::Action::Merge:
        return MergeCommand::run(parsed.merge, parsed.usage, paths);
    case CliOptions::Action::Clip:
        return ClipSubcommand::run(parsed.clip, parsed.usage, paths);
    case CliOptions::Action::Watch:
        // Gets the arguments as they were typed, not the list that helpCommandRead() returned.
        return WatchCommand::run(parsed, app.arguments(), paths);
    default:
        break;
    }
    return 2;
}
