/*
 * Constructs the date holder and passes its parent to the base.
 */
#include "cItemDates.h"

TItemDates::TItemDates(QObject *parent)
    : TBaseControlBind(parent)
{}
