/*
 * Reads the arguments once from left to right and returns either the files to open or a text to
 * print. A help or version option returns at once, so it wins over an unknown option before it,
 * while an unknown option only marks the result and lets the loop go on.
 */
#include "gui/app/CommandLine.h"

#include "core/platform/AppVersion.h"
#include "gui/widgets/Texts.h"

#include <QDir>
#include <QFileInfo>

namespace CommandLine
{

Parsed parse(const QStringList &arguments, const QString &workingFolder)
{
    const QString program =
        arguments.isEmpty() ? QStringLiteral("korimbo") : QFileInfo(arguments.first()).fileName();
    const QDir base(workingFolder);
    Parsed p;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A lone "-" is too short for an option and is taken as a file name.
        if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            if (argument == QLatin1String("--")) {
                optionsEnded = true;
            } else if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
                return {Action::Help, {}, ShellTexts::CommandLineUsage.arg(program)};
            } else if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
                return {
                    Action::Version, {}, program + QLatin1Char(' ') + AppVersion::text() + QLatin1Char('\n')};
            } else {
                p.action = Action::UsageError;
                p.text = program + QStringLiteral(": ") + ShellTexts::UnknownOption.arg(argument) +
                         QStringLiteral("\n\n") + ShellTexts::CommandLineUsage.arg(program);
            }
            continue;
        }
        if (!argument.isEmpty())
            p.files << QDir::toNativeSeparators(QDir::cleanPath(base.absoluteFilePath(argument)));
    }
    // Files before or after the unknown option were collected as well; an error hands none of them
    // on.
    if (p.action == Action::UsageError)
        p.files.clear();
    return p;
}

} // namespace CommandLine
