/*
 * Decides whether the items of a stored batch plan may run, and words the first objection found.
 * problem() judges the plan's job and output folder, then gives each chosen item to a Checker,
 * which applies the checks of that item's job. The checks return a bool so that they can be
 * chained, and leave their reason in `wrong`, which is what problem() reads. Paths are compared as
 * text in their stored form, without mapping roots to local folders.
 */
#include "core/jobs/plan/PlanCheck.h"

#include "core/jobs/clip/ClipBatchPlan.h"
#include "core/jobs/clip/ClipCommand.h"
#include "core/jobs/clip/ClipParameters.h"
#include "core/jobs/convert/ConversionPlan.h"
#include "core/jobs/merge/MergePlan.h"
#include "core/jobs/merge/Transitions.h"
#include "core/jobs/plan/BatchPlan.h"
#include "core/jobs/plan/ClipItems.h"
#include "core/jobs/plan/ConversionItems.h"
#include "core/jobs/plan/MergeItems.h"
#include "core/jobs/plan/PlanTexts.h"
#include "core/platform/PathUtils.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace PlanCheck
{

namespace
{

// The forms the planner writes: a path under one of the plan's roots ("$MEDIA/in/a.mp4") or an
// absolute one, either without "." or ".." parts, doubled or trailing separators.
bool isStoredPath(const QString &stored, const PlanRoots &roots)
{
    QString rest = QDir::fromNativeSeparators(stored);
    if (stored.startsWith(QLatin1Char('$'))) {
        const QString root = PlanRoots::rootOf(stored);
        if (!roots.names().contains(root))
            return false;
        // Drops the "$" and the name, so "$MEDIA/in/a.mp4" leaves "/in/a.mp4" and meets the same
        // test as an absolute path.
        rest = rest.mid(1 + root.size());
        // The root alone, such as "$MEDIA", is a valid stored path: an output folder may be the
        // root itself.
        if (rest.isEmpty())
            return true;
    } else if (QDir::isRelativePath(rest)) {
        return false;
    }
    // A path that cleaning would change is refused, not repaired: "/in//a.mp4" cleans to
    // "/in/a.mp4" and so fails. Later checks compare paths as text and need one spelling for each.
    return rest.startsWith(QLatin1Char('/')) && QDir::cleanPath(rest) == rest;
}

// "$MEDIA/in/a.mp4" gives "$MEDIA/in". A file right under "/" gives "/" and not an empty text, so
// that it can equal an output folder of "/". Without any separator the result is empty.
QString folderPart(const QString &stored)
{
    const QString path = QDir::fromNativeSeparators(stored);
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    return slash == 0 ? QStringLiteral("/") : path.left(qMax(0, slash));
}

// Without a separator lastIndexOf() gives -1, so the whole text is the name; after a trailing
// separator the name is empty, which output() refuses.
QString namePart(const QString &stored)
{
    const QString path = QDir::fromNativeSeparators(stored);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Exactly what GlobalEncoderOptions::build writes.
bool isGlobalOptions(const QStringList &options)
{
    static const QRegularExpression count(QStringLiteral("^[0-9]{1,4}$"));
    int at = 0;
    if (options.size() >= at + 2 && options.at(at) == QLatin1String("-threads") &&
        count.match(options.at(at + 1)).hasMatch())
        at += 2;
    if (options.size() >= at + 2 && options.at(at) == QLatin1String("-hwaccel") &&
        options.at(at + 1) == QLatin1String("auto"))
        at += 2;
    // Each pair may be absent, but the order is fixed and nothing may be left over. An empty list
    // passes; "-hwaccel auto -threads 4" does not, because the scan stops after the first pair
    // with `at` at 2 of 4.
    return at == options.size();
}

// An empty array passes, so a caller that needs at least one entry has to ask for that itself. A
// missing key is not an array and fails.
bool isTextList(const QJsonValue &value)
{
    if (!value.isArray())
        return false;
    for (const QJsonValue &v : value.toArray()) {
        if (!v.isString())
            return false;
    }
    return true;
}

// Checks one item. It keeps references to the plan and the item, so both must outlive it. A check
// refuses the item by leaving a text in `wrong`; the returned bool only steers the chain of
// checks.
struct Checker {
    const BatchPlan &plan;
    const PlanItem &item;
    QString wrong;

    bool fail(const QString &text)
    {
        // The first reason stays, even if a later check fails as well.
        if (wrong.isEmpty())
            wrong = text;
        return false;
    }
    bool path(const QString &stored)
    {
        return isStoredPath(stored, plan.roots) || fail(PlanTexts::RefusedPath.arg(stored));
    }
    // The caller has already judged the value and passes the verdict in `ok`; the key is used to
    // show the value in the message.
    bool option(const QString &key, bool ok)
    {
        const QJsonValue v = item.options.value(key);
        const QString shown =
            v.isString()
                ? v.toString()
                : QString::fromUtf8(QJsonDocument::fromVariant(v.toVariant()).toJson(QJsonDocument::Compact));
        return ok || fail(PlanTexts::RefusedOption.arg(key, shown));
    }
    bool isBool(const QString &key) { return option(key, item.options.value(key).isBool()); }
    bool isText(const QString &key) { return option(key, item.options.value(key).isString()); }
    // A missing or non-text value reads as an empty text, so it is refused as long as `allowed`
    // holds no empty entry.
    bool oneOf(const QString &key, const QStringList &allowed)
    {
        return option(key, allowed.contains(item.options.value(key).toString()));
    }
    // A merge and a clip batch never delete what they read.
    bool nothingDeleted()
    {
        // The key's mere presence is refused, even with an empty list.
        return !item.options.contains(QStringLiteral("deletable_sources")) ||
               option(QStringLiteral("deletable_sources"), false);
    }
    bool encoderOptions()
    {
        const QJsonValue v = item.options.value(QStringLiteral("global_options"));
        if (isTextList(v) && isGlobalOptions(BatchPlan::textsOf(v)))
            return true;
        return fail(PlanTexts::RefusedEncoderOptions.arg(BatchPlan::textsOf(v).join(QLatin1Char(' '))));
    }
    // Every path among `value`'s texts is one of the item's sources.
    bool amongSources(const QString &key, const QStringList &paths)
    {
        for (const QString &p : paths) {
            // Empty texts are passed over. The others must match a source in the same stored
            // spelling.
            if (!p.isEmpty() && !item.sources.contains(p))
                return option(key, false);
        }
        return true;
    }

    // With `addresses`, a source that has a scheme skips the path test, which it could not pass.
    // Merge and clip items call this with false, so their sources must be stored paths.
    bool sources(bool addresses)
    {
        for (const QString &source : item.sources) {
            if (addresses && PathUtils::hasScheme(source))
                continue;
            if (!path(source))
                return false;
        }
        return true;
    }

    // The output must sit directly in the expected folder. With the output folder "$MEDIA/out" and
    // the format "mp4", "$MEDIA/out/a.mp4" passes, while "$MEDIA/out/sub/a.mp4" fails because its
    // folder part differs. The same place spelled through another root or as an absolute path
    // fails too, since the folders are compared as text.
    bool output(const QStringList &targets, bool besideSource)
    {
        const QString &out = item.output;
        if (!path(out))
            return false;
        const QString format = item.options.value(QStringLiteral("format")).toString();
        // The format has to be a known one before it is used below as the suffix the name must end
        // with.
        if (!targets.contains(format))
            return option(QStringLiteral("format"), false);
        const QString source = item.sources.value(0);
        // An address has no folder to save beside, so its output belongs in the plan's output
        // folder even when `besideSource` is set.
        const bool beside = besideSource && !PathUtils::hasScheme(source);
        const QString folder = beside ? folderPart(source) : plan.outputFolder;
        const QString name = namePart(out);
        // The leading dot test also catches a name that is nothing but the extension: ".mp4" ends
        // with ".mp4" and would pass the suffix test.
        if (folderPart(out) != QDir::fromNativeSeparators(folder) || name.isEmpty() ||
            !name.endsWith(QLatin1Char('.') + format) || name.startsWith(QLatin1Char('.')) ||
            item.sources.contains(out))
            return fail(PlanTexts::RefusedOutput.arg(out, folder));
        return true;
    }

    bool conversion()
    {
        if (item.sources.size() != 1 || !sources(true) || !encoderOptions() ||
            !isBool(QStringLiteral("beside")) || !isText(QStringLiteral("stream_domain")) ||
            !isText(QStringLiteral("stream_label")) ||
            !oneOf(QStringLiteral("existing"),
                   {QStringLiteral("skip"), QStringLiteral("number"), QStringLiteral("replace")}))
            return false;
        // `beside` was tested to be a bool above, so toBool() returns what the plan says and not a
        // default.
        if (!output(ConversionPlan::targetExtensions(),
                    item.options.value(QStringLiteral("beside")).toBool()))
            return false;
        const QJsonValue deletable = item.options.value(QStringLiteral("deletable_sources"));
        // No key means that the item deletes nothing, which is allowed; a key that is present must
        // hold a list of texts.
        if (deletable.isUndefined())
            return true;
        if (!isTextList(deletable))
            return option(QStringLiteral("deletable_sources"), false);
        // Only the item's own files, never an address.
        for (const QString &stored : BatchPlan::textsOf(deletable)) {
            if (!item.sources.contains(stored) || PathUtils::hasScheme(stored))
                return fail(PlanTexts::RefusedDeletable.arg(stored));
        }
        return true;
    }

    bool merge()
    {
        const QJsonValue first = item.options.value(QStringLiteral("first"));
        const QJsonValue second = item.options.value(QStringLiteral("second"));
        // The two parts joined must equal the sources, in order: first [a] and second [b, c] need
        // sources [a, b, c]. As sources() has tested those paths, the parts that runOf() later
        // reads are covered without a second path test.
        if (!sources(false) || !encoderOptions() ||
            !option(QStringLiteral("first"), isTextList(first) && !first.toArray().isEmpty()) ||
            !option(QStringLiteral("second"), isTextList(second) && !second.toArray().isEmpty()) ||
            !option(QStringLiteral("sources"),
                    BatchPlan::textsOf(first) + BatchPlan::textsOf(second) == item.sources) ||
            !isBool(QStringLiteral("join_first")) || !isBool(QStringLiteral("join_second")) ||
            !isBool(QStringLiteral("title_from_first")) || !isBool(QStringLiteral("transition")))
            return false;
        // toInt() gives 0 for a number with a fraction, so 2.5 is compared with 0 and refused.
        // Both 0 and Transitions::Count are accepted.
        const QJsonValue index = item.options.value(QStringLiteral("transition_index"));
        if (!option(QStringLiteral("transition_index"),
                    index.isDouble() && index.toDouble() == index.toInt() && index.toInt() >= 0 &&
                        index.toInt() <= Transitions::Count))
            return false;
        return nothingDeleted() && output(MergePlan::targetExtensions(), false);
    }

    bool clip()
    {
        if (!sources(false) || !encoderOptions() ||
            !option(QStringLiteral("custom_arguments"),
                    isTextList(item.options.value(QStringLiteral("custom_arguments")))) ||
            !oneOf(QStringLiteral("existing"),
                   {QStringLiteral("skip"), QStringLiteral("number"), QStringLiteral("replace")}))
            return false;
        const QJsonValue transition = item.options.value(QStringLiteral("transition"));
        // An empty text is accepted, but a missing key is not, since it is no string.
        if (!option(QStringLiteral("transition"),
                    transition.isString() && (transition.toString().isEmpty() ||
                                              ClipBatchPlan::transitions().contains(transition.toString()))))
            return false;
        // A missing "files" key reads as an empty object and passes. Each value is tested to be
        // text first, so that amongSources() does not pass over a number as if it were an empty
        // path.
        const QJsonObject files = item.options.value(QStringLiteral("files")).toObject();
        QStringList paths;
        for (auto it = files.begin(); it != files.end(); ++it) {
            if (!it.value().isString())
                return option(QStringLiteral("files"), false);
            paths << it.value().toString();
        }
        if (!amongSources(QStringLiteral("files"), paths))
            return false;
        const QJsonObject values = item.options.value(QStringLiteral("clip_options")).toObject();
        QList<IniFile::Entry> stored;
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (!it.value().isString())
                return option(QStringLiteral("clip_options"), false);
            stored.append({it.key(), it.value().toString()});
        }
        QString problem;
        // The parameters built here are dropped: the parser is run for its verdict, and its own
        // wording becomes the reason.
        ClipParameters::from(ClipOptionsRecord::fromValues(stored), QString(), &problem);
        if (!problem.isEmpty())
            return fail(problem);
        return nothingDeleted() && output(ClipCommand::targetExtensions(), false);
    }
};

} // namespace

QString problem(const BatchPlan &plan, const QString &name, const QVector<int> &items)
{
    const QStringList jobs{ConversionItems::Job, MergeItems::Job, ClipItems::Job};
    if (!jobs.contains(plan.job))
        return PlanTexts::ItemRefused.arg(name).arg(0).arg(PlanTexts::RefusedJob.arg(plan.job));
    // Tested before the items, because output() compares each item's folder with this text.
    // Reasons that concern the whole plan carry 0 where an item's index would stand.
    if (!isStoredPath(plan.outputFolder, plan.roots))
        return PlanTexts::ItemRefused.arg(name).arg(0).arg(PlanTexts::RefusedPath.arg(plan.outputFolder));
    // `items` holds positions in plan.items, which must be in range: with {4, 7}, k = 0 looks at
    // item 4 and k = 1 at item 7. An empty list walks the whole plan.
    for (int k = 0; k < (items.isEmpty() ? plan.items.size() : items.size()); ++k) {
        const PlanItem &item = plan.items.at(items.isEmpty() ? k : items.at(k));
        Checker check{plan, item, {}};
        // An item of another job is refused before any job's checks are chosen. The last branch
        // can therefore only be a clip, as plan.job is one of the three above.
        if (item.job != plan.job)
            check.fail(PlanTexts::RefusedJob.arg(item.job));
        else if (item.job == ConversionItems::Job)
            check.conversion();
        else if (item.job == MergeItems::Job)
            check.merge();
        else
            check.clip();
        // Stops at the first refused item, so the items after it have not been looked at when a
        // text is returned.
        if (!check.wrong.isEmpty())
            return PlanTexts::ItemRefused.arg(name).arg(item.index).arg(check.wrong);
    }
    return {};
}

} // namespace PlanCheck
