#pragma once

#include "cItemMeasurer.h"
#include "uObjectList.h"

#include <QString>

// Builds the indicator types and connection kinds, which are fixed in the program and stored nowhere.
class TServiceMeasurer
{
public:
    // Empties the list and appends the three connection kinds in id order.
    void GetConnections(TObjectList<TMeasurerConnection> &list) const;
    // Empties the list and appends the offered indicator types in their display order.
    void GetMeasurers(TObjectList<TMeasurer> &list) const;
    // How the indicator sends its data, for a serial connection (kind 1); empty for any other kind or a type
    // without a text.
    QString GetHelpText(int typeId, int connectionKind) const;
};
