#include "gui/lists/WarningCellDelegate.h"

#include "core/lists/MediaListModel.h"

void WarningCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(MediaListModel::WarningRole).toBool())
        return;
    // A selected row keeps the highlight's own text colour so the text stays readable on it.
    option->palette.setColor(QPalette::Text, warningColour());
    option->font.setBold(true);
}
