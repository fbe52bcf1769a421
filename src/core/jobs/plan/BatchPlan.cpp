/*
 * Writes a batch plan as one JSON object per line and reads it back strictly. The header goes
 * first and carries the item count, which the reader compares with the lines it finds. Each item
 * must stand at its own index, so a position in the item list and an index in the file mean the
 * same thing. Reading stops at the first fault with a message, and the plan object then holds only
 * what was read up to there.
 */
#include "core/jobs/plan/BatchPlan.h"

#include "core/jobs/plan/PlanTexts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace
{

const QString FormatKey = QStringLiteral("korimbo_plan");
const int FormatNumber = 1;

QJsonArray arrayOf(const QStringList &texts)
{
    return QJsonArray::fromStringList(texts);
}

} // namespace

QByteArray BatchPlan::toJsonLines() const
{
    // This local object hides the member of the same name, hence the `this->` below.
    QJsonObject roots;
    for (const QString &name : this->roots.names())
        roots.insert(name, this->roots.folder(name));
    QJsonObject header{{FormatKey, FormatNumber},
                       {QStringLiteral("version"), version},
                       {QStringLiteral("job"), job},
                       {QStringLiteral("items"), int(items.size())},
                       {QStringLiteral("output_folder"), outputFolder},
                       {QStringLiteral("roots"), roots}};
    // Compact JSON escapes line breaks inside strings, so a newline byte only ever ends a line and
    // the reader can split on it.
    QByteArray bytes = QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n';
    for (const PlanItem &item : items) {
        const QJsonObject line{{QStringLiteral("index"), item.index},
                               {QStringLiteral("job"), item.job},
                               {QStringLiteral("sources"), arrayOf(item.sources)},
                               {QStringLiteral("output"), item.output},
                               {QStringLiteral("options"), item.options}};
        bytes += QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    }
    return bytes;
}

bool BatchPlan::parse(const QByteArray &bytes, const QString &name, BatchPlan &plan, QString &error,
                      const std::function<bool(int, int)> &wanted)
{
    // Cleared first, so a reused object brings no items of an earlier plan into the index check.
    plan = BatchPlan();
    const QList<QByteArray> lines = bytes.split('\n');
    // Stays at -1 until a header gives the number of items; the first line that is not blank is
    // therefore read as the header.
    int count = -1;
    for (int n = 0; n < lines.size(); ++n) {
        const QByteArray line = lines.at(n).trimmed();
        // The newline after the last item leaves an empty piece here. Blank lines still count in
        // n, so n + 1 in a message is the real line of the file.
        if (line.isEmpty())
            continue;
        // The number of items read so far is the index of the next one: after the header and two
        // items, `wanted` is asked about index 2. The header itself is never offered, as the count
        // is not known before it.
        if (count >= 0 && wanted && !wanted(int(plan.items.size()), count)) {
            // Stands in its place, unread: a line cut short (a copy still being written) still shows.
            if (!line.startsWith('{') || !line.endsWith('}')) {
                error = PlanTexts::PlanBroken.arg(name).arg(n + 1);
                return false;
            }
            // The placeholder keeps later items at their positions, but has no job, sources or
            // output and must not be run.
            PlanItem unread;
            unread.index = int(plan.items.size());
            plan.items.append(unread);
            continue;
        }
        QJsonParseError parseError;
        // Valid JSON that is not an object becomes an empty object here and is turned down by the
        // checks below.
        const QJsonObject object = QJsonDocument::fromJson(lines.at(n), &parseError).object();
        if (parseError.error != QJsonParseError::NoError) {
            error = PlanTexts::PlanBroken.arg(name).arg(n + 1);
            return false;
        }
        if (count < 0) {
            // A missing key reads as 0, which differs from FormatNumber, so a foreign JSON file is
            // refused too.
            if (object.value(FormatKey).toInt() != FormatNumber) {
                error = PlanTexts::PlanNotOurs.arg(name);
                return false;
            }
            plan.version = object.value(QStringLiteral("version")).toString();
            plan.job = object.value(QStringLiteral("job")).toString();
            plan.outputFolder = object.value(QStringLiteral("output_folder")).toString();
            count = object.value(QStringLiteral("items")).toInt(-1);
            const QJsonObject roots = object.value(QStringLiteral("roots")).toObject();
            for (auto it = roots.begin(); it != roots.end(); ++it)
                plan.roots.add(it.key(), it.value().toString());
            continue;
        }
        PlanItem item;
        // A missing index becomes -1, which no list size can equal.
        item.index = object.value(QStringLiteral("index")).toInt(-1);
        item.job = object.value(QStringLiteral("job")).toString();
        item.sources = textsOf(object.value(QStringLiteral("sources")));
        item.output = object.value(QStringLiteral("output")).toString();
        item.options = object.value(QStringLiteral("options")).toObject();
        // Items stand in index order, so that "--item N" is the N-th line after the header.
        if (item.index != plan.items.size() || item.job.isEmpty() || item.sources.isEmpty() ||
            item.output.isEmpty()) {
            error = PlanTexts::PlanBroken.arg(name).arg(n + 1);
            return false;
        }
        plan.items.append(item);
    }
    if (count < 0) {
        error = PlanTexts::PlanNotOurs.arg(name);
        return false;
    }
    // A plan cut short (a copy still being written) must not pass for a smaller batch.
    if (count != plan.items.size()) {
        error = PlanTexts::PlanBroken.arg(name).arg(lines.size());
        return false;
    }
    return true;
}

bool BatchPlan::read(const QString &path, BatchPlan &plan, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = PlanTexts::PlanUnreadable.arg(path);
        return false;
    }
    // Without `wanted`, every item is read and checked in full.
    return parse(file.readAll(), path, plan, error);
}

QStringList BatchPlan::textsOf(const QJsonValue &value)
{
    // A value that is not an array gives an empty list; an element that is not a string becomes an
    // empty text and keeps its place.
    QStringList texts;
    for (const QJsonValue &v : value.toArray())
        texts << v.toString();
    return texts;
}
