/*
 * Keeps the one process-wide builder pointer: Register overwrites it, and a builder's destructor
 * clears it only while it still points there.
 */
#include "uSeriesReportBuilder.h"

namespace {

TSeriesReportBuilder *g_registered = nullptr;

} // namespace

TSeriesReportBuilder::~TSeriesReportBuilder()
{
    if (g_registered == this)
        g_registered = nullptr;
}

void TSeriesReportBuilder::Register(TSeriesReportBuilder *builder)
{
    g_registered = builder;
}

TSeriesReportBuilder *TSeriesReportBuilder::Registered()
{
    return g_registered;
}
