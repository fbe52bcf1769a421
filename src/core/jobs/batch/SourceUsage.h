#pragma once

#include "core/platform/FileIdentity.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

// Which items of a batch read which source files, judged by file identity, and so when a source
// may be deleted: only once every item that reads it has finished, all of them successfully,
// and only while its path still names the file it named when the batch was planned. A caller
// that deletes sources calls finish() after the item's output has its final name and deletes
// what it returns. Sources that must never be deleted (playlists) are simply not added.
// Thread-safe: items running in parallel may finish in any order.
class SourceUsage
{
public:
    // Item `item` reads `path` (an item may read several files).
    void add(int item, const QString &path);

    // Marks the item finished; returns the sources that may now be deleted.
    QStringList finish(int item, bool success);

private:
    struct Source {
        QString path;
        FileIdentity identity;
        QSet<int> pending;
        bool failed = false;
    };

    mutable QMutex m_mutex;
    QHash<QString, Source> m_sources; // by identity (or path when missing)
    QHash<int, QStringList> m_keysOfItem;
};
