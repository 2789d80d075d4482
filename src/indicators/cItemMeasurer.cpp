/*
 * Defines the constructors, which hand the parent to TItemDBBase, and the destructors.
 */
#include "cItemMeasurer.h"

TMeasurer::TMeasurer(QObject *parent)
    : TItemDBBase(parent)
{}

TMeasurer::~TMeasurer() = default;

TMeasurerConnection::TMeasurerConnection(QObject *parent)
    : TItemDBBase(parent)
{}

TMeasurerConnection::~TMeasurerConnection() = default;
