#pragma once

#include "core/platform/FileIdentity.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>

// Hands out the output names of one batch so that no two items write the same file and no item
// writes over a source of the batch. Register every source first (addSource), then claim each
// item's wanted output path: the wanted path itself when it is free, otherwise the first of
// "name_2.ext", "name_3.ext", … that is. A source is recognised by file identity, so another
// spelling of it (letter case on a case-insensitive disk, "..", a link) is caught too.
// A name longer than file systems allow (MaxNameBytes in the system's file name encoding) is
// shortened in its title part, whole characters at a time, keeping its number and extension, so
// that a row never fails at its final rename after all its work.
// Outputs do not exist yet, so claims are compared by absolute path (the existing part of the
// folder resolved, letter case ignored). A file that exists and belongs to no source is not
// avoided unless setAvoidExisting() says so: the item replaces it, after its own success (see
// TempOutput).
// Thread-safe: items running in parallel may claim (or claim again) at any time.
class BatchOutputPlanner
{
public:
    void addSource(const QString &path);
    bool isSource(const QString &path) const;
    // Whether a claim passes over names that exist on disk (a file, a folder, a link, even a
    // broken one), so the batch replaces nothing it did not make. Set before the first claim.
    void setAvoidExisting(bool avoid) { m_avoidExisting = avoid; }

    // The output path for an item that wants `wanted`; the same wanted path twice gives two
    // different answers.
    QString claim(const QString &wanted);
    // For an item an earlier batch wrote `kept` for: `kept` again when it is one of the names a
    // claim of `wanted` could give (the name itself or one of its numbers) and no item or source
    // has it, whether or not a file is there (that file is the item's own). Empty otherwise: the
    // item then claims as any other. Items with kept outputs claim before the others.
    QString claimKept(const QString &wanted, const QString &kept);

    // "name.ext" → "name_<n>.ext" ("name_<n>" without an extension).
    static QString numbered(const QString &path, int n);

    // The longest file name the file systems in use take, in bytes (ext4, XFS, Btrfs, NTFS's
    // UTF-16 units aside).
    static constexpr int MaxNameBytes = 255;
    // The path with its file name's title cut so that the name, and `reserveBytes` more, fit in
    // MaxNameBytes; the path itself when it fits or has no title to cut.
    static QString fitted(const QString &path, int reserveBytes = 0);

private:
    bool isSourceLocked(const QString &path, const QString &key) const;

    mutable QMutex m_mutex;
    QSet<FileIdentity> m_sourceFiles;
    QSet<QString> m_sourceKeys; // also covers sources missing when the batch was planned
    QSet<QString> m_claimed;
    QHash<QString, int> m_nextNumber; // by wanted key
    bool m_avoidExisting = false;
};
