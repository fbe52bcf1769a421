#pragma once

#include "core/encoder/EncoderRunner.h"

#include <QString>
#include <QVector>

namespace OutputCheck
{
struct Finding;
}

// Whether a converted row succeeded, and the status text the row shows for it.
namespace RowVerdict
{

struct Verdict {
    bool success = false;
    QString status;
    QString reason; // why it failed, in short (FailureReason); empty on success
    QString detail; // the encoder's own line the reason was read from; may be empty
};

// Success: every planned run took place and exited with status 0, none reported lost input, and
// the output was written. A failure shows what a run said ("文件不存在", "输入输出错误") or
// `failedText` ("转换失败" unless a job names its own), and the reason of the first run that
// failed.
Verdict judge(const QVector<RunResult> &runs, int plannedRuns, bool outputWritten,
              const QString &failedText = QString());

// The verdict of a row whose runs ended cleanly but whose output failed its check (`found`, of
// the output `run` wrote): `failedText` and the reason FailureReason reads from both.
Verdict failedCheck(const OutputCheck::Finding &found, const RunResult &run, const QString &failedText);

// Every planned run took place, exited with status 0 and reported no lost input.
bool cleanRuns(const QVector<RunResult> &runs, int plannedRuns);

// The file exists and is not empty.
bool outputWritten(const QString &path);

} // namespace RowVerdict
