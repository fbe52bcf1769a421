#pragma once

#include "core/platform/AppVersion.h"

#include <QString>

// Every text the application shell shows, in one place.
namespace ShellTexts
{

inline const QString WindowTitle = QStringLiteral("Korimbo V") + AppVersion::text();
// Between the title and the word a batch leaves there when no tray can show it.
inline const QString TitleSeparator = QStringLiteral(" - ");

// A second start that cannot reach the running window.
inline const QString AlreadyRunning = QStringLiteral("程序已经在运行！");

inline const QString ConvertButton = QStringLiteral("批量转换视频");
inline const QString MergeButton = QStringLiteral("批量合并视频");
inline const QString ClipButton = QStringLiteral("批量剪辑视频");

inline const QString Threads = QStringLiteral("多线程");
inline const QString ThreadCountDefault = QStringLiteral("2");
inline const QString ThreadsSuffix = QStringLiteral("个线程");
inline const QString Gpu = QStringLiteral("GPU加速（用显卡解码）");
// Rows a conversion or clip batch works on at once.
inline const QString Parallel = QStringLiteral("同时处理");
inline const QString ParallelSuffix = QStringLiteral("个");
inline const QString GpuTip = QStringLiteral("用Nvidia显卡解码，未必会比CPU解码更快。");

inline const QString ConvertTab = QStringLiteral("视频转换");
inline const QString MergeTab = QStringLiteral("合并视频");
inline const QString ClipTab = QStringLiteral("剪辑视频");

inline const QString BatchCounterStart = QStringLiteral("0 / 0");
inline const QString ItemPercentStart = QStringLiteral("0 %");
inline const QString CounterSeparator = QStringLiteral(" / ");

inline const QString ConvertSaveGroup = QStringLiteral("第三步：选择新媒体保存位置");
inline const QString MergeSaveGroup = QStringLiteral("第四步：设置新视频保存位置");
inline const QString ClipSaveGroup = QStringLiteral("第四步：设置新视频保存位置");
inline const QString SaveBesideSource = QStringLiteral("保存在原视频相同位置");
inline const QString SaveInFolder = QStringLiteral("指定位置");
inline const QString Browse = QStringLiteral("浏览");
inline const QString OpenFolder = QStringLiteral("打开文件夹");
inline const QString ConvertFolderDialog = QStringLiteral("新媒体保存位置");
inline const QString VideoFolderDialog = QStringLiteral("新视频保存位置");
inline const QString DefaultFolderDialog = QStringLiteral("请选择一个文件夹");

inline const QString TrayTip = QStringLiteral("Korimbo");
inline const QString TrayToggle = QStringLiteral("显示|隐藏");
inline const QString TrayProductPage = QStringLiteral("软件官网");
inline const QString TrayTutorial = QStringLiteral("使用教程");
inline const QString TrayQuit = QStringLiteral("退出软件");

inline const QString QuitTitle = QStringLiteral("友情提示：");
inline const QString QuitQuestion = QStringLiteral("是否要退出软件？");
// Asked at a start that finds the lists of a run that did not end in order; titled as QuitTitle.
inline const QString RestoreQuestion = QStringLiteral("上次没有正常退出，是否恢复列表？");

// The window program's command line ("korimbo [文件…]"); %1 is the program's name.
inline const QString CommandLineUsage = QStringLiteral("用法：%1 [选项] [视频文件…]\n"
                                                       "打开窗口，并把给出的视频文件加入转换列表。\n\n"
                                                       "选项：\n"
                                                       "  -h, --help     显示帮助。\n"
                                                       "  -v, --version  显示版本号。\n"
                                                       "  --             其后的参数都是文件名。\n");
inline const QString UnknownOption = QStringLiteral("未知的选项：%1");

} // namespace ShellTexts
