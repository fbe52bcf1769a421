#pragma once

#include "core/text/UiText.h"

#include "core/platform/AppVersion.h"

#include <QString>

// Every text the application shell shows, in one place.
namespace ShellTexts
{

#if 0 // for lupdate only: the texts below take the namespace as their context
Q_DECLARE_TR_FUNCTIONS(ShellTexts)
#endif
inline constexpr char Context[] = "ShellTexts";

inline const QString WindowTitle = QStringLiteral("Korimbo V") + AppVersion::text();
// Between the title and the word a batch leaves there when no tray can show it.
inline const QString TitleSeparator = QStringLiteral(" - ");

// A second start that cannot reach the running window.
inline constexpr UiText AlreadyRunning{Context, QT_TR_NOOP("程序已经在运行！")};
// Printed when the window cannot listen for later starts, which then cannot hand it their files.
inline constexpr UiText NotListening{
    Context, QT_TR_NOOP("korimbo：无法打开本地套接字，之后启动时给的文件不能交给这个窗口。")};
// A second start whose files the running window could not take (it is ending); %1 the files, one a
// line.
inline constexpr UiText HandOverRefused{Context, QT_TR_NOOP("程序正在退出，没有接收这些文件：\n%1")};
// Printed instead of a window when the program was started without a display.
inline constexpr UiText NoDisplay{
    Context, QT_TR_NOOP("korimbo：没有可用的显示（DISPLAY 和 WAYLAND_DISPLAY 都未设置）；korimbo-cli "
                        "无需显示即可做同样的工作。")};

inline constexpr UiText ConvertButton{Context, QT_TR_NOOP("批量转换视频")};
inline constexpr UiText MergeButton{Context, QT_TR_NOOP("批量合并视频")};
inline constexpr UiText ClipButton{Context, QT_TR_NOOP("批量剪辑视频")};

inline constexpr UiText Threads{Context, QT_TR_NOOP("多线程")};
inline const QString ThreadCountDefault = QStringLiteral("2");
inline constexpr UiText ThreadsSuffix{Context, QT_TR_NOOP("个线程")};
inline constexpr UiText Gpu{Context, QT_TR_NOOP("GPU加速（用显卡解码）")};
// Rows a conversion or clip batch works on at once.
inline constexpr UiText Parallel{Context, QT_TR_NOOP("同时处理")};
inline constexpr UiText ParallelSuffix{Context, QT_TR_NOOP("个")};
inline constexpr UiText GpuTip{Context, QT_TR_NOOP("用Nvidia显卡解码，未必会比CPU解码更快。")};

inline constexpr UiText ConvertTab{Context, QT_TR_NOOP("视频转换")};
inline constexpr UiText MergeTab{Context, QT_TR_NOOP("合并视频")};
inline constexpr UiText ClipTab{Context, QT_TR_NOOP("剪辑视频")};

inline const QString BatchCounterStart = QStringLiteral("0 / 0");
inline const QString ItemPercentStart = QStringLiteral("0 %");
inline const QString CounterSeparator = QStringLiteral(" / ");

inline constexpr UiText ConvertSaveGroup{Context, QT_TR_NOOP("第三步：选择新媒体保存位置")};
inline constexpr UiText MergeSaveGroup{Context, QT_TR_NOOP("第四步：设置新视频保存位置")};
inline constexpr UiText ClipSaveGroup{Context, QT_TR_NOOP("第四步：设置新视频保存位置")};
inline constexpr UiText SaveBesideSource{Context, QT_TR_NOOP("保存在原视频相同位置")};
inline constexpr UiText SaveInFolder{Context, QT_TR_NOOP("指定位置")};
inline constexpr UiText Browse{Context, QT_TR_NOOP("浏览")};
inline constexpr UiText OpenFolder{Context, QT_TR_NOOP("打开文件夹")};
inline constexpr UiText ConvertFolderDialog{Context, QT_TR_NOOP("新媒体保存位置")};
inline constexpr UiText VideoFolderDialog{Context, QT_TR_NOOP("新视频保存位置")};
inline constexpr UiText DefaultFolderDialog{Context, QT_TR_NOOP("请选择一个文件夹")};

inline const QString TrayTip = QStringLiteral("Korimbo");
inline constexpr UiText TrayToggle{Context, QT_TR_NOOP("显示|隐藏")};
inline constexpr UiText TrayProductPage{Context, QT_TR_NOOP("软件官网")};
inline constexpr UiText TrayTutorial{Context, QT_TR_NOOP("使用教程")};
inline constexpr UiText TrayQuit{Context, QT_TR_NOOP("退出软件")};

inline constexpr UiText QuitTitle{Context, QT_TR_NOOP("友情提示：")};
inline constexpr UiText QuitQuestion{Context, QT_TR_NOOP("是否要退出软件？")};
// Asked at a start that finds the lists of a run that did not end in order; titled as QuitTitle.
inline constexpr UiText RestoreQuestion{Context, QT_TR_NOOP("上次没有正常退出，是否恢复列表？")};

// The window program's command line ("korimbo [文件…]"); %1 is the program's name.
inline constexpr UiText CommandLineUsage{Context, QT_TR_NOOP("用法：%1 [选项] [视频文件…]\n"
                                                       "打开窗口，并把给出的视频文件加入转换列表。\n\n"
                                                       "选项：\n"
                                                       "  -h, --help     显示帮助。\n"
                                                       "  -v, --version  显示版本号。\n"
                                                       "  --             其后的参数都是文件名。\n")};
inline constexpr UiText UnknownOption{Context, QT_TR_NOOP("未知的选项：%1")};

} // namespace ShellTexts
