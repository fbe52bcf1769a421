/*
 * Tells what a planned batch would do, using only the file system's present state. ready() makes
 * the checks that come before any item; show() then marks each item as existing, skipped or
 * missing, prints it through line() or jsonLine(), and derives the exit status from the missing
 * count. The marks are filled in by show(), so a caller hands over only the report with its
 * sources and output.
 */
#include "cli/DryRun.h"

#include "cli/CliLanguage.h"
#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandParts.h"
#include "cli/ExitStatus.h"

#include "core/encoder/EncoderTexts.h"
#include "core/lists/ListRules.h"

#include <QFileInfo>

namespace DryRun
{

namespace
{

QStringList sourceList(const ItemLines::Report &report)
{
    // A report with either merge list filled counts as a merge and its `source` is ignored;
    // otherwise the result is that single source.
    return report.first.isEmpty() && report.second.isEmpty() ? QStringList{report.source}
                                                             : report.first + report.second;
}

QString sourcesOf(const ItemLines::Report &report)
{
    return ItemLines::printable(sourceList(report).join(QStringLiteral(" + ")));
}

// An address is looked at by the encoder alone.
bool anySourceMissing(const ItemLines::Report &report)
{
    for (const QString &source : sourceList(report)) {
        if (!ListRules::isAddress(source) && !QFileInfo::exists(source))
            return true;
    }
    return false;
}

} // namespace

QString line(int item, int count, const Item &planned)
{
    const ItemLines::Report &r = planned.report;
    const QString counter = QStringLiteral("[%1/%2] ").arg(item).arg(count);
    // A missing item is told without its output, as none would be written.
    if (planned.missing)
        return counter + sourcesOf(r) + QStringLiteral("  ") +
               CliLanguage::coreText(EncoderTexts::statusNoFile());
    QString text = counter + sourcesOf(r) + QStringLiteral(" -> ");
    text += r.output.isEmpty() ? CliTexts::DryRunNoOutput() : ItemLines::printable(r.output);
    if (planned.skipped)
        text += QStringLiteral("  ") + CliTexts::DryRunSkipped();
    else if (planned.exists)
        text += QStringLiteral("  ") + CliTexts::DryRunReplaced();
    return text;
}

QString jsonLine(const Item &planned)
{
    // The first keys as a run's own lines have them, so that both read alike.
    ItemLines::Report report = planned.report;
    // Skipped is tested before missing. The output is cleared in the local copy alone, so the
    // planned item keeps its own.
    QString result = QStringLiteral("planned");
    if (planned.skipped) {
        result = ItemLines::resultName(ItemLines::Result::Skipped);
    } else if (planned.missing) {
        result = ItemLines::resultName(ItemLines::Result::Missing);
        report.output.clear();
    }
    // The three values go in through one arg() call, which replaces them together: a file named
    // "a%2.mp4" keeps its "%2", where chained calls would fill it in.
    return QStringLiteral("{%1,\"result\":\"%2\",\"exists\":%3}")
        .arg(ItemLines::jsonInputs(report), result,
             planned.exists ? QStringLiteral("true") : QStringLiteral("false"));
}

int show(QVector<Item> items, const CliOptions::Run &options, bool skipExisting)
{
    int skipped = 0;
    int missing = 0;
    for (Item &item : items) {
        const QFileInfo output(item.report.output);
        // exists() follows links, so isSymLink() is needed to see a name taken by a link whose
        // target is gone.
        item.exists = !item.report.output.isEmpty() && (output.exists() || output.isSymLink());
        // As the run decides: an output left in place comes before a look at the source.
        item.skipped = item.exists && skipExisting;
        // With a.mkv in place, skipExisting set and its source gone, the item counts as skipped
        // and not as missing, so it leaves the status at success.
        item.missing = !item.skipped && anySourceMissing(item.report);
        skipped += item.skipped ? 1 : 0;
        missing += item.missing ? 1 : 0;
    }
    const int count = int(items.size());
    for (int k = 0; k < count; ++k) {
        if (options.json)
            CliOutput::toStandardOutput(jsonLine(items.at(k)) + QLatin1Char('\n'));
        else if (!options.quiet)
            CliOutput::toStandardOutput(line(k + 1, count, items.at(k)) + QLatin1Char('\n'));
        // Independent of the JSON branch: with both quiet and json, a missing item gets its JSON
        // line on standard output and this plain line on standard error.
        if (options.quiet && items.at(k).missing)
            CliOutput::toStandardError(line(k + 1, count, items.at(k)) + QLatin1Char('\n'));
    }
    if (!options.quiet) {
        QString summary = CliTexts::DryRunSummary(count);
        if (skipped > 0)
            summary += CliTexts::SummarySkipped(skipped);
        if (missing > 0)
            summary += CliTexts::DryRunMissing(missing);
        CliOutput::toStandardError(summary + QLatin1Char('\n'));
    }
    return missing > 0 ? ExitStatus::ItemsFailed : ExitStatus::Success;
}

bool ready(const CliOptions::Run &options, const QString &ownEncoder, const QString &workingFolder,
           const QString &usage, bool noItems, const QString &nothingFound, const QString &outputFolder,
           int &status)
{
    // Cleared first because encoderFor writes the status only when it fails; an empty batch then
    // returns false with 0.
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
    // Checked last, so an empty batch says nothing about its folder.
    if (!outputFolder.isEmpty() && !CommandParts::outputFolderUsable(outputFolder, workingFolder)) {
        status = ExitStatus::ItemsFailed;
        return false;
    }
    return true;
}

} // namespace DryRun
