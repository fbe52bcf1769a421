/*
 * Holds the wording of the clip tab as constants in one namespace. Captions, tips and dialog texts
 * are UiText pairs of Context and a Chinese source text, so a translation can be looked up when a
 * text is shown. Drop-down items are plain QStringLists: those with words keep their Chinese form
 * as the stored value and pass through shownText() only for display, while numeric ones are
 * generated by numberItems() or a small loop. The lists are built during static initialisation, so
 * other static initialisers should not read them.
 */
#pragma once

#include "core/text/UiText.h"

#include <QString>
#include <QStringList>

// Texts of the clip tab: captions of the options panel, the items of its drop-down lists, the
// balloon tips and the pickers' dialog texts.
namespace ClipTexts
{

#if 0 // for lupdate only: the texts below take the namespace as their context
// The macro expands to class members with an access specifier, which a namespace cannot hold,
// hence the #if 0. Its argument must stay equal to the string in Context, or texts extracted by
// lupdate land under a context that the lookups never ask for.
Q_DECLARE_TR_FUNCTIONS(ClipTexts)
#endif
inline constexpr char Context[] = "ClipTexts";

// QT_TR_NOOP only marks the literal and leaves the Chinese text in place. That text is also the
// lookup key: changing one character, even punctuation, detaches its existing translations until
// they are updated.
inline constexpr UiText OptionsHeading{Context, QT_TR_NOOP("第二步：设置新视频选项")};
inline constexpr UiText FormatGroup{Context, QT_TR_NOOP("第三步：选择新视频格式")};
// Format names read the same in any language, so they are plain strings without a translation
// mark.
inline const QStringList FormatCaptions{QStringLiteral("MP4"), QStringLiteral("FLV"), QStringLiteral("MOV"),
                                        QStringLiteral("MKV"), QStringLiteral("TS"),  QStringLiteral("WMV")};
inline constexpr UiText StartButton{Context, QT_TR_NOOP("开始剪辑")};

// The option check boxes.
inline constexpr UiText TrimHead{Context, QT_TR_NOOP("片头减时：")};
inline constexpr UiText TrimTail{Context, QT_TR_NOOP("片尾减时：")};
inline constexpr UiText FrameRate{Context, QT_TR_NOOP("帧速率：")};
inline constexpr UiText Sharpen{Context, QT_TR_NOOP("视频锐化")};
inline constexpr UiText Decolour{Context, QT_TR_NOOP("视频去色")};
inline constexpr UiText RemoveSound{Context, QT_TR_NOOP("去除视频声音")};
inline constexpr UiText FlashGlow{Context, QT_TR_NOOP("闪烁光晕")};
inline constexpr UiText PortraitToLandscape{Context, QT_TR_NOOP("竖屏改横屏")};
inline constexpr UiText LandscapeToPortrait{Context, QT_TR_NOOP("横屏改竖屏")};
inline constexpr UiText FlipHorizontal{Context, QT_TR_NOOP("水平翻转")};
inline constexpr UiText FlipVertical{Context, QT_TR_NOOP("垂直翻转")};
inline constexpr UiText RotateClockwise{Context, QT_TR_NOOP("顺时90度")};
inline constexpr UiText RotateCounterClockwise{Context, QT_TR_NOOP("逆时90度")};
inline constexpr UiText RandomTransition{Context, QT_TR_NOOP("随机转场")};
inline constexpr UiText FadeIn{Context, QT_TR_NOOP("渐入效果")};
inline constexpr UiText ColourShift{Context, QT_TR_NOOP("色彩变幻效果")};
inline constexpr UiText Glow{Context, QT_TR_NOOP("光晕效果")};
inline constexpr UiText PlaybackSpeed{Context, QT_TR_NOOP("播放倍速：")};
inline constexpr UiText SampleRate{Context, QT_TR_NOOP("音频采样率：")};
inline constexpr UiText Subtitle{Context, QT_TR_NOOP("添加滚动字幕：")};
inline constexpr UiText MergeAudio{Context, QT_TR_NOOP("合并音频文件：")};
// The caption ends with the label of the first box behind it (the left distance), so that box has
// no label of its own. The blurred border, resize and crop captions run into their first value in
// the same way.
inline constexpr UiText RemoveWatermark{Context, QT_TR_NOOP("去除视频水印，左距：")};
inline constexpr UiText ImageWatermark{Context, QT_TR_NOOP("添加图片水印：")};
inline constexpr UiText BlurBorder{Context, QT_TR_NOOP("虚化边框背景，将原视频缩小到：")};
inline constexpr UiText UpperLowerImages{Context, QT_TR_NOOP("添加上下图片水印：")};
inline constexpr UiText Resize{Context, QT_TR_NOOP("修改视频尺寸，宽度：")};
inline constexpr UiText Background{Context, QT_TR_NOOP("添加视频背景图片：")};
inline constexpr UiText Crop{Context, QT_TR_NOOP("画面裁切为宽度：")};
inline constexpr UiText Compress{Context, QT_TR_NOOP("压缩视频容量")};
inline constexpr UiText Advanced{Context, QT_TR_NOOP("高级自定义")};

// Labels between the controls.
inline constexpr UiText Seconds{Context, QT_TR_NOOP("秒")};
inline constexpr UiText FramesPerSecond{Context, QT_TR_NOOP("帧/秒")};
inline const QString Kilo = QStringLiteral("k");
inline constexpr UiText Font{Context, QT_TR_NOOP("字体：")};
inline constexpr UiText FontSize{Context, QT_TR_NOOP("字号：")};
inline constexpr UiText Colour{Context, QT_TR_NOOP("颜色：")};
inline constexpr UiText Direction{Context, QT_TR_NOOP("方向：")};
inline constexpr UiText Shadow{Context, QT_TR_NOOP("阴影：")};
inline constexpr UiText BottomDistance{Context, QT_TR_NOOP("底距：")};
inline constexpr UiText ScrollSpeed{Context, QT_TR_NOOP("速度：")};
inline constexpr UiText Left{Context, QT_TR_NOOP("左距：")};
inline constexpr UiText Top{Context, QT_TR_NOOP("顶距：")};
inline constexpr UiText Width{Context, QT_TR_NOOP("宽度：")};
inline constexpr UiText Height{Context, QT_TR_NOOP("高度：")};
// The blanks around the multiplication sign are part of the source text and so of the translation
// key.
inline constexpr UiText TimesHeight{Context, QT_TR_NOOP(" × 高度：")};
inline constexpr UiText NewSize{Context, QT_TR_NOOP("新视频尺寸：")};
inline constexpr UiText Shrink{Context, QT_TR_NOOP("缩小原视频到：")};
inline constexpr UiText Position{Context, QT_TR_NOOP("原视频位置：")};
inline constexpr UiText KeptLeft{Context, QT_TR_NOOP("保留区域的左距：")};
inline constexpr UiText StrengthSmall{Context, QT_TR_NOOP("力度： 小")};
inline constexpr UiText StrengthLarge{Context, QT_TR_NOOP("大")};

// Buttons.
inline constexpr UiText Reverse{Context, QT_TR_NOOP("文字颠倒")};
inline constexpr UiText SingleAudio{Context, QT_TR_NOOP("单个音频")};
inline constexpr UiText RandomAudio{Context, QT_TR_NOOP("随机音频")};
inline constexpr UiText EditWatermark{Context, QT_TR_NOOP("智能编辑水印位置")};
inline constexpr UiText ChooseWatermark{Context, QT_TR_NOOP("选择水印图片")};
inline constexpr UiText EditImage{Context, QT_TR_NOOP("智能编辑图片位置")};
inline constexpr UiText ChooseUpper{Context, QT_TR_NOOP("选择上图")};
inline constexpr UiText ChooseLower{Context, QT_TR_NOOP("选择下图")};
inline constexpr UiText SingleImage{Context, QT_TR_NOOP("单图")};
inline constexpr UiText RandomImage{Context, QT_TR_NOOP("随机图")};
inline constexpr UiText EditCrop{Context, QT_TR_NOOP("智能编辑裁切区域")};
inline constexpr UiText Edit{Context, QT_TR_NOOP("编辑")};
inline constexpr UiText BeforeOptions{Context, QT_TR_NOOP("在选项前执行")};
inline constexpr UiText AfterOptions{Context, QT_TR_NOOP("在选项后执行")};

// Items of the drop-down lists, in their order.
// They are stored as these Chinese texts whatever the language (shownText() gives them as shown).
inline const QStringList Directions{QStringLiteral(QT_TR_NOOP("向左")), QStringLiteral(QT_TR_NOOP("向右"))};
// QT_TR_NOOP yields the bare literal, so QStringLiteral still builds the string at compile time
// while lupdate sees the text. Rewording an item changes what is stored, and a text stored earlier
// would no longer match it.
inline const QStringList NewSizes{QStringLiteral(QT_TR_NOOP("背景图")), QStringLiteral(QT_TR_NOOP("原视频"))};
inline const QStringList Positions{QStringLiteral(QT_TR_NOOP("居中")), QStringLiteral(QT_TR_NOOP("自定义"))};
inline const QStringList Modes{QStringLiteral(QT_TR_NOOP("模式一")), QStringLiteral(QT_TR_NOOP("模式二"))};
inline QString shownText(const QString &item)
{
    // The item's UTF-8 bytes serve as the lookup key. Without a translation, translate() returns
    // the source text, so an item such as "95%" comes back unchanged. The temporary byte array
    // lives until the call ends, which keeps the pointer valid.
    return QCoreApplication::translate(Context, item.toUtf8().constData());
}
// Whole numbers from first to last in steps of step (negative steps count down), with a suffix.
inline QStringList numberItems(int first, int last, int step, const QString &suffix = QString())
{
    QStringList items;
    // The sign of step picks the comparison, and last is included only when a step lands on it:
    // 20, 60, 5 gives 20, 25 … 60, nine items. A step pointing away from last gives an empty list.
    // Step must not be 0, since with first at or above last the loop would never end.
    for (int n = first; step > 0 ? n <= last : n >= last; n += step)
        items << QString::number(n) + suffix;
    return items;
}
inline const QStringList Shadows = numberItems(-5, 5, 1);
inline const QStringList ScrollSpeeds = numberItems(1, 10, 1);
// Counts down from "95%" to "50%", ten items. 100% is left out here, whereas Shrinks below starts
// with it and so also offers the original size.
inline const QStringList BlurShrinks = numberItems(95, 50, -5, QStringLiteral("%"));
inline const QStringList Shrinks = numberItems(100, 50, -5, QStringLiteral("%"));
inline const QStringList FontSizes = numberItems(20, 60, 5);
// 0.5 to 2.0 in tenths, without 1.0.
inline const QStringList SpeedFactors = [] {
    QStringList items;
    // Counting whole tenths avoids the rounding drift of adding 0.1 repeatedly, which could miss
    // 2.0 or the test for 1.0. One fixed decimal keeps the last item "2.0" rather than "2"; 16
    // steps less one give 15 items.
    for (int tenths = 5; tenths <= 20; ++tenths) {
        if (tenths != 10)
            items << QString::number(tenths / 10.0, 'f', 1);
    }
    return items;
}();

// Balloon tips, shown when their control is ticked or selected.
inline constexpr UiText SharpenTip{Context, QT_TR_NOOP("某种程度上提高视频画面的清晰度。")};
inline constexpr UiText SubtitleTip{Context, QT_TR_NOOP("如果字幕【向右】滚动的话，建议把文字顺序颠倒一下。\n"
                                                  "如果字幕【向左】滚动的话，文字的顺序建议不要颠倒。")};
inline constexpr UiText MergeAudioTip{Context, QT_TR_NOOP("如果选择【去除视频声音】，再选择合并新的音频，新音频的音量不变，也就是替换原音频。\n"
                   "如果没有选择【去除视频声音】，再选择合并新的音频，新音频的音量会降低，旧声音音量不变，"
                   "也就是添加背景音频。")};
inline constexpr UiText ImageWatermarkTip{Context, QT_TR_NOOP("可以添加png透明图片。\n也可以添加gif动图。")};
inline constexpr UiText RemoveWatermarkTip{Context, QT_TR_NOOP("将指定区域打成马赛克。建议先拿一个比较短的视频来调试水印的位置。\n"
                   "成功后，再批量操作相同尺寸并且相同水印位置的视频。")};
inline constexpr UiText BackgroundTip{Context, QT_TR_NOOP("背景图片请用PS等软件设计成新视频的大小。\n"
                                                    "比如：1280*720或720*1280等视频常规尺寸\n"
                                                    "如果背景图尺寸小于原视频的话，可能导致视频变形。")};
inline constexpr UiText CropTip{Context, QT_TR_NOOP("如果视频画面不符合裁切条件，会裁切失败！\n"
                                              "批量裁切视频前，请选择尺寸完全一致的视频。\n"
                                              "如果不满足裁切条件，将会跳过裁切步骤，继续保存新视频。")};
inline constexpr UiText CompressTip{Context, QT_TR_NOOP("模式一为有损压缩，模式二为无损压缩。\n"
                                                  "推荐用模式二无损压缩视频，清晰度看不出变化。\n"
                                                  "模式一力度越大，压缩越多，画面越不清晰。")};
// The factor multiplies the running time rather than the speed, so 0.5 turns 10 minutes into 5.
inline constexpr UiText PlaybackSpeedTip{Context, QT_TR_NOOP("倍速数值越大，播放速度越慢。大于1为慢速度，小于1为快速。\n"
                   "比如：一个视频有10分钟，设置为0.5，这个视频就变成5分钟的。")};
inline constexpr UiText AdvancedTip{Context, QT_TR_NOOP("自定义程序命令，老手专用，新手可以忽略本功能。\n"
                                                  "用一个ffmpeg命令，来批量完成视频剪辑工作。")};
inline constexpr UiText AfterOptionsTip{Context, QT_TR_NOOP("在所有选项后面，压缩视频选项的前面执行。")};
inline constexpr UiText FrameRateTip{Context, QT_TR_NOOP("数值越大，视频越流畅。通常设置为30~60左右。")};

// Pickers.
inline constexpr UiText AudioFilter{Context, QT_TR_NOOP("音频文件 (*.mp3 *.wav *.aac)")};
// Qt's file dialogs take the patterns from the brackets, separated by blanks, so a translation
// must keep that part as it is.
inline constexpr UiText ImageFilter{Context, QT_TR_NOOP("图片文件 (*.jpg *.gif *.png *.jpeg)")};
inline constexpr UiText AudioFolderTitle{Context, QT_TR_NOOP("选择音频文件所在的文件夹")};
inline constexpr UiText ImageFolderTitle{Context, QT_TR_NOOP("选择背景图片所在的文件夹")};

} // namespace ClipTexts
