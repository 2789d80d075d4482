/*
 * Ties a number and a name to a lambda that makes the simulated indicator. Rows that need the same
 * wire format share a class and differ in constructor arguments: TSimRvkLineFrame takes a mode and
 * a value kind, TSimTScale a format, TSimLaumasContinuous a frame number. Nothing is sent or
 * received here: whoever calls a row's lambda gets a new object through a unique_ptr and owns it.
 */
#include "SimCaisun.h"
#include "SimIndicator.h"
#include "SimLaumas.h"
#include "SimRinstrum.h"
#include "SimTScale.h"

#include "SimAxis.h"
#include "SimIhg.h"
#include "SimRvk.h"

#include "SimIT3000.h"
#include "SimSarvo.h"

// The simulated indicator types. A driver issue that adds a type adds its model and its row here.
const QList<TSimModelRow> &SimModels()
{
    // Built on the first call and kept until the program ends; C++ makes this first initialization
    // thread-safe. The rows are not in number order (22 is followed by 4, 14 by 16), and 1 and 3
    // do not occur, so find a row by its first field and not by its index: index 0 holds number 2.
    // The lambdas capture nothing, so they depend on no object that could die before the table.
    static const QList<TSimModelRow> rows = {
        {2, "Rinstrum R420", true, true, [] { return std::make_unique<TSimRinstrumR420>(); }},
        {15, "Rinstrum R320", true, false, [] { return std::make_unique<TSimRinstrumR320>(); }},
        {17, "Sarvo KM7", true, true, [] { return std::make_unique<TSimSarvoKM7>(); }},
        {18, "Sarvo display", true, true, [] { return std::make_unique<TSimSarvoDisplay>(); }},
        {19, "IT3000", true, true, [] { return std::make_unique<TSimIT3000>(); }},
        {20, "IT 3000 Auto", true, false, [] { return std::make_unique<TSimIT3000Auto>(); }},
        {21, "IT3000 Toledo Auto", true, false, [] { return std::make_unique<TSimIT3000Toledo>(); }},
        {22, "Rinstrum Auto", true, false, [] { return std::make_unique<TSimRinstrumAuto>(); }},
        {4, "RVK continuous", true, false,
         [] {
             // Continuous makes IsContinuous true and Receive ignore its input; Shown sends net
             // with "NT" while the tare is not 0, gross with "GS" otherwise.
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Continuous,
                                                       TSimRvkLineFrame::Value::Shown);
         }},
        {5, "RVK VX 8 print mode", true, false,
         [] {
             // Print turns IsPrintMode on and IsContinuous off; the frame itself is built as in
             // continuous mode.
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Print, TSimRvkLineFrame::Value::Shown);
         }},
        {6, "RVK VX 9.2 continuous", true, false,
         [] {
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Continuous,
                                                       TSimRvkLineFrame::Value::Shown);
         }},
        {7, "RVK VX 9.2 continuous gross", true, false,
         [] {
             // Gross keeps the gross weight and the "GS" tag even while a tare is held.
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Continuous,
                                                       TSimRvkLineFrame::Value::Gross);
         }},
        {8, "RVK VX 9.2 continuous net", true, false,
         [] {
             // Net sends "NT" even when the tare is 0, where Shown would switch to "GS".
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Continuous,
                                                       TSimRvkLineFrame::Value::Net);
         }},
        {9, "RVK VX 9.2 print mode", true, false,
         [] {
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Print, TSimRvkLineFrame::Value::Shown);
         }},
        {10, "RVK VX 9.2 command mode", true, false,
         [] {
             // Command leaves IsContinuous and IsPrintMode both false: Receive answers an "RW"
             // line with a frame and gives nothing for other text.
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Command, TSimRvkLineFrame::Value::Shown);
         }},
        {11, "RVK VX 9.1 continuous", true, false,
         [] {
             // Numbers 11 to 14 repeat the arguments of 6, 7, 8 and 10, so a change to the line
             // frame reaches both groups.
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Continuous,
                                                       TSimRvkLineFrame::Value::Shown);
         }},
        {12, "RVK VX 9.1 continuous gross", true, false,
         [] {
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Continuous,
                                                       TSimRvkLineFrame::Value::Gross);
         }},
        {13, "RVK VX 9.1 continuous net", true, false,
         [] {
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Continuous,
                                                       TSimRvkLineFrame::Value::Net);
         }},
        {14, "RVK VX 9.1 command mode", true, false,
         [] {
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Command, TSimRvkLineFrame::Value::Shown);
         }},
        {16, "RVK VX 8 three-value printout", true, false, [] { return std::make_unique<TSimRvkThreeValues>(); }},
        {23, "IHG TMI LP7510 continuous", true, false, [] { return std::make_unique<TSimIhgTmi>(true); }},
        {24, "IHG TMI LP7510", true, false, [] { return std::make_unique<TSimIhgTmi>(false); }},
        {25, "Caisun XK315A1", true, false, [] { return std::make_unique<TSimCaisun>(); }},
        {26, "Caisun XK315A1 Auto", true, false, [] { return std::make_unique<TSimCaisunAuto>(); }},
        {27, "T-Scale BWS-M", true, false, [] { return std::make_unique<TSimTScale>(TSimTScale::TFormat::Polled); }},
        {28, "T-Scale BWS-M Auto", true, false,
         [] { return std::make_unique<TSimTScale>(TSimTScale::TFormat::StatusLine); }},
        {29, "Satis STB-7 F1", true, false,
         [] { return std::make_unique<TSimTScale>(TSimTScale::TFormat::StatusLine); }},
        {30, "Satis STB-7 F2", true, false,
         [] { return std::make_unique<TSimTScale>(TSimTScale::TFormat::ValueLine); }},
        {31, "RVK VZ continuous", true, false, [] { return std::make_unique<TSimRvkVz>(); }},
        {32, "RVK VZ printout", true, false, [] { return std::make_unique<TSimRvkVzPrintout>(); }},
        {33, "Laumas WDESK-L frame 1", true, false, [] { return std::make_unique<TSimLaumasContinuous>(1); }},
        {34, "Laumas WDESK-L frame 2", true, false, [] { return std::make_unique<TSimLaumasContinuous>(2); }},
        {35, "Laumas WDESK-L frame 3", true, false, [] { return std::make_unique<TSimLaumasContinuous>(3); }},
        {36, "Laumas WDESK-L frame 4", true, false, [] { return std::make_unique<TSimLaumasContinuous>(4); }},
        {37, "Laumas WDESK-L Modbus", true, false, [] { return std::make_unique<TSimLaumasModbus>(); }},
        {38, "Laumas WDESK-L ASCII", true, false, [] { return std::make_unique<TSimLaumasAscii>(); }},
        {39, "Axis LONG print mode", true, false, [] { return std::make_unique<TSimAxisLong>(); }},
        {40, "RVK VY continuous", true, false, [] { return std::make_unique<TSimRvkVy>(); }},
    };
    // The table is static and const, so references to its rows stay valid after the call.
    return rows;
}
