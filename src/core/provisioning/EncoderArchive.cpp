/*
 * Reads an archive once from front to back, extracting wanted files to temporary ones in the
 * target folder, and renames them only after the whole archive was read without error. Entries are
 * chosen by their last path component, so folders inside the archive never decide where a file
 * lands. A failure or cancel before the renames returns an empty list, and the map that owns the
 * temporary files deletes them. The target folder must already exist.
 */
#include "core/provisioning/EncoderArchive.h"

#include "core/platform/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "core/provisioning/ArchiveLibrary.h"

#include <map>
#include <memory>

namespace EncoderArchive
{

namespace
{

struct ArchiveCloser {
    const ArchiveLibrary *lib;
    void operator()(archive *a) const { lib->readFree(a); }
};
using ArchiveReader = std::unique_ptr<archive, ArchiveCloser>;

// The last component of an entry's path, the only part that decides whether it is wanted.
QString lastComponent(const ArchiveLibrary &lib, archive_entry *entry)
{
    const char *utf8 = lib.pathnameUtf8(entry);
    // The UTF-8 form is null when the stored name cannot be converted; the raw bytes are then
    // decoded as a local file name.
    const QString path = utf8 ? QString::fromUtf8(utf8) : QFile::decodeName(lib.pathname(entry));
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isPlainFile(const ArchiveLibrary &lib, archive_entry *entry)
{
    // A hard link can be listed as a regular file, so the type alone does not rule it out.
    return lib.filetype(entry) == AE_IFREG && lib.hardlink(entry) == nullptr && lib.symlink(entry) == nullptr;
}

bool copyData(const ArchiveLibrary &lib, archive *reader, QFile &out, const std::atomic_bool *cancelled)
{
    char buffer[64 * 1024];
    for (;;) {
        if (cancelled && *cancelled)
            return false;
        const la_ssize_t n = lib.readData(reader, buffer, sizeof buffer);
        if (n == 0)
            return true;
        // Negative is a read error; a short write, as on a full disk, fails too.
        if (n < 0 || out.write(buffer, n) != n)
            return false;
    }
}

} // namespace

QStringList unpack(const QString &archivePath, const QString &folder, const QStringList &names,
                   const std::atomic_bool *cancelled)
{
    // Without the library no archive can be read: the same as an archive that cannot.
    const ArchiveLibrary *lib = ArchiveLibrary::get();
    if (!lib)
        return {};
    ArchiveReader reader(lib->readNew(), ArchiveCloser{lib});
    lib->supportFilterAll(reader.get());
    lib->supportFormatAll(reader.get());
    if (lib->openFilename(reader.get(), QFile::encodeName(archivePath).constData(), 64 * 1024) != ARCHIVE_OK)
        return {};

    const QDir target(folder);
    std::map<QString, std::unique_ptr<QTemporaryFile>> unpacked;
    archive_entry *entry = nullptr;
    int status;
    // A warning still delivers a usable entry; any other status ends the loop and is judged below.
    while ((status = lib->nextHeader(reader.get(), &entry)) == ARCHIVE_OK || status == ARCHIVE_WARN) {
        if (cancelled && *cancelled)
            return {};
        const QString name = lastComponent(*lib, entry);
        // The first match wins: after a/ffmpeg, a later b/ffmpeg is skipped.
        if (!isPlainFile(*lib, entry) || !names.contains(name) || unpacked.count(name))
            continue;
        auto file = std::make_unique<QTemporaryFile>(target.filePath(QStringLiteral(".%1.XXXXXX").arg(name)));
        if (!file->open() || !copyData(*lib, reader.get(), *file, cancelled) || !file->flush())
            return {};
        // Temporary files start out private to their owner; an encoder must be executable by
        // others too.
        file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                             QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                             QFileDevice::ExeOther);
        unpacked[name] = std::move(file);
    }
    // A damaged archive stops with another status, so nothing from it is installed.
    if (status != ARCHIVE_EOF || unpacked.empty())
        return {};

    QStringList installed;
    for (const QString &name : names) {
        const auto it = unpacked.find(name);
        if (it == unpacked.end())
            continue;
        // If a later move fails the result is empty, yet files already moved stay in place.
        if (!PathUtils::moveIntoPlace(*it->second, target.filePath(name)))
            return {};
        installed << name;
    }
    return installed;
}

} // namespace EncoderArchive
