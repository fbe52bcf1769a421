/*
 * Reads and changes a view's selection in whole rows through its selection model.
 */
#include "gui/lists/RowSelection.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace RowSelection
{

int lowest(const QTableView *view)
{
    int lowest = -1;
    // The ranges come in no promised order, so each top is compared: ranges 4 to 6 and 1 to 2 give
    // 1.
    for (const QItemSelectionRange &range : view->selectionModel()->selection()) {
        if (lowest < 0 || range.top() < lowest)
            lowest = range.top();
    }
    return lowest;
}

void set(QTableView *view, int row, bool selected)
{
    QAbstractItemModel *model = view->model();
    if (row < 0 || row >= model->rowCount())
        return;
    // Column 0 is enough, as the Rows flag widens it to the full row; other rows keep their state.
    view->selectionModel()->select(model->index(row, 0),
                                   (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                       QItemSelectionModel::Rows);
}

} // namespace RowSelection
