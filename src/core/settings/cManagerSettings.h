#pragma once

#include "cItemSettings.h"
#include "uItemDbBase.h"
#include "uObjectList.h"

#include <QObject>
#include <QString>

class TServiceSetting;
struct TResultRec;

// The workstation's general settings: loaded from settings.kdx at start-up into Settings, which every subsystem
// reads; the settings window edits EditSettings, and Save writes the groups that changed and makes them current.
// Also the fixed choice lists that settings pages show, and the next weighing number.
class TManagerSettings : public QObject
{
    Q_OBJECT
public:
    static TManagerSettings *Instance();
    // The data folder's settings.kdx.
    static QString DefaultFileName();

    // Stores the path and announces it; the scales and terminal managers, whose keys live in the same file, take
    // it from the announcement (the program connects them).
    void SetFileName(const QString &path);
    QString FileName() const { return m_fileName; }

    // Reads the file into Settings. A missing or unreadable file fails with strtxtNoSettingsFile and its path, and
    // Settings keeps its values; a missing key reads as the empty value of its type. A language id of 0 or less
    // is replaced by the default language, in Settings and in the file.
    TResultRec Load();
    // EditSettings becomes a copy of Settings.
    void PrepareEditCopy();
    // Writes the modified groups of EditSettings (database, general, series, licensee, camera, I/O) and, once the
    // file is written, clears their flags and makes the edit copy current. Nothing to write is Ok and touches
    // nothing. Fails, leaving flags and Settings as they were, when the file is gone or cannot be written
    // (strtxtFormSettings004 with the reason), and while connected for a user below full access to settings
    // (strtxtFormSettings007).
    TResultRec Save();
    // Settings becomes a copy of EditSettings.
    void ApplyEditCopy();
    // Write the colour scheme, or the last login, of Settings when its flag is set, and clear the flag.
    TResultRec SaveColorSchema();
    TResultRec SaveLastLogin();

    // Refills the seven choice lists in the active language.
    void RefreshLookupLists();
    // "," for export separator 2, else ";".
    QString GetExportSeparator() const;
    // The video size at index; null out of range.
    TItemDBBase *GetVideoSize(int index) const;

    void GetNextWeighingNbr(TResultRec &result);
    // Needs full access to settings while connected.
    void SetNextWeighingNbr(int nextNumber, TResultRec &result);

    TItemSettings *Settings;
    TItemSettings *EditSettings;
    TObjectList<TItemDBBase> ComponentSizes;
    TObjectList<TItemDBBase> ExportSeparators;
    TObjectList<TItemDBBase> ReceiptFormats;
    TObjectList<TItemDBBase> CountingRoundings;
    TObjectList<TItemDBBase> VideoSizes;
    TObjectList<TItemDBBase> EscPrinterTypes;
    TObjectList<TItemDBBase> SeriesNumberFormats;
    TServiceSetting *ServiceSetting;

signals:
    void settingsFileChanged(const QString &path);

private:
    TManagerSettings();
    ~TManagerSettings() override;
    friend void FreeManagerSettings();

    // A failed write: strtxtFormSettings004 with the reason, logged.
    TResultRec WriteFailure(const QString &reason) const;
    // Writes one key of Settings when its flag is set.
    TResultRec SaveSingleKey(bool (TItemSettings::*flag)() const, void (TItemSettings::*clear)(bool),
                             const QString &key, const QString &value);
    // The key and the scrambler's start key; false with the reason.
    static bool StartKey(quint16 &key, QString &error);

    QString m_fileName;
};

// Frees the manager; nothing when it was never created.
void FreeManagerSettings();
