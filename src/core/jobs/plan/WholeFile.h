#pragma once

#include <QByteArray>
#include <QString>

// The way the files of a plan's state folder are written: a reader, on this machine or another
// one sharing the folder, sees the file as it was or as it is now, never half of it.
namespace WholeFile
{

// Writes `bytes` beside `path` under a name of this write's own, then renames it over `path`.
// It does not wait for the disk: what the state's files say serves while their writers live or
// can be done again (see the callers). False, leaving `path` as it was, when any step fails.
bool replace(const QString &path, const QByteArray &bytes);

} // namespace WholeFile
