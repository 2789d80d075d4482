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
// buffer beyond its cap, a valid reading that is not a finite number and, for the drivers whose reading is one value
// written as text, a valid reading whose value the received bytes do not hold.

#include "DriverRegistry.h"
#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "Transmission.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

// Types whose frame carries one weight as decimal text with its point, read into gross and net alike: the RVK line
// frame and VY. Other text protocols send implied decimals or more than one value, which this check cannot judge.
bool ReadsOneTextValue(int typeId)
{
    static const QList<int> types = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    return types.contains(typeId);
}

// Whether the received bytes hold the value as a decimal number: its shortest digits, with "." or "," as the point,
// a leading "0" before the point optional, blanks between the characters allowed. Values too long to print exactly
// are not judged.
bool HoldsValue(const QByteArray &received, double value)
{
    char digits[400];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof(digits), std::fabs(value), std::chars_format::fixed);
    if (error != std::errc())
        return true;
    QByteArray text(digits, end - digits);
    if (std::count_if(text.cbegin(), text.cend(), [](char c) { return c >= '1' && c <= '9'; }) > 15)
        return true;
    if (text.startsWith("0."))
        text.remove(0, 1);
    QByteArray packed = received;
    packed.replace(' ', QByteArray());
    QByteArray comma = text;
    comma.replace('.', ',');
    return packed.contains(text) || packed.contains(comma);
}

void Check(const TDriverEntry &entry, const TTransmission &driver, const QByteArray &received)
{
    if (driver.ReceiveBuffer().size() > TTransmission::kReceiveBufferCap)
        Fail(entry, "receive buffer beyond its cap");
    if (driver.IsWeightValid &&
        !(std::isfinite(driver.GrossValue) && std::isfinite(driver.NetValue) && std::isfinite(driver.TareValue)))
        Fail(entry, "valid reading that is not finite");
    if (driver.IsWeightValid && driver.IsCommunicationOk && ReadsOneTextValue(entry.TypeId) &&
        !(HoldsValue(received, driver.GrossValue) && HoldsValue(received, driver.NetValue)))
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
    QObject::connect(d, &TTransmission::OnChange, [&entry, d, &received] { Check(entry, *d, received); });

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
        Check(entry, *d, received);
    }
    received += batch;
    line.feed(batch);
    Check(entry, *d, received);
    // Let the timers run out: retries, reports and reconnects.
    clock.Advance(4 * TTransmission::kResponseIntervalMs);
    line.takeWritten();
    Check(entry, *d, received);
    d->Disconnect();
    return 0;
}
