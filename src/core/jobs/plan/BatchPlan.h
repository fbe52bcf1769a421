#pragma once

#include "core/jobs/plan/PlanRoots.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// One item of a batch plan: what a worker needs to run it alone, exactly as the local batch would.
// Paths are in stored form (PlanRoots::stored).
struct PlanItem {
    int index = -1;
    QString job;         // "convert", "merge"
    QStringList sources; // every file (or address) the item reads
    QString output;      // its final output, unique in the whole batch and never a source
    QJsonObject options; // what the job's row work needs besides sources and output
};

// A batch planned once for many workers: a header line (the program version that made it, the
// job, the roots as the planning machine had them) then one JSON line per item. The file is read
// by every worker and never written after planning. Pure value type.
class BatchPlan
{
public:
    QString version;
    QString job;
    PlanRoots roots;
    // Where every item writes its output (stored form); a conversion saving beside its sources
    // writes there only the outputs of addresses.
    QString outputFolder;
    QVector<PlanItem> items;

    QByteArray toJsonLines() const;
    // False with a one-line reason; `name` names the plan in it. With `wanted` (asked with each
    // item's index and the plan's item count), only the items it wants are read; the others keep
    // their index alone.
    static bool parse(const QByteArray &bytes, const QString &name, BatchPlan &plan, QString &error,
                      const std::function<bool(int index, int count)> &wanted = {});
    static bool read(const QString &path, BatchPlan &plan, QString &error);

    // The texts of a JSON array (plan items keep lists of paths and arguments so).
    static QStringList textsOf(const QJsonValue &value);
};
