/*
 * Turns a clip batch into self-contained plan items, and chosen items back into a batch that can
 * run. Going out, the options common to the batch are copied into each item beside the row's own
 * source, output, files and transition, with paths put in stored form. Coming back, the common
 * options are taken once and the row data from each item, with paths made local again. Items run
 * together must therefore come from one plan, since the common options of the later ones are not
 * compared.
 */
#include "core/jobs/plan/ClipItems.h"

#include "core/jobs/plan/ConversionItems.h"

#include "core/platform/PathUtils.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ClipItems
{

namespace
{

const QString FormatKey = QStringLiteral("format");
const QString GlobalOptionsKey = QStringLiteral("global_options");
const QString OptionsKey = QStringLiteral("clip_options");
const QString CustomKey = QStringLiteral("custom_arguments");
const QString ExistingKey = QStringLiteral("existing");
const QString FilesKey = QStringLiteral("files");
const QString TransitionKey = QStringLiteral("transition");

// The files of a row by the names an item keeps them under.
QList<QPair<QString, QString ClipRowResources::*>> fileFields()
{
    // One table serves both directions, so a file added here is both written and read back. The
    // names are part of the plan's format: after a rename, that file of an existing plan would
    // read as empty.
    return {{QStringLiteral("audio"), &ClipRowResources::audio},
            {QStringLiteral("background"), &ClipRowResources::background},
            {QStringLiteral("watermark"), &ClipRowResources::watermark},
            {QStringLiteral("upper_image"), &ClipRowResources::upperImage},
            {QStringLiteral("lower_image"), &ClipRowResources::lowerImage},
            {QStringLiteral("font"), &ClipRowResources::fontFile}};
}

// An empty path means the row has no such file; it stays empty instead of being taken for a path
// under a root.
QString storedOf(const QString &path, const PlanRoots &roots)
{
    return path.isEmpty() ? QString() : roots.stored(path);
}

QString localOf(const QString &stored, const PlanRoots &roots)
{
    return stored.isEmpty() ? QString() : roots.local(stored);
}

} // namespace

QVector<PlanItem> plan(const ClipBatch &batch, const PlanRoots &roots)
{
    // The planner settles outputs and drawn files here, once; the loop only records its results,
    // and workers do not draw again.
    const ClipBatchPlan planned(batch);
    QJsonObject options;
    for (const IniFile::Entry &entry : batch.parameters.options.toValues())
        options.insert(entry.first, entry.second);

    QVector<PlanItem> items;
    for (int i = 0; i < planned.count(); ++i) {
        const ClipRowResources resources = planned.resources(i);
        PlanItem item;
        item.index = i;
        item.job = Job;
        // The clip's own source must stay first, because runOf takes the row from
        // sources.value(0).
        item.sources = {roots.stored(planned.source(i))};
        QJsonObject files;
        for (const auto &field : fileFields()) {
            // One image used as both watermark and upper image is kept under both names but listed
            // once among the sources.
            const QString stored = storedOf(resources.*field.second, roots);
            files.insert(field.first, stored);
            // Everything the item reads is a source: a worker that cannot reach one says so first.
            if (!stored.isEmpty() && !item.sources.contains(stored))
                item.sources << stored;
        }
        item.output = roots.stored(planned.output(i));
        // Repeated in each item so that any selection of items can run without the others.
        item.options = {{FormatKey, batch.targetExtension},
                        {GlobalOptionsKey, QJsonArray::fromStringList(batch.globalOptions)},
                        {OptionsKey, options},
                        {CustomKey, QJsonArray::fromStringList(batch.parameters.customArguments)},
                        {ExistingKey, ConversionItems::existingName(batch.existing)},
                        {FilesKey, files},
                        {TransitionKey, resources.transition}};
        // Needs the local path, not the stored one, because it looks at the file on this machine.
        const QJsonValue replaces = ConversionItems::replaceableStamp(batch.existing, planned.output(i));
        if (!replaces.isNull())
            item.options.insert(ConversionItems::ReplacesKey, replaces);
        items << item;
    }
    return items;
}

ClipBatch runOf(const BatchPlan &plan, const QVector<int> &items, const PlanRoots &roots, QString &problem)
{
    ClipBatch batch;
    // Each index must lie within the plan, and its item must have been read in full: one skipped
    // by `wanted` has no sources or options.
    for (int index : items) {
        const PlanItem &item = plan.items.at(index);
        const QJsonObject &o = item.options;
        const QString output = roots.local(item.output);
        // An empty extension means the common options are still to be taken, so normally only the
        // first item passes here.
        if (batch.targetExtension.isEmpty()) {
            batch.targetExtension = o.value(FormatKey).toString();
            batch.globalOptions = BatchPlan::textsOf(o.value(GlobalOptionsKey));
            QList<IniFile::Entry> stored;
            const QJsonObject values = o.value(OptionsKey).toObject();
            for (auto it = values.begin(); it != values.end(); ++it)
                stored.append({it.key(), it.value().toString()});
            // The arguments were split when the batch was planned; they are taken as they were.
            batch.parameters =
                ClipParameters::from(ClipOptionsRecord::fromValues(stored), QString(), &problem);
            // Set after the assignment above, which replaces the whole parameter object and would
            // discard them.
            batch.parameters.customArguments = BatchPlan::textsOf(o.value(CustomKey));
            batch.existing = ConversionItems::existingOf(o.value(ExistingKey).toString());
            // The first output's folder stands for the batch; each row still has its own full path
            // in `outputs`.
            batch.saveFolder = PathUtils::folderOf(output);
            batch.relativeBase = batch.saveFolder;
        }
        ClipRowResources resources;
        const QJsonObject files = o.value(FilesKey).toObject();
        for (const auto &field : fileFields())
            resources.*field.second = localOf(files.value(field.first).toString(), roots);
        resources.transition = o.value(TransitionKey).toString();
        // The batch's font is the first one that a chosen row names.
        if (batch.fontFile.isEmpty())
            batch.fontFile = resources.fontFile;
        // The four lists are appended together and matched by position: for items 4 and 7, item 7
        // is row 1 in each of them.
        batch.rows << roots.local(item.sources.value(0));
        batch.outputs << output;
        batch.resources << resources;
        batch.replaceable << ConversionItems::replaceableOf(o.value(ConversionItems::ReplacesKey), output);
    }
    return batch;
}

} // namespace ClipItems
