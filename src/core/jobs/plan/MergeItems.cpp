/*
 * Turns a merge batch into plan items that can be stored, and turns chosen items back into a
 * smaller merge batch. plan() walks the merge's own row order and writes paths in their stored
 * form, with the batch's settings repeated in each item. runOf() reads the same keys, maps the
 * paths through the local roots and rebuilds the two lists, numbering the rows afresh as parts
 * turn up. The options object is the only link between the two, so a key changed in one has to
 * change in the other.
 */
#include "core/jobs/plan/MergeItems.h"

#include "core/jobs/plan/ConversionItems.h"
#include "core/platform/PathUtils.h"

#include <QJsonArray>
#include <QJsonObject>

namespace MergeItems
{

namespace
{

const QString ExistingKey = QStringLiteral("existing");

// `index` is 1-based and must lie in 1 to list.size(), unless the list is joined: then it is not
// looked at and the whole list is returned in order. With [a, b, c], index 2 gives [b], and joined
// gives [a, b, c].
QStringList partOf(const QVector<MergeSource> &list, bool joined, int index)
{
    QStringList paths;
    if (joined) {
        for (const MergeSource &source : list)
            paths << source.path;
    } else {
        paths << list.at(index - 1).path;
    }
    return paths;
}

QJsonArray storedArray(const QStringList &paths, const PlanRoots &roots)
{
    QJsonArray array;
    for (const QString &path : paths)
        array.append(roots.stored(path));
    return array;
}

// A path whose root is not mapped here comes back empty but still takes its place in the list, so
// the paths after it do not shift.
QStringList localList(const QJsonValue &value, const PlanRoots &roots)
{
    QStringList paths;
    for (const QString &stored : BatchPlan::textsOf(value))
        paths << roots.local(stored);
    return paths;
}

// The position (1-based) of a part in `list`, appended when new; a joined part is the whole list.
int placeOf(const QStringList &part, bool joined, QVector<MergeSource> &list)
{
    if (joined) {
        // Only the first item of a run fills the list: plan() writes the whole joined list into
        // each item, so later ones would add the same paths again.
        if (list.isEmpty()) {
            for (const QString &path : part)
                list.append({quint64(list.size() + 1), path});
        }
        return 1;
    }
    for (int k = 0; k < list.size(); ++k) {
        if (list.at(k).path == part.value(0))
            return k + 1;
    }
    // The id is worked out before the append and the position after it, so they agree: a new part
    // for a list of two gets id 3 and position 3.
    list.append({quint64(list.size() + 1), part.value(0)});
    return int(list.size());
}

} // namespace

QVector<PlanItem> plan(const MergeBatch &batch, const MergeSettings::Values &values, const PlanRoots &roots)
{
    // Names are planned for the whole batch at once and matched to the rows by position, so both
    // lists must follow the same row order.
    const QStringList outputs = MergeJob::plannedOutputs(batch, values);
    const QVector<MergePlan::Item> order = MergePlan::order(int(batch.first.size()), int(batch.second.size()),
                                                            batch.joinFirst, batch.joinSecond);
    QVector<PlanItem> items;
    for (int k = 0; k < order.size(); ++k) {
        const QStringList first = partOf(batch.first, batch.joinFirst, order.at(k).i);
        const QStringList second = partOf(batch.second, batch.joinSecond, order.at(k).j);
        PlanItem item;
        item.index = k;
        item.job = Job;
        // First part, then second, in that order: PlanCheck refuses a merge item whose sources are
        // not exactly these two lists joined.
        for (const QString &path : first + second)
            item.sources << roots.stored(path);
        item.output = roots.stored(outputs.at(k));
        item.options = {{QStringLiteral("first"), storedArray(first, roots)},
                        {QStringLiteral("second"), storedArray(second, roots)},
                        {QStringLiteral("join_first"), batch.joinFirst},
                        {QStringLiteral("join_second"), batch.joinSecond},
                        {QStringLiteral("format"), batch.targetExtension},
                        {QStringLiteral("global_options"), QJsonArray::fromStringList(batch.globalOptions)},
                        {QStringLiteral("title_from_first"), values.titleFromFirst},
                        {QStringLiteral("transition"), values.transition},
                        {QStringLiteral("transition_index"), values.transitionIndex},
                        {ExistingKey, ConversionItems::existingName(batch.existing)}};
        // A null stamp leaves the key out altogether instead of storing a null.
        const QJsonValue replaces = ConversionItems::replaceableStamp(batch.existing, outputs.at(k));
        if (!replaces.isNull())
            item.options.insert(ConversionItems::ReplacesKey, replaces);
        items << item;
    }
    return items;
}

Run runOf(const BatchPlan &plan, const QVector<int> &items, const PlanRoots &roots)
{
    Run run;
    for (int index : items) {
        const PlanItem &item = plan.items.at(index);
        const QJsonObject &o = item.options;
        const QStringList first = localList(o.value(QStringLiteral("first")), roots);
        const QStringList second = localList(o.value(QStringLiteral("second")), roots);
        // An empty extension means that no item has been read yet. The settings come from the
        // first item, since plan() gives all items of a batch the same ones, and they must be set
        // before placeOf() below, which depends on the join flags.
        if (run.batch.targetExtension.isEmpty()) {
            run.batch.targetExtension = o.value(QStringLiteral("format")).toString();
            run.batch.joinFirst = o.value(QStringLiteral("join_first")).toBool();
            run.batch.joinSecond = o.value(QStringLiteral("join_second")).toBool();
            run.batch.globalOptions = BatchPlan::textsOf(o.value(QStringLiteral("global_options")));
            run.values.folder = PathUtils::folderOf(roots.local(item.output));
            run.values.titleFromFirst = o.value(QStringLiteral("title_from_first")).toBool(true);
            run.values.transition = o.value(QStringLiteral("transition")).toBool();
            run.values.transitionIndex = o.value(QStringLiteral("transition_index")).toInt();
            run.batch.existing = ConversionItems::existingOf(o.value(ExistingKey).toString());
        }
        MergePlan::Item row;
        // Items (a, x) and (a, y), not joined, give the lists [a] and [x, y] with the rows (1, 1)
        // and (1, 2): a shared part is listed once. These positions count within this run, not
        // within the batch that was planned.
        row.i = placeOf(first, run.batch.joinFirst, run.batch.first);
        row.j = placeOf(second, run.batch.joinSecond, run.batch.second);
        run.batch.items << row;
        // Outputs, replaceable stamps and both part lists grow by one entry per item, in step with
        // the rows, so one index serves them all.
        run.batch.outputs << roots.local(item.output);
        run.batch.replaceable << ConversionItems::replaceableOf(o.value(ConversionItems::ReplacesKey),
                                                                roots.local(item.output));
        run.firstParts << first;
        run.secondParts << second;
    }
    return run;
}

} // namespace MergeItems
