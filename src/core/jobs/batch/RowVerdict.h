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
    QString reason; // why it failed, in short; empty on success
};

// Success: every planned run took place and exited with status 0, none reported lost input, and
// the output was written. A failure shows what a run said ("文件不存在", "输入输出错误") or
// `failedText` ("转换失败" unless a job names its own), and the reason of the first run that
// failed.
Verdict judge(const QVector<RunResult> &runs, int plannedRuns, bool outputWritten,
              const QString &failedText = QString());

// Every planned run took place, exited with status 0 and reported no lost input.
bool cleanRuns(const QVector<RunResult> &runs, int plannedRuns);

// Why a run failed, in short: the runner's own reason when it ended the run, that it was ended by a
// signal, else the encoder's last line of its own.
QString reasonOf(const RunResult &run);

// The file exists and is not empty.
bool outputWritten(const QString &path);

} // namespace RowVerdict
