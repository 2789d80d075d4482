#pragma once

#include "cItemScale.h"
#include "uObjectList.h"

#include <QObject>
#include <QString>

class TIniXml;
class TServiceHelper;
class TTransactionScope;
struct TResultRec;

// Reads and writes scales: their rows in the database (name, description, deletion) and this workstation's keys of
// each scale in the settings file.
class TServiceScale : public QObject
{
    Q_OBJECT
public:
    explicit TServiceScale(QObject *parent = nullptr);
    ~TServiceScale() override;

    // The workstation's settings file, set by the scales manager.
    QString SettingsFile;

    // Empties the list and fills it with the scales of the database, in id order, both change flags and the
    // modified flag clear; does nothing without a database connection. A read error is logged and the scales read
    // so far stay.
    void GetScales(TObjectList<TScale> &list);
    // Writes the scale's row when DatabaseChanged is set, in the caller's transaction or one of its own: a new
    // scale takes its id, a written row clears DatabaseChanged; in use (status 4) the scale is made inactive on
    // this workstation (WorkstationChanged rises), the notice says so and DatabaseChanged stays. A name another
    // scale has fails with strtxtServiceScale001 and rolls the transaction back. Without a connection, or with
    // nothing to write: Ok.
    void WriteScale(TScale &scale, TResultRec &result);
    // Writes the list in one transaction: each scale's row, then (when the settings file exists) its keys, so a
    // new scale's keys go under its new id. A scale deleted before it was ever stored writes nothing. The first
    // failure rolls the database back and puts every scale of the list back as it was before the save (id, change
    // and modified flags, paths, active flag), with Code = its index; the keys written before it stay in the file.
    // The settings file is written last, also after a failure; when that write fails the result is not Ok, names
    // the file, and the scales keep WorkstationChanged. A success gives the last notice of a row or a copy. Without
    // a database connection: Ok, nothing written. A transaction of its own that loses a conflict with another
    // workstation runs again (TServiceHelper::RetryOnConflict), as does WriteScale's.
    void SaveScales(const TObjectList<TScale> &list, TResultRec &result);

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
    // The scale's row in the open transaction, committed there (a joined scope leaves that to its owner).
    void WriteScaleRow(const TServiceHelper &helper, TTransactionScope &scope, TScale &scale, TResultRec &result);
    // Each returns false when the copy failed.
    static bool CopyReceiptTemplate(TScale &scale);
    static bool CopyLogo(TScale &scale);
};
