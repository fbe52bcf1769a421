#pragma once

#include "core/jobs/batch/RowOutcome.h"
#include "core/text/UiText.h"

#include <QString>
#include <QStringList>

// Texts every job shows the same way: the time-left label beside the batch counter, the word at a
// batch's end, the message that names the rows a batch failed and the reasons a row failed.
namespace JobTexts
{

#if 0 // for lupdate only: the texts below take the namespace as their context
Q_DECLARE_TR_FUNCTIONS(JobTexts)
#endif
inline constexpr char Context[] = "JobTexts";

// The texts marked for the translation tools also reach the command line's output, which gives them
// in the language of its messages.

inline constexpr UiText TimeLeftPrefix{Context, QT_TR_NOOP("剩余 ")};

// %1 succeeded, %2 failed, %3 left undone by a stop.
inline constexpr UiText ConversionDone{Context, QT_TR_NOOP("转换完成：成功 %1 个，失败 %2 个")};
inline constexpr UiText ConversionStopped{Context, QT_TR_NOOP("转换已停止：成功 %1 个，失败 %2 个，未转换 %3 个")};
inline constexpr UiText MergeDone{Context, QT_TR_NOOP("合并完成：成功 %1 个，失败 %2 个")};
inline constexpr UiText MergeStopped{Context, QT_TR_NOOP("合并已停止：成功 %1 个，失败 %2 个，未合并 %3 个")};
inline constexpr UiText ClipDone{Context, QT_TR_NOOP("剪辑完成：成功 %1 个，失败 %2 个")};
inline constexpr UiText ClipStopped{Context, QT_TR_NOOP("剪辑已停止：成功 %1 个，失败 %2 个，未剪辑 %3 个")};

// Added to the end word of a resumed batch: %1 rows an earlier run had done, left as they were.
inline constexpr UiText SkippedDone{Context, QT_TR_NOOP("，跳过已完成 %1 个")};

// The first line of the message after a batch with failures, before the failed rows' names;
// %1 the rows of the batch, %2 those that failed.
inline constexpr UiText ConversionFailedList{Context, QT_TR_NOOP("共 %1 个视频，其中 %2 个转换失败：")};
inline constexpr UiText MergeFailedList{Context, QT_TR_NOOP("共 %1 个新视频，其中 %2 个合并失败：")};
inline constexpr UiText ClipFailedList{Context, QT_TR_NOOP("共 %1 个视频，其中 %2 个剪辑失败：")};
// A row in such a message: its name, then what is told of it (why it failed).
inline constexpr UiText ItemNote{Context, QT_TR_NOOP("%1：%2")};
// Shown after the last name when a list of rows is cut short.
inline const QString MoreFailed = QStringLiteral("……");

// A row whose output exists already, as a valid file, and whose batch leaves existing outputs alone.
inline const QString StatusSkipped = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "已存在，跳过"));

// Why a row failed, kept beside its status (the tooltip of its status cell, the command line's
// item line). %1 the encoder's own line.
inline const QString ReasonWriteFailed = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "写入失败：%1"));
inline const QString ReasonPrivateData =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "目标格式无法容纳该视频流：%1"));
inline const QString ReasonEmpty = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "没有写入任何内容"));
inline const QString ReasonNoVideo = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "输出文件没有视频"));
inline const QString ReasonNoAudio = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "输出文件没有声音"));
// %1 the written length, %2 the expected one, in seconds.
inline const QString ReasonLength =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "输出时长 %1 秒，应为 %2 秒"));
// %1 the tracks written, %2 those planned.
inline const QString ReasonTracks =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "输出文件缺少轨道：写入 %1 条，应为 %2 条"));
inline const QString ReasonNoChapters = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "输出文件没有章节"));
inline const QString ReasonRotation =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "输出文件的画面方向与原视频不同"));
// The length passes the range of the container's clock; %1 the written length, %2 the expected
// one, in seconds, %3 the range in hours.
inline const QString ReasonClockWrapped = QStringLiteral(
    QT_TRANSLATE_NOOP("KorimboCore", "时长超出目标格式时钟的范围（%3 小时），输出时长 %1 秒，应为 %2 秒"));
inline const QString ReasonUnreadable = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "输出文件无法读取"));
// %1 the expected length in seconds.
inline const QString ReasonOverran =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "编码超出预计时长 %1 秒，已结束"));
inline const QString ReasonNotStarted = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "编码器没有启动"));
// Ended by a signal (a kill, a stop, the system short of memory) or on one it caught.
inline const QString ReasonCrashed = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "编码器被中途停止"));
// %1 the encoder's exit status.
inline const QString ReasonExit = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "编码器退出状态 %1"));
inline const QString ReasonIdle =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "编码器长时间没有输出，已结束"));
inline const QString ReasonRename = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "无法给输出文件改名"));
// The row's source has a name the system stores as bytes its file name encoding cannot read: no
// path the program makes can name it.
inline const QString ReasonUndecodableName = QStringLiteral(
    QT_TRANSLATE_NOOP("KorimboCore", "文件名含有系统编码无法表示的字节，无法打开，请先给它改名"));
// A file took the output's name after the batch planned it (another program, another copy): it
// is kept.
inline const QString ReasonNameTaken =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "处理期间出现了同名文件，没有覆盖"));
// The file under the output's name of a row that leaves existing files alone is no whole file of
// the row's kind (a cut or foreign file): it is kept, and the row is not counted done.
inline const QString ReasonExistingNotVideo =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "已存在同名文件，但它不是有效的视频，没有覆盖"));
inline const QString ReasonExistingNotSound =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "已存在同名文件，但它不是有效的音频，没有覆盖"));

// Why a row failed as FailureReason reads it from the run, beside the encoder's line it comes from
// (the row's detail). %1 a folder.
inline const QString ReasonNoSpace = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "磁盘空间不足，无法写入“%1”"));
inline const QString ReasonTooLarge =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "文件超出了“%1”所在磁盘允许的大小"));
inline const QString ReasonUnwritable = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "无法写入文件夹“%1”"));
inline const QString ReasonWriteError = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "写入输出文件失败"));
inline const QString ReasonSourceMissing = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "源文件不存在"));
inline const QString ReasonSourceUnreadable = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "无法读取源文件"));
inline const QString ReasonDamaged =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "源文件已损坏或不是视频文件"));
inline const QString ReasonAddressSilent = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "网络地址没有应答"));
inline const QString ReasonAddressRefused = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "网络地址无法打开"));
inline const QString ReasonSegmentMissing = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "播放列表缺少片段"));
inline const QString ReasonNoSound = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "源文件没有声音"));
inline const QString ReasonNoPicture = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "源文件没有画面"));
inline const QString ReasonContainerRefused =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "目标格式无法容纳原视频的编码"));
// Beside a success: the picture is shown turned, which the container cannot record, so it was
// encoded again standing upright.
inline const QString ReasonTurnedUpright =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "目标格式无法记录画面的旋转，已重新编码为正向画面"));
// Beside a success: the container refused a copy, and the video was encoded again for it.
inline const QString ReasonReencoded =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "目标格式无法直接容纳原视频的编码，已重新编码"));

// What a finished row's output leaves out of its source, after the output in its status cell's
// tooltip: "未保留：音轨 #2（aac）、字幕 #3（subrip）、章节".
inline constexpr UiText LeftOut{Context, QT_TR_NOOP("未保留：%1")};
inline constexpr UiText LeftOutSeparator{Context, QT_TR_NOOP("、")};
// %1 the kind, %2 the source's stream number, %3 its codec.
inline constexpr UiText LeftOutTrackText{Context, QT_TR_NOOP("%1 #%2（%3）")};
inline constexpr UiText LeftOutKinds[]{{Context, QT_TR_NOOP("视频")}, {Context, QT_TR_NOOP("音轨")},
                                       {Context, QT_TR_NOOP("字幕")}, {Context, QT_TR_NOOP("封面")},
                                       {Context, QT_TR_NOOP("附件")}, {Context, QT_TR_NOOP("章节")}};

inline QString leftOutText(const QVector<LeftOutTrack> &tracks)
{
    // In the order of LeftOutKinds.
    static const QStringList kinds{QStringLiteral("video"),      QStringLiteral("audio"),
                                   QStringLiteral("subtitle"),   QStringLiteral("cover"),
                                   QStringLiteral("attachment"), QStringLiteral("chapters")};
    QStringList named;
    for (const LeftOutTrack &t : tracks) {
        const qsizetype kind = kinds.indexOf(t.kind);
        const QString word = kind < 0 ? t.kind : LeftOutKinds[kind].text();
        named << (t.stream < 0 ? word : LeftOutTrackText.arg(word).arg(t.stream).arg(t.codec));
    }
    return named.isEmpty() ? QString() : LeftOut.arg(named.join(LeftOutSeparator.text()));
}

// The checks of a verdict as an item's log tells them: "检查 时长：应为 2.0 秒（允许相差 1.0 秒），
// 实为 2.0 秒 —— 通过". %1 what was checked, %2 what was expected, %3 what was found, %4 the outcome.
inline constexpr UiText CheckLine{Context, QT_TR_NOOP("检查 %1：应为 %2，实为 %3 —— %4")};
inline constexpr UiText CheckPassed{Context, QT_TR_NOOP("通过")};
inline constexpr UiText CheckFailed{Context, QT_TR_NOOP("未通过")};
inline constexpr UiText CheckYes{Context, QT_TR_NOOP("有")};
inline constexpr UiText CheckNo{Context, QT_TR_NOOP("无")};
inline constexpr UiText CheckWriteErrors{Context, QT_TR_NOOP("写入错误")};
inline constexpr UiText CheckPrivateData{Context, QT_TR_NOOP("被存为私有数据的流")};
inline constexpr UiText CheckContent{Context, QT_TR_NOOP("写入的内容")};
inline constexpr UiText CheckReadable{Context, QT_TR_NOOP("可读的流")};
inline constexpr UiText CheckPicture{Context, QT_TR_NOOP("画面")};
inline constexpr UiText CheckSound{Context, QT_TR_NOOP("声音")};
inline constexpr UiText CheckTracks{Context, QT_TR_NOOP("轨道数")};
inline constexpr UiText CheckChapters{Context, QT_TR_NOOP("章节")};
inline constexpr UiText CheckRotation{Context, QT_TR_NOOP("画面方向")};
inline constexpr UiText Degrees{Context, QT_TR_NOOP("%1°")};
inline constexpr UiText CheckLength{Context, QT_TR_NOOP("时长")};
inline constexpr UiText Seconds{Context, QT_TR_NOOP("%1 秒")};
// %1 the expected length, %2 how far the written one may be from it, in seconds.
inline constexpr UiText SecondsWithin{Context, QT_TR_NOOP("%1 秒（允许相差 %2 秒）")};
inline constexpr UiText CheckFromFile{Context, QT_TR_NOOP("运行报告没有说明写出了什么，改为检查写出的文件")};

// An item's log (ItemLog): what the item came to, then each command it ran.
inline constexpr UiText LogItem{Context, QT_TR_NOOP("项目：%1")};
inline constexpr UiText LogOutput{Context, QT_TR_NOOP("输出文件：%1")};
inline constexpr UiText LogStatus{Context, QT_TR_NOOP("结果：%1")};
inline constexpr UiText LogReason{Context, QT_TR_NOOP("原因：%1")};
inline constexpr UiText LogDetail{Context, QT_TR_NOOP("详情：%1")};
// %1 the command's number in the item, from 1.
inline constexpr UiText LogCommand{Context, QT_TR_NOOP("命令 %1：")};
inline constexpr UiText LogNoCommand{Context, QT_TR_NOOP("（没有运行任何命令）")};
// %1 the exit status, %2 the seconds it ran.
inline constexpr UiText LogExited{Context, QT_TR_NOOP("退出状态 %1，用时 %2 秒")};
inline constexpr UiText LogNotStarted{Context, QT_TR_NOOP("没有启动")};
inline constexpr UiText LogSignalled{Context, QT_TR_NOOP("被信号结束，用时 %1 秒")};
inline constexpr UiText LogSilent{Context, QT_TR_NOOP("长时间没有输出，被结束，用时 %1 秒")};
inline constexpr UiText LogOverran{Context, QT_TR_NOOP("超出预计时长，被结束，用时 %1 秒")};
// A run its item ended once it had read what the input holds, to run the commands made for it.
inline constexpr UiText LogEndedOnInput{
    Context, QT_TR_NOOP("读完输入的说明后被结束，改用为其内容规划的命令，用时 %1 秒")};
// Between the start and the end of an output too long to keep whole; %1 the characters left out.
inline constexpr UiText LogCut{Context, QT_TR_NOOP("……（中间省略 %1 个字符）……")};

} // namespace JobTexts
