#pragma once

#include "core/jobs/batch/FinishedRow.h"
#include "core/lists/MediaListKind.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <utility>

// The rows of one media list: column 0 the number cell (the row count right after the row was
// appended, never renumbered), column 1 the source path or stream address, then the status or
// duration cells. Every cell is text. Lives on the window thread; workers send their changes
// there (queued) instead of calling in.
class MediaListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // data() answers true for a cell marked as a warning (a failed row's status); the window
    // layer decides how a warning looks.
    static constexpr int WarningRole = Qt::UserRole + 1;

    explicit MediaListModel(MediaListKind kind, QObject *parent = nullptr);

    MediaListKind kind() const { return m_kind; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    int count() const { return int(m_cells.size()); }
    // Empty for a cell that does not exist.
    QString text(int row, int column) const;
    // Writing a cell clears its warning mark and its tooltip.
    void setText(int row, int column, const QString &text);
    // The cell's tooltip until its text is written again (a failed row's reason, the file a
    // finished row wrote); a cell without one shows its text. It moves with its row.
    void setToolTip(int row, int column, const QString &tip);
    // Marks a cell as a warning until its text is written again; the mark moves with its row.
    void setWarning(int row, int column, bool warning);
    bool isWarning(int row, int column) const;
    QStringList rowTexts(int row) const;

    // Appends a row numbered with the row count after appending; returns its index.
    int appendRow(const QString &source);
    // One insertion for many rows, numbered as if appended one by one.
    void appendRows(const QStringList &sources);
    // Inserts a row with the given cells (missing cells stay empty); index is clamped.
    void insertRow(int index, const QStringList &cells);
    void removeRow(int row);
    // Removes the given rows (any order, duplicates allowed) block by block, highest block first.
    // A selection scattered over very many blocks is removed in one pass under a model reset
    // instead, since thousands of single removals would each move the whole tail of the list.
    void removeRowSet(QList<int> rows);
    void clear();
    // Moves row s to the place of row t (t < 0: the last place) by removing and re-inserting it.
    // Returns the row's new index, or -1 when nothing moved.
    int moveRow(int s, int t);

    // A row whose batch work ended in success is marked done until the mark is cleared; the mark
    // moves with its row. It is what a resumed batch may skip, judged by what the row left
    // (finishedRow: empty when unknown).
    void setDone(int row, bool done, const FinishedRow &finished = {});
    bool isDone(int row) const;
    FinishedRow finishedRow(int row) const;
    void clearDone();

    // The file of the row's log from the latest batch that ran it (ItemLog); empty when none. It
    // moves with its row.
    void setLogFile(int row, const QString &path);
    QString logFile(int row) const;

    // The whole list as it stands, for a worker thread to read: the containers are shared, not
    // copied, so taking one costs the window thread nothing however long the list is.
    struct Snapshot {
        QList<QStringList> cells;
        QList<quint64> ids;
        QSet<std::pair<quint64, int>> warnings;
        QSet<quint64> done;
        QHash<quint64, FinishedRow> finished;
    };
    Snapshot snapshot() const { return {m_cells, m_ids, m_warnings, m_done, m_finished}; }
    // Replaces every row with `rows` (cells as kept, the number cell included), marking the status
    // cells in `warned` as warnings and the rows in `done` as done, with what they left in
    // `finished`; one reset for the whole list.
    void restore(const QList<QStringList> &rows, const QList<bool> &done, const QList<bool> &warned,
                 int statusColumn, const QList<FinishedRow> &finished = {});

    // Each row carries an id that stays with it through moves, so a late cell write (a probed
    // duration) reaches the right row even after rows were deleted or moved meanwhile.
    quint64 idOf(int row) const;
    int rowOfId(quint64 id) const;

signals:
    void countChanged(int rows);

private:
    QStringList padded(const QStringList &cells) const;
    void compactRemove(const QList<int> &sortedRows);

    MediaListKind m_kind;
    int m_columns;
    // Parallel lists: cells and id of each row.
    QList<QStringList> m_cells;
    QList<quint64> m_ids;
    quint64 m_nextId = 1;
    // Tooltips of their own by (row id, column).
    QHash<std::pair<quint64, int>, QString> m_tips;
    // (row id, column) of the cells marked as warnings. Ids are never reused, so marks of removed
    // rows are simply never asked for again.
    QSet<std::pair<quint64, int>> m_warnings;
    QSet<quint64> m_done; // ids of the rows marked done
    QHash<quint64, FinishedRow> m_finished; // of done rows, where known
    QHash<quint64, QString> m_logs; // log files by row id
};
