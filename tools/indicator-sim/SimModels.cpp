#include "SimIndicator.h"
#include "SimRinstrum.h"

#include "SimAxis.h"
#include "SimIhg.h"
#include "SimRvk.h"

// The simulated indicator types. A driver issue that adds a type adds its model and its row here.
const QList<TSimModelRow> &SimModels()
{
    static const QList<TSimModelRow> rows = {
        {2, "Rinstrum R420", true, true, [] { return std::make_unique<TSimRinstrumR420>(); }},
        {15, "Rinstrum R320", true, false, [] { return std::make_unique<TSimRinstrumR320>(); }},
        {22, "Rinstrum Auto", true, false, [] { return std::make_unique<TSimRinstrumAuto>(); }},
        // RVK, Axis and IHG TMI.
        {4, "RVK continuous", true, false,
         [] {
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Continuous,
                                                       TSimRvkLineFrame::Value::Shown);
         }},
        {5, "RVK VX 8 print mode", true, false,
         [] {
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Print, TSimRvkLineFrame::Value::Shown);
         }},
        {6, "RVK VX 9.2 continuous", true, false,
         [] {
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Continuous,
                                                       TSimRvkLineFrame::Value::Shown);
         }},
        {7, "RVK VX 9.2 continuous gross", true, false,
         [] {
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Continuous,
                                                       TSimRvkLineFrame::Value::Gross);
         }},
        {8, "RVK VX 9.2 continuous net", true, false,
         [] {
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Continuous,
                                                       TSimRvkLineFrame::Value::Net);
         }},
        {9, "RVK VX 9.2 print mode", true, false,
         [] {
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Print, TSimRvkLineFrame::Value::Shown);
         }},
        {10, "RVK VX 9.2 command mode", true, false,
         [] {
             return std::make_unique<TSimRvkLineFrame>(TSimRvkLineFrame::Mode::Command, TSimRvkLineFrame::Value::Shown);
         }},
        {11, "RVK VX 9.1 continuous", true, false,
         [] {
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
        {31, "RVK VZ continuous", true, false, [] { return std::make_unique<TSimRvkVz>(); }},
        {32, "RVK VZ printout", true, false, [] { return std::make_unique<TSimRvkVzPrintout>(); }},
        {39, "Axis LONG print mode", true, false, [] { return std::make_unique<TSimAxisLong>(); }},
        {40, "RVK VY continuous", true, false, [] { return std::make_unique<TSimRvkVy>(); }},
    };
    return rows;
}
