/*
 * Supplies the wording of the watch command, each text looked up through
 * QCoreApplication::translate at the moment of the call, so it follows the translators installed
 * by then; without a match the Chinese source text itself comes back. The context "WatchCliTexts"
 * and the source text together form the lookup key, so editing either one detaches existing
 * translations. Numbered places such as %1 are left open here and filled by the caller with
 * QString::arg, so a translation has to keep the same numbers, though it may reorder them.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// Texts of "korimbo-cli watch": its options, usage errors, the lines it prints while it watches
// and its status.
namespace WatchCliTexts
{

inline QString WatchSummary()
{
    return QCoreApplication::translate("WatchCliTexts", "监视文件夹：转换放进来的每个视频（写完之后），直到被停止");
}
inline QString FoldersArgument()
{
    return QCoreApplication::translate(
        "WatchCliTexts", "要监视的文件夹（包括子文件夹；文件类型与 convert 的文件夹相同）。");
}
inline QString OutputOption()
{
    return QCoreApplication::translate("WatchCliTexts", "保存到此文件夹（必须给出）。");
}
inline QString SettleOption()
{
    return QCoreApplication::translate(
        "WatchCliTexts", "文件写完（关闭或移入）且大小和修改时间保持 SECONDS 秒不变后才转换（默认 10）。");
}
inline QString ThenOption()
{
    return QCoreApplication::translate(
        "WatchCliTexts",
        "输出通过检查后原文件怎么办：keep 保留（默认），delete 删除，move DIR 移到文件夹 DIR（保留子文件夹）。");
}
inline QString DeleteSourceOption()
{
    return QCoreApplication::translate("WatchCliTexts", "同 --then delete。");
}
inline QString RetryFailedOption()
{
    return QCoreApplication::translate("WatchCliTexts", "再试一次以前失败、之后没有改动过的文件。");
}
inline QString PollOption()
{
    return QCoreApplication::translate(
        "WatchCliTexts", "每隔几秒重新读取文件夹，即使系统会报告它的改动（用于程序认不出的网络共享）。");
}
// The state file is found from the output folder and format alone, which is why the text asks for
// the same -o and -f and says nothing of the watched folders.
inline QString StatusOption()
{
    return QCoreApplication::translate(
        "WatchCliTexts", "显示这个监视（-o 和 -f 相同）的状态：等待写完、排队、正在转换、已完成和失败的文件。");
}
inline QString ArgumentsOption()
{
    return QCoreApplication::translate(
        "WatchCliTexts", "从 FILE 读取更多参数，每行一个（空行和以 # 开头的行除外），放在命令行的参数之前。");
}
inline QString JsonOption()
{
    return QCoreApplication::translate(
        "WatchCliTexts", "在标准输出上打印 JSON 行：文件开始等待、开始转换和有结果时各一行。");
}
// Matches the end of WatchCommand's watch(), which returns success after a stop even when single
// files failed.
inline QString ExitStopped()
{
    return QCoreApplication::translate("WatchCliTexts", "被 Ctrl+C、SIGTERM 或 SIGHUP 停止（无论各文件的结果如何）");
}
// The cases named here are checked before the event loop starts, and end the command with a
// message on standard error.
inline QString ExitNotWatching()
{
    return QCoreApplication::translate("WatchCliTexts", "无法开始监视（文件夹不存在、编码器不存在、状态文件不可用或已有同样的监视）");
}

inline QString MissingFolders()
{
    return QCoreApplication::translate("WatchCliTexts", "缺少要监视的文件夹");
}
// %1 is the rejected value. The upper limit, 86400 seconds, is one day.
inline QString BadSettle()
{
    return QCoreApplication::translate("WatchCliTexts", "--settle 需要 0 到 86400 之间的秒数，而不是 “%1”");
}
inline QString BadThen()
{
    return QCoreApplication::translate("WatchCliTexts", "--then 只能是 keep、delete 或 move DIR，而不是 “%1”");
}
inline QString MoveNeedsFolder()
{
    return QCoreApplication::translate("WatchCliTexts", "--then move 后面需要一个文件夹");
}
inline QString DeleteSourceAndThen()
{
    return QCoreApplication::translate("WatchCliTexts", "--delete-source 不能与 --then %1 一起使用");
}
inline QString NestedArguments()
{
    return QCoreApplication::translate("WatchCliTexts", "参数文件里不能再有 --arguments");
}
inline QString ArgumentsUnreadable()
{
    return QCoreApplication::translate("WatchCliTexts", "无法读取参数文件：%1");
}

// Used twice by watch(): for a folder that is no directory at the first check, and for one that
// FolderWatch::start reports as missing.
inline QString FolderMissing()
{
    return QCoreApplication::translate("WatchCliTexts", "要监视的文件夹不存在：%1");
}
inline QString OutputIsWatched()
{
    return QCoreApplication::translate("WatchCliTexts", "保存位置不能是被监视的文件夹：%1");
}
inline QString MoveFolderIsWatched()
{
    return QCoreApplication::translate("WatchCliTexts", "--then move 的文件夹不能是被监视的文件夹或保存位置：%1");
}
inline QString MoveFolderUnusable()
{
    return QCoreApplication::translate("WatchCliTexts", "无法使用 --then move 的文件夹：%1");
}
// %1 is the state file's path, which the user needs in order to move the file away. The watch ends
// at this point rather than write over a file it could not read.
inline QString StateBroken()
{
    return QCoreApplication::translate(
        "WatchCliTexts", "无法读取监视状态文件 %1（它不是这个监视的状态文件，或已损坏）；把它移走就会重新开始");
}
inline QString StateUnusable()
{
    return QCoreApplication::translate("WatchCliTexts", "无法写入监视状态文件：%1");
}
// %1 is the holder that WatchState::lock reports, %2 the format and %3 the output folder. The
// caller fills all three in one arg call, so a percent sign inside a path is not taken for another
// place.
inline QString AlreadyWatching()
{
    return QCoreApplication::translate("WatchCliTexts", "另一个监视（进程 %1）已在把 %2 格式保存到 %3");
}

inline QString Watching()
{
    return QCoreApplication::translate("WatchCliTexts", "正在监视 %1，保存到 %2（按 Ctrl+C 停止）");
}
inline QString Waiting()
{
    return QCoreApplication::translate("WatchCliTexts", "等待写完：%1");
}
// %2 stands before %1 in the sentence, yet the caller passes the folder first and the seconds
// second: arg fills the lowest number first, not the leftmost place.
inline QString Polled()
{
    return QCoreApplication::translate("WatchCliTexts", "每 %2 秒重新读取一次 %1（系统不报告它的改动，如网络共享；或给出了 --poll）");
}
inline QString FolderGone()
{
    return QCoreApplication::translate("WatchCliTexts", "被监视的文件夹不见了：%1（它回来后继续监视）");
}
inline QString FolderBack()
{
    return QCoreApplication::translate("WatchCliTexts", "被监视的文件夹又出现了：%1");
}
// For a failed write while the watch is running, which goes on; StateUnusable is the text for the
// saves at the start and the end.
inline QString StateUnwritable()
{
    return QCoreApplication::translate("WatchCliTexts", "无法写入监视状态文件 %1，下次改动时再试");
}

inline QString StatusWatching()
{
    return QCoreApplication::translate("WatchCliTexts", "正在监视（进程 %1）");
}
inline QString StatusNotWatching()
{
    return QCoreApplication::translate("WatchCliTexts", "没有在监视");
}
// %1 is the path of the state file that was looked at. Shown when there is no entry at all,
// whether or not a watch is running.
inline QString StatusNone()
{
    return QCoreApplication::translate("WatchCliTexts", "这个监视还没有任何记录：%1");
}
// %1 the kind's word, %2 how many.
inline QString StatusHeading()
{
    return QCoreApplication::translate("WatchCliTexts", "%1：%2 个");
}
// This and the following Kind texts are headings for people. The --json output uses fixed English
// words instead, so translating these does not change what scripts read.
inline QString KindWaiting()
{
    return QCoreApplication::translate("WatchCliTexts", "等待写完");
}
inline QString KindQueued()
{
    return QCoreApplication::translate("WatchCliTexts", "排队");
}
inline QString KindRunning()
{
    return QCoreApplication::translate("WatchCliTexts", "正在转换");
}
inline QString KindDone()
{
    return QCoreApplication::translate("WatchCliTexts", "已完成");
}
inline QString KindSkipped()
{
    return QCoreApplication::translate("WatchCliTexts", "已存在，跳过");
}
inline QString KindFailed()
{
    return QCoreApplication::translate("WatchCliTexts", "失败");
}

} // namespace WatchCliTexts
