// libFuzzer target for the indicator drivers' parsers: one driver of the registry on an in-memory line and a manual
// clock, fed what the input holds.
//
// Input: the first byte picks the driver: its low seven bits are the indicator type id and its top bit asks for
// the TCP driver; a byte naming no driver picks the entry at byte modulo the table size. The rest is received
// bytes, one batch up to the next 0xFF. After 0xFF comes a control byte:
//   0xFF         a received 0xFF;
//   0x00 - 0x7F  the batch ends and the clock moves on by (byte * 25) ms, firing the driver's timers;
//   0x80 - 0xFE  the batch ends; bit 0 raises ZeroRequested, bit 1 TareRequested, bit 2 AlibiRequested, bit 3 makes
//                the next write fail, bit 4 drops the line.
// The driver starts connected with its first request sent. A run fails on a crash, a sanitizer report, a receive
// buffer beyond its cap, a valid reading that is not a finite number and, for every driver whose protocol writes its
// values as text (all but the Modbus one), a valid reading in range whose values the received bytes do not hold as
// written, blanks kept (see CheckOf).

#include "DriverRegistry.h"
#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "Transmission.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

const TDriverEntry &PickEntry(quint8 selector)
{
    const auto entries = TDriverRegistry::Entries();
    const TTransport transport = (selector & 0x80) ? TTransport::TcpIp : TTransport::Serial;
    if (const TDriverEntry *entry = TDriverRegistry::Find(selector & 0x7F, transport))
        return *entry;
    return entries[selector % entries.size()];
}

[[noreturn]] void Fail(const TDriverEntry &entry, const char *what)
{
    std::fprintf(stderr, "%s: %s\n", entry.ClassName, what);
    std::abort();
}

// How a valid reading must stand in the bytes received, per type. A value stands as a run of digits (with one "." or
// "," as the point where it is a decimal value; leading zeros allowed) that reads as it; blanks are kept, so a number
// read across a blank does not stand. Characters before the run are not judged (a poll tick may have dropped the
// start of a frame, and unread positions may hold digits), except that a negative value has its "-" right before
// the run, blanks between.
struct TValueCheck
{
    enum class TValues
    {
        None,    // the protocol carries no value text (Modbus: binary, with a CRC)
        All,     // gross and net both stand (a single value as both, or each from a field of its own)
        Changed, // one value is read per answer, the others derived: one of those that changed stands, or the
                 // changed one is derived from two that stand
    };
    TValues Values = TValues::All;
    // The value is a count of the last digit, scaled by the driver's decimals; or, with tens, as sent or in tens.
    bool Counts = false;
    bool Tens = false;
    // A negative value has its "-" before its digits; false where the sign is a status bit or stands apart
    // behind an unread position.
    bool Signed = true;
    // The value is sent last digit first.
    bool Reversed = false;
};

TValueCheck CheckOf(int typeId)
{
    using V = TValueCheck::TValues;
    switch (typeId) {
    case 37:
        return {.Values = V::None};
    case 2:
    case 15:
    case 17:
        return {.Values = V::Changed};
    case 21:
        return {.Values = V::Changed, .Tens = true, .Signed = false};
    case 25:
        return {.Values = V::Changed, .Reversed = true};
    case 33:
    case 34:
    case 35:
    case 38:
        return {.Counts = true};
    case 39:
        return {.Signed = false};
    default: // the line frames, three-value printout, VZ, VY, IT3000, IHG, T-Scale, Satis, Rinstrum Auto, Sarvo display
        return {};
    }
}

bool IsNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == ',';
}

// Whether text[from, to) is a number of magnitude: a decimal value, or a count (no point) times countScale.
bool Reads(const QByteArray &text, qsizetype from, qsizetype to, double magnitude, bool decimal, double countScale)
{
    QByteArray number = text.mid(from, to - from);
    if (number.back() < '0' || number.back() > '9')
        return false;
    number.replace(',', '.');
    if (number.count('.') > 1)
        return false;
    bool ok = false;
    const double read = number.toDouble(&ok);
    if (!ok)
        return false;
    auto same = [magnitude](double x) { return std::fabs(x - magnitude) <= 1e-9 * std::max(1.0, magnitude); };
    if (decimal && same(read))
        return true;
    return countScale > 0 && !number.contains('.') && same(read * countScale);
}

// Whether the received bytes hold the value as the check says.
bool Stands(const QByteArray &received, double value, const TValueCheck &check, double decimalFactor)
{
    QByteArray text = received;
    if (check.Reversed)
        std::reverse(text.begin(), text.end());
    const double magnitude = std::fabs(value);
    const bool decimal = !check.Counts;
    const double countScale = check.Counts ? decimalFactor : check.Tens ? 10 : 0;
    for (qsizetype from = 0; from < text.size(); ++from) {
        if (text[from] < '0' || text[from] > '9')
            continue;
        for (qsizetype to = from + 1; to <= text.size() && IsNumberChar(text[to - 1]); ++to) {
            if (!Reads(text, from, to, magnitude, decimal, countScale))
                continue;
            if (!check.Signed || value >= 0)
                return true;
            qsizetype s = from - 1;
            while (s >= 0 && text[s] == ' ')
                --s;
            if (s >= 0 && text[s] == '-')
                return true;
        }
    }
    return false;
}

// What the last check saw, to tell the values that changed.
struct TSeen
{
    double Gross = 0;
    double Net = 0;
    double Tare = 0;
};

void Check(const TDriverEntry &entry, const TTransmission &driver, const QByteArray &received, TSeen &seen)
{
    if (driver.ReceiveBuffer().size() > TTransmission::kReceiveBufferCap)
        Fail(entry, "receive buffer beyond its cap");
    if (driver.IsWeightValid &&
        !(std::isfinite(driver.GrossValue) && std::isfinite(driver.NetValue) && std::isfinite(driver.TareValue)))
        Fail(entry, "valid reading that is not finite");
    const TSeen now{driver.GrossValue, driver.NetValue, driver.TareValue};
    const TSeen before = std::exchange(seen, now);
    // What the scale window and the automatic station would store.
    if (!driver.IsWeightValid || !driver.IsCommunicationOk || driver.IsOutOfRange)
        return;
    // Values judged when they came: a reading that changes none of them is not judged again (its decimals may have
    // changed since, or a timeout cleared them).
    const bool changed = now.Gross != before.Gross || now.Net != before.Net || now.Tare != before.Tare;
    const TValueCheck check = CheckOf(entry.TypeId);
    if (!changed || check.Values == TValueCheck::TValues::None)
        return;
    auto stands = [&](double value) { return Stands(received, value, check, driver.GetDecimalFactor()); };
    bool holds = false;
    if (check.Values == TValueCheck::TValues::All) {
        holds = stands(now.Gross) && stands(now.Net);
    } else {
        // The value read stands; or the reading only derived a value (net = gross - tare) from two that stand.
        holds = (now.Gross != before.Gross && stands(now.Gross)) || (now.Net != before.Net && stands(now.Net)) ||
                (now.Tare != before.Tare && stands(now.Tare));
        if (!holds && std::fabs(now.Gross - now.Net - now.Tare) <= 1e-9 * std::max(1.0, std::fabs(now.Gross)))
            holds = int(stands(now.Gross)) + int(stands(now.Net)) + int(stands(now.Tare)) >= 2;
    }
    if (!holds)
        Fail(entry, "valid reading that no received frame holds");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "quarvel-fuzz-parsers";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const quint8 *data, size_t size)
{
    if (size == 0 || TDriverRegistry::Entries().empty())
        return 0;
    const TDriverEntry &entry = PickEntry(data[0]);
    TManualClock clock(QDateTime(QDate(2026, 1, 15), QTime(10, 0)), false);

    TMemoryDriver line(entry, &clock);
    TTransmission *d = line.Driver();
    if (!d)
        return 0;
    // Everything the line brought so far: a reading must come from it.
    QByteArray received;
    TSeen seen;
    QObject::connect(d, &TTransmission::OnChange, [&] { Check(entry, *d, received, seen); });

    d->Connect();
    clock.Advance(TTransmission::kPollIntervalMs);
    line.takeWritten();

    QByteArray batch;
    for (size_t i = 1; i < size; ++i) {
        const quint8 byte = data[i];
        if (byte != 0xFF || i + 1 == size) {
            batch.append(char(byte));
            continue;
        }
        const quint8 control = data[++i];
        if (control == 0xFF) {
            batch.append(char(0xFF));
            continue;
        }
        received += batch;
        line.feed(batch);
        batch.clear();
        if (control < 0x80) {
            clock.Advance(qint64(control) * 25);
        } else {
            d->ZeroRequested |= (control & 0x01) != 0;
            d->TareRequested |= (control & 0x02) != 0;
            d->AlibiRequested |= (control & 0x04) != 0;
            if (control & 0x08)
                line.failNextWrite();
            if (control & 0x10)
                line.dropLine();
        }
        line.takeWritten();
        Check(entry, *d, received, seen);
    }
    received += batch;
    line.feed(batch);
    Check(entry, *d, received, seen);
    // Let the timers run out: retries, reports and reconnects.
    clock.Advance(4 * TTransmission::kResponseIntervalMs);
    line.takeWritten();
    Check(entry, *d, received, seen);
    d->Disconnect();
    return 0;
}
