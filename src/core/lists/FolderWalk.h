#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// Reading folders for the folder scan. Works on any thread.
namespace FolderWalk
{

// Every folder below root in scan order, then root itself: the children of a folder as one
// block, followed by the blocks of their descendants. Folders whose name begins with "." are
// skipped, each real folder is listed once (so links back to an ancestor end), folders that
// cannot be read add nothing. Paths end with a separator. Stops early when cancel becomes true.
QStringList folderOrder(const QString &root, const std::atomic_bool *cancel = nullptr);

// The files directly in folder whose name `take` accepts (prefix: folder with a trailing
// separator), in the order the file system lists them, hidden entries included. `leftOut`, when
// given, grows by the entries no path can name (Platform::undecodableNamesIn) that the walk would
// have taken: such files `take` accepts, and such folders but for hidden ones.
QStringList filesIn(const QString &folder, const std::function<bool(const QString &name)> &take,
                    int *leftOut = nullptr);

// filesIn() for the lists' video extensions.
QStringList videoFilesIn(const QString &folder, int *leftOut = nullptr);

} // namespace FolderWalk
