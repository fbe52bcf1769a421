#pragma once

#include <QCoreApplication>
#include <QString>

// Texts of korimbo-cli's clip command: its option descriptions, usage errors and the messages
// about its settings file. The verdicts of the items are the clip job's own texts.
namespace ClipCliTexts
{

inline QString ClipSummary()
{
    return QCoreApplication::translate("ClipCliTexts", "按窗口程序里设置好的剪辑选项批量剪辑视频");
}
inline QString OptionsOption()
{
    return QCoreApplication::translate(
        "ClipCliTexts",
        "剪辑选项所在的设置文件（与窗口程序的config.ini同一格式：[批量剪辑视频]一节，GBK编码），"
        "默认为窗口程序自己的设置文件；其中的相对路径从该文件所在的文件夹算起。");
}
inline QString FormatOption()
{
    return QCoreApplication::translate("ClipCliTexts", "新视频格式：mp4、flv、mov、mkv、ts 或 wmv。");
}
inline QString OutputOption()
{
    return QCoreApplication::translate("ClipCliTexts", "新视频保存到此文件夹（默认：当前文件夹）。");
}
inline QString ExistingOption()
{
    return QCoreApplication::translate(
        "ClipCliTexts",
        "新视频的文件已存在时：skip 跳过该视频（默认），number 另存为 name_2 等新名字，replace "
        "剪辑成功后替换它。");
}
inline QString JobsOption()
{
    return QCoreApplication::translate("ClipCliTexts", "同时剪辑 N 个视频（默认 1）。");
}
inline QString InputsArgument()
{
    return QCoreApplication::translate("ClipCliTexts",
                                       "视频文件或文件夹（包括子文件夹里的视频）；“-” 从标准输入逐行读取。");
}

// Usage errors and refused starts: one line.
inline QString MissingInputs()
{
    return QCoreApplication::translate("ClipCliTexts", "缺少要剪辑的视频文件或文件夹");
}
inline QString BlankOptionsFile()
{
    return QCoreApplication::translate("ClipCliTexts", "--options 需要一个文件");
}
inline QString OptionsUnreadable()
{
    return QCoreApplication::translate("ClipCliTexts", "无法读取剪辑选项文件：%1");
}
inline QString NoOptionTicked()
{
    return QCoreApplication::translate("ClipCliTexts",
                                       "剪辑选项文件 %1 的 [批量剪辑视频] 一节中没有勾选任何剪辑选项");
}
// %1 the settings file, %2 the clip job's own message ("片头减时：填写的数值不正确，请重新填写！").
inline QString OptionsRejected()
{
    return QCoreApplication::translate("ClipCliTexts", "剪辑选项文件 %1：%2");
}

inline QString NothingToClip()
{
    return QCoreApplication::translate("ClipCliTexts", "没有找到要剪辑的视频");
}

} // namespace ClipCliTexts
