#pragma once

#include <QMetaType>
#include <QString>

// How a batch ended: the items that succeeded, those that failed, and those a stop left undone.
struct BatchOutcome {
    enum class Job { Conversion, Merge, Clip };

    Job job = Job::Conversion;
    int succeeded = 0;
    int failed = 0;
    int notRun = 0;

    // The word the window gives when the batch ends, e.g. "转换完成：成功 48 个，失败 2 个";
    // a stopped batch also names what it left undone.
    QString endWord() const;
};
Q_DECLARE_METATYPE(BatchOutcome)
