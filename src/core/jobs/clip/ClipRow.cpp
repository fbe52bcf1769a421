#include "core/jobs/clip/ClipRow.h"

#include "core/encoder/EncoderRunner.h"
#include "core/encoder/EncoderTexts.h"
#include "core/encoder/ItemProgress.h"
#include "core/encoder/MediaFacts.h"
#include "core/encoder/ProgressParser.h"
#include "core/jobs/TempOutput.h"
#include "core/jobs/clip/ClipBatchPlan.h"
#include "core/jobs/clip/ClipCommand.h"
#include "core/jobs/clip/ClipJobTexts.h"
#include "core/jobs/convert/RowVerdict.h"
#include "core/platform/PathUtils.h"

#include <QFileInfo>

namespace ClipRow
{

QString clockText(double seconds)
{
    if (seconds < 0)
        return {};
    const qint64 whole = qint64(seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600, 2, 10, QLatin1Char('0'))
        .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

namespace
{

Outcome failed(const Report &report, const QString &status)
{
    report.status(status);
    return {false, status, {}};
}

} // namespace

Outcome clip(const ClipBatchPlan &plan, int row, const QString &textFile, const EncoderRunner &runner,
             const Report &report)
{
    const ClipBatch &batch = plan.batch();
    const QString source = plan.source(row);
    report.status(ClipJobTexts::StatusClipping);
    ItemProgress::Display last = ItemProgress::displayFor(0);
    report.progress(last.bar, last.label);

    if (!QFileInfo(source).isFile())
        return failed(report, EncoderTexts::statusNoFile());
    const MediaFacts facts = MediaFacts::probe(runner, batch.globalOptions, source);
    report.duration(clockText(facts.seconds));

    ClipRowResources resources = plan.resources(row);
    resources.textFile = textFile;
    if (batch.parameters.options.background && batch.parameters.sizeFromImage) {
        const MediaFacts image = MediaFacts::probe(runner, batch.globalOptions, resources.background);
        resources.backgroundSize = QSize(image.width, image.height);
    }

    TempOutput output(plan.output(row));
    if (!PathUtils::ensureFolder(PathUtils::folderOf(plan.output(row))) || !output.create())
        return failed(report, ClipJobTexts::StatusFailed);
    const ClipCommand::Plan command =
        ClipCommand::build(batch.parameters, batch.globalOptions, batch.targetExtension, source, facts,
                           resources, output.path());
    if (!command.failure.isEmpty())
        return failed(report, command.failure);

    ItemProgress progress;
    progress.setDuration(clockText(command.outputSeconds));
    progress.setResultText(ClipJobTexts::StatusClipping);
    if (report.length)
        report.length(command.outputSeconds);
    const ProgressHandler display = progress.handler([&](const ItemProgress::Display &shown) {
        if (shown.bar == last.bar && shown.label == last.label)
            return; // most chunks change nothing visible; spare the window thread
        last = shown;
        report.progress(shown.bar, shown.label);
    });
    const QVector<RunResult> runs{
        runner.run(command.command, [&](const QString &status, const QString &position) {
            display(status, position);
            if (report.position)
                report.position(ProgressParser::secondsOf(position));
        })};
    // The encoder's last position is rarely its very end: the item is over, show it so.
    if (last.label != ItemProgress::displayFor(100).label)
        report.progress(100, ItemProgress::displayFor(100).label);

    RowVerdict::Verdict verdict =
        RowVerdict::judge(runs, 1, RowVerdict::outputWritten(output.path()), ClipJobTexts::StatusFailed);
    if (verdict.success && !output.commit())
        verdict = {false, ClipJobTexts::StatusFailed};
    output.discard();
    if (verdict.success && !command.notes.isEmpty())
        verdict.status =
            ClipJobTexts::StatusDoneWith.arg(verdict.status, command.notes.join(ClipJobTexts::NoteSeparator));
    report.status(verdict.status);
    return {verdict.success, verdict.status, verdict.success ? plan.output(row) : QString()};
}

} // namespace ClipRow
