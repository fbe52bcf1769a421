#pragma once

class QTableView;

// Whole-row selection of a list view, shared by the list panel and its drag controller.
namespace RowSelection
{

// The lowest selected row; -1 when nothing is selected.
int lowest(const QTableView *view);
// Selects or deselects a whole row; a row outside the model is ignored.
void set(QTableView *view, int row, bool selected);

} // namespace RowSelection
