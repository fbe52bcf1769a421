/*
 * Holds the lists' shared captions as inline constants, so the sources that include them use the
 * same objects, and builds the row count caption.
 */
#pragma once

#include <QString>

// Texts shown by the media lists that are the same for every list.
namespace ListTexts
{

inline const QString AddVideo = QStringLiteral("添加视频");
inline const QString AddFolder = QStringLiteral("添加视频文件夹");
inline const QString AddStream = QStringLiteral("添加m3u8视频地址");
inline const QString Clear = QStringLiteral("清空表格");
inline const QString SelectAll = QStringLiteral("全选");
inline const QString Invert = QStringLiteral("反选");

inline const QString MenuPlay = QStringLiteral("播放原视频");
inline const QString MenuOpenFolder = QStringLiteral("打开原视频文件夹");
inline const QString MenuDelete = QStringLiteral("删除已选择");
inline const QString MenuClear = QStringLiteral("清空表格");

// Names the same seven extensions as ListRules::videoExtensions() and has to be changed along with
// it; ";;" separates the filters.
inline const QString MessageTitle = QStringLiteral("友情提示");
inline const QString DialogFilter =
    QStringLiteral("视频文件 (*.mp4 *.wmv *.flv *.ts *.mov *.mkv *.avi);;所有格式 (*)");

inline const QString MergeAll1 = QStringLiteral("合并所有原视频１");
inline const QString MergeAll2 = QStringLiteral("合并所有原视频２");
inline const QString StartMerge = QStringLiteral("开始合并");
// The total's number stands over the blanks.
inline const QString MergeTotalCaption = QStringLiteral("可生成              个新视频");
inline const QString MergeTotalLead = QStringLiteral("可生成");

inline QString countLabel(int rows)
{
    // The number replaces %1, so 12 rows read "共 12 个视频"; ListRules::mergeCounters() builds the
    // same text on its own.
    return QStringLiteral("共 %1 个视频").arg(rows);
}

} // namespace ListTexts
