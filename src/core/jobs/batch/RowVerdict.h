#pragma once

#include "core/encoder/EncoderRunner.h"

#include <QString>
#include <QVector>

// Whether a converted row succeeded, and the status text the row shows for it.
namespace RowVerdict
{

struct Verdict {
    bool success = false;
    QString status;
};

// Success: every planned run took place and exited with status 0, none reported lost input, and
// the output was written. A failure shows what a run said ("文件不存在", "输入输出错误") or
// `failedText` ("转换失败" unless a job names its own).
Verdict judge(const QVector<RunResult> &runs, int plannedRuns, bool outputWritten,
              const QString &failedText = QString());

// The file exists and is not empty.
bool outputWritten(const QString &path);

} // namespace RowVerdict
