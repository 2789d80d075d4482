/*
 * Pairs an indicator type id and a transport with the text name and the maker function of one
 * driver class. The rows are plain data: MakeDriver is instantiated for a driver and a link type
 * and only its address is stored, so building the table creates no driver and opens no link. Since
 * a row names its class, the class's header has to be included above, and its MakeDriver instance
 * has to compile with the link type given. The table is never changed after it is built, so
 * repeated calls of DriverTable give the same rows.
 */
#include "DriverRegistry.h"

#include "indSerial_AxisLong_PrintMode.h"
#include "indSerial_Caisun_XK315A1.h"
#include "indSerial_Caisun_XK315A1_Auto.h"
#include "indSerial_IHG_TMI_LP7510.h"
#include "indSerial_IHG_TMI_LP7510_Auto.h"
#include "indSerial_IT3000.h"
#include "indSerial_IT3000_Auto.h"
#include "indSerial_IT3000_Toledo_Auto.h"
#include "indSerial_Laumas_WDESK_L_CommandMode_1.h"
#include "indSerial_Laumas_WDESK_L_CommandMode_2.h"
#include "indSerial_Laumas_WDESK_L_Cont_1.h"
#include "indSerial_Laumas_WDESK_L_Cont_2.h"
#include "indSerial_Laumas_WDESK_L_Cont_3.h"
#include "indSerial_Laumas_WDESK_L_Cont_4.h"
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
#include "indSerial_RinstrumAuto.h"
#include "indSerial_RinstrumR320.h"
#include "indSerial_RinstrumR420.h"
#include "indSerial_SarvoDisplay.h"
#include "indSerial_SarvoKM7.h"
#include "indSerial_Satis_STB_7_F1.h"
#include "indSerial_Satis_STB_7_F2.h"
#include "indSerial_TScale_BWS_M.h"
#include "indSerial_TScale_BWS_M_Auto.h"
#include "indTcpIp_IT3000.h"
#include "indTcpIp_RinstrumR420.h"
#include "indTcpIp_SarvoDisplay.h"
#include "indTcpIp_SarvoKM7.h"

// Every driver class, by indicator type id and transport. A new driver adds its row here.
std::span<const TDriverEntry> DriverTable()
{
    // The key is the id together with the transport, and no pair occurs twice. Ids 2, 17, 18 and
    // 19 have a serial and a TCP row, so the id alone does not pick a driver: 17 with Serial gives
    // TSerialSarvo_KM7, 17 with TcpIp gives TTcpIpSarvo_KM7. The id is not an index either: 3 has
    // no row, and id 4 stands at index 2. Transport, text and template arguments are written
    // separately and must be kept in agreement by hand: TSerialLink with Serial, TTcpLink with
    // TcpIp, the text spelled as the class.
    static const TDriverEntry table[] = {
        {2, TTransport::Serial, "TSerialRinstrum_R420", &MakeDriver<TSerialRinstrum_R420, TSerialLink>},
        {2, TTransport::TcpIp, "TTcpIp_RinstrumR420", &MakeDriver<TTcpIp_RinstrumR420, TTcpLink>},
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
        {15, TTransport::Serial, "TSerialRinstrum_R320", &MakeDriver<TSerialRinstrum_R320, TSerialLink>},
        {16, TTransport::Serial, "TSerialRVK_VX_8_PrintMode2", &MakeDriver<TSerialRVK_VX_8_PrintMode2, TSerialLink>},
        {17, TTransport::Serial, "TSerialSarvo_KM7", &MakeDriver<TSerialSarvo_KM7, TSerialLink>},
        {17, TTransport::TcpIp, "TTcpIpSarvo_KM7", &MakeDriver<TTcpIpSarvo_KM7, TTcpLink>},
        {18, TTransport::Serial, "TSerialSarvo_Display", &MakeDriver<TSerialSarvo_Display, TSerialLink>},
        {18, TTransport::TcpIp, "TTcpIpSarvo_Display", &MakeDriver<TTcpIpSarvo_Display, TTcpLink>},
        {19, TTransport::Serial, "TSerial_IT3000", &MakeDriver<TSerial_IT3000, TSerialLink>},
        {19, TTransport::TcpIp, "TTcpIP_IT3000", &MakeDriver<TTcpIP_IT3000, TTcpLink>},
        {20, TTransport::Serial, "TSerial_IT3000_Auto", &MakeDriver<TSerial_IT3000_Auto, TSerialLink>},
        {21, TTransport::Serial, "TSerial_IT3000_Toledo_Auto", &MakeDriver<TSerial_IT3000_Toledo_Auto, TSerialLink>},
        {22, TTransport::Serial, "TSerialRinstrum_Auto", &MakeDriver<TSerialRinstrum_Auto, TSerialLink>},
        {23, TTransport::Serial, "TSerial_IHG_TMI_LP7510_Auto", &MakeDriver<TSerial_IHG_TMI_LP7510_Auto, TSerialLink>},
        {24, TTransport::Serial, "TSerial_IHG_TMI_LP7510", &MakeDriver<TSerial_IHG_TMI_LP7510, TSerialLink>},
        {25, TTransport::Serial, "TSerial_Caisun_XK315A1", &MakeDriver<TSerial_Caisun_XK315A1, TSerialLink>},
        {26, TTransport::Serial, "TSerial_Caisun_XK315A1_Auto", &MakeDriver<TSerial_Caisun_XK315A1_Auto, TSerialLink>},
        {27, TTransport::Serial, "TSerial_TScale_BWS_M", &MakeDriver<TSerial_TScale_BWS_M, TSerialLink>},
        {28, TTransport::Serial, "TSerial_TScale_BWS_M_Auto", &MakeDriver<TSerial_TScale_BWS_M_Auto, TSerialLink>},
        {29, TTransport::Serial, "TSerial_Satis_STB_7_F1", &MakeDriver<TSerial_Satis_STB_7_F1, TSerialLink>},
        {30, TTransport::Serial, "TSerial_Satis_STB_7_F2", &MakeDriver<TSerial_Satis_STB_7_F2, TSerialLink>},
        {31, TTransport::Serial, "TSerialRVK_VZ_Continuous", &MakeDriver<TSerialRVK_VZ_Continuous, TSerialLink>},
        {32, TTransport::Serial, "TSerialRVK_VZ_PrintMode", &MakeDriver<TSerialRVK_VZ_PrintMode, TSerialLink>},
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
        {39, TTransport::Serial, "TSerialAxis_Long_PrintMode", &MakeDriver<TSerialAxis_Long_PrintMode, TSerialLink>},
        {40, TTransport::Serial, "TSerialRVK_VY_Cont", &MakeDriver<TSerialRVK_VY_Cont, TSerialLink>},
    };
    // The array converts to a span, which holds a pointer and a length and copies no row. This
    // needs the table to be static: an array on the stack would be gone on return and the span
    // would dangle. As it is, the span and pointers to its rows stay usable while the program
    // runs, and const keeps callers from changing them. The length comes from the array's type, 42
    // rows here, so a loop over the span meets an added row with no count to update. Ids ascend,
    // with Serial before TcpIp where an id has both.
    return table;
}
