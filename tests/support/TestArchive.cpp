/*
 * Produces inputs for archive tests: a shell script posing as an encoder, tar.xz files written
 * through libarchive, and file digests. Entry paths and link targets go into the archive as given,
 * with no check on where they point. Failures come back as false or an empty string.
 */
#include "TestArchive.h"

#include <QCryptographicHash>
#include <QFile>

#include <archive.h>
#include <archive_entry.h>

namespace TestArchive
{

QByteArray encoderScript()
{
    return "#!/bin/sh\necho 'ffmpeg version 0.0-test Copyright (c) the test'\n";
}

bool writeEncoder(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(encoderScript()) != encoderScript().size())
        return false;
    // Linux refuses to execute a file that is still open for writing, and closing also flushes the
    // script to disk before its mode changes.
    file.close();
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

bool writeTarXz(const QString &archivePath, const QList<Entry> &entries)
{
    archive *out = archive_write_new();
    // Filter and format have to be set before the archive is opened.
    archive_write_add_filter_xz(out);
    archive_write_set_format_pax_restricted(out);
    bool ok = archive_write_open_filename(out, QFile::encodeName(archivePath).constData()) == ARCHIVE_OK;
    for (const Entry &e : entries) {
        if (!ok)
            break;
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.toUtf8().constData());
        switch (e.kind) {
        case Entry::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            // The tar header precedes the content, so the size has to be known before any data is
            // written.
            archive_entry_set_size(entry, e.data.size());
            break;
        case Entry::Directory:
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
            break;
        case Entry::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_perm(entry, 0777);
            archive_entry_set_symlink(entry, e.linkTarget.toUtf8().constData());
            break;
        case Entry::Hardlink:
            // A hard link is a regular entry with a link target; it carries no content here, so no
            // size is set.
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_hardlink(entry, e.linkTarget.toUtf8().constData());
            break;
        }
        ok = archive_write_header(out, entry) == ARCHIVE_OK;
        if (ok && e.kind == Entry::File && !e.data.isEmpty())
            ok = archive_write_data(out, e.data.constData(), size_t(e.data.size())) == e.data.size();
        archive_entry_free(entry);
    }
    // Closing writes the end of the archive and can itself fail. It stands left of && so that it
    // runs even after an entry has failed.
    ok = archive_write_close(out) == ARCHIVE_OK && ok;
    archive_write_free(out);
    return ok;
}

QString sha256Of(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty string, which can't equal a real digest.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

} // namespace TestArchive
