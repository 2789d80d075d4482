/*
 * Constructs a service whose SettingsFile stays empty until a path is assigned.
 */
#include "cServiceCustomTerminal.h"

TServiceCustomTerminal::TServiceCustomTerminal(QObject *parent)
    : QObject(parent)
{}
