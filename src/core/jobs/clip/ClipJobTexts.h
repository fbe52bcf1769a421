#pragma once

#include "core/jobs/batch/StartButtonRule.h"

#include <QString>
#include <QtGlobal>

// Texts of the clip job: the row statuses it writes, the start button's captions and the
// messages that refuse a start. The statuses the encoder reports ("任务完成", "文件不存在",
// "输入输出错误") are in EncoderTexts.
namespace ClipJobTexts
{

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
inline const QString NoteSeparator = QStringLiteral("；");
inline const QString NoteCropSkipped = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "画面太小，未裁切"));
inline const QString NoteDelogoSkipped =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "水印区域在画面外，未去水印"));

inline const QString StartCaption = QStringLiteral("开始剪辑");
inline const QString StopCaption = QStringLiteral("停止剪辑");
inline const QString StoppingCaption = QStringLiteral("正在停止");
inline const StartButtonRule::Captions Captions{StartCaption, StopCaption, StoppingCaption};

inline const QString MessageTitle = QStringLiteral("友情提示");
inline const QString NoSaveFolder = QStringLiteral("请先选择新视频的保存位置！");
// %1 is the option's caption ("片头减时：").
inline const QString BadNumber = QStringLiteral("%1填写的数值不正确，请重新填写！");
inline const QString NoFileChosen = QStringLiteral("%1还没有选择文件，请先选择！");
inline const QString FileMissing = QStringLiteral("%1所选的文件不存在，请重新选择！");
inline const QString FolderWithoutFiles = QStringLiteral("%1所选的文件夹中没有可用的文件，请重新选择！");
inline const QString NoSubtitleText = QStringLiteral("%1请先填写字幕文字！");
inline const QString FontsLoading = QStringLiteral("字体列表还在加载，请稍后再开始剪辑！");
inline const QString NoFontFile = QStringLiteral("%1找不到所选字体的文件，请换一个字体！");
// %2 is the font box's entry, %3 the characters it has no glyph for.
inline const QString FontCannotDraw = QStringLiteral("%1所选字体“%2”不能显示字幕中的“%3”，请换一个字体！");
inline const QString More = QStringLiteral("……");
inline const QString UnclosedQuote = QStringLiteral("%1自定义命令中的引号没有成对，请检查！");

} // namespace ClipJobTexts
