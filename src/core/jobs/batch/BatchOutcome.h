#pragma once

#include "core/jobs/batch/RowOutcome.h"

#include <QMetaType>
#include <QString>
#include <QVector>

// How a batch ended: the rows that succeeded, those that failed, those a stop left undone and
// those a resumed batch skipped because an earlier run had done them; the outcomes of the failed
// rows, in row order.
struct BatchOutcome {
    enum class Job { Conversion, Merge, Clip };

    Job job = Job::Conversion;
    int succeeded = 0;
    int failed = 0;
    int notRun = 0;
    int skipped = 0;
    // The user asked the batch to stop, even if the row in progress was its last.
    bool stopRequested = false;
    QVector<RowOutcome> failures;
    // The new videos a merge made, in row order, and the transition each got (the filter's name;
    // empty when its parts were joined plainly).
    struct Made {
        QString item;
        QString transition;
    };
    QVector<Made> made;

    int planned() const { return succeeded + failed + notRun + skipped; }

    // The word the window gives when the batch ends, e.g. "转换完成：成功 48 个，失败 2 个";
    // a stopped batch also names what it left undone, a resumed one what it skipped.
    QString endWord() const;

    // The rows named in the message after a batch with failures, at most.
    static constexpr int ListedFailures = 20;
    // That message: how many failed, then the failed rows one a line, each with why it failed;
    // empty without failures.
    QString failureText() const;
};
Q_DECLARE_METATYPE(BatchOutcome)
