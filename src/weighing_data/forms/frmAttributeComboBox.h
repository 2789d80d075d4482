#pragma once

#include "cItemDictionaryItem.h"
#include "cItemElement.h"
#include "uAncestorForFormAttribute.h"
#include "uObjectList.h"

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QToolButton;
struct TSearcherInput;

// The editor of a reference attribute value: a dictionary item (data type 16) or an element (21). A fixed list of
// an entry without id ("none", writes 0) and the members with their ids (Qt::UserRole), filled with the active
// members plus the chosen one even when it is no longer active; beside it search (the lookup dialog), add (a new
// member, chosen at once) and show (open the chosen member).
//
// The dialogs belong to windows of higher layers, so the form reaches them through hooks that those windows set:
// the lookup dialog, the element editor dialog and the raising of an element editor that is open already (the
// class-level hooks below), and the dictionary item dialog through the main window's OpenDictionaryItem. An action
// whose hook is unset is disabled.
class TFormAttributeComboBox : public TFormAncestorForAttribute
{
    Q_OBJECT
public:
    // The lookup dialog over this form for the value (its target), with the input; a choice writes the chosen id
    // into the value's AttrValue and shows it in the bound combo.
    using TLookup = std::function<void(const TSearcherInput &input, TAttributeType *target, QWidget *over)>;
    // The element editor dialog for an element (0: a new one of the element type); true when it ended with OK (the
    // element editing manager's SavedElementId then names the element saved).
    using TElementDialog = std::function<bool(int elementId, int elementTypeId)>;
    // Brings an open element editor of the element to the front; false when none is open.
    using TRaiseElementEditor = std::function<bool(int elementId)>;

    static TLookup Lookup;
    static TElementDialog ElementDialog;
    static TRaiseElementEditor RaiseElementEditor;

    static TFormAttributeComboBox *CreateForDictionary(QWidget *parent, QObject *value, bool showAdd, bool showShow,
                                                       int displaySize);
    static TFormAttributeComboBox *CreateForElement(QWidget *parent, QObject *value, bool showAdd, bool showShow,
                                                    int displaySize);

    bool FocusEditor() override;
    // Clear: 0 (the entry without id); a kept choice is written again unless it is Null or 0.
    void ResetValue(bool clear) override;

    bool IsElementForm() const { return m_forElement; }
    // The search and add actions as the scale window numbers them: "F<n>" and "Shift+F<n>", active while the focus
    // is inside the widget that holds them (this form, or a window that adds them too).
    void SetShortcutNumber(int number);
    QAction *AddAction() const;
    QAction *ShowAction() const;
    // Fills the list again and shows the value.
    void FillComboBox();

    QLabel *lblAttrName;
    QComboBox *comboBox;
    QToolButton *btnSearch;
    QToolButton *btnAdd;
    QToolButton *btnEdit;
    QAction *actSearch;
    QAction *actAddDictionary;
    QAction *actAddElement;
    QAction *actShowDict;
    QAction *actShowElement;

    // The width of the add button: 38 beside the show button, 76 alone in both places.
    static constexpr int ButtonWidth = 38;
    static constexpr int SearchButtonWidth = 48;

public slots:
    void actSearchExecute();
    void actAddDictionaryExecute();
    void actAddElementExecute();
    void actShowDictExecute();
    void actShowElementExecute();

private:
    TFormAttributeComboBox(QWidget *parent, QObject *value, bool forElement, bool showAdd, bool showShow,
                           int displaySize);
    int ChosenId() const;
    int KindId() const;
    // The value takes the id, shown in the combo.
    void ChooseId(int id);
    void UpdateActions();

    bool m_forElement;
    TObjectList<TDictionaryItem> m_dictionaryItems;
    TObjectList<TElement> m_elements;
};
