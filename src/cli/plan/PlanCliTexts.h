/*
 * Supplies the wording of the plan, run and status commands, from option help to error messages.
 * Each function looks its text up when called, with the Chinese source text as the key, so the
 * translator has to be installed first; without a match the Chinese text itself is returned.
 * Changing a source text therefore also means updating its entry in the translations. Markers such
 * as %1 are left in place for the caller to fill.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// Texts of korimbo-cli's plan, run and status commands: option descriptions and usage errors.
// What an item came to is in PlanTexts (core), shared with the records.
namespace PlanCliTexts
{

inline QString PlanSummary()
{
    return QCoreApplication::translate(
        "PlanCliTexts",
        "为 convert、merge 或 clip 生成批处理计划（每个项目一行 JSON，写到标准输出），供多台机器运行");
}
inline QString RunSummary()
{
    return QCoreApplication::translate("PlanCliTexts", "运行批处理计划中的项目（可在多台机器上同时运行）");
}
inline QString StatusSummary()
{
    return QCoreApplication::translate("PlanCliTexts", "汇总批处理计划的进度：完成、失败、正在处理、未开始");
}

inline QString RootOption()
{
    return QCoreApplication::translate(
        "PlanCliTexts",
        "根目录 NAME=DIR：计划里 DIR 下的路径记为相对它的路径；运行时用本机的挂载位置替换（可重复）。");
}
inline QString PlanArgument()
{
    return QCoreApplication::translate("PlanCliTexts", "批处理计划文件。");
}
inline QString ItemOption()
{
    return QCoreApplication::translate("PlanCliTexts", "运行第 N 个项目（从 0 开始，可重复）。");
}
// Both ends count and numbering starts at 0, so 3 to 5 means three items, and the last item of a
// plan of 50 is 49.
inline QString ItemsOption()
{
    return QCoreApplication::translate("PlanCliTexts", "运行第 A 到第 B 个项目（含两端）。");
}
// With K = 1 and M = 4, a plan of ten items gives this process items 1, 5 and 9. Workers with the
// same M and different K never share an item.
inline QString WorkerOption()
{
    return QCoreApplication::translate("PlanCliTexts",
                                       "运行编号除以 M 余 K 的项目（K 从 0 开始），M 个进程分完整个计划。");
}
inline QString StateOption()
{
    return QCoreApplication::translate("PlanCliTexts",
                                       "状态文件夹（默认：计划文件名加 .state，与计划在同一共享文件夹）。");
}
inline QString LeaseOption()
{
    return QCoreApplication::translate(
        "PlanCliTexts", "认领的租约秒数（默认 60）：进程失联这么久后，别的进程可以接手它的项目。");
}
inline QString RunJobsOption()
{
    return QCoreApplication::translate("PlanCliTexts", "同时运行 N 个项目（默认 1）。");
}
inline QString StatusJsonOption()
{
    return QCoreApplication::translate("PlanCliTexts", "以一个 JSON 对象输出。");
}
inline QString PlanJobArgument()
{
    return QCoreApplication::translate("PlanCliTexts", "convert、merge 或 clip，后面是该子命令的输入和选项。");
}

// The exit statuses of run and status, as their help lists them.
inline QString RunExitDone()
{
    return QCoreApplication::translate("PlanCliTexts", "所选项目都已完成（在本机、之前，或由其他进程）");
}
inline QString RunExitFailed()
{
    return QCoreApplication::translate("PlanCliTexts", "有项目失败、无法在本机运行或没有开始");
}
inline QString ExitBadPlan()
{
    return QCoreApplication::translate("PlanCliTexts", "命令行有误，或批处理计划无法读取、不是本程序写的样子：什么也没有运行");
}
// Goes with exit status 3, as does StatusExitPending(): nothing has failed, but the plan is not
// finished.
inline QString RunExitHeld()
{
    return QCoreApplication::translate("PlanCliTexts", "没有失败，但有项目正由别的仍在运行的进程处理（稍后再运行一次）");
}
inline QString StatusExitFailed()
{
    return QCoreApplication::translate("PlanCliTexts", "有项目失败或已失联");
}
inline QString StatusExitPending()
{
    return QCoreApplication::translate("PlanCliTexts", "没有失败，但还有项目正在处理或没有开始");
}

inline QString MissingPlan()
{
    return QCoreApplication::translate("PlanCliTexts", "缺少批处理计划文件");
}
inline QString MissingPlanJob()
{
    return QCoreApplication::translate("PlanCliTexts", "缺少要计划的子命令（convert、merge 或 clip）");
}
inline QString UnknownPlanJob()
{
    return QCoreApplication::translate("PlanCliTexts", "不能计划的子命令：%1（可选 convert、merge、clip）");
}
// %1 is what needs the number and %2 is what was given instead. A translation may swap their
// places but has to keep both.
inline QString BadItem()
{
    return QCoreApplication::translate("PlanCliTexts", "%1 需要项目编号，而不是 “%2”");
}
// K stays below M because it is a remainder: with M = 4 it runs from 0 to 3.
inline QString BadWorker()
{
    return QCoreApplication::translate("PlanCliTexts", "--worker 应写成 K/M（0 ≤ K < M），而不是 “%1”");
}
inline QString NothingToPlan()
{
    return QCoreApplication::translate("PlanCliTexts", "没有要计划的项目");
}
inline QString NoOutputFor()
{
    return QCoreApplication::translate("PlanCliTexts", "项目没有输出位置：%1");
}

} // namespace PlanCliTexts
