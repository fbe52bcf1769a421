#pragma once

#include <QString>

// Texts every job shows the same way: the time-left label beside the batch counter, the word at a
// batch's end and the message that names the rows a batch failed.
namespace JobTexts
{

inline const QString TimeLeftPrefix = QStringLiteral("剩余 ");

// %1 succeeded, %2 failed, %3 left undone by a stop.
inline const QString ConversionDone = QStringLiteral("转换完成：成功 %1 个，失败 %2 个");
inline const QString ConversionStopped = QStringLiteral("转换已停止：成功 %1 个，失败 %2 个，未转换 %3 个");
inline const QString MergeDone = QStringLiteral("合并完成：成功 %1 个，失败 %2 个");
inline const QString MergeStopped = QStringLiteral("合并已停止：成功 %1 个，失败 %2 个，未合并 %3 个");
inline const QString ClipDone = QStringLiteral("剪辑完成：成功 %1 个，失败 %2 个");
inline const QString ClipStopped = QStringLiteral("剪辑已停止：成功 %1 个，失败 %2 个，未剪辑 %3 个");

// The first line of the message after a batch with failures, before the failed rows' names;
// %1 the rows of the batch, %2 those that failed.
inline const QString ConversionFailedList = QStringLiteral("共 %1 个视频，其中 %2 个转换失败：");
inline const QString MergeFailedList = QStringLiteral("共 %1 个新视频，其中 %2 个合并失败：");
inline const QString ClipFailedList = QStringLiteral("共 %1 个视频，其中 %2 个剪辑失败：");
// Shown after the last name when the list of failed rows is cut short.
inline const QString MoreFailed = QStringLiteral("……");

} // namespace JobTexts
