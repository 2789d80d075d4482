#pragma once

#include <QString>

struct TResultRec;

// What --save-scale writes: a scale by name on one line, a serial port or a TCP host and port.
struct TProbeScale
{
    QString Name;
    int TypeId = 0;
    // A serial port (connection kind 1), or else the TCP host and port (kind 2).
    QString SerialPort;
    QString TcpHost;
    int TcpPort = 0;
    int Decimals = 0;
};

// Creates the scale of that name, or updates the first one of that name, through the scales manager: active, the
// indicator type and line, the decimals, tare and zero on, the first unit of the units dictionary when it has no
// unit yet. Then, through the weighing types manager, the built-in weighing type is linked to it (when it is not
// already) as its active default. Needs an open database, a settings file and a logged-in user with the rights of
// the settings dialog and the weighing types window. Code = the scale's id on success.
void SaveProbeScale(const TProbeScale &request, TResultRec &result);
