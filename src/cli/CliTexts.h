#pragma once

#include <QString>

// Texts of the command-line front end: option descriptions, usage errors and the lines it
// prints while it works. The verdicts of the items are the conversion's own texts.
namespace CliTexts
{

inline const QString ProgramDescription =
    QStringLiteral("批量转换视频的命令行工具，与窗口程序使用同样的转换任务。");
inline const QString CommandsHeading = QStringLiteral("子命令：");
inline const QString ConvertSummary = QStringLiteral("把文件、文件夹或 m3u8 地址转换成一种目标格式");
inline const QString MergeSummary = QStringLiteral("把两组视频两两合并成新视频");
inline const QString PlanSummary = QStringLiteral("为多台机器生成批处理计划（convert、merge 或 clip）");
inline const QString RunSummary = QStringLiteral("运行批处理计划中的项目");
inline const QString StatusSummary = QStringLiteral("查看批处理计划的进度");
inline const QString CommandHelpHint = QStringLiteral("用 “%1 <子命令> --help” 查看子命令的选项。");

inline const QString HelpOption = QStringLiteral("显示帮助。");
inline const QString VersionOption = QStringLiteral("显示版本号。");
inline const QString CommandArgument = QStringLiteral("子命令。");
inline const QString FormatOption = QStringLiteral("目标格式：mp4、flv、mov、mkv、ts、wmv 或 mp3。");
inline const QString OutputOption = QStringLiteral("保存到此文件夹（默认：当前文件夹）。");
inline const QString BesideOption = QStringLiteral("保存在原视频相同位置（文件名加 _new）。");
inline const QString DeleteSourceOption =
    QStringLiteral("转换成功后，删除原视频文件（删除后的文件不能恢复）。");
inline const QString ExistingOption =
    QStringLiteral("输出文件已存在时：skip 跳过该项目（默认），number 另存为 name_2 等新名字，replace "
                   "转换成功后替换它。");
inline const QString ThreadsOption = QStringLiteral("编码器使用 N 个线程（-threads N）。");
inline const QString HwaccelOption = QStringLiteral("让编码器使用硬件加速（-hwaccel auto）。");
inline const QString JobsOption = QStringLiteral("同时转换 N 个项目（默认 1）。");
inline const QString QuietOption = QStringLiteral("不显示进度和结果，只显示错误。");
inline const QString JsonOption = QStringLiteral("在标准输出上为每个项目打印一行 JSON。");
inline const QString EncoderOption = QStringLiteral("使用此 FFmpeg 程序。");
inline const QString DryRunOption =
    QStringLiteral("只列出每个项目的原文件和输出文件，不启动编码器，不写入任何文件。");

inline const QString ExitStatusHeading = QStringLiteral("退出状态：");
inline const QString ExitSuccess = QStringLiteral("所有项目都已完成");
inline const QString ExitItemsFailed = QStringLiteral("有项目失败、被停止或没有开始");
inline const QString ExitBadUsage = QStringLiteral("命令行有误，没有开始任何项目");
inline const QString ExitReaderGone = QStringLiteral("输出的读取方已关闭（如 “| head -1”），批处理已结束");
inline const QString InputsArgument =
    QStringLiteral("视频文件、文件夹（包括子文件夹里的视频；目标格式为 mp3 时也包括 mp3、m4a、aac、wav、flac "
                   "音频文件）或 m3u8 地址；“-” 从标准输入逐行读取。");

inline const QString FirstOption =
    QStringLiteral("原视频１：文件、文件夹或 m3u8 地址，直到下一个选项（“-” 从标准输入逐行读取）。");
inline const QString SecondOption =
    QStringLiteral("原视频２：同上。每个原视频１与每个原视频２合并成一个新视频。");
inline const QString JoinFirstOption = QStringLiteral("合并所有原视频１：先把原视频１连成一个。");
inline const QString JoinSecondOption = QStringLiteral("合并所有原视频２：先把原视频２连成一个。");
inline const QString TransitionOption =
    QStringLiteral("转场特效：none（不加，默认）、random（每个新视频随机一个）或特效名（如 "
                   "fade、slideleft，也可用窗口里的名称）。");
inline const QString TitleOption =
    QStringLiteral("新视频的标题取自原视频１（first，默认）或原视频２（second）。");
inline const QString MergeFormatOption = QStringLiteral("新视频格式：mp4、flv、mov、mkv、ts 或 wmv。");
inline const QString MergeOutputOption = QStringLiteral("新视频保存到此文件夹。");

// Usage errors: one line, followed by the usage.
inline const QString MissingCommand = QStringLiteral("缺少子命令");
inline const QString UnknownCommand = QStringLiteral("未知的子命令：%1");
inline const QString UnknownOption = QStringLiteral("未知的选项：%1");
inline const QString MissingFormat = QStringLiteral("缺少目标格式（-f）");
inline const QString UnknownFormat = QStringLiteral("不支持的目标格式：%1（可选 %2）");
inline const QString BlankOutputFolder = QStringLiteral("-o 需要一个文件夹");
inline const QString OutputAndBeside = QStringLiteral("-o 和 --beside 只能选一个");
inline const QString NotACount = QStringLiteral("%1 需要一个正整数，而不是 “%2”");
inline const QString MissingInputs = QStringLiteral("缺少要转换的文件、文件夹或地址");
inline const QString MissingOutput = QStringLiteral("缺少新视频的保存位置（-o）");
inline const QString UnknownTransition = QStringLiteral("未知的转场特效：%1");
inline const QString UnknownTitle = QStringLiteral("--title 只能是 first 或 second，而不是 “%1”");
inline const QString MissingFirst = QStringLiteral("缺少原视频１（--first）");
inline const QString MissingSecond = QStringLiteral("缺少原视频２（--second）");
inline const QString UnknownExisting =
    QStringLiteral("--existing 只能是 skip、number 或 replace，而不是 “%1”");
inline const QString UnexpectedArgument = QStringLiteral("多余的参数：%1");

inline const QString EncoderMissing = QStringLiteral("编码器不存在：%1");
inline const QString NoEncoder =
    QStringLiteral("未找到 FFmpeg：请把 ffmpeg 放进程序的 bin 文件夹或安装到 PATH 中，或用 --encoder 指定");

inline const QString OutputFolderUnusable = QStringLiteral("无法创建输出文件夹：%1");
inline const QString NothingToConvert = QStringLiteral("没有找到要转换的视频");
inline const QString NothingToMerge = QStringLiteral("原视频１或原视频２中没有视频，没有要合并的新视频");
inline const QString JoinedPart = QStringLiteral("%1 等 %2 个");
inline const QString NoWorkFolder = QStringLiteral("无法在 %1 中创建临时文件夹");
inline const QString OutputInWorkArea = QStringLiteral("输出文件夹 %1 在程序的工作文件夹 %2 中，请另选一个");
inline const QString Stopping =
    QStringLiteral("正在停止：不再开始新的项目，正在进行的项目完成后结束（再按一次 Ctrl+C 立即停止）");
inline const QString Ending = QStringLiteral("正在结束：停止所有编码器，删除未完成的输出");
inline const QString Summary = QStringLiteral("成功 %1 个，失败 %2 个");
inline const QString SummaryNotRun = QStringLiteral("，未转换 %1 个");
inline const QString SummarySkipped = QStringLiteral("（其中已存在、跳过 %1 个）");
// The status of an item whose encoder was ended by a stop, and of one that never started.
inline const QString StatusStopped = QStringLiteral("已停止");
inline const QString StatusNotStarted = QStringLiteral("未开始");
// --dry-run: what happens to a file that has an output's name already, an item without an
// output, and the closing line.
inline const QString DryRunSkipped = QStringLiteral("已存在，跳过");
inline const QString DryRunReplaced = QStringLiteral("已存在，成功后替换");
inline const QString DryRunNoOutput = QStringLiteral("（没有可写入的文件夹）");
inline const QString DryRunSummary = QStringLiteral("试运行：共 %1 个项目，没有启动编码器，没有写入文件");
inline const QString DryRunInPlan = QStringLiteral("plan 不运行任何项目，不能与 --dry-run 一起使用");
// After a new video's verdict: the transition between its parts, by the filter's name.
inline const QString TransitionUsed = QStringLiteral("转场特效 %1");
inline const QString TimeLeft = QStringLiteral("%1 left");

} // namespace CliTexts
