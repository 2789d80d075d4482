/*
 * Builds the two series item classes and lets a real change of the enabled flag mark the series
 * modified.
 */
#include "cItemWeighingSeries.h"

TWeighingSeries::TWeighingSeries(QObject *parent)
    : TItemDBBase(parent)
{}

TWeighingSeries::~TWeighingSeries() = default;

void TWeighingSeries::SetIsEnabled(bool value)
{
    // Setting the present value again leaves the modified flag alone.
    if (m_isEnabled == value)
        return;
    m_isEnabled = value;
    SetIsModified(true);
}

TItemWeighingSeries::TItemWeighingSeries(QObject *parent)
    : TItemDBBase(parent)
{}

TItemWeighingSeries::~TItemWeighingSeries() = default;
