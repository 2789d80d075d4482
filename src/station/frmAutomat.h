#pragma once

#include "DriverRegistry.h"
#include "uAncestorForScale.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <span>

class QAction;
class QFrame;
class QLabel;
class QListView;
class QTabWidget;
class QWidget;
class TAutomatEventModel;
class TCardUser;
class TClock;
class TCustomScale;
class TCustomTerminal;
class TFormVideoGrab;
class TItemLCD;
class TManagerScaleTransmission;
class TManagerTrellLCD;
class TTimer;
class TTransmission;
class TTrellLCD;

// The automatic weighing station of one scale: unattended, the LCD/card terminal configured for the scale guides the
// driver through the dialogue, and each pass is stored with the card's user as author. The first pass of a vehicle
// stores the reading as the tare of a new weighing; the second completes that weighing with the reading as the gross.
// The window shows the live reading and the list of what happened; its only action closes it.
//
// The terminal driver is the workstation's one; the station claims it while it runs. A second station finds it
// claimed, says so and stays off the terminal.
class TFormAutomat : public TFormAncestorForScale
{
    Q_OBJECT
public:
    static constexpr int TestScaleId = 2;
    // The connection report comes this long after the terminal opened.
    static constexpr int TrellStatusMs = 500;

    // drivers: the rows the indicator driver is picked from (the program's registry unless a test gives its own);
    // clock: the connection report's timer and the camera window's (the default clock when null).
    TFormAutomat(QWidget *owner, const QString &caption, int scaleId,
                 std::span<const TDriverEntry> drivers = TDriverRegistry::Entries(), TClock *clock = nullptr);
    ~TFormAutomat() override;

    int GetScaleId() const override { return ScaleId; }
    // The terminal the station works with; 0 when the scale has none.
    int GetTerminalId() const;

    TCustomScale *Scale() const { return m_scale.get(); }
    TCustomTerminal *Terminal() const { return m_terminal.get(); }
    TCardUser *CardUser() const { return m_cardUser.get(); }
    TTransmission *Driver() const;
    TAutomatEventModel *Events() const { return m_events; }
    // Whether the station holds the terminal driver.
    bool HoldsTerminal() const { return m_holdsTerminal; }
    // The terminal driver while the station holds it.
    TTrellLCD *TerminalDriver() const;

    // An entry on top of the event list.
    void AddEvent(int kind, const QString &text);

    // The terminal dialogue's questions (installed on the terminal driver with the window as owner).
    int CardRead(const QString &cardNumber, TCardUser *user);
    int ActionChoice(TCardUser *user);
    int ProductNumber(int number, TItemLCD *product);
    int WeighRequest();
    // The indicator driver's change event.
    void IndicatorChanged();
    void TimerTrellStatusTimer();

    const int ScaleId;
    bool WeighRequested = false;
    TTimer *TimerTrellStatus;
    // Null once closed: without saving pictures the user may close it, and it frees itself then.
    QPointer<TFormVideoGrab> CameraWindow;

    QAction *AkcClose;
    QTabWidget *PageControl;
    QWidget *TabScale1;
    QFrame *PnlHeader;
    QLabel *LblTerminal;
    QLabel *LblStable;
    QLabel *lblGrossNet;
    QLabel *LblMeasure;
    QListView *ListView;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildWindow();
    void Connect();
    void ConnectTerminal();
    void StoreWeighing();
    void ResetWeighing();
    // A weighing the terminal waits for that will not come: the terminal shows its error and idles.
    void DropWeighRequest();
    void SetColours(bool error);

    std::unique_ptr<TCardUser> m_cardUser;
    std::unique_ptr<TCustomScale> m_scale;
    std::unique_ptr<TManagerScaleTransmission> m_transmission;
    std::unique_ptr<TCustomTerminal> m_terminal;
    TAutomatEventModel *m_events;
    bool m_shown = false;
    // The colours shown (error or not): they change only when that does, not on every indicator frame.
    std::optional<bool> m_errorColours;
    bool m_holdsTerminal = false;
    QPointer<TManagerTrellLCD> m_lcdManager;
    QPointer<TTrellLCD> m_lcd;
};
