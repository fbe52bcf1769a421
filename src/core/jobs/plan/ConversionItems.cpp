/*
 * Turns a conversion batch into plan items, and chosen items back into a batch with its save
 * choice. Each item carries the batch's settings and its own row, and under the replace rule also
 * a stamp of the file already at its output. That stamp is compared with the disk again when the
 * item is made ready to run, so a file that changed in between is not replaced. The commands of a
 * row can also be listed from such a run, using the planned output names.
 */
#include "core/jobs/plan/ConversionItems.h"

#include "core/platform/PathUtils.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace ConversionPlan;

namespace ConversionItems
{

namespace
{

const QString ExistingKey = QStringLiteral("existing");

// Read in both directions, so a rule and its text cannot drift apart. The texts are stored in
// plans and must keep their spelling.
const QList<QPair<ExistingOutput, QString>> &existingNames()
{
    static const QList<QPair<ExistingOutput, QString>> names{
        {ExistingOutput::Skip, QStringLiteral("skip")},
        {ExistingOutput::Number, QStringLiteral("number")},
        {ExistingOutput::Replace, QStringLiteral("replace")}};
    return names;
}

} // namespace

QString existingName(ExistingOutput existing)
{
    for (const auto &name : existingNames()) {
        if (name.first == existing)
            return name.second;
    }
    // A rule missing from the table gives an empty text, which existingOf reads back as skip.
    return {};
}

ExistingOutput existingOf(const QString &text)
{
    for (const auto &name : existingNames()) {
        if (name.second == text)
            return name.first;
    }
    return ExistingOutput::Skip;
}

QJsonValue replaceableStamp(ExistingOutput existing, const QString &output)
{
    // Both tests must pass: the rule lets this file be replaced, and its stamp could be taken.
    // Otherwise the null result tells the planner to leave the key out of the item.
    const FileStamp stamp = FileStamp::of(output);
    if (!ExistingFile::replaceable(existing, output).valid || !stamp.valid())
        return QJsonValue();
    // Numbers as text: a JSON number holds no 64-bit value whole.
    return QJsonObject{{QStringLiteral("file"), QString::number(stamp.identity.file)},
                       {QStringLiteral("size"), QString::number(stamp.size)},
                       {QStringLiteral("modified_ns"), QString::number(stamp.modifiedNs)}};
}

FileIdentity replaceableOf(const QJsonValue &stamp, const QString &output)
{
    const QJsonObject o = stamp.toObject();
    // An item without the key arrives here as an empty object and has nothing to replace.
    if (o.isEmpty())
        return {};
    FileStamp kept;
    bool ok[3] = {};
    kept.identity.file = o.value(QStringLiteral("file")).toString().toULongLong(&ok[0]);
    kept.size = o.value(QStringLiteral("size")).toString().toLongLong(&ok[1]);
    kept.modifiedNs = o.value(QStringLiteral("modified_ns")).toString().toLongLong(&ok[2]);
    // All three numbers must parse; a single missing or malformed one leaves the kept identity
    // marked invalid.
    kept.identity.valid = ok[0] && ok[1] && ok[2];
    const FileStamp now = FileStamp::of(output);
    // The identity returned is the one read on this machine just now, not the kept one, which was
    // rebuilt from the file number alone.
    return now.sameAcrossMounts(kept) ? now.identity : FileIdentity();
}

QVector<PlanItem> plan(const ConversionBatch &batch, const ConversionSettings::Values &values,
                       const PlanRoots &roots)
{
    ConversionBatchPlan planned(batch, values);
    QVector<PlanItem> items;
    for (int i = 0; i < planned.count(); ++i) {
        // A row with no output path still gets an item, so that index and row number stay equal;
        // BatchPlan::parse refuses such a line when it reads it.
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
            {QStringLiteral("beside"), values.saveBesideSource},
            {ExistingKey, existingName(batch.existing)}};
        // Looks at the local output path while planning; the stamp records the file as it was at
        // that moment.
        const QJsonValue replaces = replaceableStamp(batch.existing, row.outputPath);
        if (!replaces.isNull())
            options.insert(ReplacesKey, replaces);
        // Only local files that are not playlists may ever be deleted, as in the local batch.
        if (values.deleteSource && !row.isStream && !isPlaylist(row))
            options.insert(QStringLiteral("deletable_sources"), QJsonArray{item.sources.first()});
        // The deletion list holds the stored form of the source, and exists only when deletion was
        // asked for and the row is neither a stream nor a playlist.
        item.options = options;
        items << item;
    }
    return items;
}

Run runOf(const BatchPlan &plan, const QVector<int> &items, const PlanRoots &roots)
{
    Run run;
    // Indexes are positions in the plan, while rows are numbered anew: items 3 and 8 become rows 0
    // and 1. The three lists below must grow together to stay matched.
    for (int index : items) {
        const PlanItem &item = plan.items.at(index);
        const QString source = roots.local(item.sources.value(0));
        const QString output = roots.local(item.output);
        run.batch.rows << source;
        run.batch.outputs << output;
        run.batch.replaceable << replaceableOf(item.options.value(ReplacesKey), output);
        // Still empty only until an item has supplied the format, so the settings come from the
        // first item and are not compared with the others.
        if (run.batch.targetExtension.isEmpty()) {
            run.batch.targetExtension = item.options.value(QStringLiteral("format")).toString();
            run.batch.globalOptions =
                BatchPlan::textsOf(item.options.value(QStringLiteral("global_options")));
            run.batch.streamHost = {item.options.value(QStringLiteral("stream_domain")).toString(),
                                    item.options.value(QStringLiteral("stream_label")).toString()};
            run.values.saveBesideSource = item.options.value(QStringLiteral("beside")).toBool();
            // A file that was there before the batch is left, numbered past or replaced as the
            // batch that was planned would have done, never replaced by default.
            run.batch.existing = existingOf(item.options.value(ExistingKey).toString());
            // Only the first output's folder is kept here; a row whose output lies elsewhere is
            // still covered by its full path in `outputs`.
            run.values.folder = PathUtils::folderOf(output);
        }
    }
    // Follows the loop because the folder is known only then; with no items both stay empty.
    run.batch.relativeBase = run.values.folder;
    // Sources are deleted by the plan's state, once every item reading them is recorded done.
    run.values.deleteSource = false;
    return run;
}

// `row` counts within the run, not within the plan, and must be a valid position in both rows and
// outputs.
QJsonArray commandsOf(const Run &run, int row)
{
    const ConversionBatch &b = run.batch;
    // Plans the row from the run's settings, which yields an output name of its own. The setOutput
    // call must follow, to put the name that was made unique across the whole batch in its place.
    RowPlan p = planRow(b.rows.at(row), b.targetExtension, {run.values.saveBesideSource, run.values.folder},
                        b.globalOptions, b.streamHost, b.relativeBase);
    setOutput(p, b.outputs.at(row), b.targetExtension, b.globalOptions);
    QJsonArray commands;
    for (const EncoderCommand &command : std::as_const(p.commands))
        commands.append(QJsonArray::fromStringList(command.arguments()));
    return commands;
}

} // namespace ConversionItems
