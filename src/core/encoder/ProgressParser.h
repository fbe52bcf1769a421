#pragma once

#include <QByteArray>
#include <QString>

// Reading one chunk (one read of the pipe) of the encoder's console output: pure functions. Markers
// split between two reads are not recognised by these. Facts of the whole run are read from its
// console text instead (ConsoleReport, RunReport, MediaFacts).
namespace ProgressParser
{

// LF becomes CR LF, then every blank + CR pair becomes a single blank (so the encoder's
// "\r"-terminated stats lines run on into one line); the bytes end at the first zero byte.
QByteArray normalizeChunk(const QByteArray &raw);

// "任务完成", "输入输出错误", "文件不存在" or "正常运行", first match wins.
QString statusOf(const QString &chunk);

// The position of the first status line's "time=" in the chunk ("HH:MM:SS", the hours whole, the
// fraction cut off), or `previous` when the chunk holds none or the value is not a complete time
// (negative, "N/A", or cut short by the end of the read). The chunk starts a line; a "time=" in a
// line that is not a status line (an input's name, an error) is none (PositionReader).
QString positionIn(const QString &chunk, const QString &previous);

// Seconds of a "HH:MM:SS" text, each field read from its leading digits (non-numeric → 0). The
// hours are everything before the first colon when that is longer than two characters.
qint64 secondsOf(const QString &timeText);

// True when the chunk says that part of the input could not be read (a missing HLS segment);
// such a run can exit with 0 and still have lost media.
bool reportsInputLoss(const QString &chunk);

} // namespace ProgressParser
