#pragma once

#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "TerminalSim.h"
#include "kdxTrellLCD.h"

#include <QPointer>

#include <functional>
#include <memory>

// An in-memory line whose writes reach a simulated terminal, when one is attached; the terminal's replies come back
// through feed().
class TTerminalPipeLink : public TMemorySerialLink
{
public:
    using TMemorySerialLink::TMemorySerialLink;

    bool Write(const QByteArray &bytes) override
    {
        const bool ok = TMemorySerialLink::Write(bytes);
        if (ok && Sim)
            Sim->Feed(bytes);
        return ok;
    }

    QPointer<TTerminalSim> Sim;
};

// The driver on a manual clock and an in-memory line, with or without the simulated terminal behind it.
struct TTerminalRig
{
    // The rig makes its own driver on its clock, unless driverOf gives one (on the clock it is handed).
    explicit TTerminalRig(bool withSim = true, const std::function<TTrellLCD *(TClock *)> &driverOf = {})
        : own(driverOf ? nullptr : new TTrellLCD(&clock))
        , lcd(driverOf ? *driverOf(&clock) : *own)
    {
        lcd.PortName = QStringLiteral("/dev/ttyUSB0");
        lcd.AutoOpen = true;
        lcd.SetLinkFactory([this, withSim](QObject *parent) -> TSerialLink * {
            link = new TTerminalPipeLink(parent);
            if (withSim) {
                link->Sim = &sim;
                QObject::connect(&sim, &TTerminalSim::output, link,
                                 [this](const QByteArray &bytes) { link->feed(bytes); });
            }
            return link;
        });
    }

    // Advances in small steps until the condition holds; false when it did not within maxMs.
    template <class F> bool RunUntil(F condition, qint64 maxMs)
    {
        for (qint64 t = 0; t <= maxMs; t += 5) {
            if (condition())
                return true;
            clock.Advance(5);
        }
        return condition();
    }
    bool RunToState(int state, qint64 maxMs = 5000)
    {
        return RunUntil([this, state] { return lcd.State() == state; }, maxMs);
    }

    TManualClock clock;
    TTerminalSim sim{&clock};
    std::unique_ptr<TTrellLCD> own;
    TTrellLCD &lcd;
    TTerminalPipeLink *link = nullptr;
};
