/*
 * Looks each text up through QCoreApplication::translate at the moment of the call, so the wording
 * follows the translators installed by then; without a match the source text itself comes back.
 * The context "CliTexts" and the source text together find a translation, so rewording a text here
 * parts it from the translations made for it. A text with %1 or %2 keeps these marks for the
 * caller to fill with arg(), while a function that takes a count has it put in for %n, where a
 * translation can choose its plural form.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// Texts of the command-line front end: option descriptions, usage errors and the lines it
// prints while it works. The verdicts of the items are the conversion's own texts.
namespace CliTexts
{

inline QString ProgramDescription()
{
    return QCoreApplication::translate("CliTexts",
                                       "批量转换视频的命令行工具，与窗口程序使用同样的转换任务。");
}
inline QString CommandsHeading()
{
    return QCoreApplication::translate("CliTexts", "子命令：");
}
inline QString ConvertSummary()
{
    return QCoreApplication::translate("CliTexts", "把文件、文件夹或 m3u8 地址转换成一种目标格式");
}
inline QString MergeSummary()
{
    return QCoreApplication::translate("CliTexts", "把两组视频两两合并成新视频");
}
inline QString PlanSummary()
{
    return QCoreApplication::translate("CliTexts", "为多台机器生成批处理计划（convert、merge 或 clip）");
}
inline QString RunSummary()
{
    return QCoreApplication::translate("CliTexts", "运行批处理计划中的项目");
}
inline QString StatusSummary()
{
    return QCoreApplication::translate("CliTexts", "查看批处理计划的进度");
}
inline QString HelpSummary()
{
    // The two spellings named here are made one by CliOptions::helpCommandRead, which turns "help
    // convert" into "convert --help".
    return QCoreApplication::translate("CliTexts", "显示子命令的帮助（“help convert” 即 “convert --help”）");
}
inline QString CommandHelpHint()
{
    // %1 is the program alone; <子命令> stays in the printed line for the user to replace. UsageHint
    // differs: its %1 can carry the command too.
    return QCoreApplication::translate("CliTexts", "用 “%1 <子命令> --help” 查看子命令的选项。");
}

inline QString HelpOption()
{
    return QCoreApplication::translate("CliTexts", "显示帮助。");
}
inline QString VersionOption()
{
    return QCoreApplication::translate("CliTexts", "显示版本号。");
}
inline QString CommandArgument()
{
    return QCoreApplication::translate("CliTexts", "子命令。");
}
inline QString FormatOption()
{
    // The list is longer than MergeFormatOption's by mp3, which a merge does not offer.
    return QCoreApplication::translate("CliTexts", "目标格式：mp4、flv、mov、mkv、ts、wmv 或 mp3。");
}
inline QString OutputOption()
{
    // The default told here is the empty CliOptions::Convert::outputFolder, read as the current
    // folder.
    return QCoreApplication::translate("CliTexts", "保存到此文件夹（默认：当前文件夹）。");
}
inline QString BesideOption()
{
    return QCoreApplication::translate("CliTexts", "保存在原视频相同位置（文件名加 _new）。");
}
inline QString DeleteSourceOption()
{
    return QCoreApplication::translate("CliTexts", "转换成功后，删除原视频文件（删除后的文件不能恢复）。");
}
inline QString ExistingOption()
{
    // skip, number and replace are the words typed on the command line, so a translation has to
    // leave them as they are. The default matches CliOptions::Convert::existing, which starts as
    // Skip.
    return QCoreApplication::translate(
        "CliTexts", "输出文件已存在时：skip 跳过该项目（默认），number 另存为 name_2 等新名字，replace "
                    "转换成功后替换它。");
}
inline QString MergeExistingOption()
{
    // The same three words as in ExistingOption, told for new videos; the default is that of
    // CliOptions::Merge::existing.
    return QCoreApplication::translate(
        "CliTexts", "新视频的文件已存在时：skip 跳过该视频（默认），number 另存为 name_2 等新名字，replace "
                    "合并成功后替换它。");
}
inline QString ThreadsOption()
{
    return QCoreApplication::translate("CliTexts", "编码器使用 N 个线程（-threads N）。");
}
inline QString HwaccelOption()
{
    return QCoreApplication::translate("CliTexts", "让编码器使用硬件加速（-hwaccel auto）。");
}
inline QString JobsOption()
{
    // The default in the text repeats CliOptions::Convert::jobs = 1; a change to one needs the
    // other.
    return QCoreApplication::translate("CliTexts", "同时转换 N 个项目（默认 1）。");
}
inline QString QuietOption()
{
    return QCoreApplication::translate("CliTexts", "不显示进度和结果，只显示错误。");
}
inline QString JsonOption()
{
    return QCoreApplication::translate("CliTexts", "在标准输出上为每个项目打印一行 JSON。");
}
inline QString EncoderOption()
{
    return QCoreApplication::translate("CliTexts", "使用此 FFmpeg 程序。");
}
inline QString DryRunOption()
{
    return QCoreApplication::translate("CliTexts",
                                       "只列出每个项目的原文件和输出文件，不启动编码器，不写入任何文件。");
}
inline QString VerboseOption()
{
    return QCoreApplication::translate("CliTexts", "每个项目结束时，在标准错误上打印它运行的命令（可粘贴到 shell 中）和 FFmpeg 的输出。");
}
inline QString LogOption()
{
    // Says what the log of one item holds; --verbose shows the command and the encoder's output on
    // standard error instead, without promising the check results.
    return QCoreApplication::translate("CliTexts", "在文件夹 DIR 中为每个项目写一个日志文件（命令、FFmpeg 的输出、检查结果）。");
}
// The folder of --log cannot be made.
inline QString LogFolderUnusable()
{
    return QCoreApplication::translate("CliTexts", "无法创建日志文件夹：%1");
}
inline QString NullOption()
{
    // Concerns only the inputs read for "-": names that contain line breaks survive when NUL
    // separates them, as with find -print0.
    return QCoreApplication::translate(
        "CliTexts", "“-” 从标准输入读取以 NUL 字符分隔的输入（如 find -print0 的输出），而不是逐行读取。");
}

inline QString ExitStatusHeading()
{
    return QCoreApplication::translate("CliTexts", "退出状态：");
}
inline QString ExitSuccess()
{
    return QCoreApplication::translate("CliTexts", "所有项目都已完成");
}
inline QString ExitItemsFailed()
{
    // Wider than failure: an item that was stopped or never started counts here too, so an
    // interrupted batch does not pass for a finished one.
    return QCoreApplication::translate("CliTexts", "有项目失败、被停止或没有开始");
}
inline QString ExitBadUsage()
{
    // The status that CliOutput::usageError returns, 2.
    return QCoreApplication::translate("CliTexts", "命令行有误，没有开始任何项目");
}
inline QString ExitReaderGone()
{
    // The case that CliOutput::readerGone tells: with "| head -1" the reader leaves after one line
    // and the batch ends early.
    return QCoreApplication::translate("CliTexts", "输出的读取方已关闭（如 “| head -1”），批处理已结束");
}
inline QString InputsArgument()
{
    // The target format changes what a folder yields: with mp3 as target its audio files are taken
    // as well as its videos.
    return QCoreApplication::translate(
        "CliTexts",
        "视频文件、文件夹（包括子文件夹里的视频；目标格式为 mp3 时也包括 mp3、m4a、aac、wav、flac "
        "音频文件）或 m3u8 地址；“-” 从标准输入逐行读取。");
}

inline QString FirstOption()
{
    // One --first takes several inputs, up to the next option, so "--first a.mp4 b.mp4 --second
    // c.mp4" gives two first parts and one second part.
    return QCoreApplication::translate(
        "CliTexts", "原视频１：文件、文件夹或 m3u8 地址，直到下一个选项（“-” 从标准输入逐行读取）。");
}
inline QString SecondOption()
{
    // Every first part meets every second part: 2 first and 3 second parts make 6 new videos,
    // unless a side is joined into one beforehand.
    return QCoreApplication::translate("CliTexts",
                                       "原视频２：同上。每个原视频１与每个原视频２合并成一个新视频。");
}
inline QString JoinFirstOption()
{
    return QCoreApplication::translate("CliTexts", "合并所有原视频１：先把原视频１连成一个。");
}
inline QString JoinSecondOption()
{
    return QCoreApplication::translate("CliTexts", "合并所有原视频２：先把原视频２连成一个。");
}
inline QString TransitionOption()
{
    // none is the state CliOptions::Merge::transition starts in; random is its transitionIndex 0,
    // drawn anew for every new video.
    return QCoreApplication::translate(
        "CliTexts", "转场特效：none（不加，默认）、random（每个新视频随机一个）或特效名（如 "
                    "fade、slideleft，也可用窗口里的名称）。");
}
inline QString TitleOption()
{
    // The default first matches CliOptions::Merge::titleFromFirst, which starts as true.
    return QCoreApplication::translate("CliTexts",
                                       "新视频的标题取自原视频１（first，默认）或原视频２（second）。");
}
inline QString MergeFormatOption()
{
    return QCoreApplication::translate("CliTexts", "新视频格式：mp4、flv、mov、mkv、ts 或 wmv。");
}
inline QString MergeOutputOption()
{
    // Names no default, unlike OutputOption: a merge without -o is answered with MissingOutput.
    return QCoreApplication::translate("CliTexts", "新视频保存到此文件夹。");
}

// Usage errors: one line, followed by the line of UsageHint.
// %1 the program and the command as typed ("korimbo-cli convert").
inline QString UsageHint()
{
    // CliOutput::usageError fills %1 with the program and, when there is one, the command, so the
    // hint leads to the help of the command that was typed.
    return QCoreApplication::translate("CliTexts", "用 “%1 --help” 查看用法。");
}
inline QString MissingCommand()
{
    return QCoreApplication::translate("CliTexts", "缺少子命令");
}
inline QString UnknownCommand()
{
    return QCoreApplication::translate("CliTexts", "未知的子命令：%1");
}
inline QString UnknownOption()
{
    return QCoreApplication::translate("CliTexts", "未知的选项：%1");
}
inline QString MissingFormat()
{
    return QCoreApplication::translate("CliTexts", "缺少目标格式（-f）");
}
// Between the entries of a list in a message.
inline QString ListSeparator()
{
    return QCoreApplication::translate("CliTexts", "、");
}
inline QString UnknownFormat()
{
    // %1 is the refused format and %2 the choices, with ListSeparator between them. Filling both
    // in one arg(a, b) call keeps a "%2" typed by the user from being taken for the second mark.
    return QCoreApplication::translate("CliTexts", "不支持的目标格式：%1（可选 %2）");
}
inline QString BlankOutputFolder()
{
    // For an -o whose value is blank, as opposed to no -o at all, which has a default in
    // "convert".
    return QCoreApplication::translate("CliTexts", "-o 需要一个文件夹");
}
inline QString OutputAndBeside()
{
    return QCoreApplication::translate("CliTexts", "-o 和 --beside 只能选一个");
}
inline QString NotACount()
{
    // %1 is the option and %2 the value as typed: "-j" and "x" give “-j 需要一个正整数，而不是 “x””.
    return QCoreApplication::translate("CliTexts", "%1 需要一个正整数，而不是 “%2”");
}
inline QString MissingInputs()
{
    return QCoreApplication::translate("CliTexts", "缺少要转换的文件、文件夹或地址");
}
inline QString MissingOutput()
{
    return QCoreApplication::translate("CliTexts", "缺少新视频的保存位置（-o）");
}
inline QString UnknownTransition()
{
    return QCoreApplication::translate("CliTexts", "未知的转场特效：%1");
}
inline QString UnknownTitle()
{
    return QCoreApplication::translate("CliTexts", "--title 只能是 first 或 second，而不是 “%1”");
}
inline QString MissingFirst()
{
    return QCoreApplication::translate("CliTexts", "缺少原视频１（--first）");
}
inline QString MissingSecond()
{
    return QCoreApplication::translate("CliTexts", "缺少原视频２（--second）");
}
inline QString UnknownExisting()
{
    return QCoreApplication::translate("CliTexts", "--existing 只能是 skip、number 或 replace，而不是 “%1”");
}
inline QString UnexpectedArgument()
{
    return QCoreApplication::translate("CliTexts", "多余的参数：%1");
}

inline QString EncoderMissing()
{
    return QCoreApplication::translate("CliTexts", "编码器不存在：%1");
}
inline QString NoEncoder()
{
    return QCoreApplication::translate(
        "CliTexts", "未找到 FFmpeg：请把 ffmpeg 放进程序的 bin 文件夹或安装到 PATH 中，或用 --encoder 指定");
}

inline QString OutputFolderUnusable()
{
    return QCoreApplication::translate("CliTexts", "无法创建输出文件夹：%1");
}
inline QString NothingToConvert()
{
    // Inputs were given but held no video; with no input at all the message is MissingInputs, a
    // usage error.
    return QCoreApplication::translate("CliTexts", "没有找到要转换的视频");
}
inline QString NothingToMerge()
{
    // One empty side is enough for this, since new videos come from pairs: 5 first parts and 0
    // second parts make none.
    return QCoreApplication::translate("CliTexts", "原视频１或原视频２中没有视频，没有要合并的新视频");
}
inline QString JoinedPart()
{
    // %2 counts the whole group, the one named in %1 included: "a.mp4" and 3 read as a.mp4 and two
    // more.
    return QCoreApplication::translate("CliTexts", "%1 等 %2 个");
}
inline QString NoWorkFolder()
{
    return QCoreApplication::translate("CliTexts", "无法在 %1 中创建临时文件夹");
}
inline QString OutputInWorkArea()
{
    // %1 is the output folder and %2 the program's work folder that contains it.
    return QCoreApplication::translate("CliTexts", "输出文件夹 %1 在程序的工作文件夹 %2 中，请另选一个");
}
inline QString Stopping()
{
    // The gentle stage of stopping: running items may finish and no new one starts. A second
    // Ctrl+C asks for the immediate stop.
    return QCoreApplication::translate(
        "CliTexts", "正在停止：不再开始新的项目，正在进行的项目完成后结束（再按一次 Ctrl+C 立即停止）");
}
inline QString Ending()
{
    // The hard stage: running encoders are stopped and their unfinished outputs deleted, so no
    // half-written file is left to look like a result.
    return QCoreApplication::translate("CliTexts", "正在结束：停止所有编码器，删除未完成的输出");
}
inline QString Summary()
{
    // Opens the closing line. The held and not-run parts start with their own comma, so they can
    // be added straight after it.
    return QCoreApplication::translate("CliTexts", "成功 %1 个，失败 %2 个");
}
inline QString SummaryHeld(int count)
{
    return QCoreApplication::translate("CliTexts", "，%n 个正由其他进程处理", nullptr, count);
}
inline QString SummaryNotRun()
{
    // Takes its number through arg() as %1, unlike the two parts around it, which take it as a
    // parameter.
    return QCoreApplication::translate("CliTexts", "，未转换 %1 个");
}
inline QString SummarySkipped(int count)
{
    // The skipped items are a share of the numbers already told, not a further group, hence the
    // brackets.
    return QCoreApplication::translate("CliTexts", "（其中已存在、跳过 %n 个）", nullptr, count);
}
// The status of an item whose encoder was ended by a stop, and of one that never started.
inline QString StatusStopped()
{
    return QCoreApplication::translate("CliTexts", "已停止");
}
inline QString StatusNotStarted()
{
    return QCoreApplication::translate("CliTexts", "未开始");
}
// --dry-run: what happens to a file that has an output's name already, an item without an
// output, and the closing line.
inline QString DryRunSkipped()
{
    return QCoreApplication::translate("CliTexts", "已存在，跳过");
}
inline QString DryRunReplaced()
{
    return QCoreApplication::translate("CliTexts", "已存在，成功后替换");
}
inline QString DryRunNoOutput()
{
    return QCoreApplication::translate("CliTexts", "（没有可写入的文件夹）");
}
inline QString DryRunSummary(int count)
{
    // The count covers the items listed, whatever would happen to them in a real run.
    return QCoreApplication::translate("CliTexts", "试运行：共 %n 个项目，没有启动编码器，没有写入文件",
                                       nullptr, count);
}
// After the closing line: items whose source is not there, which the run would report missing.
inline QString DryRunMissing(int count)
{
    // Starts with a semicolon because it continues the line of DryRunSummary.
    return QCoreApplication::translate("CliTexts", "；%n 个项目的原文件不存在", nullptr, count);
}
// A folder INPUT (%1) held files or folders whose names are bytes the system's file name encoding
// cannot read: no path names them, so they were left out.
inline QString NamesLeftOut(const QString &folder, int count)
{
    // translate() puts the count in first and arg() the folder afterwards, so a folder whose own
    // name contains "%n" is shown unchanged.
    return QCoreApplication::translate(
               "CliTexts",
               "%1 中有 %n 个文件或文件夹的名称含有系统编码无法表示的字节，没有加入，请先给它们改名", nullptr,
               count)
        .arg(folder);
}
inline QString DryRunInPlan()
{
    return QCoreApplication::translate("CliTexts", "plan 不运行任何项目，不能与 --dry-run 一起使用");
}
// The logs of a plan's items are those of its runs.
inline QString LogsInPlan()
{
    return QCoreApplication::translate("CliTexts", "plan 不运行任何项目：--verbose 和 --log 请用在 run 上");
}
// After a new video's verdict: the transition between its parts, by the filter's name.
inline QString TransitionUsed()
{
    return QCoreApplication::translate("CliTexts", "转场特效 %1");
}
inline QString TimeLeft()
{
    // %1 is the remaining time as ready text; only the words around it are translated here.
    return QCoreApplication::translate("CliTexts", "%1 left");
}

} // namespace CliTexts
