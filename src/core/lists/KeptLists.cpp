/*
 * Turns model snapshots into plain lists and stores them, with the address box, in one binary
 * QDataStream file. Each list is a set of parallel containers, where index i in rows, done, warned
 * and finished means the same row; fromSnapshot() and appendFiles() keep the lengths equal, and
 * read() rejects a file where they differ. write() and read() must name the fields in the same
 * order, since the stream carries no field names.
 */
#include "core/lists/KeptLists.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace
{

constexpr quint32 Magic = 0x4B524C53; // "KRLS"
// 2: what done rows left, and the tabs' choices. Files of 1 still read, without them.
constexpr quint32 Version = 2;
// Pinned so that the encoding of strings and containers stays the same when the program is built
// with a newer Qt.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;

bool isKind(int value)
{
    // A range check, valid as long as Convert is the lowest and Clip the highest value of the enum
    // and no gaps lie between them.
    return value >= int(MediaListKind::Convert) && value <= int(MediaListKind::Clip);
}

} // namespace

// What a done row left, in the file; found by the containers' own operators.
QDataStream &operator<<(QDataStream &out, const FinishedRow &row)
{
    // The order here is the file format: operator>> below reads the same seven values in the same
    // sequence, and a change to either needs a new Version.
    const FileStamp &s = row.sourceStamp;
    return out << row.output << row.source << s.identity.valid << s.identity.device << s.identity.file
               << s.size << s.modifiedNs;
}

QDataStream &operator>>(QDataStream &in, FinishedRow &row)
{
    FileStamp &s = row.sourceStamp;
    return in >> row.output >> row.source >> s.identity.valid >> s.identity.device >> s.identity.file >>
           s.size >> s.modifiedNs;
}

KeptList KeptList::fromSnapshot(MediaListKind kind, const MediaListModel::Snapshot &snapshot,
                                int statusColumn, const Choices &choices)
{
    KeptList list;
    list.kind = kind;
    list.rows = snapshot.cells;
    list.choices = choices;
    const qsizetype count = snapshot.cells.size();
    list.done.resize(count);
    list.warned.resize(count);
    list.finished.resize(count);
    for (qsizetype row = 0; row < count; ++row) {
        // The snapshot's done, finished and warnings are looked up by row id, while the kept list
        // goes by position; ids runs parallel to cells and links the two.
        const quint64 id = snapshot.ids.at(row);
        list.done[row] = snapshot.done.contains(id);
        if (list.done.at(row))
            list.finished[row] = snapshot.finished.value(id);
        // With a statusColumn of -1 no row is marked as warned and no cell is cleared.
        list.warned[row] = statusColumn >= 0 && snapshot.warnings.contains({id, statusColumn});
        // value() gives an empty string for a row too short to have the column, so the indexed
        // write below is reached only when the cell exists. Skipping empty cells also avoids
        // detaching rows from the snapshot's shared data for nothing.
        if (statusColumn >= 0 && !list.done.at(row) && !list.warned.at(row) &&
            !list.rows.at(row).value(statusColumn).isEmpty())
            list.rows[row][statusColumn].clear();
    }
    return list;
}

bool KeptLists::isEmpty() const
{
    // Lists that are present but have no rows count as empty, whatever choices they carry.
    for (const KeptList &list : lists) {
        if (!list.rows.isEmpty())
            return false;
    }
    return addressBox.isEmpty();
}

// The pointer refers into lists and is valid only until that container changes; null when there is
// no list of this kind.
const KeptList *KeptLists::list(MediaListKind kind) const
{
    for (const KeptList &list : lists) {
        if (list.kind == kind)
            return &list;
    }
    return nullptr;
}

void KeptLists::appendFiles(MediaListKind kind, const QStringList &paths)
{
    KeptList *target = nullptr;
    for (KeptList &kept : lists) {
        if (kept.kind == kind)
            target = &kept;
    }
    if (!target) {
        lists.append(KeptList{});
        // Taken after the append, which may move the elements.
        target = &lists.last();
        target->kind = kind;
    }
    // Brings finished level with rows first, so that the entries appended below land at their own
    // row's index.
    target->finished.resize(target->rows.size());
    for (const QString &path : paths) {
        // The number is worked out before the append: with 3 rows present the new one gets "4".
        // Only number and path are set, so the row has no status cell yet.
        target->rows.append({QString::number(target->rows.size() + 1), path});
        target->done.append(false);
        target->warned.append(false);
        target->finished.append(FinishedRow());
    }
}

bool KeptLists::write(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setVersion(StreamVersion);
    out << Magic << Version << qint32(lists.size());
    for (const KeptList &list : lists)
        out << qint32(list.kind) << list.rows << list.done << list.warned << list.finished << list.choices;
    out << addressBox << Magic;
    if (out.status() != QDataStream::Ok) {
        // Drops the temporary file, leaving an existing file at path untouched; only commit()
        // replaces it.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<KeptLists> KeptLists::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    in.setVersion(StreamVersion);
    quint32 magic = 0;
    quint32 version = 0;
    qint32 count = 0;
    in >> magic >> version >> count;
    // Checked before the loop, so a foreign file is turned away before its contents are read as
    // lists. The limit of 4 is one list for each kind.
    if (in.status() != QDataStream::Ok || magic != Magic || (version != Version && version != 1) ||
        count < 0 || count > 4)
        return std::nullopt;
    KeptLists kept;
    for (qint32 i = 0; i < count; ++i) {
        qint32 kind = -1;
        KeptList list;
        in >> kind >> list.rows >> list.done >> list.warned;
        // Version 1 has neither field; default finished entries are made up so that the length
        // check below holds for both versions.
        if (version >= 2)
            in >> list.finished >> list.choices;
        else
            list.finished.resize(list.rows.size());
        if (in.status() != QDataStream::Ok || !isKind(kind) || list.done.size() != list.rows.size() ||
            list.warned.size() != list.rows.size() || list.finished.size() != list.rows.size())
            return std::nullopt;
        list.kind = MediaListKind(kind);
        kept.lists.append(list);
    }
    quint32 end = 0;
    in >> kept.addressBox >> end;
    // The closing mark and nothing after it: a cut or padded file is not trusted.
    if (in.status() != QDataStream::Ok || end != Magic || !in.atEnd())
        return std::nullopt;
    return kept;
}
