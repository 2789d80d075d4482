#include "DriverRegistry.h"

#include "indSerial_RinstrumAuto.h"
#include "indSerial_RinstrumR320.h"
#include "indSerial_RinstrumR420.h"
#include "indTcpIp_RinstrumR420.h"

#include "indSerial_AxisLong_PrintMode.h"
#include "indSerial_IHG_TMI_LP7510.h"
#include "indSerial_IHG_TMI_LP7510_Auto.h"
#include "indSerial_RVK_Cont.h"
#include "indSerial_RVK_VX_8_PrintMode.h"
#include "indSerial_RVK_VX_8_PrintMode2.h"
#include "indSerial_RVK_VX_9_1_CommandMode.h"
#include "indSerial_RVK_VX_9_1_Cont.h"
#include "indSerial_RVK_VX_9_1_Cont_Gross.h"
#include "indSerial_RVK_VX_9_1_Cont_Net.h"
#include "indSerial_RVK_VX_9_2_CommandMode.h"
#include "indSerial_RVK_VX_9_2_Cont.h"
#include "indSerial_RVK_VX_9_2_Cont_Gross.h"
#include "indSerial_RVK_VX_9_2_Cont_Net.h"
#include "indSerial_RVK_VX_9_2_PrintMode.h"
#include "indSerial_RVK_VY_Cont.h"
#include "indSerial_RVK_VZ_Cont.h"
#include "indSerial_RVK_VZ_PrintMode.h"

// Every driver class, by indicator type id and transport. A new driver adds its row here.
std::span<const TDriverEntry> DriverTable()
{
    static const TDriverEntry table[] = {
        {2, TTransport::Serial, "TSerialRinstrum_R420", &MakeDriver<TSerialRinstrum_R420, TSerialLink>},
        {2, TTransport::TcpIp, "TTcpIp_RinstrumR420", &MakeDriver<TTcpIp_RinstrumR420, TTcpLink>},
        {15, TTransport::Serial, "TSerialRinstrum_R320", &MakeDriver<TSerialRinstrum_R320, TSerialLink>},
        {22, TTransport::Serial, "TSerialRinstrum_Auto", &MakeDriver<TSerialRinstrum_Auto, TSerialLink>},
        // RVK, Axis and IHG TMI drivers.
        {4, TTransport::Serial, "TSerialRVK_Cont", &MakeDriver<TSerialRVK_Cont, TSerialLink>},
        {5, TTransport::Serial, "TSerialRVK_VX_8_PrintMode", &MakeDriver<TSerialRVK_VX_8_PrintMode, TSerialLink>},
        {6, TTransport::Serial, "TSerialRVK_VX_9_2_Cont", &MakeDriver<TSerialRVK_VX_9_2_Cont, TSerialLink>},
        {7, TTransport::Serial, "TSerialRVK_VX_9_2_Cont_Gross", &MakeDriver<TSerialRVK_VX_9_2_Cont_Gross, TSerialLink>},
        {8, TTransport::Serial, "TSerialRVK_VX_9_2_Cont_Net", &MakeDriver<TSerialRVK_VX_9_2_Cont_Net, TSerialLink>},
        {9, TTransport::Serial, "TSerialRVK_VX_9_2_PrintMode", &MakeDriver<TSerialRVK_VX_9_2_PrintMode, TSerialLink>},
        {10, TTransport::Serial, "TSerialRVK_VX_9_2_CommandMode",
         &MakeDriver<TSerialRVK_VX_9_2_CommandMode, TSerialLink>},
        {11, TTransport::Serial, "TSerialRVK_VX_9_1_Cont", &MakeDriver<TSerialRVK_VX_9_1_Cont, TSerialLink>},
        {12, TTransport::Serial, "TSerialRVK_VX_9_1_Cont_Gross",
         &MakeDriver<TSerialRVK_VX_9_1_Cont_Gross, TSerialLink>},
        {13, TTransport::Serial, "TSerialRVK_VX_9_1_Cont_Net", &MakeDriver<TSerialRVK_VX_9_1_Cont_Net, TSerialLink>},
        {14, TTransport::Serial, "TSerialRVK_VX_9_1_CommandMode",
         &MakeDriver<TSerialRVK_VX_9_1_CommandMode, TSerialLink>},
        {16, TTransport::Serial, "TSerialRVK_VX_8_PrintMode2", &MakeDriver<TSerialRVK_VX_8_PrintMode2, TSerialLink>},
        {23, TTransport::Serial, "TSerial_IHG_TMI_LP7510_Auto", &MakeDriver<TSerial_IHG_TMI_LP7510_Auto, TSerialLink>},
        {24, TTransport::Serial, "TSerial_IHG_TMI_LP7510", &MakeDriver<TSerial_IHG_TMI_LP7510, TSerialLink>},
        {31, TTransport::Serial, "TSerialRVK_VZ_Continuous", &MakeDriver<TSerialRVK_VZ_Continuous, TSerialLink>},
        {32, TTransport::Serial, "TSerialRVK_VZ_PrintMode", &MakeDriver<TSerialRVK_VZ_PrintMode, TSerialLink>},
        {39, TTransport::Serial, "TSerialAxis_Long_PrintMode", &MakeDriver<TSerialAxis_Long_PrintMode, TSerialLink>},
        {40, TTransport::Serial, "TSerialRVK_VY_Cont", &MakeDriver<TSerialRVK_VY_Cont, TSerialLink>},
    };
    return table;
}
