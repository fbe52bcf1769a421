/*
 * Holds the transition table as two parallel texts and turns the choice in the transition box into
 * an entry of it.
 */
#include "core/jobs/merge/Transitions.h"

#include <QRandomGenerator>

namespace Transitions
{

namespace
{

// Kept as one text per list, entries separated by CR LF, and split once.
const QString FilterText = QStringLiteral(
    "fade\r\nfadeblack\r\nfadewhite\r\ndistance\r\nwipeleft\r\nwiperight\r\nwipeup\r\nwipedown\r\n"
    "slideleft\r\nslideright\r\nslideup\r\nslidedown\r\nsmoothleft\r\nsmoothright\r\nsmoothup\r\n"
    "smoothdown\r\ncirclecrop\r\nrectcrop\r\ncircleclose\r\ncircleopen\r\nhorzclose\r\nhorzopen\r\n"
    "vertclose\r\nvertopen\r\ndiagbl\r\ndiagbr\r\ndiagtl\r\ndiagtr\r\ndissolve\r\npixelize\r\nradial");

// The order must follow FilterText line by line, since a label and its filter are matched by
// position alone. A new entry needs a line in both texts and a higher Count.
const QString LabelText = QStringLiteral(
    "渐变渐入\r\n渐黑切换\r\n渐白切换\r\n溶入切换\r\n向左擦入\r\n向右擦入\r\n向上擦入\r\n向下擦入\r\n"
    "向左滑动\r\n向右滑动\r\n向上滑动\r\n向下滑动\r\n向左渐入\r\n向右渐入\r\n向上渐入\r\n向下渐入\r\n"
    "圆形扩展\r\n方形扩展\r\n圆形渐入\r\n圆形渐出\r\n水平渐入\r\n水平渐出\r\n垂直渐入\r\n垂直渐出\r\n"
    "右上渐入\r\n左上渐入\r\n右下渐入\r\n左下渐入\r\n溶解切换\r\n像素化\r\n指针效果");

} // namespace

const QStringList &filterNames()
{
    static const QStringList names = FilterText.split(QStringLiteral("\r\n"));
    return names;
}

const QStringList &labels()
{
    static const QStringList texts = LabelText.split(QStringLiteral("\r\n"));
    return texts;
}

int entryFor(int boxIndex, const std::function<int()> &draw)
{
    // Entries 1 and 31 pass as they are; 0, -1 and 32 go to the draw.
    if (boxIndex >= 1 && boxIndex <= Count)
        return boxIndex;
    return draw();
}

int randomEntry()
{
    // bounded() leaves out its upper end, so Count + 1 is what lets 31 be drawn.
    return QRandomGenerator::global()->bounded(1, Count + 1);
}

} // namespace Transitions
