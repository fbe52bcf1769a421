#pragma once

#include "core/jobs/batch/StartButtonRule.h"

#include <QString>
#include <QStringList>

// Texts of the conversion: the row statuses the job writes and the captions of the conversion
// tab's own controls. The statuses the encoder reports ("任务完成", "文件不存在",
// "输入输出错误") are in EncoderTexts.
namespace ConvertTexts
{

// The texts marked for the translation tools also reach the command line's output, which gives them
// in the language of its messages.

inline const QString StatusConverting = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "正在转换"));
inline const QString StatusFailed = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "转换失败"));
// A row whose output exists already and whose batch leaves existing outputs alone.
inline const QString StatusSkipped = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "已存在，跳过"));
// A success after the container refused a copy of the video and it was re-encoded instead.
inline const QString StatusDoneReencoded =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "任务完成（已重新编码）"));

inline const QString FormatGroup = QStringLiteral("第二步：选择目标媒体格式");
// In the order of ConversionPlan::targetExtensions().
inline const QStringList FormatCaptions{QStringLiteral("MP4视频"), QStringLiteral("FLV视频"),
                                        QStringLiteral("MOV视频"), QStringLiteral("MKV视频"),
                                        QStringLiteral("TS视频"),  QStringLiteral("WMV视频"),
                                        QStringLiteral("MP3音频")};
inline const QString DeleteSourceBox = QStringLiteral("转换成功后，删除原视频文件（删除后的文件不能恢复）");

// Start refused: outputs would have no folder to go to.
inline const QString MessageTitle = QStringLiteral("友情提示");
inline const QString NoSaveFolder = QStringLiteral("请先选择新视频的保存位置！");

inline const QString StartCaption = QStringLiteral("开始转换");
inline const QString StopCaption = QStringLiteral("停止转换");
inline const QString StoppingCaption = QStringLiteral("正在停止");
inline const StartButtonRule::Captions Captions{StartCaption, StopCaption, StoppingCaption};

} // namespace ConvertTexts
