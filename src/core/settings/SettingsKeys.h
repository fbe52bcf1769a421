#pragma once

#include <QString>

// Every section and key of the settings file, named once.
namespace Settings
{

namespace Section
{
inline const QString Convert = QStringLiteral("批量转换视频");
inline const QString Merge = QStringLiteral("批量合并视频");
inline const QString Clip = QStringLiteral("批量剪辑视频");
inline const QString Sources = QStringLiteral("原视频");
inline const QString Program = QStringLiteral("程序");
} // namespace Section

namespace Key
{
inline const QString SaveFolder = QStringLiteral("保存位置"); // Convert, Merge, Clip
inline const QString SaveMode = QStringLiteral("保存方式");   // Convert: "a" beside source, "b" folder
inline const QString SubtitleFont = QStringLiteral("z1");     // Clip
inline const QString MergeTitle = QStringLiteral("hbtitle");  // Clip
inline const QString Transition = QStringLiteral("zctx");     // Clip
inline const QString TransitionIndex = QStringLiteral("zctx1");
// Sources: last-used folder of the file dialog of list 1..4.
inline QString openFolder(int list)
{
    return QStringLiteral("打开位置%1").arg(list);
}

// Program: addresses and host names the user may change.
inline const QString ProductPage = QStringLiteral("product_page");
inline const QString TutorialPage = QStringLiteral("tutorial_page");
inline const QString WebPlayer = QStringLiteral("web_player");
inline const QString StreamDomain = QStringLiteral("stream_domain");
inline const QString StreamHostLabel = QStringLiteral("stream_host_label");
// Program: where a missing encoder comes from, and the SHA-256 digest (hex) it must have. The
// archive pair serves Linux; Windows uses the setup program pair of its word size.
inline const QString EncoderArchiveUrl = QStringLiteral("encoder_package_url");
inline const QString EncoderArchiveSha256 = QStringLiteral("encoder_package_sha256");
inline const QString EncoderSetup64Url = QStringLiteral("encoder_setup64_url");
inline const QString EncoderSetup64Sha256 = QStringLiteral("encoder_setup64_sha256");
inline const QString EncoderSetup32Url = QStringLiteral("encoder_setup32_url");
inline const QString EncoderSetup32Sha256 = QStringLiteral("encoder_setup32_sha256");
// Program: rows the window's conversion and clip batches work on at once ("1" up to the cores).
inline const QString Parallel = QStringLiteral("同时处理");
// Program: what the window does once a batch is done ("nothing", "quit", "suspend", "poweroff").
inline const QString WhenDone = QStringLiteral("完成后");
// Program: seconds an encoder may stay silent before its run is ended as failed.
inline const QString EncoderIdleSeconds = QStringLiteral("encoder_idle_seconds");
} // namespace Key

// Section Clip: the clip options record (the subtitle font is Key::SubtitleFont).
namespace ClipKey
{
inline const QString TrimHead = QStringLiteral("x4");
inline const QString TrimHeadSeconds = QStringLiteral("y4");
inline const QString TrimTail = QStringLiteral("x5");
inline const QString TrimTailSeconds = QStringLiteral("y5");
inline const QString FrameRate = QStringLiteral("x20");
inline const QString FrameRateValue = QStringLiteral("y12");
inline const QString Sharpen = QStringLiteral("x14");
inline const QString Decolour = QStringLiteral("x15");
inline const QString RemoveSound = QStringLiteral("x10");
inline const QString FlashGlow = QStringLiteral("x11");
inline const QString FlipHorizontal = QStringLiteral("x6");
inline const QString FlipVertical = QStringLiteral("x7");
inline const QString RotateClockwise = QStringLiteral("x8");
inline const QString RotateCounterClockwise = QStringLiteral("x9");
inline const QString FadeIn = QStringLiteral("x12");
inline const QString ColourShift = QStringLiteral("x13");
inline const QString Glow = QStringLiteral("x19");
inline const QString Subtitle = QStringLiteral("x16");
inline const QString SubtitleText = QStringLiteral("y6");
inline const QString FontSize = QStringLiteral("z2");
inline const QString ScrollDirection = QStringLiteral("z3");
inline const QString Shadow = QStringLiteral("z4");
inline const QString ScrollSpeed = QStringLiteral("z5");
inline const QString TextColour = QStringLiteral("ys");
inline const QString BottomDistance = QStringLiteral("y11");
inline const QString MergeAudio = QStringLiteral("x17");
inline const QString AudioPath = QStringLiteral("y7");
inline const QString ImageWatermark = QStringLiteral("x18");
inline const QString WatermarkPath = QStringLiteral("y8");
inline const QString WatermarkLeft = QStringLiteral("y9");
inline const QString WatermarkTop = QStringLiteral("y10");
inline const QString RemoveWatermark = QStringLiteral("x21");
inline const QString RemoveLeft = QStringLiteral("y13");
inline const QString RemoveTop = QStringLiteral("y14");
inline const QString RemoveWidth = QStringLiteral("y15");
inline const QString RemoveHeight = QStringLiteral("y16");
inline const QString Resize = QStringLiteral("x22");
inline const QString ResizeWidth = QStringLiteral("y17");
inline const QString ResizeHeight = QStringLiteral("y18");
inline const QString BlurBorder = QStringLiteral("x23");
inline const QString BlurShrink = QStringLiteral("z8");
inline const QString UpperLowerImages = QStringLiteral("x24");
inline const QString UpperImagePath = QStringLiteral("y25");
inline const QString LowerImagePath = QStringLiteral("y26");
inline const QString PortraitToLandscape = QStringLiteral("x25");
inline const QString LandscapeToPortrait = QStringLiteral("x26");
inline const QString Background = QStringLiteral("x27");
inline const QString BackgroundPath = QStringLiteral("y27");
inline const QString NewSize = QStringLiteral("z10");
inline const QString Shrink = QStringLiteral("z6");
inline const QString Position = QStringLiteral("z9");
inline const QString PositionLeft = QStringLiteral("y28");
inline const QString PositionTop = QStringLiteral("y29");
inline const QString Crop = QStringLiteral("x28");
inline const QString CropWidth = QStringLiteral("y30");
inline const QString CropHeight = QStringLiteral("y31");
inline const QString CropLeft = QStringLiteral("y32");
inline const QString CropTop = QStringLiteral("y33");
inline const QString Compress = QStringLiteral("x29");
inline const QString CompressMode = QStringLiteral("z11");
inline const QString CompressStrength = QStringLiteral("h1");
inline const QString PlaybackSpeed = QStringLiteral("x30");
inline const QString SpeedFactor = QStringLiteral("z12");
inline const QString Threads = QStringLiteral("x31");
inline const QString ThreadCount = QStringLiteral("y34");
inline const QString Gpu = QStringLiteral("x32");
inline const QString Advanced = QStringLiteral("x33");
inline const QString AdvancedOrder = QStringLiteral("dd33");
inline const QString SampleRate = QStringLiteral("x34");
inline const QString SampleRateValue = QStringLiteral("y35");
inline const QString RandomTransition = QStringLiteral("x36");
// The argument text of "高级自定义"; only the user writes it.
inline const QString CustomArguments = QStringLiteral("custom_arguments");
} // namespace ClipKey

namespace Value
{
inline const QString SaveBesideSource = QStringLiteral("a");
inline const QString SaveInFolder = QStringLiteral("b");
// Radio pairs and switches of the merge options: "a" the first choice (or on), "b" the other.
inline const QString ChoiceA = QStringLiteral("a");
inline const QString ChoiceB = QStringLiteral("b");
} // namespace Value

namespace Default
{
inline const QString ProductPage = QStringLiteral("https://korimbo.example/");
inline const QString TutorialPage = QStringLiteral("https://korimbo.example/help/?cate=2");
// Empty: a playlist address is opened with the desktop's own handler.
inline const QString WebPlayer = QString();
// Empty: no stream-host rewrite.
inline const QString StreamDomain = QString();
inline const QString StreamHostLabel = QString();
inline const QString SubtitleFont = QStringLiteral("黑体");
// Empty: no package is configured, so a missing encoder is only linked from the system; an
// empty digest never lets a package be installed.
inline const QString EncoderPackageUrl = QString();
inline const QString EncoderPackageSha256 = QString();
inline constexpr int EncoderIdleSeconds = 120;
// One row at a time, as a batch always ran before the choice existed.
inline constexpr int Parallel = 1;
inline const QString Transition = QStringLiteral("a");
inline const QString TransitionIndex = QStringLiteral("0");
inline const QString MergeTitle = QStringLiteral("a");
} // namespace Default

} // namespace Settings
