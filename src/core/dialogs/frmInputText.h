#pragma once

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TItemInputForm;

// A small modal dialog that asks for one line of text and up to two yes/no choices, as a TItemInputForm describes.
// Its controls edit the description's values directly; the caller reads them after an OK (result 1).
class TFormInputText : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;
    static constexpr int ClientWidth = 360;
    static constexpr int ClientHeight = 183;
    static constexpr int MaxTextLength = 100;

    // The description must outlive the dialog. The dialog is centred over the owner's window, else over the
    // application's active window.
    TFormInputText(QWidget *owner, TItemInputForm *description);
    ~TFormInputText() override;

    // Shows a dialog for the description modally, frees it, and gives its result.
    static int Execute(QWidget *owner, TItemInputForm *description);

    QLabel *lblCaption;
    QLineEdit *edtValue;
    QCheckBox *chbBoolValue1;
    QCheckBox *chbBoolValue2;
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

private:
    TItemInputForm *m_description;
    QWidget *m_owner;
};
