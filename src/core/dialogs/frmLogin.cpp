/*
 * Asks for a name and password and has the user manager check them. The edits are bound to a TUser
 * that belongs to the dialog, so typing does not touch the current user. In ModeStartUp a
 * successful check also makes that user the current one and saves the name for the next start; in
 * another mode it only gives a positive answer. After a failed check the dialog stays open with
 * the focus on the edit to correct. An event filter on both edits decides what Enter and Esc do.
 */
#include "frmLogin.h"

#include "cItemUser.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "frmAppMessages.h"
#include "uHelpFunctions.h"
#include "uTypes.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

// The user object is a child of the dialog and is freed with it.
TFormLogin::TFormLogin(QWidget *owner, int mode)
    : QDialog(owner ? owner->window() : nullptr)
    , m_mode(mode)
    , m_user(new TUser(this))
{
    setObjectName(QStringLiteral("FormLogin"));
    setWindowTitle(tr("Quarvel login..."));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblLogin = new QLabel(tr("Login"), this);
    lblLogin->setObjectName(QStringLiteral("lblLogin"));
    lblPassword = new QLabel(tr("Password"), this);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    edtLogin = new QLineEdit(this);
    edtLogin->setObjectName(QStringLiteral("edtLogin"));
    edtLogin->setMaxLength(50);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setMaxLength(50);
    lblLogin->setBuddy(edtLogin);
    lblPassword->setBuddy(edtPassword);

    actOk = new QAction(tr("Ok"), this);
    actOk->setObjectName(QStringLiteral("actOk"));
    actCancel = new QAction(tr("Cancel"), this);
    actCancel->setObjectName(QStringLiteral("actCancel"));
    actCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(actCancel);
    connect(actOk, &QAction::triggered, this, &TFormLogin::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &TFormLogin::actCancelExecute);
    btnOk = new QPushButton(actOk->text(), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Both buttons give up autoDefault, so QDialog does not pick one of them for Enter; the event
    // filter handles that key in the edits.
    btnOk->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, actOk, &QAction::trigger);
    btnCancel = new QPushButton(actCancel->text(), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);

    auto *edits = new QGridLayout;
    edits->setHorizontalSpacing(12);
    edits->addWidget(lblLogin, 0, 0);
    edits->addWidget(edtLogin, 0, 1);
    edits->addWidget(lblPassword, 1, 0);
    edits->addWidget(edtPassword, 1, 1);
    edits->setColumnMinimumWidth(1, 200);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(14);
    layout->addLayout(edits);
    layout->addLayout(buttons);
    // The window keeps to the size its layout asks for and cannot be resized, so longer translated
    // captions still fit.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter and Esc are handled here, so that the edits never pass them on.
    edtLogin->installEventFilter(this);
    edtPassword->installEventFilter(this);

    // At start-up the name comes from the saved settings, otherwise from the current user, who
    // must then exist. It is set before the edits are bound.
    if (m_mode == ModeStartUp)
        m_user->SetLogin(TManagerSettings::Instance()->Settings->LastLogin());
    else
        m_user->SetLogin(TManagerUsers::Instance()->CurrentUser->Login());
    m_user->BindControl(edtLogin, QStringLiteral("Login"));
    m_user->BindControl(edtPassword, QStringLiteral("Password"));
}

// The edits and the user are all children of the dialog and are deleted after this body, so the
// bindings end while both sides still exist.
TFormLogin::~TFormLogin()
{
    m_user->UnbindControl(edtLogin);
    m_user->UnbindControl(edtPassword);
}

bool TFormLogin::Execute(QWidget *owner, int mode)
{
    auto dialog = std::make_unique<TFormLogin>(owner, mode);
    return dialog->exec() == QDialog::Accepted;
}

// The focus step is queued, so it runs from the event loop after this show event has been handled.
// The flag limits it to the first show; showing the dialog again leaves the focus alone.
void TFormLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_focusPosted)
        return;
    m_focusPosted = true;
    QMetaObject::invokeMethod(this, &TFormLogin::FocusStep, Qt::QueuedConnection);
}

void TFormLogin::FocusStep()
{
    // At start-up the saved name may need changing, so the focus goes there; otherwise the name is
    // already that of the current user and only the password is needed. Selecting everything lets
    // typing replace the old text.
    QLineEdit *edit = m_mode == ModeStartUp ? edtLogin : edtPassword;
    activateWindow();
    THelpFunctions::SafeSetFocus(edit);
    edit->selectAll();
}

bool TFormLogin::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == edtLogin || watched == edtPassword) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        // The cast relies on the test above, as both event types arrive as a QKeyEvent. Other keys
        // go on to the edit as usual.
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (!enter && key != Qt::Key_Escape)
            return QDialog::eventFilter(watched, event);
        // Claiming the override keeps shortcuts off these keys; the press itself then comes here.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        // Enter in the login edit moves on to the password, and Enter there submits. Returning
        // true afterwards keeps the press from the edit and from QDialog, which would otherwise
        // react to it as well.
        if (key == Qt::Key_Escape)
            actCancel->trigger();
        else if (watched == edtLogin)
            THelpFunctions::SafeSetFocus(edtPassword);
        else
            actOk->trigger();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormLogin::actOkExecute()
{
    // Leaving the edits hands what is being typed to the bound user.
    THelpFunctions::SafeSetFocus(btnOk);
    TResultRec result;
    TManagerUsers *users = TManagerUsers::Instance();
    users->Login(*m_user, result);
    if (result.Ok) {
        if (m_mode == ModeStartUp) {
            // The user is handed over before the passwords are cleared below, so the manager still
            // receives them.
            users->SetCurrentUser(*m_user);
            TManagerSettings *settings = TManagerSettings::Instance();
            // The name is stored without surrounding blanks, so the next start does not offer them
            // again.
            settings->Settings->SetLastLogin(THelpFunctions::StripBlanks(m_user->Login()));
            settings->SaveLastLogin();
        }
        // The typed password is not kept beyond the check.
        m_user->SetPasswordsDirect(QString(), QString());
        accept();
        return;
    }
    if (!result.Message.isEmpty())
        ShowErrorMessage(result.Message);
    // Code -2 sends the user back to the password and any other code to the login. This happens
    // even when the message is empty and no box was shown.
    QLineEdit *edit = result.Code == -2 ? edtPassword : edtLogin;
    THelpFunctions::SafeSetFocus(edit);
    edit->selectAll();
}

void TFormLogin::actCancelExecute()
{
    // Names the base class because the override below calls this method; a plain reject() would
    // recurse without end.
    QDialog::reject();
}

void TFormLogin::reject()
{
    actCancelExecute();
}
