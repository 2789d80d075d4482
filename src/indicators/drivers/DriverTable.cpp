#include "DriverRegistry.h"

#include "indSerial_RinstrumAuto.h"
#include "indSerial_RinstrumR320.h"
#include "indSerial_RinstrumR420.h"
#include "indTcpIp_RinstrumR420.h"

#include "indSerial_IT3000.h"
#include "indSerial_IT3000_Auto.h"
#include "indSerial_IT3000_Toledo_Auto.h"
#include "indSerial_SarvoDisplay.h"
#include "indSerial_SarvoKM7.h"
#include "indTcpIp_IT3000.h"
#include "indTcpIp_SarvoDisplay.h"
#include "indTcpIp_SarvoKM7.h"

// Every driver class, by indicator type id and transport. A new driver adds its row here.
std::span<const TDriverEntry> DriverTable()
{
    static const TDriverEntry table[] = {
        {2, TTransport::Serial, "TSerialRinstrum_R420", &MakeDriver<TSerialRinstrum_R420, TSerialLink>},
        {2, TTransport::TcpIp, "TTcpIp_RinstrumR420", &MakeDriver<TTcpIp_RinstrumR420, TTcpLink>},
        {15, TTransport::Serial, "TSerialRinstrum_R320", &MakeDriver<TSerialRinstrum_R320, TSerialLink>},
        {17, TTransport::Serial, "TSerialSarvo_KM7", &MakeDriver<TSerialSarvo_KM7, TSerialLink>},
        {17, TTransport::TcpIp, "TTcpIpSarvo_KM7", &MakeDriver<TTcpIpSarvo_KM7, TTcpLink>},
        {18, TTransport::Serial, "TSerialSarvo_Display", &MakeDriver<TSerialSarvo_Display, TSerialLink>},
        {18, TTransport::TcpIp, "TTcpIpSarvo_Display", &MakeDriver<TTcpIpSarvo_Display, TTcpLink>},
        {19, TTransport::Serial, "TSerial_IT3000", &MakeDriver<TSerial_IT3000, TSerialLink>},
        {19, TTransport::TcpIp, "TTcpIP_IT3000", &MakeDriver<TTcpIP_IT3000, TTcpLink>},
        {20, TTransport::Serial, "TSerial_IT3000_Auto", &MakeDriver<TSerial_IT3000_Auto, TSerialLink>},
        {21, TTransport::Serial, "TSerial_IT3000_Toledo_Auto", &MakeDriver<TSerial_IT3000_Toledo_Auto, TSerialLink>},
        {22, TTransport::Serial, "TSerialRinstrum_Auto", &MakeDriver<TSerialRinstrum_Auto, TSerialLink>},
    };
    return table;
}
