/*
 * Builds the fixed profile of each list kind once and hands out references to it. make() fills a
 * profile by position, and of() keeps the four results in an array indexed by the kind's numeric
 * value. A new kind therefore needs a case in make() and an array entry at its own number.
 */
#include "core/lists/MediaListKind.h"

namespace
{

const QString Number = QStringLiteral("序号");

MediaListProfile make(MediaListKind kind)
{
    switch (kind) {
    case MediaListKind::Convert:
        // Values are matched by position, so two neighbouring texts or flags swapped by mistake
        // still compile.
        return {kind,
                {Number, QStringLiteral("原视频地址"), QStringLiteral("状态")},
                {60, 805, 100},
                QStringLiteral("第一步：添加原视频"),
                QStringLiteral("请选择要转换的视频"),
                QStringLiteral("请选择视频所在的文件夹"),
                1,
                QStringLiteral("删除已选择的原视频地址"),
                QStringLiteral("正在转换视频，请勿删除！"),
                QStringLiteral("正在转换视频，请勿清空！"),
                false,
                false,
                false,
                true,
                true};
    case MediaListKind::Merge1:
        return {kind,
                {Number, QStringLiteral("原视频１的地址"), QStringLiteral("视频时长")},
                {60, 805, 100},
                QStringLiteral("第一步：添加原视频１"),
                QStringLiteral("请选择要合并的原视频１"),
                QStringLiteral("请选择原视频１所在的文件夹"),
                2,
                QStringLiteral("删除已选择的原视频１地址"),
                QStringLiteral("正在合并视频，请勿删除！"),
                QStringLiteral("正在合并视频，请勿清空！"),
                true,
                true,
                true,
                false,
                false};
    case MediaListKind::Merge2:
        return {kind,
                {Number, QStringLiteral("原视频２的地址"), QStringLiteral("视频时长")},
                {60, 805, 100},
                QStringLiteral("第二步：添加原视频２"),
                QStringLiteral("请选择要合并的原视频２"),
                QStringLiteral("请选择原视频２所在的文件夹"),
                3,
                QStringLiteral("删除已选择的原视频２地址"),
                QStringLiteral("正在合并视频，请勿删除！"),
                QStringLiteral("正在合并视频，请勿清空！"),
                true,
                true,
                true,
                false,
                false};
    // Clip is built after the switch so that each path returns a value; without a default label a
    // compiler can still warn about a kind left out.
    case MediaListKind::Clip:
        break;
    }
    // The duration is at index 2 and the status at 3, while Convert has its status at 2.
    // FolderScan writes durations to column 2, so the duration title must keep that place.
    return {MediaListKind::Clip,
            {Number, QStringLiteral("原视频地址"), QStringLiteral("时长"), QStringLiteral("状态")},
            {60, 703, 100, 100},
            QStringLiteral("第一步：添加原视频"),
            QStringLiteral("请选择要剪辑的原视频１"),
            QStringLiteral("请选择原视频所在的文件夹"),
            4,
            QStringLiteral("删除已选择的原视频地址"),
            QStringLiteral("正在剪辑视频，请勿删除！"),
            QStringLiteral("正在剪辑视频，请勿清空！"),
            true,
            false,
            true,
            false,
            false};
}

} // namespace

const MediaListProfile &MediaListProfile::of(MediaListKind kind)
{
    static const MediaListProfile profiles[] = {make(MediaListKind::Convert), make(MediaListKind::Merge1),
                                                make(MediaListKind::Merge2), make(MediaListKind::Clip)};
    // The value is not checked and must be 0 to 3. The array is built on the first call and is
    // constant, so the reference stays valid until the program ends.
    return profiles[static_cast<int>(kind)];
}
