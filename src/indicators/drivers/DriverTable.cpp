#include "DriverRegistry.h"

#include "indSerial_Caisun_XK315A1.h"
#include "indSerial_Caisun_XK315A1_Auto.h"
#include "indSerial_Laumas_WDESK_L_CommandMode_1.h"
#include "indSerial_Laumas_WDESK_L_CommandMode_2.h"
#include "indSerial_Laumas_WDESK_L_Cont_1.h"
#include "indSerial_Laumas_WDESK_L_Cont_2.h"
#include "indSerial_Laumas_WDESK_L_Cont_3.h"
#include "indSerial_Laumas_WDESK_L_Cont_4.h"
#include "indSerial_RinstrumAuto.h"
#include "indSerial_RinstrumR320.h"
#include "indSerial_RinstrumR420.h"
#include "indSerial_Satis_STB_7_F1.h"
#include "indSerial_Satis_STB_7_F2.h"
#include "indSerial_TScale_BWS_M.h"
#include "indSerial_TScale_BWS_M_Auto.h"
#include "indTcpIp_RinstrumR420.h"

// Every driver class, by indicator type id and transport. A new driver adds its row here.
std::span<const TDriverEntry> DriverTable()
{
    static const TDriverEntry table[] = {
        {2, TTransport::Serial, "TSerialRinstrum_R420", &MakeDriver<TSerialRinstrum_R420, TSerialLink>},
        {2, TTransport::TcpIp, "TTcpIp_RinstrumR420", &MakeDriver<TTcpIp_RinstrumR420, TTcpLink>},
        {15, TTransport::Serial, "TSerialRinstrum_R320", &MakeDriver<TSerialRinstrum_R320, TSerialLink>},
        {22, TTransport::Serial, "TSerialRinstrum_Auto", &MakeDriver<TSerialRinstrum_Auto, TSerialLink>},
        {25, TTransport::Serial, "TSerial_Caisun_XK315A1", &MakeDriver<TSerial_Caisun_XK315A1, TSerialLink>},
        {26, TTransport::Serial, "TSerial_Caisun_XK315A1_Auto", &MakeDriver<TSerial_Caisun_XK315A1_Auto, TSerialLink>},
        {27, TTransport::Serial, "TSerial_TScale_BWS_M", &MakeDriver<TSerial_TScale_BWS_M, TSerialLink>},
        {28, TTransport::Serial, "TSerial_TScale_BWS_M_Auto", &MakeDriver<TSerial_TScale_BWS_M_Auto, TSerialLink>},
        {29, TTransport::Serial, "TSerial_Satis_STB_7_F1", &MakeDriver<TSerial_Satis_STB_7_F1, TSerialLink>},
        {30, TTransport::Serial, "TSerial_Satis_STB_7_F2", &MakeDriver<TSerial_Satis_STB_7_F2, TSerialLink>},
        {33, TTransport::Serial, "TSerial_Laumas_WDESK_L_Continuous_1",
         &MakeDriver<TSerial_Laumas_WDESK_L_Continuous_1, TSerialLink>},
        {34, TTransport::Serial, "TSerial_Laumas_WDESK_L_Continuous_2",
         &MakeDriver<TSerial_Laumas_WDESK_L_Continuous_2, TSerialLink>},
        {35, TTransport::Serial, "TSerial_Laumas_WDESK_L_Continuous_3",
         &MakeDriver<TSerial_Laumas_WDESK_L_Continuous_3, TSerialLink>},
        {36, TTransport::Serial, "TSerial_Laumas_WDESK_L_Continuous_4",
         &MakeDriver<TSerial_Laumas_WDESK_L_Continuous_4, TSerialLink>},
        {37, TTransport::Serial, "TSerial_Laumas_WDESK_L_CommandMode_1",
         &MakeDriver<TSerial_Laumas_WDESK_L_CommandMode_1, TSerialLink>},
        {38, TTransport::Serial, "TSerial_Laumas_WDESK_L_CommandMode_2",
         &MakeDriver<TSerial_Laumas_WDESK_L_CommandMode_2, TSerialLink>},
    };
    return table;
}
