#pragma once

#include "TransmissionLink.h"
#include "cItemMeasurer.h"
#include "cItemMeasurerSetting.h"
#include "cServiceMeasurer.h"
#include "uItemDbBase.h"
#include "uObjectList.h"

#include <QString>

// The indicator types, connection kinds and serial choice lists, with what the settings page and the driver factory
// ask of them. Created on first use, freed by FreeManagerMeasurers. The type and connection lists are built at their
// first request and never rebuilt; the five choice lists are built with the manager.
class TManagerMeasurers
{
public:
    static TManagerMeasurers *Instance();

    bool ConnectionsNeedLoad = true;
    bool MeasurersNeedLoad = true;
    TServiceMeasurer Service;
    TObjectList<TMeasurerConnection> Connections;
    TObjectList<TMeasurer> Measurers;
    // Serial choice lists: Id and Name of each choice, read by the settings page's combo boxes.
    TObjectList<TItemDBBase> BaudRates;
    TObjectList<TItemDBBase> DataBits;
    TObjectList<TItemDBBase> FlowControls;
    TObjectList<TItemDBBase> Parities;
    TObjectList<TItemDBBase> StopBits;

    const TObjectList<TMeasurer> &GetMeasurers();
    const TObjectList<TMeasurerConnection> &GetConnections();
    // The offered type with that id; nullptr for an id the list does not offer.
    TMeasurer *FindMeasurer(int typeId);
    // False for a type the list does not offer.
    bool SupportsAlibi(int typeId);
    bool SupportsTare(int typeId);
    bool SupportsZero(int typeId);
    QString GetHelpText(int typeId, int connectionKind) const;
    // Empties the list; for an offered type fills it with the type's address and abilities and, on a serial
    // connection (kind 1), the indicator menu settings the driver expects.
    void GetRecommendedSettings(int typeId, int connectionKind, TObjectList<TItemMeasurerSetting> &list);

    // Choice id to port setting; an id outside its list gives 9600 baud, 8 data bits, no flow control, no parity
    // and one stop bit. Ids 1 (baud), 4 (flow) and 2 (stop bits) give settings the port refuses when it opens.
    static TBaudRate BaudRateFromId(int id);
    static TDataBits DataBitsFromId(int id);
    static TFlowControl FlowControlFromId(int id);
    static TParity ParityFromId(int id);
    static TStopBits StopBitsFromId(int id);

private:
    TManagerMeasurers();
    ~TManagerMeasurers();
    friend void FreeManagerMeasurers();
};

// Frees the manager; does nothing when it was never created.
void FreeManagerMeasurers();
