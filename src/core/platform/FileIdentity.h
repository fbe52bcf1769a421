#pragma once

#include <QHashFunctions>
#include <QString>

// Which file a path names, as the file system sees it: device and inode here, volume serial and
// file index on Windows. Two paths name the same file exactly when their identities are equal,
// whatever their spelling (letter case, "..", symbolic links, hard links). A path that names no
// existing file has an invalid identity, equal to no other.
struct FileIdentity {
    quint64 device = 0;
    quint64 file = 0;
    bool valid = false;

    // Follows symbolic links: a link and its target are the same file.
    static FileIdentity of(const QString &path);

    friend bool operator==(const FileIdentity &a, const FileIdentity &b)
    {
        return a.valid && b.valid && a.device == b.device && a.file == b.file;
    }
    friend bool operator!=(const FileIdentity &a, const FileIdentity &b) { return !(a == b); }
};

inline size_t qHash(const FileIdentity &id, size_t seed = 0)
{
    return qHashMulti(seed, id.device, id.file, id.valid);
}

// True when both paths name one existing file.
bool isSameFile(const QString &a, const QString &b);

// A file as it stood when it was looked at: which file it was, its size and its last change. Two
// stamps are equal when they name one file that has not changed in between, as far as the file
// system tells. A path that names no file has an invalid stamp, equal to no other.
struct FileStamp {
    FileIdentity identity;
    qint64 size = -1;
    qint64 modifiedNs = 0; // since the epoch

    bool valid() const { return identity.valid; }
    // Follows symbolic links.
    static FileStamp of(const QString &path);

    // Equal files on different mounts of one shared folder: the device number of a share differs
    // from machine to machine, its file numbers, sizes and times do not.
    bool sameAcrossMounts(const FileStamp &other) const
    {
        return valid() && other.valid() && identity.file == other.identity.file && size == other.size &&
               modifiedNs == other.modifiedNs;
    }

    friend bool operator==(const FileStamp &a, const FileStamp &b)
    {
        return a.identity == b.identity && a.size == b.size && a.modifiedNs == b.modifiedNs;
    }
    friend bool operator!=(const FileStamp &a, const FileStamp &b) { return !(a == b); }
};
