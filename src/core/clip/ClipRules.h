#pragma once

#include <QString>
#include <QStringList>

struct ClipOptionsRecord;

// The rules of the clip options panel as plain functions of the record: which controls are
// enabled, when "开始剪辑" may be pressed, how a stored text picks a drop-down item, and the
// subtitle text reversal.
namespace ClipRules
{

// Groups of controls that follow one condition of the panel.
enum class Dependent {
    TrimHeadSeconds,
    TrimTailSeconds,
    FrameRateValue,
    SubtitleControls, // text box, "文字颠倒", font, size, colour, direction, shadow, bottom distance, speed
    AudioControls,    // path box, "单个音频", "随机音频"
    RemoveWatermarkControls, // left, top, width, height, "智能编辑水印位置"
    ImageWatermarkControls,  // path box, "选择水印图片", left, top, "智能编辑图片位置"
    ResizeBoxes,
    BlurShrink,
    UpperLowerControls, // both path boxes, "选择上图", "选择下图"
    BackgroundControls, // path box, "单图", "随机图", new size, shrink, position
    PositionOffsets,    // the position's left and top boxes
    CropControls,       // width, height, left, top, "智能编辑裁切区域"
    CompressMode,
    CompressStrength,
    SpeedFactor,
    ThreadCount,
    AdvancedControls, // "编辑", "在选项前执行", "在选项后执行"
    SampleRateValue,
};
inline constexpr int DependentCount = int(Dependent::SampleRateValue) + 1;

bool isEnabled(Dependent dependent, const ClipOptionsRecord &record);

// Disabled with an empty list; otherwise enabled when any option box is ticked.
bool startEnabled(const ClipOptionsRecord &record, int rowCount);

// The first item that begins with the stored text, letter case ignored; fallback when none does.
QString pickItem(const QStringList &items, const QString &stored, const QString &fallback);

// The text with its characters (code points) in reverse order: a character outside the basic
// plane stays whole, so reversing twice gives the text back.
QString reversed(const QString &text);

} // namespace ClipRules
