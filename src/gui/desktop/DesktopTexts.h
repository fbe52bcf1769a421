#pragma once

#include "core/text/UiText.h"

// Texts of the window's desktop services: the "when done" choice beside "同时处理", its countdown,
// and what the desktop is told (the sleep lock's reason).
namespace DesktopTexts
{

#if 0 // for lupdate only: the texts below take the namespace as their context
Q_DECLARE_TR_FUNCTIONS(DesktopTexts)
#endif
inline constexpr char Context[] = "DesktopTexts";

inline constexpr UiText WhenDone{Context, QT_TR_NOOP("完成后")};
// The choices, in the order of WhenDone::Action.
inline constexpr UiText DoNothing{Context, QT_TR_NOOP("不做任何事")};
inline constexpr UiText Quit{Context, QT_TR_NOOP("退出软件")};
inline constexpr UiText Suspend{Context, QT_TR_NOOP("睡眠")};
inline constexpr UiText PowerOff{Context, QT_TR_NOOP("关机")};

// The countdown before the machine sleeps or is powered off; %1 the seconds left.
inline constexpr UiText SuspendIn{Context, QT_TR_NOOP("批处理已完成，%1 秒后进入睡眠。")};
inline constexpr UiText PowerOffIn{Context, QT_TR_NOOP("批处理已完成，%1 秒后关机。")};
inline constexpr UiText QuitIn{Context, QT_TR_NOOP("批处理已完成，%1 秒后退出软件。")};
inline constexpr UiText Cancel{Context, QT_TR_NOOP("取消")};

// Why the machine may not sleep, as the desktop shows it.
inline constexpr UiText WorkingReason{Context, QT_TR_NOOP("正在处理视频")};

} // namespace DesktopTexts
