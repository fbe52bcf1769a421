#pragma once

#include <QString>

// Texts of batch plans run item by item: why a plan cannot be read or run, why an item did not
// run here, and what its record says. Machine-readable words (JSON keys, "done", "failed") are
// not texts and live with the code that writes them.
namespace PlanTexts
{

inline const QString BadRoot = QStringLiteral("根目录应写成 名称=绝对路径，而不是 “%1”");
inline const QString PlanUnreadable = QStringLiteral("无法读取批处理计划：%1");
inline const QString PlanBroken = QStringLiteral("批处理计划 %1 第 %2 行无法识别");
inline const QString PlanNotOurs = QStringLiteral("%1 不是批处理计划");
inline const QString PlanVersion =
    QStringLiteral("批处理计划由版本 %1 生成，本程序是版本 %2：请用同一版本运行");
inline const QString PlanUnwritable = QStringLiteral("无法写入批处理计划：%1");
inline const QString StateUnusable = QStringLiteral("无法使用状态文件夹：%1");
inline const QString NoSuchItem = QStringLiteral("计划中没有项目 %1（共 %2 个，编号从 0 开始）");

// Statuses of items that did not run here; %1 names the host (and process) concerned.
inline const QString StatusSkippedDone = QStringLiteral("已完成，跳过");
inline const QString StatusHeld = QStringLiteral("正在由 %1 处理，跳过");
inline const QString StatusNotRun = QStringLiteral("未运行");

// Reasons of items that failed before or after their work.
inline const QString RootMissing = QStringLiteral("根目录 %1 在本机没有对应的文件夹（--root %1=…）");
inline const QString SourceUnreachable = QStringLiteral("无法读取源文件：%1（共享文件夹未挂载？）");
inline const QString OutputUnreachable = QStringLiteral("无法写入输出文件夹：%1（共享文件夹未挂载？）");
inline const QString StateUnwritable = QStringLiteral("无法在状态文件夹中认领项目：%1");
inline const QString ClaimLost = QStringLiteral("认领已过期，项目已由 %1 接手：本次结果作废，输出未改名");
inline const QString FailedBefore = QStringLiteral("上次失败且不会重试：%1");
inline const QString TooManyAttempts = QStringLiteral("已尝试 %1 次，不再重试：%2");
inline const QString Interrupted = QStringLiteral("程序被要求结束，项目中断");
inline const QString AttemptsLost = QStringLiteral("处理它的进程每次都中断了");
inline const QString WorkerGivingUp = QStringLiteral("连续 %1 个项目失败，本进程不再领取新项目");

// status: the summary.
inline const QString StatusCounts =
    QStringLiteral("共 %1 个项目：完成 %2 个，失败 %3 个，正在处理 %4 个，未开始 %5 个");
inline const QString StatusFailedLine = QStringLiteral("失败 #%1 %2（%3，第 %4 次）：%5");
inline const QString StatusRunningLine = QStringLiteral("处理中 #%1 %2：%3，进程 %4，心跳 %5 秒前");
inline const QString StatusStaleLine = QStringLiteral("已失联 #%1 %2：%3，进程 %4，租约已过期 %5 秒");

} // namespace PlanTexts
