/*
 * Draws a boolean cell as a check box without text and writes the opposite value to the model on a
 * click or the space key.
 */
#include "uCheckDelegate.h"

#include <QEvent>
#include <QKeyEvent>

TCheckDelegate::TCheckDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

QWidget *TCheckDelegate::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // With no editor widget, the change is made entirely in editorEvent.
    return nullptr;
}

void TCheckDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::HasCheckIndicator;
    option->checkState = index.data(Qt::EditRole).toBool() ? Qt::Checked : Qt::Unchecked;
    option->text.clear();
}

bool TCheckDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &,
                                 const QModelIndex &index)
{
    if (!(index.flags() & Qt::ItemIsEditable))
        return false;
    // Only the release counts; reacting to the press as well would turn the flag over twice.
    const bool click = event->type() == QEvent::MouseButtonRelease;
    const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    if (!click && !space)
        return false;
    if (!model->setData(index, !index.data(Qt::EditRole).toBool(), Qt::EditRole))
        return false;
    // Sent only after the model has accepted the new value.
    emit toggled(index);
    return true;
}
