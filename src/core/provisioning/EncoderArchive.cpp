#include "core/provisioning/EncoderArchive.h"

#include "core/platform/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <archive.h>
#include <archive_entry.h>

#include <map>
#include <memory>

namespace EncoderArchive
{

namespace
{

struct ArchiveCloser {
    void operator()(archive *a) const { archive_read_free(a); }
};
using ArchiveReader = std::unique_ptr<archive, ArchiveCloser>;

// The last component of an entry's path, the only part that decides whether it is wanted.
QString lastComponent(archive_entry *entry)
{
    const char *utf8 = archive_entry_pathname_utf8(entry);
    const QString path = utf8 ? QString::fromUtf8(utf8) : QFile::decodeName(archive_entry_pathname(entry));
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isPlainFile(archive_entry *entry)
{
    return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr &&
           archive_entry_symlink(entry) == nullptr;
}

bool copyData(archive *reader, QFile &out, const std::atomic_bool *cancelled)
{
    char buffer[64 * 1024];
    for (;;) {
        if (cancelled && *cancelled)
            return false;
        const la_ssize_t n = archive_read_data(reader, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0 || out.write(buffer, n) != n)
            return false;
    }
}

} // namespace

QStringList unpack(const QString &archivePath, const QString &folder, const QStringList &names,
                   const std::atomic_bool *cancelled)
{
    ArchiveReader reader(archive_read_new());
    archive_read_support_filter_all(reader.get());
    archive_read_support_format_all(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 64 * 1024) !=
        ARCHIVE_OK)
        return {};

    const QDir target(folder);
    std::map<QString, std::unique_ptr<QTemporaryFile>> unpacked;
    archive_entry *entry = nullptr;
    int status;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK ||
           status == ARCHIVE_WARN) {
        if (cancelled && *cancelled)
            return {};
        const QString name = lastComponent(entry);
        if (!isPlainFile(entry) || !names.contains(name) || unpacked.count(name))
            continue;
        auto file = std::make_unique<QTemporaryFile>(target.filePath(QStringLiteral(".%1.XXXXXX").arg(name)));
        if (!file->open() || !copyData(reader.get(), *file, cancelled) || !file->flush())
            return {};
        file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                             QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                             QFileDevice::ExeOther);
        unpacked[name] = std::move(file);
    }
    if (status != ARCHIVE_EOF || unpacked.empty())
        return {};

    QStringList installed;
    for (const QString &name : names) {
        const auto it = unpacked.find(name);
        if (it == unpacked.end())
            continue;
        if (!PathUtils::moveIntoPlace(*it->second, target.filePath(name)))
            return {};
        installed << name;
    }
    return installed;
}

} // namespace EncoderArchive
