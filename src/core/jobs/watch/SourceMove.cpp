/*
 * Tries one name after another; for the first free one it attempts a plain move, then a copy
 * followed by removal of the source.
 */
#include "core/jobs/watch/SourceMove.h"

#include "core/jobs/batch/BatchOutputPlanner.h"
#include "core/jobs/batch/TempOutput.h"
#include "core/platform/PathUtils.h"
#include "core/platform/Platform.h"

#include <QFile>
#include <QFileInfo>

namespace SourceMove
{

QString into(const QString &source, const QString &target, LeftoverJournal *journal)
{
    if (!PathUtils::ensureFolder(PathUtils::folderOf(target)))
        return {};
    for (int n = 1;; ++n) {
        const QString candidate = n == 1 ? target : BatchOutputPlanner::numbered(target, n);
        // exists() follows links and is false for a link to nothing, so isSymLink() is needed to
        // count that name as taken.
        if (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink())
            continue;
        if (Platform::moveFileNoReplace(source, candidate))
            return candidate;
        // The move failed. If the name is still free, the cause lies elsewhere, such as another
        // file system, and copying can help.
        if (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink())
            continue; // taken in between
        TempOutput copy(candidate, journal);
        if (!copy.create() || !QFile::copy(source, copy.path()) || !copy.commit())
            return {};
        if (QFile::remove(source))
            return candidate;
        // One copy of it, where it was.
        QFile::remove(candidate);
        return {};
    }
}

} // namespace SourceMove
