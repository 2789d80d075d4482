#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

// The five kinds of the program's message box.
enum class TAppMessageKind
{
    Error,
    Info,
    Warning,
    Question,
    Saved,
};

// The program's own modal message box. The routines below create one per message, show it modally and free it.
class TFormAppMessages : public QDialog
{
    Q_OBJECT
public:
    // Modal results.
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;
    static constexpr int ResultYes = 6;
    static constexpr int ResultNo = 7;

    static constexpr int ClientWidth = 377;
    static constexpr int ClientHeight = 154;
    static constexpr int SavedClientHeight = 100;
    static constexpr int SavedCloseMs = 2000;

    static TFormAppMessages *CreateError(const QString &text, QWidget *parent = nullptr);
    static TFormAppMessages *CreateInfo(const QString &text, QWidget *parent = nullptr);
    static TFormAppMessages *CreateWarning(const QString &text, QWidget *parent = nullptr);
    static TFormAppMessages *CreateQuestion(const QString &text, QWidget *parent = nullptr);
    static TFormAppMessages *CreateSaved(const QString &text, QWidget *parent = nullptr);

    TAppMessageKind Kind() const { return m_kind; }

    QWidget *PanelMessage;
    QLabel *ImgQuestion;
    QLabel *ImgWarning;
    QLabel *ImgError;
    QLabel *ImgSave;
    QLabel *ImgInfo;
    QLabel *LblText;
    QFrame *Panel1;
    QPushButton *BtnYes;
    QPushButton *BtnOk;
    QPushButton *BtnNo;
    QAction *AkcYes;
    QAction *AkcOk;
    QAction *AkcNo;
    QAction *AkcCancel;
    // Closes the saved notice; runs only in that kind.
    QTimer *TimerClose;

public slots:
    void AkcYesExecute();
    void AkcNoExecute();
    void AkcOkExecute();
    void AkcCancelExecute();
    void TimerCloseTimer();
    // Closing the window in any other way counts as Esc.
    void reject() override;

private:
    TFormAppMessages(TAppMessageKind kind, const QString &text, QWidget *parent);
    void BuildParts();
    void ApplyKind(const QString &text);
    QPushButton *MakeButton(QAction *action);

    TAppMessageKind m_kind;
};

// Answers message boxes without opening them: gets the kind and the text and returns the modal result (1 Ok,
// 2 Esc, 6 Yes, 7 No). Unset by default; tests set it, and an empty function unsets it.
using TAppMessageResponder = std::function<int(TAppMessageKind kind, const QString &text)>;
void SetAppMessageResponder(TAppMessageResponder responder);
bool HasAppMessageResponder();

void ShowErrorMessage(const QString &text);
void ShowInfoMessage(const QString &text);
void ShowWarningMessage(const QString &text);
// True only when the user chose Yes; No and Esc give false.
bool AskQuestion(const QString &text);
// The saved notice: no buttons, closes itself after two seconds (earlier by Esc).
void ShowSavedMessage(const QString &text);
