#pragma once

#include <QStyledItemDelegate>

// A check box column of the grids: paints the flag as a check box and turns it over with a click or the space key
// when the cell is editable. Read-only cells show the same box and never change.
class TCheckDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TCheckDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    // The user turned the flag over; the index is the view's.
    void toggled(const QModelIndex &index);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
