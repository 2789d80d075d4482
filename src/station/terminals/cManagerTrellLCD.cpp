/*
 * Turns product lists and start-screen lines into fixed-layout byte records and hands them to one
 * shared driver object. The record builders are static and touch no state; the upload methods
 * check the driver, store the records in it and only then start the transfer. A holder's claim
 * gates the uploads and PrepareDriver, while SetClock replaces the driver whatever the claim.
 */
#include "cManagerTrellLCD.h"

#include "cItemTerminalGroup.h"
#include "kdxTrellLCD.h"

namespace {

TManagerTrellLCD *g_instance = nullptr;

QByteArray Header(int first, int second)
{
    QByteArray record(38, '\0');
    record[0] = char(0x10);
    record[1] = char(0x26);
    record[2] = char(0x22);
    record[3] = char(quint8(first));
    record[4] = char(quint8(second));
    return record;
}

} // namespace

TManagerTrellLCD *TManagerTrellLCD::Instance()
{
    if (!g_instance)
        g_instance = new TManagerTrellLCD();
    return g_instance;
}

TManagerTrellLCD *TManagerTrellLCD::Existing()
{
    return g_instance;
}

void FreeManagerTrellLCD()
{
    TManagerTrellLCD *instance = g_instance;
    // Cleared before the delete, so Existing() already returns null while the driver is closing.
    g_instance = nullptr;
    delete instance;
}

TManagerTrellLCD::TManagerTrellLCD()
    : m_driver(new TTrellLCD(nullptr, this))
{}

TManagerTrellLCD::~TManagerTrellLCD() = default;

void TManagerTrellLCD::SetClock(TClock *clock)
{
    // Pointers taken earlier from Driver() are invalid after this and must be fetched again.
    delete m_driver;
    m_driver = new TTrellLCD(clock, this);
}

QList<QByteArray> TManagerTrellLCD::ProductRecords(const QList<TTerminalGroup *> &groups)
{
    QList<QByteArray> records;
    int k = 0;
    for (const TTerminalGroup *group : groups) {
        for (const TTerminalGroupItem *item : group->Items) {
            // The running index is split in base 100, low part first: k = 123 gives bytes 23 and
            // 1.
            QByteArray record = Header(k % 100, k / 100);
            // The name fills bytes 5 to 18. EncodeText must return exactly 14 bytes, or the fixed
            // offsets below would shift.
            record.replace(5, ProductNameBytes, TTrellLCD::EncodeText(item->NameInTerminal(), ProductNameBytes));
            record[19] = char(0xFF);
            // Number 345 is sent as Pack(45), then Pack(3).
            record[33] = char(TTrellLCD::Pack(item->Number() % 100));
            record[34] = char(TTrellLCD::Pack(item->Number() / 100 % 100));
            record[35] = char(group->Mask());
            records << record;
            ++k;
        }
    }
    // The end record carries the entry count as its index and 0xFF from byte 5 on.
    QByteArray end = Header(k % 100, k / 100);
    for (int i = 5; i < end.size(); ++i)
        end[i] = char(0xFF);
    records << end;
    return records;
}

QList<QByteArray> TManagerTrellLCD::ScreenRecords(const QStringList &lines, int backlightSeconds)
{
    QList<QByteArray> records;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray record = Header(i, 0x01);
        record.replace(5, ScreenLineBytes, TTrellLCD::EncodeText(lines.at(i), ScreenLineBytes));
        record[25] = char(0xFF);
        records << record;
    }
    // The value has to fit one byte; outside 0 to 255 the record is left out.
    if (backlightSeconds >= 0 && backlightSeconds < 256) {
        QByteArray backlight(8, '\0');
        backlight[0] = char(0x10);
        backlight[1] = char(0x27);
        backlight[2] = char(0x04);
        backlight[5] = char(0xFF);
        backlight[6] = char(quint8(backlightSeconds));
        records << backlight;
    }
    return records;
}

void TManagerTrellLCD::BuildProductUpload(const QList<TTerminalGroup *> &groups)
{
    if (!m_driver->IsConnected() || IsDriverClaimed() || groups.isEmpty())
        return;
    m_driver->ProductRecords = ProductRecords(groups);
    m_driver->StartProductUpload();
}

void TManagerTrellLCD::BuildScreenUpload(const QStringList &lines, int backlightSeconds)
{
    if (!m_driver->IsConnected() || IsDriverClaimed() || lines.size() != ScreenLines)
        return;
    m_driver->ScreenRecords = ScreenRecords(lines, backlightSeconds);
    m_driver->StartScreenUpload();
}

bool TManagerTrellLCD::ClaimDriver(QObject *holder)
{
    // The same holder may claim again; claims are not counted, so one release ends them.
    if (!holder || (m_holder && m_holder != holder))
        return false;
    m_holder = holder;
    return true;
}

void TManagerTrellLCD::ReleaseDriver(QObject *holder)
{
    if (m_holder == holder)
        m_holder = nullptr;
}

bool TManagerTrellLCD::PrepareDriver(const QString &portName)
{
    if (IsDriverClaimed())
        return false;
    const QString port = portName.trimmed();
    if (!port.isEmpty() && m_driver->IsConnected() && m_driver->PortName.trimmed() != port)
        m_driver->Close();
    if (!port.isEmpty())
        m_driver->PortName = port;
    m_driver->AutoOpen = true;
    return m_driver->Connect();
}
