#pragma once

#include <QObject>
#include <QString>

class TCardUser;
class TCustomTerminal;
class TItemLCD;
class TServiceCustomTerminal;
class TWeighting;
struct TResultRec;

// The terminal configuration manager, created on first use: loads and stores one terminal, builds the lists sent to
// it, assigns cards and answers the automatic station's lookups. It holds no terminal of its own.
class TManagerCustomTerminal : public QObject
{
    Q_OBJECT
public:
    // The right that guards terminals.
    static constexpr int TerminalsRight = 50;
    // What the terminal takes: eight lists (one bit each) and 255 entries, numbered 100 to 999.
    static constexpr int MaxUploadGroups = 8;
    static constexpr int MaxUploadItems = 255;
    static constexpr int MinItemNumber = 100;
    static constexpr int MaxItemNumber = 999;

    static TManagerCustomTerminal *Instance();

    // Hands the settings file's path to the terminal service; the terminal ports are read and written only after it.
    void SetSettingsFile(const QString &path);

    void LoadTerminal(TCustomTerminal &terminal, TResultRec &result);
    void LoadGroups(TCustomTerminal &terminal);
    // Ok when the trimmed name is not empty.
    void ValidateTerminal(const TCustomTerminal &terminal, TResultRec &result);
    // Validates, checks that the user may change the terminal, then stores it.
    void SaveTerminal(TCustomTerminal &terminal, TResultRec &result);
    void SaveReaderPort(TCustomTerminal &terminal, TResultRec &result);
    // Copies the active lists with their active entries into UploadGroups, giving each list its group bit; Code is
    // the number of entries, or on a refusal the index of the list or entry at fault.
    void BuildUploadGroups(TCustomTerminal &terminal, TResultRec &result);
    // Gives the card to the user; cardRowId is the row that holds this card number on the terminal, 0 when none.
    void AssignCard(int cardRowId, int userId, const QString &cardNumber, const TCustomTerminal &terminal,
                    TResultRec &result);
    int CheckCardAction(TWeighting &weighing, const TCardUser &user);
    void FindCardUser(int terminalId, const QString &cardNumber, TCardUser &user);
    void FindTerminalItem(int terminalId, int number, TItemLCD &item);

    TServiceCustomTerminal *ServiceCustomTerminal;

private:
    TManagerCustomTerminal();
    ~TManagerCustomTerminal() override;
    friend void FreeManagerCustomTerminal();
};

// Frees the manager; nothing when it was never created.
void FreeManagerCustomTerminal();
