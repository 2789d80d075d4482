#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class TClock;
class TTerminalGroup;
class TTrellLCD;

// Owns the workstation's one terminal driver and turns product lists and start screens into upload records.
//
// The driver is shared by the automatic station and the terminal configuration window. A station claims it while it
// runs; while claimed, uploads neither send over it nor close it, and a second claim is refused.
class TManagerTrellLCD : public QObject
{
    Q_OBJECT
public:
    // Entries a product record holds, and the start screen's lines.
    static constexpr int ProductNameBytes = 14;
    static constexpr int ScreenLineBytes = 20;
    static constexpr int ScreenLines = 4;

    static TManagerTrellLCD *Instance();
    // The manager when it was created; null before the first use and after shutdown.
    static TManagerTrellLCD *Existing();

    TTrellLCD *Driver() const { return m_driver; }

    // One 38-byte record per entry of the groups, in order (k counting across groups), then the end record.
    static QList<QByteArray> ProductRecords(const QList<TTerminalGroup *> &groups);
    // One record per line and, for a backlight below 256 seconds, the backlight record.
    static QList<QByteArray> ScreenRecords(const QStringList &lines, int backlightSeconds);

    // With the port open, unclaimed and at least one group: the records, then the product upload starts.
    void BuildProductUpload(const QList<TTerminalGroup *> &groups);
    // With the port open, unclaimed and exactly four lines: the records, then the start-screen upload starts.
    void BuildScreenUpload(const QStringList &lines, int backlightSeconds);

    // The station's hold on the driver; false when another holder has it. A holder that is destroyed lets go.
    bool ClaimDriver(QObject *holder);
    void ReleaseDriver(QObject *holder);
    bool IsDriverClaimed() const { return !m_holder.isNull(); }
    QObject *DriverHolder() const { return m_holder; }
    // Before a configuration window sends: an unclaimed driver that is open on another port than the terminal's
    // (non-empty) port is closed and opened there. False when the driver is claimed or did not open.
    bool PrepareDriver(const QString &portName);

    // Tests give the driver their own clock; the driver is created again.
    void SetClock(TClock *clock);

private:
    TManagerTrellLCD();
    ~TManagerTrellLCD() override;
    friend void FreeManagerTrellLCD();

    TTrellLCD *m_driver;
    QPointer<QObject> m_holder;
};

// Frees the manager and its driver (which runs its close sequence); nothing when it was never created.
void FreeManagerTrellLCD();
