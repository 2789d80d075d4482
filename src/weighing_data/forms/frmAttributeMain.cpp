/*
 * Builds the panel for an element's own name, type and active flag, and ties the three editors to
 * the element. The constructor fills the type list before binding it, then clears the modified
 * mark and locks the type if there already is one. While the panel lives, key presses in the name
 * and type editors pass through its event filter, and choosing a type calls the handler set by the
 * owner. The destructor undoes the bindings if the element still exists.
 */
#include "frmAttributeMain.h"

#include "cManagerElemAttribTypes.h"
#include "uHelpFunctions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TFormAttributeMain::TFormAttributeMain(QWidget *parent, TCustomElement *element)
    : TFormAncestorForAttribute(parent, 1)
    , cxLabel1(new QLabel(tr("Name"), this))
    , edtElementName(new QLineEdit(this))
    , cxLabel2(new QLabel(tr("Type"), this))
    , cmbElemType(new QComboBox(this))
    , chBoxElementActive(new QCheckBox(tr("Active"), this))
    , m_element(element)
{
    setObjectName(QStringLiteral("FormAttributeMain"));
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    edtElementName->setObjectName(QStringLiteral("edtElementName"));
    edtElementName->setMaxLength(NameMaxLength);
    cxLabel2->setObjectName(QStringLiteral("cxLabel2"));
    cmbElemType->setObjectName(QStringLiteral("cmbElemType"));
    cmbElemType->setEditable(false);
    chBoxElementActive->setObjectName(QStringLiteral("chBoxElementActive"));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 7, 8, 3);
    layout->setColumnMinimumWidth(0, 42);
    layout->addWidget(cxLabel1, 0, 0);
    // The name spans two columns, so it runs above both the type and the check box in the second
    // row.
    layout->addWidget(edtElementName, 0, 1, 1, 2);
    layout->addWidget(cxLabel2, 1, 0);
    layout->addWidget(cmbElemType, 1, 1);
    layout->addWidget(chBoxElementActive, 1, 2);
    layout->setColumnStretch(1, 1);
    setTabOrder(edtElementName, cmbElemType);
    setTabOrder(cmbElemType, chBoxElementActive);

    if (element) {
        element->BindControl(edtElementName, QStringLiteral("Name"));
        element->BindControl(chBoxElementActive, QStringLiteral("IsActive"));
    }
    const int typeId = element ? element->IdElementType() : 0;
    // The current type id is passed along with the request for active types; it is 0 when there is
    // no element or no type yet.
    TManagerElemAttribTypes::Instance()->GetActiveElementTypes(typeId, ElementTypes);
    cmbElemType->clear();
    for (const TElementType *type : ElementTypes)
        cmbElemType->addItem(type->Name(), type->Id());
    // The type is bound after the list is filled, because a combo can select only an entry it
    // already holds.
    if (element) {
        element->BindControl(cmbElemType, QStringLiteral("IdElementType"));
        // Without a type no entry is chosen (the binding leaves the first one).
        if (typeId <= 0)
            cmbElemType->setCurrentIndex(-1);
        // Comes after the bindings and the index change, so that setting up the panel does not
        // leave the element marked as modified.
        element->SetIsModified(false);
    }
    for (QWidget *editor : {static_cast<QWidget *>(edtElementName), static_cast<QWidget *>(cmbElemType),
                            static_cast<QWidget *>(chBoxElementActive)})
        StyleEditor(editor, nullptr);
    // An element with type id 5 gets a disabled combo, one with 0 an enabled one.
    cmbElemType->setEnabled(typeId <= 0);
    edtElementName->installEventFilter(this);
    cmbElemType->installEventFilter(this);
    // After the binding's own connection, so that the handler sees the chosen type in the element.
    connect(cmbElemType, &QComboBox::activated, this, [this] {
        if (m_onElementTypeChange)
            m_onElementTypeChange();
    });
}

TFormAttributeMain::~TFormAttributeMain()
{
    // The pointer turns null by itself when the element is destroyed first, so the unbinding is
    // skipped then. An element that outlives the panel must not keep bindings to its deleted
    // editors.
    if (m_element) {
        m_element->UnbindControl(edtElementName);
        m_element->UnbindControl(cmbElemType);
        m_element->UnbindControl(chBoxElementActive);
    }
}

bool TFormAttributeMain::FocusEditor()
{
    THelpFunctions::SafeSetFocus(edtElementName);
    return false;
}

void TFormAttributeMain::ResetValue(bool)
{}

bool TFormAttributeMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || (watched != edtElementName && watched != cmbElemType))
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Other keys go on to the editor, so typing and list navigation work as usual.
    if (key != Qt::Key_Enter && key != Qt::Key_Return && key != Qt::Key_Escape)
        return false;
    if (watched == edtElementName && key != Qt::Key_Escape)
        THelpFunctions::SafeSetFocus(cmbElemType);
    // Enter and Escape end here and do not reach the editor or its parents, such as a dialog that
    // would close on them. Escape in either editor and Enter in the type therefore have no effect.
    return true;
}
