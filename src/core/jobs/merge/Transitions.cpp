/*
 * Keeps the merge's transitions as two parallel tables, encoder filter names and box labels, and
 * turns a box index into a table entry. Names and plain labels are built on first use and then
 * shared by reference, while the window's labels are looked up afresh on each call. Entries count
 * from 1 and the lists from 0, so entry k stands at list index k - 1. A new transition goes at the
 * same place in both tables, with Count raised to match.
 */
#include "core/jobs/merge/Transitions.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace Transitions
{

namespace
{

// Kept as one text, entries separated by CR LF, and split once.
const QString FilterText = QStringLiteral(
    "fade\r\nfadeblack\r\nfadewhite\r\ndistance\r\nwipeleft\r\nwiperight\r\nwipeup\r\nwipedown\r\n"
    "slideleft\r\nslideright\r\nslideup\r\nslidedown\r\nsmoothleft\r\nsmoothright\r\nsmoothup\r\n"
    "smoothdown\r\ncirclecrop\r\nrectcrop\r\ncircleclose\r\ncircleopen\r\nhorzclose\r\nhorzopen\r\n"
    "vertclose\r\nvertopen\r\ndiagbl\r\ndiagbr\r\ndiagtl\r\ndiagtr\r\ndissolve\r\npixelize\r\nradial");

// The box's labels, marked for the translation tools: the window shows them in its language,
// korimbo-cli takes them as written here.
const char *const LabelTexts[] = {
    QT_TRANSLATE_NOOP("Transitions", "渐变渐入"), QT_TRANSLATE_NOOP("Transitions", "渐黑切换"),
    QT_TRANSLATE_NOOP("Transitions", "渐白切换"), QT_TRANSLATE_NOOP("Transitions", "溶入切换"),
    QT_TRANSLATE_NOOP("Transitions", "向左擦入"), QT_TRANSLATE_NOOP("Transitions", "向右擦入"),
    QT_TRANSLATE_NOOP("Transitions", "向上擦入"), QT_TRANSLATE_NOOP("Transitions", "向下擦入"),
    QT_TRANSLATE_NOOP("Transitions", "向左滑动"), QT_TRANSLATE_NOOP("Transitions", "向右滑动"),
    QT_TRANSLATE_NOOP("Transitions", "向上滑动"), QT_TRANSLATE_NOOP("Transitions", "向下滑动"),
    QT_TRANSLATE_NOOP("Transitions", "向左渐入"), QT_TRANSLATE_NOOP("Transitions", "向右渐入"),
    QT_TRANSLATE_NOOP("Transitions", "向上渐入"), QT_TRANSLATE_NOOP("Transitions", "向下渐入"),
    QT_TRANSLATE_NOOP("Transitions", "圆形扩展"), QT_TRANSLATE_NOOP("Transitions", "方形扩展"),
    QT_TRANSLATE_NOOP("Transitions", "圆形渐入"), QT_TRANSLATE_NOOP("Transitions", "圆形渐出"),
    QT_TRANSLATE_NOOP("Transitions", "水平渐入"), QT_TRANSLATE_NOOP("Transitions", "水平渐出"),
    QT_TRANSLATE_NOOP("Transitions", "垂直渐入"), QT_TRANSLATE_NOOP("Transitions", "垂直渐出"),
    QT_TRANSLATE_NOOP("Transitions", "右上渐入"), QT_TRANSLATE_NOOP("Transitions", "左上渐入"),
    QT_TRANSLATE_NOOP("Transitions", "右下渐入"), QT_TRANSLATE_NOOP("Transitions", "左下渐入"),
    QT_TRANSLATE_NOOP("Transitions", "溶解切换"), QT_TRANSLATE_NOOP("Transitions", "像素化"),
    QT_TRANSLATE_NOOP("Transitions", "指针效果"),
};

} // namespace

const QStringList &filterNames()
{
    // The separator must be the whole CR LF: split at LF alone, each name but the last would keep
    // a trailing CR.
    static const QStringList names = FilterText.split(QStringLiteral("\r\n"));
    return names;
}

const QStringList &labels()
{
    static const QStringList texts = [] {
        QStringList list;
        for (const char *label : LabelTexts)
            list << QString::fromUtf8(label);
        return list;
    }();
    return texts;
}

QStringList shownLabels()
{
    // Not cached, so a translator installed later takes effect at the next call. The context must
    // equal the one in QT_TRANSLATE_NOOP, or the lookup falls back to the source text.
    QStringList list;
    for (const char *label : LabelTexts)
        list << QCoreApplication::translate("Transitions", label);
    return list;
}

int entryFor(int boxIndex, const std::function<int()> &draw)
{
    // Index 31 comes back as it is, while -1, 0 and 32 go to `draw`, which is not called
    // otherwise.
    if (boxIndex >= 1 && boxIndex <= Count)
        return boxIndex;
    return draw();
}

int randomEntry()
{
    // The upper bound is exclusive, so Count + 1 = 32 yields 1 to 31.
    return QRandomGenerator::global()->bounded(1, Count + 1);
}

} // namespace Transitions
