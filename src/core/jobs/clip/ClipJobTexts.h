#pragma once

#include "core/text/UiText.h"

#include "core/encoder/EncoderTexts.h"
#include "core/jobs/batch/StartButtonRule.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Texts of the clip job: the row statuses it writes, the start button's captions and the
// messages that refuse a start. The statuses the encoder reports ("任务完成", "文件不存在",
// "输入输出错误") are in EncoderTexts.
namespace ClipJobTexts
{

#if 0 // for lupdate only: the texts below take the namespace as their context
Q_DECLARE_TR_FUNCTIONS(ClipJobTexts)
#endif
inline constexpr char Context[] = "ClipJobTexts";

inline const QString StatusClipping = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "正在剪辑"));
inline const QString StatusFailed = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "剪辑失败"));
inline const QString StatusNotVideo = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "不是视频文件"));
inline const QString StatusTooShort =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "视频太短，不够减去片头片尾"));
inline const QString StatusBadImage = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "背景图片无法读取"));
inline const QString StatusNoLength =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "读不到视频时长，无法减时"));
// A finished row whose options could not all be applied: "任务完成（画面太小，未裁切）".
inline const QString StatusDoneWith = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "%1（%2）"));
inline const QString NoteSeparator = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "；"));
inline const QString NoteCropSkipped = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "画面太小，未裁切"));
inline const QString NoteDelogoSkipped =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "水印区域在画面外，未去水印"));

// Every status a row of the clip list shows (a finished one with one note; with both it may be
// cut): what its status column must fit.
inline QStringList rowStatuses()
{
    const QString done = EncoderTexts::statusDone();
    return {StatusClipping + QStringLiteral(" 100 %"), StatusFailed, StatusNotVideo, StatusTooShort, StatusBadImage,
            StatusNoLength, StatusDoneWith.arg(done, NoteCropSkipped), StatusDoneWith.arg(done, NoteDelogoSkipped)};
}

inline constexpr UiText StartCaption{Context, QT_TR_NOOP("开始剪辑")};
inline constexpr UiText StopCaption{Context, QT_TR_NOOP("停止剪辑")};
inline constexpr UiText StoppingCaption{Context, QT_TR_NOOP("正在停止")};
inline const StartButtonRule::Captions Captions{StartCaption, StopCaption, StoppingCaption};

inline constexpr UiText MessageTitle{Context, QT_TR_NOOP("友情提示")};
inline constexpr UiText NoSaveFolder{Context, QT_TR_NOOP("请先选择新视频的保存位置！")};
// %1 is the option's caption ("片头减时：").
inline constexpr UiText BadNumber{Context, QT_TR_NOOP("%1填写的数值不正确，请重新填写！")};
inline constexpr UiText NoFileChosen{Context, QT_TR_NOOP("%1还没有选择文件，请先选择！")};
inline constexpr UiText FileMissing{Context, QT_TR_NOOP("%1所选的文件不存在，请重新选择！")};
inline constexpr UiText FolderWithoutFiles{Context, QT_TR_NOOP("%1所选的文件夹中没有可用的文件，请重新选择！")};
inline constexpr UiText NoSubtitleText{Context, QT_TR_NOOP("%1请先填写字幕文字！")};
inline constexpr UiText FontsLoading{Context, QT_TR_NOOP("字体列表还在加载，请稍后再开始剪辑！")};
inline constexpr UiText NoFontFile{Context, QT_TR_NOOP("%1找不到所选字体的文件，请换一个字体！")};
// %2 is the font box's entry, %3 the characters it has no glyph for.
inline constexpr UiText FontCannotDraw{Context, QT_TR_NOOP("%1所选字体“%2”不能显示字幕中的“%3”，请换一个字体！")};
inline const QString More = QStringLiteral("……");
inline constexpr UiText UnclosedQuote{Context, QT_TR_NOOP("%1自定义命令中的引号没有成对，请检查！")};

} // namespace ClipJobTexts
