#pragma once

#include "core/platform/FileIdentity.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// Which items of a batch read which source files, judged by file identity, and so when a source
// may be deleted: only once every item that reads it has finished, all of them successfully,
// only when every one of them lets it go, and only while its path still names the file it named
// when it was added. A file read through two paths (a link, a hard link) is one source, known by
// the path it was first added under. Callers go through AfterRow, which calls finish() after the
// item's output has its final name. Sources that must never be deleted (playlists) are simply
// not added.
// Thread-safe: items running in parallel may finish in any order.
class SourceUsage
{
public:
    // Item `item` reads `path` (an item may read several files); `mayGo`: the item lets it be
    // deleted once all are done with it (false: a file it only reads, which then stays).
    void add(int item, const QString &path, bool mayGo = true);

    // Marks the item finished; returns the sources that may now be deleted.
    QStringList finish(int item, bool success);
    // The unfinished items other than `item` that read one of its files.
    QVector<int> sharing(int item) const;

private:
    struct Source {
        QString path;
        FileIdentity identity;
        QSet<int> pending;
        bool failed = false;
        bool kept = false; // a reader does not let it go
    };

    mutable QMutex m_mutex;
    QHash<QString, Source> m_sources; // by identity (or path when missing)
    QHash<int, QStringList> m_keysOfItem;
};
