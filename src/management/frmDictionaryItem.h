#pragma once

#include "cItemDictionary.h"
#include "cItemDictionaryItem.h"
#include "uObjectList.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;

// Adds one item to a user dictionary (item id 0 or below) or shows and changes one item, writing it at once. The
// attribute combo box reaches it through the main window's dictionary item opener.
class TFormDictionaryItem : public QDialog
{
    Q_OBJECT
public:
    TFormDictionaryItem(QWidget *owner, int itemId, int dictionaryId);
    ~TFormDictionaryItem() override;

    // Shows the dialog modally; true when the item was saved (or left unchanged) with OK. For a new item the
    // dictionaries manager's LastAddedItemId is its id afterwards.
    static bool Execute(QWidget *owner, int itemId, int dictionaryId);

    TDictionaryItem *Item() const { return m_item; }

    QComboBox *cmbType;
    QLineEdit *edtValue;
    QAction *actOk;
    QAction *actCancel;
    QPushButton *btnOk;
    QPushButton *btnCancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void actOkExecute();

    TDictionaryItem *m_item;
    TObjectList<TDictionary> m_dictionaries;
};
