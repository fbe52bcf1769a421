#pragma once

#include "core/lists/MediaListModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One list as the program keeps it across an abnormal end: every row's cells, whether the row's
// batch work ended in success (done), what a done row left (finished: its output and its source
// as they were) and whether its status is marked as a failure (warned); and the choices of its
// tab that the rows' statuses depend on (the target format, the save choice), by name.
struct KeptList {
    using Choices = QHash<QString, QString>;

    MediaListKind kind = MediaListKind::Convert;
    QList<QStringList> rows;
    QList<bool> done;
    QList<bool> warned;
    QList<FinishedRow> finished;
    Choices choices;

    // The list as a restart should see it. A status cell (statusColumn, -1 for none) is kept only
    // for a row whose work ended, in success or not: the row that was running when the program
    // went away, and any row not yet run, come back with an empty status. Reads the snapshot only,
    // so it runs on any thread.
    static KeptList fromSnapshot(MediaListKind kind, const MediaListModel::Snapshot &snapshot,
                                 int statusColumn, const Choices &choices = {});
};

// The lists and the address window's box, and the file they are kept in. The file is written
// whole to a temporary name and renamed, so it is either the last complete state or the one
// before it; a file that cannot be read as a whole is no state at all.
struct KeptLists {
    QList<KeptList> lists;
    QString addressBox;

    bool isEmpty() const;
    const KeptList *list(MediaListKind kind) const;
    // Appends rows for `paths` to the list of `kind` (made when missing), numbered as the list
    // numbers appended rows, not done and without a status.
    void appendFiles(MediaListKind kind, const QStringList &paths);

    // Any thread. False when the file could not be written (the old one, if any, stays).
    bool write(const QString &path) const;
    // Nothing for a missing, foreign, cut or damaged file.
    static std::optional<KeptLists> read(const QString &path);
};
