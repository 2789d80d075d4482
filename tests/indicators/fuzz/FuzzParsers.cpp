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
// buffer beyond its cap and a valid reading that is not a finite number.

#include "DriverRegistry.h"
#include "InMemoryLinks.h"
#include "TManualClock.h"
#include "Transmission.h"

#include <QCoreApplication>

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

void Check(const TDriverEntry &entry, const TTransmission &driver)
{
    if (driver.ReceiveBuffer().size() > TTransmission::kReceiveBufferCap)
        Fail(entry, "receive buffer beyond its cap");
    if (driver.IsWeightValid &&
        !(std::isfinite(driver.GrossValue) && std::isfinite(driver.NetValue) && std::isfinite(driver.TareValue)))
        Fail(entry, "valid reading that is not finite");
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
    QObject::connect(d, &TTransmission::OnChange, [&entry, d] { Check(entry, *d); });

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
        Check(entry, *d);
    }
    line.feed(batch);
    Check(entry, *d);
    // Let the timers run out: retries, reports and reconnects.
    clock.Advance(4 * TTransmission::kResponseIntervalMs);
    line.takeWritten();
    Check(entry, *d);
    d->Disconnect();
    return 0;
}
