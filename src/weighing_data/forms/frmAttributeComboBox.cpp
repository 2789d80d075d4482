/*
 * Lets the user choose a dictionary item or an element as an attribute's value, from a list or
 * through search, add and show buttons. One flag, set at construction, decides between dictionary
 * and element and so which manager, actions and dialogs are used. The chosen id lives in the bound
 * value; FillComboBox rebuilds the entries around it and then shows it in the control. Handlers
 * that add something therefore store the new id first and refill afterwards. The dialogs come from
 * outside, through static hooks and the registered main form.
 */
#include "frmAttributeComboBox.h"

#include "cItemAttributeType.h"
#include "cManagerCustomElement.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerElements.h"
#include "frmAppMessages.h"
#include "uAccessCheck.h"
#include "uElidingComboBox.h"
#include "uFrmResource.h"
#include "uHelpFunctions.h"
#include "uMainFormInterface.h"
#include "uTypes.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

// Shared by all combo boxes of this class and empty until set from outside; the handlers test each
// one before calling it.
TFormAttributeComboBox::TLookup TFormAttributeComboBox::Lookup;
TFormAttributeComboBox::TElementDialog TFormAttributeComboBox::ElementDialog;
TFormAttributeComboBox::TRaiseElementEditor TFormAttributeComboBox::RaiseElementEditor;

namespace {

// Looked up at each use instead of being kept, so a main form registered later is found. Empty
// when no main form is registered.
std::function<bool(int, int)> DictionaryItemOpener()
{
    const TMainFormInterface *frame = TMainFormInterface::Registered();
    return frame ? frame->OpenDictionaryItem : std::function<bool(int, int)>();
}

} // namespace

TFormAttributeComboBox::TFormAttributeComboBox(QWidget *parent, QObject *value, bool forElement, bool showAdd,
                                               bool showShow, int displaySize)
    : TFormAncestorForAttribute(parent, displaySize)
    , lblAttrName(new QLabel(this))
    , comboBox(new TElidingComboBox(this))
    , btnSearch(new QToolButton(this))
    , btnAdd(new QToolButton(this))
    , btnEdit(new QToolButton(this))
    , actSearch(new QAction(tr("Search..."), this))
    , actAddDictionary(new QAction(tr("Add dictionary element"), this))
    , actAddElement(new QAction(tr("Add element"), this))
    , actShowDict(new QAction(tr("Show dictionary element"), this))
    , actShowElement(new QAction(tr("Show element"), this))
    , m_forElement(forElement)
{
    setObjectName(QStringLiteral("FormAttributeComboBox"));
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setEditable(false);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    actSearch->setObjectName(QStringLiteral("actSearch"));
    actAddDictionary->setObjectName(QStringLiteral("actAddDictionary"));
    actAddElement->setObjectName(QStringLiteral("actAddElement"));
    actShowDict->setObjectName(QStringLiteral("actShowDict"));
    actShowElement->setObjectName(QStringLiteral("actShowElement"));
    actSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    for (QAction *action : {actAddDictionary, actAddElement})
        action->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    for (QAction *action : {actShowDict, actShowElement})
        action->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    for (QAction *action : {actSearch, actAddDictionary, actAddElement, actShowDict, actShowElement}) {
        // Set explicitly because SetShortcutNumber later replaces the text by a key name; the
        // tooltip then still says what the action does.
        action->setToolTip(action->text());
        // Limits a key to the editor that holds the focus, so several editors on one form can use
        // the same function key.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(actSearch, &QAction::triggered, this, &TFormAttributeComboBox::actSearchExecute);
    connect(actAddDictionary, &QAction::triggered, this, &TFormAttributeComboBox::actAddDictionaryExecute);
    connect(actAddElement, &QAction::triggered, this, &TFormAttributeComboBox::actAddElementExecute);
    connect(actShowDict, &QAction::triggered, this, &TFormAttributeComboBox::actShowDictExecute);
    connect(actShowElement, &QAction::triggered, this, &TFormAttributeComboBox::actShowElementExecute);

    btnSearch->setDefaultAction(actSearch);
    btnSearch->setFixedWidth(SearchButtonWidth);
    btnAdd->setDefaultAction(AddAction());
    // Without a show button the add button takes the width of both.
    btnAdd->setFixedWidth(showShow ? ButtonWidth : 2 * ButtonWidth);
    btnAdd->setVisible(showAdd);
    btnEdit->setDefaultAction(ShowAction());
    btnEdit->setFixedWidth(ButtonWidth);
    btnEdit->setVisible(showShow);
    for (QToolButton *button : {btnSearch, btnAdd, btnEdit}) {
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        button->setFocusPolicy(Qt::NoFocus);
    }

    QGridLayout *layout = PlaceEditor(lblAttrName, comboBox, true);
    layout->setHorizontalSpacing(4);
    const int row = 1;
    layout->addWidget(btnSearch, row, 3);
    layout->addWidget(btnAdd, row, 4);
    layout->addWidget(btnEdit, row, 5);

    // Binding shows the value; filling the list then shows it again among the entries.
    BindValue(value, comboBox, lblAttrName);
    // Needs the bound value for the kind and the chosen id, so it has to follow BindValue.
    FillComboBox();
    if (Value())
        Value()->SetIsModified(false);
    StyleEditor(comboBox, lblAttrName);
    HookSingleLineEditor(comboBox);
    UpdateActions();
}

TFormAttributeComboBox *TFormAttributeComboBox::CreateForDictionary(QWidget *parent, QObject *value, bool showAdd,
                                                                    bool showShow, int displaySize)
{
    return new TFormAttributeComboBox(parent, value, false, showAdd, showShow, displaySize);
}

TFormAttributeComboBox *TFormAttributeComboBox::CreateForElement(QWidget *parent, QObject *value, bool showAdd,
                                                                 bool showShow, int displaySize)
{
    return new TFormAttributeComboBox(parent, value, true, showAdd, showShow, displaySize);
}

QAction *TFormAttributeComboBox::AddAction() const
{
    return m_forElement ? actAddElement : actAddDictionary;
}

QAction *TFormAttributeComboBox::ShowAction() const
{
    return m_forElement ? actShowElement : actShowDict;
}

// Takes the state at the moment of the call, and the constructor makes that call: hooks, main form
// and value have to be in place before the editor is built, or the actions stay disabled until
// this runs again.
void TFormAttributeComboBox::UpdateActions()
{
    const bool dialogs = m_forElement ? bool(ElementDialog) : bool(DictionaryItemOpener());
    actSearch->setEnabled(bool(Lookup) && Value());
    actAddDictionary->setEnabled(!m_forElement && dialogs && Value());
    actShowDict->setEnabled(!m_forElement && dialogs && Value());
    actAddElement->setEnabled(m_forElement && dialogs && Value() &&
                              TManagerElemAttribTypes::Instance()->IsElementTypeOffered(KindId()));
    actShowElement->setEnabled(m_forElement && dialogs && Value());
}

// The search gets the bare key and the add action the same key with Shift: number 3 gives F3 and
// Shift+F3. Only the add action that fits the editor's kind gets one.
void TFormAttributeComboBox::SetShortcutNumber(int number)
{
    const QString key = QStringLiteral("F%1").arg(number);
    actSearch->setText(key);
    actSearch->setShortcut(QKeySequence(key));
    AddAction()->setText(QStringLiteral("Shift+") + key);
    AddAction()->setShortcut(QKeySequence(QStringLiteral("Shift+") + key));
}

// 0 stands for no choice, whether there is no bound value or its content is null.
int TFormAttributeComboBox::ChosenId() const
{
    const QVariant value = Value() ? AttrValueOf(Value()) : QVariant();
    return value.isNull() ? 0 : value.toInt();
}

int TFormAttributeComboBox::KindId() const
{
    return Value() ? Value()->IdKind() : 0;
}

void TFormAttributeComboBox::FillComboBox()
{
    comboBox->clear();
    // Handed to the manager so that the current choice can stay among the active entries, and used
    // again below to select it.
    const int keepId = ChosenId();
    // The blank first entry carries no id and lets the user choose nothing.
    comboBox->addItem(QString());
    if (m_forElement) {
        TManagerElements::Instance()->GetActiveElements(KindId(), keepId, m_elements);
        for (const TElement *element : m_elements)
            comboBox->addItem(element->Name(), element->Id());
    } else {
        TManagerDictionaries::Instance()->GetActiveDictionaryItems(KindId(), keepId, m_dictionaryItems);
        for (const TDictionaryItem *item : m_dictionaryItems)
            comboBox->addItem(item->Name(), item->Id());
    }
    // A combo box makes the first entry added to it current, so the kept id has to be shown again
    // or the field would look empty.
    if (Value())
        Value()->SetControlValue(QStringLiteral("AttrValue"), keepId);
}

void TFormAttributeComboBox::ChooseId(int id)
{
    if (!Value())
        return;
    SetAttrValueOf(Value(), id);
    Value()->SetControlValue(QStringLiteral("AttrValue"), id);
}

bool TFormAttributeComboBox::FocusEditor()
{
    THelpFunctions::SafeSetFocus(comboBox);
    return false;
}

void TFormAttributeComboBox::ResetValue(bool clear)
{
    // Clearing stores 0; a kept id is written again only when there is one, unlike the check box,
    // whose false is a value too.
    ResetBoundValue(clear, 0, ChosenId() != 0);
}

void TFormAttributeComboBox::actSearchExecute()
{
    if (!Lookup || !Value())
        return;
    TSearcherInput input;
    THelpFunctions::MakeSearcherInput(Value()->IdDictDataType(), KindId(), input, true);
    Lookup(input, Value(), this);
}

void TFormAttributeComboBox::actAddDictionaryExecute()
{
    if (TAccessCheck::RightLevel(RightDictionaries) <= AccessViewLevel) {
        ShowWarningMessage(strtxtFormMain007);
        return;
    }
    const int dictionaryId = KindId();
    const auto opener = DictionaryItemOpener();
    // Id 0 asks for a new item. Without a bound value KindId is 0, so this test also keeps the
    // store below from running without one.
    if (dictionaryId <= 0 || !opener || !opener(0, dictionaryId))
        return;
    const int savedId = TManagerDictionaries::Instance()->LastAddedItemId;
    // Stored before the refill, which takes the id to keep from the value: with 12 chosen and 40
    // just added, 40 is listed and shown; the other way round the field would still show 12.
    SetAttrValueOf(Value(), savedId);
    FillComboBox();
}

void TFormAttributeComboBox::actAddElementExecute()
{
    if (TAccessCheck::RightLevel(RightElements) <= AccessViewLevel) {
        ShowWarningMessage(strtxtFormMain008);
        return;
    }
    // Asked again here, because the action's state dates from the last UpdateActions.
    if (!TManagerElemAttribTypes::Instance()->IsElementTypeOffered(KindId())) {
        ShowWarningMessage(strtxtManagerCustomElement014);
        return;
    }
    if (!ElementDialog || !ElementDialog(0, KindId()))
        return;
    SetAttrValueOf(Value(), TManagerCustomElement::Instance()->SavedElementId);
    FillComboBox();
}

void TFormAttributeComboBox::actShowDictExecute()
{
    const int itemId = ChosenId();
    const int dictionaryId = KindId();
    const auto opener = DictionaryItemOpener();
    if (itemId <= 0 || dictionaryId <= 0 || !opener || !opener(itemId, dictionaryId))
        return;
    // The name may have been changed in the dialog, so the entries are read again; the id
    // remembered beforehand is then chosen once more.
    FillComboBox();
    ChooseId(itemId);
}

void TFormAttributeComboBox::actShowElementExecute()
{
    const int elementId = ChosenId();
    if (elementId <= 0)
        return;
    // An editor that could be raised for this element ends the call, so no second dialog opens on
    // it and the list is not refilled.
    if (RaiseElementEditor && RaiseElementEditor(elementId))
        return;
    if (!ElementDialog || !ElementDialog(elementId, KindId()))
        return;
    FillComboBox();
    ChooseId(elementId);
}
