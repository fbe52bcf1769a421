#pragma once

#include <QString>

// Texts of batch plans run item by item: why a plan cannot be read or run, why an item did not
// run here, and what its record says. Machine-readable words (JSON keys, "done", "failed") are
// not texts and live with the code that writes them.
namespace PlanTexts
{

// The texts marked for the translation tools also reach the command line's output, which gives them
// in the language of its messages.

inline const QString BadRoot =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "根目录应写成 名称=绝对路径，而不是 “%1”"));
inline const QString PlanUnreadable =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "无法读取批处理计划：%1"));
inline const QString PlanBroken =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "批处理计划 %1 第 %2 行无法识别"));
inline const QString PlanNotOurs = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "%1 不是批处理计划"));
inline const QString PlanVersion = QStringLiteral(
    QT_TRANSLATE_NOOP("KorimboCore", "批处理计划由版本 %1 生成，本程序是版本 %2：请用同一版本运行"));
inline const QString PlanUnwritable =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "无法写入批处理计划：%1"));
inline const QString StateUnusable =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "无法使用状态文件夹：%1"));
inline const QString NoSuchItem =
    QStringLiteral(QT_TRANSLATE_N_NOOP("KorimboCore", "计划中没有项目 %1（共 %2 个，编号从 0 开始）"));
// A plan whose items are not what "plan" writes (edited by hand or by a script): %1 the plan, %2 the
// item, %3 what is wrong with it, one of the texts below.
inline const QString ItemRefused = QStringLiteral(
    QT_TRANSLATE_NOOP("KorimboCore", "批处理计划 %1 的项目 %2 不是本程序写的样子，什么也没有运行：%3"));
inline const QString RefusedJob =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "未知的任务 “%1”（可选 convert、merge、clip）"));
inline const QString RefusedPath =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "路径 “%1” 不是本程序写的形式"));
inline const QString RefusedOutput =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "输出 “%1” 不在计划的输出文件夹 %2 中"));
inline const QString RefusedEncoderOptions = QStringLiteral(QT_TRANSLATE_NOOP(
    "KorimboCore", "编码器选项 “%1” 不是本程序写的形式（只有 -threads N 和 -hwaccel auto）"));
inline const QString RefusedOption =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "选项 %1 的值 “%2” 无效"));
inline const QString RefusedDeletable =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "要删除的文件 “%1” 不是该项目的源文件"));

// Statuses of items that did not run here; %1 names the host (and process) concerned.
inline const QString StatusSkippedDone = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "已完成，跳过"));
inline const QString StatusHeld = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "正在由 %1 处理，跳过"));
inline const QString StatusNotRun = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "未运行"));
// An item whose work was done but whose result could not be written down.
inline const QString StatusUnrecorded = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "结果未记下"));

// Reasons of items that failed before or after their work.
inline const QString RootMissing =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "根目录 %1 在本机没有对应的文件夹（--root %1=…）"));
inline const QString SourceUnreachable =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "无法读取源文件：%1（共享文件夹未挂载？）"));
inline const QString OutputUnreachable =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "无法写入输出文件夹：%1（共享文件夹未挂载？）"));
inline const QString StateUnwritable =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "无法在状态文件夹中认领项目：%1"));
inline const QString RecordUnwritable = QStringLiteral(
    QT_TRANSLATE_NOOP("KorimboCore", "无法在状态文件夹中记下项目的结果：%1（输出已保留，源文件未删除）"));
inline const QString ClaimLost = QStringLiteral(
    QT_TRANSLATE_NOOP("KorimboCore", "认领已过期，项目已由 %1 接手：本次结果作废，输出未改名"));
inline const QString FailedBefore =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "上次失败且不会重试：%1"));
inline const QString TooManyAttempts =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "已尝试 %1 次，不再重试：%2"));
inline const QString Interrupted =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "程序被要求结束，项目中断"));
inline const QString AttemptsLost =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "处理它的进程每次都中断了"));
inline const QString WorkerGivingUp =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "连续 %1 个项目失败，本进程不再领取新项目"));

// status: the summary.
inline const QString StatusCounts = QStringLiteral(
    QT_TRANSLATE_N_NOOP("KorimboCore", "共 %1 个项目：完成 %2 个，失败 %3 个，正在处理 %4 个，未开始 %5 个"));
inline const QString StatusFailedLine =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "失败 #%1 %2（%3，第 %4 次）：%5"));
inline const QString StatusRunningLine =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "处理中 #%1 %2：%3，进程 %4，心跳 %5 秒前"));
inline const QString StatusStaleLine =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "已失联 #%1 %2：%3，进程 %4，租约已过期 %5 秒"));

} // namespace PlanTexts
