#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

// Takes the encoder's programs out of a downloaded, already verified package archive (tar with
// any compression libarchive reads). An entry is only ever chosen by its name: regular file
// entries whose last path component is one of the wanted names are written, always straight
// into the target folder under that name; directories, symbolic and hard links, device entries
// and everything else are skipped, so no entry path ("../x", "/x") and no link can make a write
// land outside the folder.
namespace EncoderArchive
{

// Unpacks the first regular entry of each name in `names` into `folder` with the executable
// bits set. The files take their names only after the whole archive has been read without
// error, in the order of `names` (put the one whose appearance means "installed" last).
// Returns the names installed; empty when the archive is unreadable or damaged, holds none of
// the names, a file could not be written, or `cancelled` became true on the way.
QStringList unpack(const QString &archivePath, const QString &folder, const QStringList &names,
                   const std::atomic_bool *cancelled = nullptr);

} // namespace EncoderArchive
