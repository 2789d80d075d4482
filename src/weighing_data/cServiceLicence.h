#pragma once

#include "uObjectList.h"

#include <QObject>

class TLicence;
struct TResultRec;

// Reads and writes the licensee header records (LICENCE_SELECT_LIST, LICENCE_INSERT_UPDATE). No state.
class TServiceLicence : public QObject
{
    Q_OBJECT
public:
    explicit TServiceLicence(QObject *parent = nullptr);
    ~TServiceLicence() override;

    // Empties the list and fills it with the records that are not deleted, in id order, unmodified; IsActive marks
    // the workstation's active record. Without a connection the list stays as it was.
    void LoadLicences(TObjectList<TLicence> &list);
    // Writes a modified record with its texts trimmed, in the caller's transaction or one of its own.
    void SaveLicence(TLicence &licence, TResultRec &result);
    // Writes the modified records in one transaction. The first failure rolls all back, puts every record back as it
    // was (id, modified flag) and reports Code = its index. Without a connection there is nothing to save: Ok.
    void SaveLicences(const TObjectList<TLicence> &list, TResultRec &result);
};
