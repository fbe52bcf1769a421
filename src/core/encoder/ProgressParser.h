#pragma once

#include <QByteArray>
#include <QString>

// Reading the encoder's console output: pure functions on one chunk (one read of the pipe) or on
// a whole Run output. Markers split between two reads are not recognised, by design: every
// function sees a single chunk only.
namespace ProgressParser
{

// LF becomes CR LF, then every blank + CR pair becomes a single blank (so the encoder's
// "\r"-terminated stats lines run on into one line); the bytes end at the first zero byte.
QByteArray normalizeChunk(const QByteArray &raw);

// "任务完成", "输入输出错误", "文件不存在" or "正常运行", first match wins.
QString statusOf(const QString &chunk);

// The position after the first "time=" of the chunk ("HH:MM:SS", the hours whole, the fraction
// cut off), or `previous` when the chunk holds none or the value is not a complete time (negative,
// "N/A", or cut short by the end of the read).
QString positionIn(const QString &chunk, const QString &previous);

// Seconds of a "HH:MM:SS" text, each field read from its leading digits (non-numeric → 0). The
// hours are everything before the first colon when that is longer than two characters.
qint64 secondsOf(const QString &timeText);

// The duration text of a probe's Run output ("Duration: " up to the next "."), with chunk
// boundaries (CR LF pairs) removed; empty when there is none or when it is not a time ("N/A").
QString durationFrom(const QString &runOutput);

// True when the chunk says that part of the input could not be read (a missing HLS segment);
// such a run can exit with 0 and still have lost media.
bool reportsInputLoss(const QString &chunk);

} // namespace ProgressParser
