#pragma once

#include "core/platform/FileIdentity.h"

#include <QString>

// Which file a path names and which version of it: its identity, size and time of last change.
// A new version of a file has another size or time; the same file renamed keeps its identity.
struct FileVersion {
    FileIdentity identity;
    qint64 size = -1;
    qint64 modifiedMs = 0;

    bool exists() const { return identity.valid; }
    // The same size and time, whichever file holds them (a copy that kept its time, a rename).
    bool sameContent(const FileVersion &other) const
    {
        return exists() && other.exists() && size == other.size && modifiedMs == other.modifiedMs;
    }

    // What the path names now (not existing when it names nothing or a folder).
    static FileVersion of(const QString &path);

    friend bool operator==(const FileVersion &a, const FileVersion &b)
    {
        return a.identity == b.identity && a.sameContent(b);
    }
    friend bool operator!=(const FileVersion &a, const FileVersion &b) { return !(a == b); }
};
