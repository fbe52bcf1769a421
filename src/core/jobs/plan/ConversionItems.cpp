#include "core/jobs/plan/ConversionItems.h"

#include "core/platform/PathUtils.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace ConversionPlan;

namespace ConversionItems
{

QVector<PlanItem> plan(const ConversionBatch &batch, const ConversionSettings::Values &values,
                       const PlanRoots &roots)
{
    ConversionBatchPlan planned(batch, values);
    QVector<PlanItem> items;
    for (int i = 0; i < planned.count(); ++i) {
        const RowPlan row = planned.row(i, values);
        PlanItem item;
        item.index = i;
        item.job = Job;
        item.sources = {roots.stored(row.source)};
        // A row without a folder to write into fails in the local batch as here: no output, no item
        // that could pass.
        item.output = row.outputPath.isEmpty() ? QString() : roots.stored(row.outputPath);
        QJsonObject options{
            {QStringLiteral("format"), batch.targetExtension},
            {QStringLiteral("global_options"), QJsonArray::fromStringList(batch.globalOptions)},
            {QStringLiteral("stream_domain"), batch.streamHost.domain},
            {QStringLiteral("stream_label"), batch.streamHost.label},
            {QStringLiteral("beside"), values.saveBesideSource}};
        // Only local files that are not playlists may ever be deleted, as in the local batch.
        if (values.deleteSource && !row.isStream && !isPlaylist(row))
            options.insert(QStringLiteral("deletable_sources"), QJsonArray{item.sources.first()});
        item.options = options;
        items << item;
    }
    return items;
}

Run runOf(const BatchPlan &plan, const QVector<int> &items, const PlanRoots &roots)
{
    Run run;
    for (int index : items) {
        const PlanItem &item = plan.items.at(index);
        const QString source = roots.local(item.sources.value(0));
        const QString output = roots.local(item.output);
        run.batch.rows << source;
        run.batch.outputs << output;
        if (run.batch.targetExtension.isEmpty()) {
            run.batch.targetExtension = item.options.value(QStringLiteral("format")).toString();
            run.batch.globalOptions =
                BatchPlan::textsOf(item.options.value(QStringLiteral("global_options")));
            run.batch.streamHost = {item.options.value(QStringLiteral("stream_domain")).toString(),
                                    item.options.value(QStringLiteral("stream_label")).toString()};
            run.values.saveBesideSource = item.options.value(QStringLiteral("beside")).toBool();
            run.values.folder = PathUtils::folderOf(output);
        }
    }
    run.batch.relativeBase = run.values.folder;
    // Sources are deleted by the plan's state, once every item reading them is recorded done.
    run.values.deleteSource = false;
    return run;
}

QJsonArray commandsOf(const Run &run, int row)
{
    const ConversionBatch &b = run.batch;
    RowPlan p = planRow(b.rows.at(row), b.targetExtension, {run.values.saveBesideSource, run.values.folder},
                        b.globalOptions, b.streamHost, b.relativeBase);
    setOutput(p, b.outputs.at(row), b.targetExtension, b.globalOptions);
    QJsonArray commands;
    for (const EncoderCommand &command : std::as_const(p.commands))
        commands.append(QJsonArray::fromStringList(command.arguments()));
    return commands;
}

} // namespace ConversionItems
