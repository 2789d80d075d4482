#pragma once

#include "cItemCustomElement.h"
#include "cItemElementType.h"
#include "uAncestorForFormAttribute.h"
#include "uColumnLengths.h"
#include "uObjectList.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The first panel of an element's editor: the element's name, its type and whether it is active, bound to the
// element's "Name", "IdElementType" and "IsActive". The type is chosen only while the element has none; the editor's
// handler runs when the user chooses one. Keys stay in the panel: Enter in the name moves to the type.
class TFormAttributeMain : public TFormAncestorForAttribute
{
    Q_OBJECT
public:
    static constexpr int NameMaxLength = TColumnLength::ElementName;

    // The element being edited (not owned).
    TFormAttributeMain(QWidget *parent, TCustomElement *element);
    ~TFormAttributeMain() override;

    // The handler run after the user chose a type.
    void SetOnElementTypeChange(std::function<void()> handler) { m_onElementTypeChange = std::move(handler); }
    // Focuses the name; false.
    bool FocusEditor() override;
    // Nothing to prepare.
    void ResetValue(bool clear) override;

    TCustomElement *Element() const { return m_element; }
    // Copies of the offered element types.
    TObjectList<TElementType> ElementTypes;

    QLabel *cxLabel1;
    QLineEdit *edtElementName;
    QLabel *cxLabel2;
    QComboBox *cmbElemType;
    QCheckBox *chBoxElementActive;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<TCustomElement> m_element;
    std::function<void()> m_onElementTypeChange;
};
