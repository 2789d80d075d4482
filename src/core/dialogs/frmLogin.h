#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class TUser;

// The login window. Its edits are bound to a user object of its own; OK asks the users manager to check the login
// and password. At start-up (mode 0) the accepted user becomes the current user, without any password, and the
// login is stored at once as the workstation's last login. Before closing (mode 1) and after minimising (mode 2)
// any valid login confirms, and neither the current user nor the last login change.
//
// A failed check keeps the window open with the check's message and the focus in the edit to correct: the password
// edit for an empty or a wrong password, else the login edit.
class TFormLogin : public QDialog
{
    Q_OBJECT
public:
    enum TMode : int
    {
        ModeStartUp = 0,
        ModeBeforeClose = 1,
        ModeAfterMinimize = 2,
    };

    // The login is preset with the settings' last login in mode 0, with the current user's in modes 1 and 2.
    TFormLogin(QWidget *owner, int mode);
    ~TFormLogin() override;

    // Shows a login window modally and frees it; true when a user logged in.
    static bool Execute(QWidget *owner, int mode);

    int Mode() const { return m_mode; }
    TUser *User() const { return m_user; }

    QLabel *lblLogin;
    QLabel *lblPassword;
    QLineEdit *edtLogin;
    QLineEdit *edtPassword;
    QPushButton *btnOk;
    QPushButton *btnCancel;
    QAction *actOk;
    QAction *actCancel;

public slots:
    void actOkExecute();
    void actCancelExecute();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The step posted on show: the focus into the edit the mode asks for.
    void FocusStep();

    int m_mode;
    TUser *m_user;
    bool m_focusPosted = false;
};
