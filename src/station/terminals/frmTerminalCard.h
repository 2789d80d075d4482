#pragma once

#include "uRibbonForm.h"

#include <QPointer>
#include <QString>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class TCardReaderTrans;
class TCustomTerminal;
class TGridView;

// Gives the users their cards on one terminal: a card held to the desktop reader shows its number and its holder on
// this terminal; the user picked in the grid gets the card. One window at a time, made only by Instance().
class TFormTerminalCard : public TRibbonForm
{
    Q_OBJECT
public:
    // The reader type of the desktop readers on the card desk.
    static constexpr int DeskReaderType = 2;

    // The open window whatever terminal it shows; otherwise a new one for the terminal (the application as owner).
    static TFormTerminalCard *Instance(int terminalId);
    static TFormTerminalCard *Existing() { return s_instance; }
    ~TFormTerminalCard() override;

    int IdCardUser = 0;
    int IdChosenUser = 0;
    QString CardNumber;

    TCustomTerminal *Terminal() const { return m_terminal; }
    TCardReaderTrans *Reader() const { return m_reader; }

    QLabel *lblTerminalName;
    QGroupBox *gbReader;
    QComboBox *PortCombo = nullptr;
    QLabel *lblNoComPortReader;
    QLabel *lblNoReader;
    QLabel *lblCardNumber;
    QLabel *lblCardUser;
    QLabel *lblChosenUser;
    TGridView *gridUsers;
    QAction *actClose;
    QAction *actRefresh;
    QAction *actConnectReader;
    QAction *actSave;

    void actConnectReaderExecute();
    void actRefreshExecute();
    void actSaveExecute();
    void CardRead(const QString &cardNumber);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TFormTerminalCard(QWidget *owner, int terminalId);
    void BuildWindow();
    void BindGrid();
    void FocusedRowChanged();
    void PortComboChanged();

    TCustomTerminal *m_terminal;
    TCardReaderTrans *m_reader;
    static QPointer<TFormTerminalCard> s_instance;
};
