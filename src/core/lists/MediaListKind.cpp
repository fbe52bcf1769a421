/*
 * Supplies the fixed profile of each media list: its column headers, dialog and warning texts, and
 * behaviour flags. make() builds one profile for a kind, and MediaListProfile::of() builds all
 * four on first use and hands out references to them. Texts are kept as context and source string,
 * so nothing is translated while the table is built.
 */
#include "core/lists/MediaListKind.h"

namespace
{

// Shown in the language the program runs in, from the core's catalogue.
constexpr char Context[] = "MediaListTexts";
// QT_TRANSLATE_NOOP only marks the string for lupdate and yields it unchanged. lupdate reads the
// context from the literal in the macro, so that literal has to stay equal to Context, or the
// lookup misses the catalogue entry.
constexpr UiText Number{Context, QT_TRANSLATE_NOOP("MediaListTexts", "序号")};

// The values are filled in by position, so their order must follow the members of
// MediaListProfile. Take care with the five flags at the end: two of them swapped would still
// compile. The second braced list has one number for each column header, and a new column needs an
// entry in both.
MediaListProfile make(MediaListKind kind)
{
    switch (kind) {
    // The status is the third column here, at index 2; Clip has a duration before it, which moves
    // its status to index 3.
    case MediaListKind::Convert:
        return {kind,
                {Number, UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "原视频地址")), UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "状态"))},
                {60, 805, 100},
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "第一步：添加原视频")),
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "请选择要转换的视频")),
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "请选择视频所在的文件夹")),
                1,
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "删除已选择的原视频地址")),
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "正在转换视频，请勿删除！")),
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "正在转换视频，请勿清空！")),
                false,
                false,
                false,
                true,
                true};
    // Both merge lists show a duration in the last column and have no status column. Merge1 and
    // Merge2 differ only in their texts and in the number between them (2 and 3), so a change to
    // the flags of one usually belongs in the other as well.
    case MediaListKind::Merge1:
        return {kind,
                {Number, UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "原视频１的地址")), UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "视频时长"))},
                {60, 805, 100},
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "第一步：添加原视频１")),
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "请选择要合并的原视频１")),
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "请选择原视频１所在的文件夹")),
                2,
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "删除已选择的原视频１地址")),
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "正在合并视频，请勿删除！")),
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "正在合并视频，请勿清空！")),
                true,
                true,
                true,
                false,
                false};
    case MediaListKind::Merge2:
        return {kind,
                {Number, UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "原视频２的地址")), UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "视频时长"))},
                {60, 805, 100},
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "第二步：添加原视频２")),
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "请选择要合并的原视频２")),
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "请选择原视频２所在的文件夹")),
                3,
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "删除已选择的原视频２地址")),
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "正在合并视频，请勿删除！")),
                UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "正在合并视频，请勿清空！")),
                true,
                true,
                true,
                false,
                false};
    // Leaves the switch so that the function ends in a return on every path. Without a default
    // label, compilers that check enum switches can point out a newly added kind that has no case.
    case MediaListKind::Clip:
        break;
    }
    // Names Clip outright instead of passing kind on, as a value that matches no case also ends up
    // here.
    return {MediaListKind::Clip,
            {Number, UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "原视频地址")), UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "时长")), UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "状态"))},
            {60, 703, 100, 100},
            UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "第一步：添加原视频")),
            UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "请选择要剪辑的原视频１")),
            UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "请选择原视频所在的文件夹")),
            4,
            UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "删除已选择的原视频地址")),
            UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "正在剪辑视频，请勿删除！")),
            UiText(Context, QT_TRANSLATE_NOOP("MediaListTexts", "正在剪辑视频，请勿清空！")),
            true,
            false,
            true,
            false,
            false};
}

} // namespace

// The reference stays valid until the program's static objects are destroyed, so callers may keep
// it.
const MediaListProfile &MediaListProfile::of(MediaListKind kind)
{
    // Built once, on the first call; C++ makes that initialisation safe when several threads
    // arrive together. The enum value is the index, so the entries must stand in the order of the
    // enum, starting at 0. The index is not range-checked: a kind that comes from a stored number
    // has to be checked before the cast, as KeptLists::read() does.
    static const MediaListProfile profiles[] = {make(MediaListKind::Convert), make(MediaListKind::Merge1),
                                                make(MediaListKind::Merge2), make(MediaListKind::Clip)};
    return profiles[static_cast<int>(kind)];
}
