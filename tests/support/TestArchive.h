#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Builds package archives for the provisioning tests, including entries no honest package holds.
namespace TestArchive
{

struct Entry {
    enum Kind { File, Directory, Symlink, Hardlink };
    Kind kind = File;
    QString path;       // exactly as stored: "a/ffmpeg", "../evil", "/abs/evil"
    QByteArray data;    // File: the content
    QString linkTarget; // Symlink, Hardlink: where it points
};

inline Entry file(const QString &path, const QByteArray &data)
{
    return {Entry::File, path, data, {}};
}
inline Entry link(Entry::Kind kind, const QString &path, const QString &target)
{
    return {kind, path, {}, target};
}

// A small shell script that stands in for the encoder: prints one version line.
QByteArray encoderScript();
// Writes that script as an executable file.
bool writeEncoder(const QString &path);

// Writes a tar.xz archive of the entries, in order (file modes 0644, directories 0755).
bool writeTarXz(const QString &archivePath, const QList<Entry> &entries);

// Lower-case hex SHA-256 of a file's content.
QString sha256Of(const QString &path);

} // namespace TestArchive
