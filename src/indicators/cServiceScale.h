#pragma once

#include "cItemScale.h"
#include "uObjectList.h"

#include <QString>

class TIniXml;
struct TResultRec;

// Reads and writes scales: this workstation's keys of each scale in the settings file.
class TServiceScale
{
public:
    // The workstation's settings file, set by the scales manager.
    QString SettingsFile;

    // Reads every scale's keys from the settings file; does nothing when the file does not exist.
    void ReadWorkstationSettings(const TObjectList<TScale> &list);
    // Reads one scale's keys through its setters: a missing key gives the key-missing value, a component size of 0
    // becomes 1. Afterwards the chosen template is the stored one, WorkstationChanged is clear and the modified flag
    // is as it was before.
    static void ReadScaleKeys(TScale &scale, TIniXml &file);
    // Writes the scale's keys in their order and clears WorkstationChanged. On the way copies a newly chosen receipt
    // template to custom_receipt/receipt_<id>.<ext> and a chosen logo to logos/logo_<id>.<ext> in the data folder
    // and points the scale at the copies. A copy that fails keeps the previous path and the chosen file (the next
    // save tries again) and gives Ok with a notice naming the file; a key that cannot be written gives Ok false.
    void WriteWorkstationSettings(TScale &scale, TIniXml &file, TResultRec &result);

private:
    // Each returns false when the copy failed.
    static bool CopyReceiptTemplate(TScale &scale);
    static bool CopyLogo(TScale &scale);
};
