#pragma once

#include <QString>

// Texts both jobs show: the time-left label beside the batch counter and the word at a batch's end.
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

} // namespace JobTexts
