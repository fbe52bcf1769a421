#pragma once

#include <QString>

// Every section and key of the settings file, named once.
namespace Settings {

namespace Section {
inline const QString Convert = QStringLiteral("批量转换视频");
inline const QString Merge = QStringLiteral("批量合并视频");
inline const QString Clip = QStringLiteral("批量剪辑视频");
inline const QString Sources = QStringLiteral("原视频");
inline const QString Program = QStringLiteral("程序");
} // namespace Section

namespace Key {
inline const QString SaveFolder = QStringLiteral("保存位置"); // Convert, Merge, Clip
inline const QString SaveMode = QStringLiteral("保存方式");   // Convert: "a" beside source, "b" folder
inline const QString SubtitleFont = QStringLiteral("z1");     // Clip
inline const QString MergeTitle = QStringLiteral("hbtitle");  // Clip
inline const QString Transition = QStringLiteral("zctx");     // Clip
inline const QString TransitionIndex = QStringLiteral("zctx1");
// Sources: last-used folder of the file dialog of list 1..4.
inline QString openFolder(int list) { return QStringLiteral("打开位置%1").arg(list); }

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
// Program: seconds an encoder may stay silent before its run is ended as failed.
inline const QString EncoderIdleSeconds = QStringLiteral("encoder_idle_seconds");
} // namespace Key

namespace Value {
inline const QString SaveBesideSource = QStringLiteral("a");
inline const QString SaveInFolder = QStringLiteral("b");
} // namespace Value

namespace Default {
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
} // namespace Default

} // namespace Settings
