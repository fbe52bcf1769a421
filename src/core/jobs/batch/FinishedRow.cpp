/*
 * Decides whether an earlier row's work still stands, from its output path, that file's presence
 * and the source's stamp.
 */
#include "core/jobs/batch/FinishedRow.h"

#include <QDir>
#include <QFileInfo>

bool FinishedRow::stillDone(const QString &plannedOutput) const
{
    if (output.isEmpty() || QDir::cleanPath(plannedOutput) != QDir::cleanPath(output) ||
        !QFileInfo(output).isFile())
        return false;
    if (source.isEmpty())
        return true;
    const FileStamp now = FileStamp::of(source);
    // A link left under the source's name, even a dangling one, means it is not gone.
    if (!sourceStamp.valid())
        return !now.valid() && !QFileInfo(source).isSymLink();
    return now == sourceStamp;
}
