/*
 * Keeps a combo box narrow by shortening the text in the style option, from which both the
 * painting and ShownText take it. The current text itself stays whole, and tool tips follow it and
 * the entries through signals.
 */
#include "uElidingComboBox.h"

#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

TElidingComboBox::TElidingComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // With this policy the size hint comes from the minimum length, not from the longest entry.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(MinimumChars);
    connect(this, &QComboBox::currentTextChanged, this, &QWidget::setToolTip);
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent, int first, int last) {
        if (!parent.isValid())
            TipEntries(first, last);
    });
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                if (!topLeft.parent().isValid() && (roles.isEmpty() || roles.contains(Qt::DisplayRole)))
                    TipEntries(topLeft.row(), bottomRight.row());
            });
}

void TElidingComboBox::TipEntries(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const QString text = itemText(row);
        // Writing a tip raises dataChanged again; the comparison ends that circle even when the
        // model names no roles.
        if (itemData(row, Qt::ToolTipRole).toString() != text)
            setItemData(row, text, Qt::ToolTipRole);
    }
}

QString TElidingComboBox::ShownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return option.currentText;
}

void TElidingComboBox::initStyleOption(QStyleOptionComboBox *option) const
{
    // The base call comes first because it fills in the text, icon and size used below.
    QComboBox::initStyleOption(option);
    if (option->editable || option->currentText.isEmpty())
        return;
    // The label is drawn one pixel in from each side of the text field, after the icon when there is one.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, option, QStyle::SC_ComboBoxEditField, this);
    int room = field.width() - 2;
    // With a field 100 pixels wide and a 16 pixel icon, 98 - 20 leaves 78 for the text.
    if (!option->currentIcon.isNull())
        room -= option->iconSize.width() + 4;
    option->currentText = fontMetrics().elidedText(option->currentText, Qt::ElideRight, std::max(room, 0));
}
