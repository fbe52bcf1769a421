#pragma once

#include "core/text/UiText.h"

#include "core/encoder/EncoderTexts.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/batch/StartButtonRule.h"

#include <QString>
#include <QStringList>

// Texts of the conversion: the row statuses the job writes and the captions of the conversion
// tab's own controls. The statuses the encoder reports ("任务完成", "文件不存在",
// "输入输出错误") are in EncoderTexts.
namespace ConvertTexts
{

#if 0 // for lupdate only: the texts below take the namespace as their context
Q_DECLARE_TR_FUNCTIONS(ConvertTexts)
#endif
inline constexpr char Context[] = "ConvertTexts";

// The texts marked for the translation tools also reach the command line's output, which gives them
// in the language of its messages.

inline const QString StatusConverting = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "正在转换"));
inline const QString StatusFailed = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "转换失败"));
inline const QString StatusSkipped = JobTexts::StatusSkipped;
// A success after the container refused a copy of the video and it was re-encoded instead.
inline const QString StatusDoneReencoded =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "任务完成（已重新编码）"));

// Every status a row of the conversion list shows, a running row's percentage beside it when rows
// run at once: what its status column must fit.
inline QStringList rowStatuses()
{
    return {StatusConverting + QStringLiteral(" 100 %"), StatusFailed, StatusSkipped, StatusDoneReencoded,
            EncoderTexts::statusDone(), EncoderTexts::statusNoFile(), EncoderTexts::statusIoError()};
}

inline constexpr UiText FormatGroup{Context, QT_TR_NOOP("第二步：选择目标媒体格式")};
// In the order of ConversionPlan::targetExtensions().
inline QStringList formatCaptions()
{
    QStringList captions;
    for (const char *caption : {QT_TR_NOOP("MP4视频"), QT_TR_NOOP("FLV视频"), QT_TR_NOOP("MOV视频"),
                                QT_TR_NOOP("MKV视频"), QT_TR_NOOP("TS视频"), QT_TR_NOOP("WMV视频"),
                                QT_TR_NOOP("MP3音频")})
        captions << QCoreApplication::translate(Context, caption);
    return captions;
}
inline constexpr UiText DeleteSourceBox{Context, QT_TR_NOOP("转换成功后，删除原视频文件（删除后的文件不能恢复）")};

// Start refused: outputs would have no folder to go to.
inline constexpr UiText MessageTitle{Context, QT_TR_NOOP("友情提示")};
inline constexpr UiText NoSaveFolder{Context, QT_TR_NOOP("请先选择新视频的保存位置！")};

inline constexpr UiText StartCaption{Context, QT_TR_NOOP("开始转换")};
inline constexpr UiText StopCaption{Context, QT_TR_NOOP("停止转换")};
inline constexpr UiText StoppingCaption{Context, QT_TR_NOOP("正在停止")};
inline const StartButtonRule::Captions Captions{StartCaption, StopCaption, StoppingCaption};

} // namespace ConvertTexts
