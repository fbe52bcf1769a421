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
