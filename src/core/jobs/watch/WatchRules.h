#pragma once

#include <QString>

// What a watch folder never takes.
namespace WatchRules
{

// A file still on its way under a name of its own: a download or a copy ("a.mp4.part",
// "a.mp4.crdownload", "a.tmp"), a hidden name (".a.mp4.Xy12Ab" of rsync, "._a.mp4" of another
// system's copy), or an unfinished output of this program ("a.part-Ab12Cd.mp4").
bool isUnfinishedName(const QString &fileName);

// A folder's path without a trailing separator (the root's own aside).
QString folderPath(QString folder);

// Whether `path` is `folder` or lies below it (both absolute, cleaned, without trailing separator).
bool isAtOrBelow(const QString &path, const QString &folder);

} // namespace WatchRules
