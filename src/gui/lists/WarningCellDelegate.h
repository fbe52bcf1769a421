#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Draws the cells a media list marks as warnings (a failed row's status) in bold warning colour,
// so a few failures stand out among hundreds of rows. Window thread only.
class WarningCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor warningColour() { return QColor(0xc6, 0x28, 0x28); }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
