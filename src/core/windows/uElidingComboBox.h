#pragma once

#include <QComboBox>

// A combo box that takes the width its layout gives it, however long its entries are: the closed box shows the chosen
// text elided at the right (an editable one scrolls it), the drop-down grows to its longest entry as the style lets
// it, and the tool tips of the box and of each entry of its own model hold the whole text.
class TElidingComboBox : public QComboBox
{
    Q_OBJECT
public:
    // The characters the box has room for at least, so that it never shrinks to its arrow.
    static constexpr int MinimumChars = 10;

    explicit TElidingComboBox(QWidget *parent = nullptr);

    // What the closed box shows: the current text, elided to the room of its text field.
    QString ShownText() const;

protected:
    void initStyleOption(QStyleOptionComboBox *option) const override;

private:
    void TipEntries(int first, int last);
};
