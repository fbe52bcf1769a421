#pragma once

#include "core/text/UiText.h"

#include "core/jobs/batch/StartButtonRule.h"

#include <QString>
#include <QStringList>

// Texts of the merge: the captions of the merge tab's own controls, the fixed labels of the
// cover steps and the verdicts of the new videos. The start caption "开始合并" and
// the merge-all boxes are the merge lists' texts (ListTexts).
namespace MergeTexts
{

#if 0 // for lupdate only: the texts below take the namespace as their context
Q_DECLARE_TR_FUNCTIONS(MergeTexts)
#endif
inline constexpr char Context[] = "MergeTexts";

// The texts marked for the translation tools also reach the command line's output, which gives them
// in the language of its messages.

inline constexpr UiText FormatGroup{Context, QT_TR_NOOP("第三步：选择新视频格式")};
// In the order of MergePlan::targetExtensions().
inline const QStringList FormatCaptions{QStringLiteral("MP4"), QStringLiteral("FLV"), QStringLiteral("MOV"),
                                        QStringLiteral("MKV"), QStringLiteral("TS"),  QStringLiteral("WMV")};

inline constexpr UiText TransitionBox{Context, QT_TR_NOOP("添加转场特效：")};
inline constexpr UiText RandomTransition{Context, QT_TR_NOOP("随机特效")};
inline constexpr UiText TitleFromFirst{Context, QT_TR_NOOP("以原视频１为新标题")};
inline constexpr UiText TitleFromSecond{Context, QT_TR_NOOP("以原视频２为新标题")};

inline constexpr UiText StartCaption{Context, QT_TR_NOOP("开始合并")};
inline constexpr UiText StopCaption{Context, QT_TR_NOOP("停止合并")};
inline constexpr UiText StoppingCaption{Context, QT_TR_NOOP("正在停止")};
inline const StartButtonRule::Captions Captions{StartCaption, StopCaption, StoppingCaption};

// The item label during the cover steps of an MP4 transition finish: no blank before "%".
inline QString coverStepLabel(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

// The verdict of a new video; the second is also the duration cell of a source that could not
// be read, beside its warning mark.
inline const QString StatusDone = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "合并完成"));
inline const QString StatusFailed = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "合并失败"));
inline const QString SourceFailed = StatusFailed;

// After a batch whose transitions were drawn at random: each new video's, one a line.
inline constexpr UiText TransitionsHeading{Context, QT_TR_NOOP("各新视频的转场特效：")};
inline constexpr UiText JoinedPlainly{Context, QT_TR_NOOP("无（片段太短，直接拼接）")};

inline constexpr UiText MessageTitle{Context, QT_TR_NOOP("友情提示")};
inline constexpr UiText NoSaveFolder{Context, QT_TR_NOOP("请先选择新视频的保存位置！")};
// %1: the program's work folder, whose folders are removed whole after every batch.
inline constexpr UiText SaveFolderInWorkArea{Context, QT_TR_NOOP("新视频不能保存在程序的工作文件夹（%1）中，请另选保存位置！")};

} // namespace MergeTexts
