/*
 * Tells what a batch would do, without running it. A command first calls ready(), which can end
 * the dry run with a status, and then show(), which looks up each output's name, marks the items
 * and prints them through line() or jsonLine().
 */
#include "cli/DryRun.h"

#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandParts.h"
#include "cli/ExitStatus.h"

#include <QFileInfo>

namespace DryRun
{

namespace
{

QString sourcesOf(const ItemLines::Report &report)
{
    // Either part list being filled marks a merge; then `source` is not looked at.
    const QStringList sources = report.first.isEmpty() && report.second.isEmpty()
                                    ? QStringList{report.source}
                                    : report.first + report.second;
    return ItemLines::printable(sources.join(QStringLiteral(" + ")));
}

} // namespace

QString line(int item, int count, const Item &planned)
{
    const ItemLines::Report &r = planned.report;
    QString text = QStringLiteral("[%1/%2] ").arg(item).arg(count) + sourcesOf(r) + QStringLiteral(" -> ");
    text += r.output.isEmpty() ? CliTexts::DryRunNoOutput() : ItemLines::printable(r.output);
    // show() sets `skipped` only together with `exists`, so it has to be tested first.
    if (planned.skipped)
        text += QStringLiteral("  ") + CliTexts::DryRunSkipped();
    else if (planned.exists)
        text += QStringLiteral("  ") + CliTexts::DryRunReplaced();
    return text;
}

QString jsonLine(const Item &planned)
{
    // The first keys as a run's own lines have them, so that both read alike.
    return QStringLiteral("{%1,\"result\":\"%2\",\"exists\":%3}")
        .arg(ItemLines::jsonInputs(planned.report),
             planned.skipped ? ItemLines::resultName(ItemLines::Result::Skipped) : QStringLiteral("planned"),
             planned.exists ? QStringLiteral("true") : QStringLiteral("false"));
}

// Works on its own copy of the items, so the marks set here don't reach the caller.
int show(QVector<Item> items, const CliOptions::Run &options, bool skipExisting)
{
    int skipped = 0;
    for (Item &item : items) {
        const QFileInfo output(item.report.output);
        // exists() follows links and is false for a link whose target is gone, though the name is
        // taken; hence the second test.
        item.exists = !item.report.output.isEmpty() && (output.exists() || output.isSymLink());
        item.skipped = item.exists && skipExisting;
        skipped += item.skipped ? 1 : 0;
    }
    const int count = int(items.size());
    for (int k = 0; k < count; ++k) {
        // JSON comes first, so quiet silences the text lines and the summary but not the JSON
        // lines.
        if (options.json)
            CliOutput::toStandardOutput(jsonLine(items.at(k)) + QLatin1Char('\n'));
        else if (!options.quiet)
            CliOutput::toStandardOutput(line(k + 1, count, items.at(k)) + QLatin1Char('\n'));
    }
    if (!options.quiet) {
        // The count covers the skipped items too: 5 planned with 2 skipped tells 5, then 2.
        QString summary = CliTexts::DryRunSummary().arg(count);
        if (skipped > 0)
            summary += CliTexts::SummarySkipped().arg(skipped);
        CliOutput::toStandardError(summary + QLatin1Char('\n'));
    }
    return ExitStatus::Success;
}

bool ready(const CliOptions::Run &options, const QString &ownEncoder, const QString &workingFolder,
           const QString &usage, bool noItems, const QString &nothingFound, const QString &outputFolder,
           int &status)
{
    // Stays 0 when there are no items, so callers must go by the return value.
    status = 0;
    // Only a named encoder is looked at, as bad usage: the plan needs none.
    if (!options.encoder.isEmpty() &&
        CommandParts::encoderFor(options, ownEncoder, workingFolder, usage, status).isEmpty())
        return false;
    if (noItems) {
        if (!options.quiet)
            CliOutput::toStandardError(nothingFound + QLatin1Char('\n'));
        return false;
    }
    if (!outputFolder.isEmpty() && !CommandParts::outputFolderUsable(outputFolder, workingFolder)) {
        status = ExitStatus::ItemsFailed;
        return false;
    }
    return true;
}

} // namespace DryRun
