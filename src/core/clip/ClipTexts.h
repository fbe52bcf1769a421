/*
 * Supplies the wording of the clip tab as shared constants that exist once in the program however
 * many sources include them. Fixed captions stand beside item lists computed at start-up by
 * numberItems() or by a small loop, so numberItems() has to stay above the lists that call it.
 * Several texts lean on each other: tips quote captions and list items word for word, and some
 * captions already contain the label of the first box after them. Rewording one therefore means
 * checking its partners.
 */
#pragma once

#include <QString>
#include <QStringList>

// Texts of the clip tab: captions of the options panel, the items of its drop-down lists, the
// balloon tips and the pickers' dialog texts.
namespace ClipTexts
{

inline const QString OptionsHeading = QStringLiteral("第二步：设置新视频选项");
inline const QString FormatGroup = QStringLiteral("第三步：选择新视频格式");
inline const QStringList FormatCaptions{QStringLiteral("MP4"), QStringLiteral("FLV"), QStringLiteral("MOV"),
                                        QStringLiteral("MKV"), QStringLiteral("TS"),  QStringLiteral("WMV")};
inline const QString StartButton = QStringLiteral("开始剪辑");

// The option check boxes.
inline const QString TrimHead = QStringLiteral("片头减时：");
inline const QString TrimTail = QStringLiteral("片尾减时：");
inline const QString FrameRate = QStringLiteral("帧速率：");
inline const QString Sharpen = QStringLiteral("视频锐化");
inline const QString Decolour = QStringLiteral("视频去色");
inline const QString RemoveSound = QStringLiteral("去除视频声音");
inline const QString FlashGlow = QStringLiteral("闪烁光晕");
inline const QString PortraitToLandscape = QStringLiteral("竖屏改横屏");
inline const QString LandscapeToPortrait = QStringLiteral("横屏改竖屏");
inline const QString FlipHorizontal = QStringLiteral("水平翻转");
inline const QString FlipVertical = QStringLiteral("垂直翻转");
inline const QString RotateClockwise = QStringLiteral("顺时90度");
inline const QString RotateCounterClockwise = QStringLiteral("逆时90度");
inline const QString RandomTransition = QStringLiteral("随机转场");
inline const QString FadeIn = QStringLiteral("渐入效果");
inline const QString ColourShift = QStringLiteral("色彩变幻效果");
inline const QString Glow = QStringLiteral("光晕效果");
inline const QString PlaybackSpeed = QStringLiteral("播放倍速：");
inline const QString SampleRate = QStringLiteral("音频采样率：");
inline const QString Subtitle = QStringLiteral("添加滚动字幕：");
inline const QString MergeAudio = QStringLiteral("合并音频文件：");
// Ends with the label of the first box (left distance), so the row needs no separate Left label
// before it.
inline const QString RemoveWatermark = QStringLiteral("去除视频水印，左距：");
inline const QString ImageWatermark = QStringLiteral("添加图片水印：");
// Runs straight on into a percentage: "shrink the original video to:" is completed by an item of
// BlurShrinks.
inline const QString BlurBorder = QStringLiteral("虚化边框背景，将原视频缩小到：");
inline const QString UpperLowerImages = QStringLiteral("添加上下图片水印：");
// Holds the width label itself; TimesHeight then joins the second number, giving "width: … ×
// height: …".
inline const QString Resize = QStringLiteral("修改视频尺寸，宽度：");
inline const QString Background = QStringLiteral("添加视频背景图片：");
inline const QString Crop = QStringLiteral("画面裁切为宽度：");
inline const QString Compress = QStringLiteral("压缩视频容量");
inline const QString Advanced = QStringLiteral("高级自定义");

// Labels between the controls.
inline const QString Seconds = QStringLiteral("秒");
inline const QString FramesPerSecond = QStringLiteral("帧/秒");
inline const QString Kilo = QStringLiteral("k");
inline const QString Font = QStringLiteral("字体：");
inline const QString FontSize = QStringLiteral("字号：");
inline const QString Colour = QStringLiteral("颜色：");
inline const QString Direction = QStringLiteral("方向：");
inline const QString Shadow = QStringLiteral("阴影：");
inline const QString BottomDistance = QStringLiteral("底距：");
inline const QString ScrollSpeed = QStringLiteral("速度：");
inline const QString Left = QStringLiteral("左距：");
inline const QString Top = QStringLiteral("顶距：");
inline const QString Width = QStringLiteral("宽度：");
inline const QString Height = QStringLiteral("高度：");
// The leading blank is part of the text and keeps the multiplication sign off the box before it.
inline const QString TimesHeight = QStringLiteral(" × 高度：");
inline const QString NewSize = QStringLiteral("新视频尺寸：");
inline const QString Shrink = QStringLiteral("缩小原视频到：");
inline const QString Position = QStringLiteral("原视频位置：");
inline const QString KeptLeft = QStringLiteral("保留区域的左距：");
// The low end of the strength scale; StrengthLarge is the high end, so the two only make sense as
// a pair.
inline const QString StrengthSmall = QStringLiteral("力度： 小");
inline const QString StrengthLarge = QStringLiteral("大");

// Buttons.
inline const QString Reverse = QStringLiteral("文字颠倒");
inline const QString SingleAudio = QStringLiteral("单个音频");
inline const QString RandomAudio = QStringLiteral("随机音频");
inline const QString EditWatermark = QStringLiteral("智能编辑水印位置");
inline const QString ChooseWatermark = QStringLiteral("选择水印图片");
inline const QString EditImage = QStringLiteral("智能编辑图片位置");
inline const QString ChooseUpper = QStringLiteral("选择上图");
inline const QString ChooseLower = QStringLiteral("选择下图");
inline const QString SingleImage = QStringLiteral("单图");
inline const QString RandomImage = QStringLiteral("随机图");
inline const QString EditCrop = QStringLiteral("智能编辑裁切区域");
inline const QString Edit = QStringLiteral("编辑");
inline const QString BeforeOptions = QStringLiteral("在选项前执行");
inline const QString AfterOptions = QStringLiteral("在选项后执行");

// Items of the drop-down lists, in their order.
inline const QStringList Directions{QStringLiteral("向左"), QStringLiteral("向右")};
// Completes the NewSize label: the new video takes its size from the background picture or from
// the original video.
inline const QStringList NewSizes{QStringLiteral("背景图"), QStringLiteral("原视频")};
inline const QStringList Positions{QStringLiteral("居中"), QStringLiteral("自定义")};
// CompressTip describes the first mode as lossy and the second as lossless, so the order here and
// that text must change together.
inline const QStringList Modes{QStringLiteral("模式一"), QStringLiteral("模式二")};
// Whole numbers from first to last in steps of step (negative steps count down), with a suffix.
inline QStringList numberItems(int first, int last, int step, const QString &suffix = QString())
{
    // The step must not be zero: n would never move, and the loop would not end whenever first is
    // at or above last.
    QStringList items;
    // The sign of the step picks the comparison. With 95, 50, -5 the items run 95, 90 … 50 and the
    // loop stops at 45. The last number is included only if a step lands on it, and a range that
    // runs against its step gives an empty list.
    for (int n = first; step > 0 ? n <= last : n >= last; n += step)
        items << QString::number(n) + suffix;
    return items;
}
// Eleven items with "0" in the middle; positive numbers carry no plus sign.
inline const QStringList Shadows = numberItems(-5, 5, 1);
// Ascending order matters to a choice by prefix such as ClipRules::pickItem: "1" also begins "10",
// and finds "1" only because that comes first.
inline const QStringList ScrollSpeeds = numberItems(1, 10, 1);
// Starts at 95%, unlike Shrinks, whose first item of 100% leaves the original size unchanged.
inline const QStringList BlurShrinks = numberItems(95, 50, -5, QStringLiteral("%"));
inline const QStringList Shrinks = numberItems(100, 50, -5, QStringLiteral("%"));
inline const QStringList FontSizes = numberItems(20, 60, 5);
// 0.5 to 2.0 in tenths, without 1.0.
inline const QStringList SpeedFactors = [] {
    // Counts in whole tenths, so the test for 1.0 is exact and no rounding error builds up as it
    // would when adding 0.1 repeatedly. The result is fifteen items: "0.5" to "0.9", then "1.1" to
    // "2.0", each with one decimal.
    QStringList items;
    for (int tenths = 5; tenths <= 20; ++tenths) {
        if (tenths != 10)
            items << QString::number(tenths / 10.0, 'f', 1);
    }
    return items;
}();

// Balloon tips, shown when their control is ticked or selected.
inline const QString SharpenTip = QStringLiteral("某种程度上提高视频画面的清晰度。");
// Text moving to the right shows its last character first, which is why reversing is advised for
// that direction only. The bracketed words are the items of Directions.
inline const QString SubtitleTip = QStringLiteral("如果字幕【向右】滚动的话，建议把文字顺序颠倒一下。\n"
                                                  "如果字幕【向左】滚动的话，文字的顺序建议不要颠倒。");
// The bracketed words repeat the RemoveSound caption. The tip tells two outcomes apart: with that
// box ticked the new audio replaces the old, without it the new audio plays more quietly behind
// it.
inline const QString MergeAudioTip =
    QStringLiteral("如果选择【去除视频声音】，再选择合并新的音频，新音频的音量不变，也就是替换原音频。\n"
                   "如果没有选择【去除视频声音】，再选择合并新的音频，新音频的音量会降低，旧声音音量不变，"
                   "也就是添加背景音频。");
inline const QString ImageWatermarkTip = QStringLiteral("可以添加png透明图片。\n也可以添加gif动图。");
inline const QString RemoveWatermarkTip =
    QStringLiteral("将指定区域打成马赛克。建议先拿一个比较短的视频来调试水印的位置。\n"
                   "成功后，再批量操作相同尺寸并且相同水印位置的视频。");
inline const QString BackgroundTip = QStringLiteral("背景图片请用PS等软件设计成新视频的大小。\n"
                                                    "比如：1280*720或720*1280等视频常规尺寸\n"
                                                    "如果背景图尺寸小于原视频的话，可能导致视频变形。");
// Tells the user that a crop that cannot be done is skipped and the video still saved, so it has
// to agree with what the clipping run does.
inline const QString CropTip = QStringLiteral("如果视频画面不符合裁切条件，会裁切失败！\n"
                                              "批量裁切视频前，请选择尺寸完全一致的视频。\n"
                                              "如果不满足裁切条件，将会跳过裁切步骤，继续保存新视频。");
inline const QString CompressTip = QStringLiteral("模式一为有损压缩，模式二为无损压缩。\n"
                                                  "推荐用模式二无损压缩视频，清晰度看不出变化。\n"
                                                  "模式一力度越大，压缩越多，画面越不清晰。");
inline const QString PlaybackSpeedTip =
    QStringLiteral("倍速数值越大，播放速度越慢。大于1为慢速度，小于1为快速。\n"
                   "比如：一个视频有10分钟，设置为0.5，这个视频就变成5分钟的。");
inline const QString AdvancedTip = QStringLiteral("自定义程序命令，老手专用，新手可以忽略本功能。\n"
                                                  "用一个ffmpeg命令，来批量完成视频剪辑工作。");
// States an order of work: the options, then the custom command, then compression.
inline const QString AfterOptionsTip = QStringLiteral("在所有选项后面，压缩视频选项的前面执行。");
inline const QString FrameRateTip = QStringLiteral("数值越大，视频越流畅。通常设置为30~60左右。");

// Pickers.
inline const QString AudioFilter = QStringLiteral("音频文件 (*.mp3 *.wav *.aac)");
// Qt's file dialogs read the patterns from the brackets, separated by blanks; only the words
// before them are free to change.
inline const QString ImageFilter = QStringLiteral("图片文件 (*.jpg *.gif *.png *.jpeg)");
inline const QString AudioFolderTitle = QStringLiteral("选择音频文件所在的文件夹");
inline const QString ImageFolderTitle = QStringLiteral("选择背景图片所在的文件夹");

} // namespace ClipTexts
