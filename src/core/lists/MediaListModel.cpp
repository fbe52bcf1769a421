/*
 * Keeps the rows of a table as two parallel lists, cell texts and row ids, and hangs warnings,
 * tooltips, done marks, finished records and log paths on the id instead of the row number.
 * Callers pass row numbers, which are turned into ids at the moment of the call, so removing or
 * moving a row has to change only the two lists. They must change together, inside the matching
 * begin and end calls, or views and marks point at the wrong rows. Changes in the number of rows
 * end with countChanged; a move leaves the number alone and sends none.
 */
#include "core/lists/MediaListModel.h"

#include "core/jobs/CoreTexts.h"
#include "core/lists/ListRules.h"

#include <algorithm>

namespace
{

// Above this many separate blocks one reset is cheaper than removing block by block.
constexpr int ScatteredBlocks = 64;

// A tooltip of several lines (a reason and the encoder's line, a file and how it was made): each
// line is a value of its own.
QString shownLines(const QString &tip)
{
    // Empty parts are kept by split, so blank lines survive and the tip comes back with as many
    // lines as it had.
    QStringList lines = tip.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = CoreTexts::shown(line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The width is counted once from the profile's headers; padded() then gives every row exactly that
// many cells.
MediaListModel::MediaListModel(MediaListKind kind, QObject *parent)
    : QAbstractTableModel(parent), m_kind(kind), m_columns(int(MediaListProfile::of(kind).headers.size()))
{
}

int MediaListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent asks for the children of a cell, and cells of a table have none.
    return parent.isValid() ? 0 : count();
}

int MediaListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant MediaListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Statuses and reasons are kept as the core writes them and shown in the program's language;
    // the number and the source are shown as they are.
    const bool shownValue = index.column() >= 2;
    // A tip of its own wins over the cell text; without one the tooltip role falls through to the
    // display branch below.
    if (role == Qt::ToolTipRole && !m_tips.isEmpty()) {
        const auto tip = m_tips.constFind({idOf(index.row()), index.column()});
        if (tip != m_tips.constEnd())
            return shownValue ? shownLines(*tip) : *tip;
    }
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return shownValue ? CoreTexts::shown(text(index.row(), index.column())) : text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(index.column() >= 2 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    if (role == WarningRole)
        return isWarning(index.row(), index.column());
    return {};
}

QVariant MediaListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return {};
    if (role == Qt::DisplayRole)
        return MediaListProfile::of(m_kind).headers.value(section).text();
    if (role == Qt::TextAlignmentRole)
        return int(section >= 2 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags MediaListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
}

QString MediaListModel::text(int row, int column) const
{
    if (row < 0 || row >= count())
        return {};
    // value() turns a column outside the row into an empty string, where at() would assert.
    return m_cells.at(row).value(column);
}

void MediaListModel::setText(int row, int column, const QString &text)
{
    if (row < 0 || row >= count() || column < 0 || column >= m_columns)
        return;
    QString &cell = m_cells[row][column];
    // Both marks are taken off before the texts are compared, so writing the same text over a
    // warned cell still clears it and repaints. Only a write that changes neither text nor marks
    // stays silent.
    const bool warned = m_warnings.remove({m_ids.at(row), column});
    const bool tipped = !m_tips.isEmpty() && m_tips.remove({m_ids.at(row), column}) > 0;
    if (cell == text && !warned && !tipped)
        return;
    cell = text;
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::ToolTipRole, WarningRole});
}

void MediaListModel::setToolTip(int row, int column, const QString &tip)
{
    if (row < 0 || row >= count() || column < 0 || column >= m_columns)
        return;
    if (tip.isEmpty())
        m_tips.remove({m_ids.at(row), column});
    else
        m_tips.insert({m_ids.at(row), column}, tip);
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::ToolTipRole});
}

void MediaListModel::setWarning(int row, int column, bool warning)
{
    // Setting the state a cell already has sends no signal.
    if (row < 0 || row >= count() || column < 0 || column >= m_columns || isWarning(row, column) == warning)
        return;
    if (warning)
        m_warnings.insert({m_ids.at(row), column});
    else
        m_warnings.remove({m_ids.at(row), column});
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {WarningRole});
}

bool MediaListModel::isWarning(int row, int column) const
{
    // The row is checked before at() reads its id; the order of these conditions matters.
    return !m_warnings.isEmpty() && row >= 0 && row < count() && m_warnings.contains({m_ids.at(row), column});
}

QStringList MediaListModel::rowTexts(int row) const
{
    return row >= 0 && row < count() ? m_cells.at(row) : QStringList();
}

QStringList MediaListModel::padded(const QStringList &cells) const
{
    // Cuts surplus cells and fills missing ones: with 4 columns, 2 cells gain two empty ones and 6
    // lose the last two. setText() indexes a row directly and relies on this width.
    QStringList row = cells.mid(0, m_columns);
    while (row.size() < m_columns)
        row.append(QString());
    return row;
}

int MediaListModel::appendRow(const QString &source)
{
    appendRows({source});
    return count() - 1;
}

void MediaListModel::appendRows(const QStringList &sources)
{
    if (sources.isEmpty())
        return;
    // The old count is the first new row and the base of the numbers: with 3 rows present, two
    // sources become rows 3 and 4, numbered 4 and 5.
    const int first = count();
    beginInsertRows({}, first, first + int(sources.size()) - 1);
    m_cells.reserve(first + sources.size());
    m_ids.reserve(first + sources.size());
    for (int i = 0; i < sources.size(); ++i) {
        m_cells.append(padded({QString::number(first + i + 1), sources.at(i)}));
        m_ids.append(m_nextId++);
    }
    endInsertRows();
    emit countChanged(count());
}

void MediaListModel::insertRow(int index, const QStringList &cells)
{
    // An index equal to the count appends. The number cell comes from the given cells and is not
    // worked out here.
    index = std::clamp(index, 0, count());
    beginInsertRows({}, index, index);
    m_cells.insert(index, padded(cells));
    m_ids.insert(index, m_nextId++);
    endInsertRows();
    emit countChanged(count());
}

bool MediaListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > this->count())
        return false;
    // The end of the range is inclusive: row 2 with count 3 announces rows 2 to 4. Marks kept by
    // id are left where they are.
    beginRemoveRows({}, row, row + count - 1);
    m_cells.remove(row, count);
    m_ids.remove(row, count);
    endRemoveRows();
    emit countChanged(this->count());
    return true;
}

void MediaListModel::removeRow(int row)
{
    removeRows(row, 1);
}

void MediaListModel::removeRowSet(QList<int> rows)
{
    // Sorted, distinct rows let invalid ones be trimmed from both ends and make neighbours
    // recognisable as blocks; compactRemove() needs the same order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    while (!rows.isEmpty() && rows.first() < 0)
        rows.removeFirst();
    while (!rows.isEmpty() && rows.last() >= count())
        rows.removeLast();
    int blocks = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // A block starts wherever a row does not follow its predecessor: 1, 2, 3, 7 makes two
        // blocks.
        if (i == 0 || rows.at(i) != rows.at(i - 1) + 1)
            ++blocks;
    }
    if (blocks > ScatteredBlocks) {
        compactRemove(rows);
        return;
    }
    int removed = 0;
    int end = int(rows.size());
    // Works from the back with `end` exclusive, so the lower row numbers still to come stay valid.
    // For 1, 2, 5 it removes row 5 first, then rows 1 to 2 together.
    while (end > 0) {
        int start = end - 1;
        while (start > 0 && rows.at(start - 1) == rows.at(start) - 1)
            --start;
        const int first = rows.at(start);
        const int last = rows.at(end - 1);
        beginRemoveRows({}, first, last);
        m_cells.remove(first, last - first + 1);
        m_ids.remove(first, last - first + 1);
        endRemoveRows();
        removed += last - first + 1;
        end = start;
    }
    // Listeners hear of the new count once, after the last block is gone.
    if (removed > 0)
        emit countChanged(count());
}

void MediaListModel::compactRemove(const QList<int> &sortedRows)
{
    // Slides the kept rows forward over the removed ones in one pass. Removing rows 1 and 2 of
    // four moves row 3 to place 1 and leaves two rows. The input must be sorted, distinct and in
    // range: a duplicate would hold `next` on a row already passed, and nothing after it would be
    // removed.
    beginResetModel();
    int next = 0;
    int kept = 0;
    for (int row = 0; row < count(); ++row) {
        if (next < sortedRows.size() && sortedRows.at(next) == row) {
            ++next;
            continue;
        }
        // Rows before the first removed one are already in place, and this keeps them from being
        // moved onto themselves.
        if (kept != row) {
            m_cells[kept] = std::move(m_cells[row]);
            m_ids[kept] = m_ids.at(row);
        }
        ++kept;
    }
    // What lies beyond `kept` are leftovers of rows that were moved or dropped.
    m_cells.resize(kept);
    m_ids.resize(kept);
    endResetModel();
    emit countChanged(count());
}

void MediaListModel::setDone(int row, bool done, const FinishedRow &finished)
{
    if (row < 0 || row >= count())
        return;
    const quint64 id = m_ids.at(row);
    if (done)
        m_done.insert(id);
    else
        m_done.remove(id);
    // A record exists only for a done row. Marking a row done without one also drops the record of
    // an earlier run, so it cannot be taken for the new result.
    if (done && !finished.isEmpty())
        m_finished.insert(id, finished);
    else
        m_finished.remove(id);
}

FinishedRow MediaListModel::finishedRow(int row) const
{
    return row >= 0 && row < count() ? m_finished.value(m_ids.at(row)) : FinishedRow();
}

bool MediaListModel::isDone(int row) const
{
    return !m_done.isEmpty() && row >= 0 && row < count() && m_done.contains(m_ids.at(row));
}

void MediaListModel::setLogFile(int row, const QString &path)
{
    if (row < 0 || row >= count())
        return;
    if (path.isEmpty())
        m_logs.remove(m_ids.at(row));
    else
        m_logs.insert(m_ids.at(row), path);
}

QString MediaListModel::logFile(int row) const
{
    return row >= 0 && row < count() ? m_logs.value(m_ids.at(row)) : QString();
}

void MediaListModel::clearDone()
{
    m_done.clear();
    m_finished.clear();
}

void MediaListModel::restore(const QList<QStringList> &rows, const QList<bool> &done,
                             const QList<bool> &warned, int statusColumn, const QList<FinishedRow> &finished)
{
    beginResetModel();
    m_cells.clear();
    m_ids.clear();
    m_warnings.clear();
    m_done.clear();
    m_finished.clear();
    m_cells.reserve(rows.size());
    m_ids.reserve(rows.size());
    for (qsizetype row = 0; row < rows.size(); ++row) {
        // Restored rows get fresh ids, so a late write meant for a replaced row finds no match in
        // rowOfId(). Tips and logs of the old rows are likewise out of reach for the new ones.
        const quint64 id = m_nextId++;
        m_cells.append(padded(rows.at(row)));
        m_ids.append(id);
        // value() yields false or an empty record past the end, so the accompanying lists may be
        // shorter than `rows`.
        if (done.value(row)) {
            m_done.insert(id);
            if (!finished.value(row).isEmpty())
                m_finished.insert(id, finished.value(row));
        }
        // A negative status column means that no warnings are restored.
        if (warned.value(row) && statusColumn >= 0)
            m_warnings.insert({id, statusColumn});
    }
    endResetModel();
    emit countChanged(count());
}

void MediaListModel::clear()
{
    // Clearing an empty list causes neither a reset nor a countChanged. The id counter is not set
    // back by clear().
    if (m_cells.isEmpty())
        return;
    beginResetModel();
    m_cells.clear();
    m_ids.clear();
    m_warnings.clear();
    m_done.clear();
    m_finished.clear();
    m_tips.clear();
    m_logs.clear();
    endResetModel();
    emit countChanged(0);
}

int MediaListModel::moveRow(int s, int t)
{
    // `to` is used after row s has been taken out, so it has to be an index into the shortened
    // list.
    const int to = ListRules::moveDestination(s, t, count());
    if (to < 0)
        return -1;
    const QStringList cells = m_cells.at(s);
    const quint64 id = m_ids.at(s);
    // Views see a removal and then an insertion, so a persistent index on the row becomes invalid.
    // The id is put back unchanged, which is how the marks follow.
    beginRemoveRows({}, s, s);
    m_cells.removeAt(s);
    m_ids.removeAt(s);
    endRemoveRows();
    beginInsertRows({}, to, to);
    m_cells.insert(to, cells);
    m_ids.insert(to, id);
    endInsertRows();
    return to;
}

quint64 MediaListModel::idOf(int row) const
{
    // Ids start at 1, so 0 stands for no row and matches none in rowOfId().
    return row >= 0 && row < count() ? m_ids.at(row) : 0;
}

int MediaListModel::rowOfId(quint64 id) const
{
    // Late writes usually concern the newest rows, so search from the end.
    for (int row = count() - 1; row >= 0; --row) {
        if (m_ids.at(row) == id)
            return row;
    }
    return -1;
}
