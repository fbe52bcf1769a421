#pragma once

#include "core/text/UiText.h"

#include <QString>

// Texts shown by the media lists that are the same for every list.
namespace ListTexts
{

#if 0 // for lupdate only: the texts below take the namespace as their context
Q_DECLARE_TR_FUNCTIONS(ListTexts)
#endif
inline constexpr char Context[] = "ListTexts";

inline constexpr UiText AddVideo{Context, QT_TR_NOOP("添加视频")};
inline constexpr UiText AddFolder{Context, QT_TR_NOOP("添加视频文件夹")};
inline constexpr UiText AddStream{Context, QT_TR_NOOP("添加m3u8视频地址")};
inline constexpr UiText Clear{Context, QT_TR_NOOP("清空表格")};
inline constexpr UiText SelectAll{Context, QT_TR_NOOP("全选")};
inline constexpr UiText Invert{Context, QT_TR_NOOP("反选")};

inline constexpr UiText MenuPlay{Context, QT_TR_NOOP("播放原视频")};
inline constexpr UiText MenuOpenFolder{Context, QT_TR_NOOP("打开原视频文件夹")};
inline constexpr UiText MenuDelete{Context, QT_TR_NOOP("删除已选择")};
inline constexpr UiText MenuClear{Context, QT_TR_NOOP("清空表格")};
// The row's log of its latest batch, in a window of its own.
inline constexpr UiText MenuLog{Context, QT_TR_NOOP("查看日志")};
// %1 the row's file name.
inline constexpr UiText LogTitle{Context, QT_TR_NOOP("日志 - %1")};
inline constexpr UiText LogCopy{Context, QT_TR_NOOP("复制")};
inline constexpr UiText LogClose{Context, QT_TR_NOOP("关闭")};
// %1 the log's file, removed since (only the latest batches' logs are kept).
inline constexpr UiText LogGone{Context, QT_TR_NOOP("这个日志已不在了：%1")};

inline constexpr UiText MessageTitle{Context, QT_TR_NOOP("友情提示")};
inline constexpr UiText DialogFilter{Context, QT_TR_NOOP("视频文件 (*.mp4 *.wmv *.flv *.ts *.mov *.mkv *.avi);;所有格式 (*)")};

inline constexpr UiText MergeAll1{Context, QT_TR_NOOP("合并所有原视频１")};
inline constexpr UiText MergeAll2{Context, QT_TR_NOOP("合并所有原视频２")};
inline constexpr UiText StartMerge{Context, QT_TR_NOOP("开始合并")};
// The total's number stands over the blanks.
inline constexpr UiText MergeTotalCaption{Context, QT_TR_NOOP("可生成              个新视频")};
inline constexpr UiText MergeTotalLead{Context, QT_TR_NOOP("可生成")};

inline QString countLabel(int rows)
{
    return QCoreApplication::translate("ListTexts", "共 %n 个视频", nullptr, rows);
}

// After a folder scan that found files or folders whose names are bytes the system's file name
// encoding cannot read (no path the program makes can name them).
inline QString namesLeftOut(int entries)
{
    return QCoreApplication::translate(
        "ListTexts", "有 %n 个文件或文件夹的名称含有系统编码无法表示的字节，无法加入列表，请先给它们改名。",
        nullptr, entries);
}

} // namespace ListTexts
