/*
 * Builds a small dialog of fixed size from a description and binds its controls to the
 * description's properties. The constructor lays out and binds, and the destructor unbinds, so the
 * description must stay usable for the dialog's whole life. OK closes only when the text holds
 * more than blanks; otherwise a warning appears and the dialog stays open. Cancel, Esc and closing
 * the window share one path and one result.
 */
#include "frmInputText.h"

#include "cItemInputForm.h"
#include "frmAppMessages.h"
#include "uFrmResource.h"
#include "uHelpFunctions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

constexpr int Margin = 16;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 8;

} // namespace

// The description is used at once and must not be null. The owner may be null; it is kept beside
// the parent because showEvent asks for its window again.
TFormInputText::TFormInputText(QWidget *owner, TItemInputForm *description)
    : QDialog(owner ? owner->window() : nullptr)
    , m_description(description)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("FormInputText"));
    setFixedSize(ClientWidth, ClientHeight);
    const int width = ClientWidth - 2 * Margin;

    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setGeometry(Margin, 14, width, 18);

    edtValue = new QLineEdit(this);
    edtValue->setObjectName(QStringLiteral("edtValue"));
    edtValue->setGeometry(Margin, 36, width, 24);
    edtValue->setMaxLength(MaxTextLength);
    lblCaption->setBuddy(edtValue);

    chbBoolValue1 = new QCheckBox(this);
    chbBoolValue1->setObjectName(QStringLiteral("chbBoolValue1"));
    chbBoolValue1->setGeometry(Margin, 72, width, 22);
    chbBoolValue2 = new QCheckBox(this);
    chbBoolValue2->setObjectName(QStringLiteral("chbBoolValue2"));
    chbBoolValue2->setGeometry(Margin, 100, width, 22);

    actOk = new QAction(tr("Ok"), this);
    actCancel = new QAction(tr("Cancel"), this);
    actCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(actCancel);
    connect(actOk, &QAction::triggered, this, &TFormInputText::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &TFormInputText::actCancelExecute);

    btnOk = new QPushButton(actOk->text(), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, actOk, &QAction::trigger);
    btnCancel = new QPushButton(actCancel->text(), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    // Right-aligned, each as wide as its translated caption needs ("Abbrechen" is wider than 75 pixels).
    const int buttonTop = ClientHeight - Margin - ButtonHeight;
    // The right edge starts at 360 - 16 = 344 and moves left with each button. With both 75 wide,
    // Cancel starts at 269 and OK at 186.
    int right = ClientWidth - Margin;
    for (QPushButton *button : {btnCancel, btnOk}) {
        const int buttonWidth = qMax(ButtonWidth, button->sizeHint().width());
        button->setGeometry(right - buttonWidth, buttonTop, buttonWidth, ButtonHeight);
        right -= buttonWidth + ButtonGap;
    }

    setWindowTitle(m_description->FormCaption());
    TItemPropertyForm *text = m_description->TextProperty();
    // The echo mode is set before the value is bound, so a password is not shown readably even for
    // a moment.
    if (text->IsPassword)
        edtValue->setEchoMode(QLineEdit::Password);
    lblCaption->setText(text->ItemCaption());
    text->BindControl(edtValue, QStringLiteral("ItemValue"));

    // A choice that is not visible is neither captioned nor bound, so the dialog leaves its value
    // alone. Its place stays empty, as the positions are fixed.
    const struct
    {
        QCheckBox *box;
        TItemPropertyForm *value;
    } choices[] = {{chbBoolValue1, m_description->BoolProperty1()}, {chbBoolValue2, m_description->BoolProperty2()}};
    for (const auto &choice : choices) {
        choice.box->setVisible(choice.value->ItemVisible());
        if (choice.value->ItemVisible()) {
            choice.box->setText(choice.value->ItemCaption());
            choice.value->BindControl(choice.box, QStringLiteral("ItemValue"));
        }
    }
    edtValue->setFocus();
}

// ItemVisible is asked again here, so it has to keep its value while the dialog lives for the
// unbinding to match the binding. The controls still exist at this point, as Qt deletes the
// children after this body.
TFormInputText::~TFormInputText()
{
    m_description->TextProperty()->UnbindControl(edtValue);
    if (m_description->BoolProperty1()->ItemVisible())
        m_description->BoolProperty1()->UnbindControl(chbBoolValue1);
    if (m_description->BoolProperty2()->ItemVisible())
        m_description->BoolProperty2()->UnbindControl(chbBoolValue2);
}

int TFormInputText::Execute(QWidget *owner, TItemInputForm *description)
{
    auto dialog = std::make_unique<TFormInputText>(owner, description);
    return dialog->exec();
}

// Runs on each show. Without an owner the active window is used, which may be null or this dialog
// itself; in both cases the dialog stays where it is.
void TFormInputText::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QWidget *mainWindow = m_owner ? m_owner->window() : QApplication::activeWindow();
    if (mainWindow && mainWindow != this)
        THelpFunctions::CenterWindowOn(this, mainWindow);
}

void TFormInputText::actOkExecute()
{
    // Taking the focus away from the edit commits what was typed.
    THelpFunctions::SafeSetFocus(btnOk);
    // The text is read from the property, not from the edit, so the focus change above has to come
    // first. The blanks are removed only for this test: three spaces are refused, while " a "
    // passes and stays in the property as it is.
    if (!THelpFunctions::StripBlanks(m_description->TextProperty()->GetValueAsString()).isEmpty()) {
        done(ResultOk);
        return;
    }
    // done is not called on this path, so exec goes on and the user returns to the edit.
    ShowWarningMessage(strtxtFormInputText001);
    THelpFunctions::SafeSetFocus(edtValue);
}

void TFormInputText::actCancelExecute()
{
    // Ends through done and not through reject, which calls this method and would recurse.
    done(ResultCancel);
}

void TFormInputText::reject()
{
    actCancelExecute();
}
