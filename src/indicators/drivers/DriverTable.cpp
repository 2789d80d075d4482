#include "DriverRegistry.h"

#include "indSerial_RinstrumAuto.h"
#include "indSerial_RinstrumR320.h"
#include "indSerial_RinstrumR420.h"
#include "indTcpIp_RinstrumR420.h"

// Every driver class, by indicator type id and transport. A new driver adds its row here.
std::span<const TDriverEntry> DriverTable()
{
    static const TDriverEntry table[] = {
        {2, TTransport::Serial, "TSerialRinstrum_R420", &MakeDriver<TSerialRinstrum_R420, TSerialLink>},
        {2, TTransport::TcpIp, "TTcpIp_RinstrumR420", &MakeDriver<TTcpIp_RinstrumR420, TTcpLink>},
        {15, TTransport::Serial, "TSerialRinstrum_R320", &MakeDriver<TSerialRinstrum_R320, TSerialLink>},
        {22, TTransport::Serial, "TSerialRinstrum_Auto", &MakeDriver<TSerialRinstrum_Auto, TSerialLink>},
    };
    return table;
}
