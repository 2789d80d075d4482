/*
 * Moves the workstation's settings between one XML file and two in-memory copies, with the
 * database logins scrambled on the way out and unscrambled on the way in. SetFileName must come
 * before Load, since reading and saving both work on the stored path. Load fills Settings;
 * PrepareEditCopy copies them for editing, and Save writes the groups whose flag is up and copies
 * the edits back. The colour scheme and the last login bypass the edit copy and go straight from
 * Settings to the file. Write failures pass through WriteFailure, which logs the reason and puts
 * it in the message.
 */
#include "cManagerSettings.h"

#include "cManagerLanguages.h"
#include "cServiceSetting.h"
#include "uAccessCheck.h"
#include "uConnectionFb.h"
#include "uEncryptStr.h"
#include "uExceptionLog.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QFileInfo>
#include <QSysInfo>
#include <QUuid>

namespace {

TManagerSettings *g_instance = nullptr;

// Each key is a path of element names below the root: DATABASE/PATH is the element PATH inside
// DATABASE. The texts are part of the file format, so a changed key makes existing files read as
// if the value had never been stored.
const QString KeyDbPath = QStringLiteral("DATABASE/PATH");
const QString KeyDbServer = QStringLiteral("DATABASE/SERVER");
const QString KeyDbIsLocal = QStringLiteral("DATABASE/IS_LOCAL");
const QString KeyDbUser = QStringLiteral("DATABASE/USER");
const QString KeyDbPassword = QStringLiteral("DATABASE/PASSWORD");
const QString KeyDbLocalUser = QStringLiteral("DATABASE/LOCAL_USER");
const QString KeyDbLocalPassword = QStringLiteral("DATABASE/LOCAL_PASSWORD");
const QString KeyFullScreen = QStringLiteral("GENERAL/FULL_SCREEN");
const QString KeyExportSeparator = QStringLiteral("GENERAL/EXPORT_SEPARATOR");
const QString KeyLanguage = QStringLiteral("GENERAL/LANGUAGE");
const QString KeyPassw2Close = QStringLiteral("GENERAL/IS_PASSW_2_CLOSE");
const QString KeyPassw2Min = QStringLiteral("GENERAL/IS_PASSW_2_MIN");
const QString KeyLastLogin = QStringLiteral("GENERAL/LAST_LOGIN");
const QString KeyWorkstationId = QStringLiteral("GENERAL/WORKSTATION_ID");
const QString KeyWorkstationHost = QStringLiteral("GENERAL/WORKSTATION_HOST");
const QString KeyWorkstationMachine = QStringLiteral("GENERAL/WORKSTATION_MACHINE");
const QString KeyColorSchema = QStringLiteral("FORM_MAIN/COLOR_SCHEMA_NAME");
const QString KeyIdLicence = QStringLiteral("LICENCE/ID_LICENCE");
const QString KeyCameraWidth = QStringLiteral("CAMERA/WINDOW_WIDTH");
const QString KeyCameraHeight = QStringLiteral("CAMERA/WINDOW_HEIGHT");
const QString KeyCameraMode = QStringLiteral("CAMERA/WINDOW_MODE");
const QString KeyCameraMultiplex = QStringLiteral("CAMERA/WINDOW_MULTIPLEX");
const QString KeySeriesFormat = QStringLiteral("SERIES/FORMAT_NUM");
const QString KeySeriesAutoPrint = QStringLiteral("SERIES/AUTO_PRINT");
const QString KeyIoActive = QStringLiteral("IO_LOGIC/IS_ACTIVE");
const QString KeyIoIp = QStringLiteral("IO_LOGIC/IP");
const QString KeyIoPort = QStringLiteral("IO_LOGIC/IP_PORT");

// The position identifies a size: 160x120 is index 0, 176x144 index 1, and GetVideoSize looks up
// by that index, as the list entries all get id 0. A size inserted before others shifts the index
// of those behind it.
const char *const VideoSizeNames[] = {
    "160x120", "176x144", "184x144", "184x72",  "188x120", "188x144", "188x60",  "188x72",  "192x120", "192x128",
    "192x144", "192x160", "192x60",  "192x64",  "192x72",  "192x80",  "256x128", "255x160", "256x64",  "256x80",
    "320x240", "352x240", "352x288", "368x144", "368x288", "376x120", "376x144", "376x240", "376x288", "384x120",
    "384x128", "384x144", "384x160", "384x240", "384x256", "384x288", "384x320", "480x288", "480x480", "512x128",
    "512x160", "512x256", "512x320", "640x480", "704x480", "704x576", "720x480", "720x576", "736x288", "736x576",
    "752x240", "752x288", "752x480", "752x576", "768x240", "768x288", "768x480", "768x576"};

// Each refill builds new items, so an item taken from the list earlier is no longer part of it.
// The entries keep their given order.
void Fill(TObjectList<TItemDBBase> &list, const QList<std::pair<int, QString>> &entries)
{
    list.Clear();
    for (const auto &[id, name] : entries) {
        auto *item = new TItemDBBase();
        item->SetId(id);
        item->SetName(name);
        item->SetIsModified(false);
        list.Add(item);
    }
}

// The text stored under key, unscrambled; empty for an empty value.
QString ReadScrambled(TIniXml &ini, const QString &key, quint16 startKey)
{
    const QString stored = ini.ReadString(key);
    return stored.isEmpty() ? QString() : TEncryptStr::DecryptText(stored, startKey);
}

// The workstation's identity: made at the first start and kept in the file from then on. A file that was made on
// another machine (copied to this one, or shared by two) gets an identity of its own here, so that two workstations
// never go by one. The machine is told by its host name and by the system's machine id, since a cloned machine keeps
// the host name of its image.
QString ReadWorkstationId(TIniXml &ini)
{
    const QString host = QSysInfo::machineHostName();
    const QString machine = QString::fromLatin1(QSysInfo::machineUniqueId());
    QString identity = ini.ReadString(KeyWorkstationId);
    // One mismatch is enough: a file made on PC-A and copied to PC-B fails the host test and gets
    // a new identity. Where the system reports no machine id, the empty text equals the empty
    // value stored, and the host name alone decides.
    if (identity.isEmpty() || ini.ReadString(KeyWorkstationHost) != host ||
        ini.ReadString(KeyWorkstationMachine) != machine) {
        identity = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // All three values go in together; with the host or the machine left out, the comparison
        // could fail again at the next start and the identity would change each time. They reach
        // the disk with the caller's save.
        ini.WriteString(KeyWorkstationId, identity);
        ini.WriteString(KeyWorkstationHost, host);
        ini.WriteString(KeyWorkstationMachine, machine);
    }
    return identity;
}

} // namespace

TManagerSettings *TManagerSettings::Instance()
{
    if (!g_instance)
        g_instance = new TManagerSettings();
    return g_instance;
}

void FreeManagerSettings()
{
    TManagerSettings *instance = g_instance;
    // Cleared before the delete, so code that runs during the destruction cannot get the
    // half-destroyed object from Instance. A later Instance call builds a new manager with an
    // empty file name.
    g_instance = nullptr;
    delete instance;
}

QString TManagerSettings::DefaultFileName()
{
    return THelpFunctions::GetDataFolder() + QStringLiteral("settings.kdx");
}

TManagerSettings::TManagerSettings()
    : Settings(new TItemSettings(this))
    , EditSettings(new TItemSettings(this))
    , ServiceSetting(new TServiceSetting(this))
{
    RefreshLookupLists();
}

TManagerSettings::~TManagerSettings() = default;

void TManagerSettings::SetFileName(const QString &path)
{
    m_fileName = path;
    emit settingsFileChanged(path);
}

bool TManagerSettings::StartKey(quint16 &key, QString &error)
{
    // Preset because CommonStartKey leaves the key untouched on failure; the caller then still
    // holds a defined value along with the false.
    key = TEncryptStr::DefaultStartKey;
    return TEncryptStr::CommonStartKey(key, &error);
}

// All checks run before the first setter. The caller gets the same message for a missing file, a
// bad start key and a file that cannot be parsed; the last two also leave their particular reason
// in the log.
TResultRec TManagerSettings::Load()
{
    TResultRec result;
    const QString failure = strtxtNoSettingsFile + QLatin1Char(' ') + m_fileName;
    // Has to precede the TIniXml below, which makes a new, empty file when it finds none;
    // otherwise a wrong path would load as a file full of empty values. Save and SaveSingleKey
    // test first for the same reason.
    if (!QFileInfo(m_fileName).isFile()) {
        result.Message = failure;
        return result;
    }
    quint16 startKey = 0;
    QString error;
    if (!StartKey(startKey, error)) {
        LogException(this, QStringLiteral("ESettings"), error);
        result.Message = failure;
        return result;
    }
    TIniXml ini(m_fileName);
    if (!ini.IsUsable()) {
        LogException(this, QStringLiteral("ESettings"), ini.ErrorText());
        result.Message = failure;
        return result;
    }

    TItemSettings *s = Settings;
    s->SetDbPath(ini.ReadString(KeyDbPath));
    s->SetDbServer(ini.ReadString(KeyDbServer));
    s->SetDbIsLocal(ini.ReadBool(KeyDbIsLocal));
    s->SetDbUser(ReadScrambled(ini, KeyDbUser, startKey));
    s->SetDbPassword(ReadScrambled(ini, KeyDbPassword, startKey));
    const QString localUser = ReadScrambled(ini, KeyDbLocalUser, startKey);
    const QString localPassword = ReadScrambled(ini, KeyDbLocalPassword, startKey);
    // An empty stored name or password gives the built-in local one, each decided by itself: a
    // stored user without a password keeps that user and takes the default password.
    s->SetDbLocalUser(localUser.isEmpty() ? TItemSettings::DefaultLocalUser() : localUser);
    s->SetDbLocalPassword(localPassword.isEmpty() ? TItemSettings::DefaultLocalPassword() : localPassword);
    // Lowered after the group's setters, so that values just read do not count as edits; the other
    // groups below follow the same order.
    s->SetDbIsModified(false);

    s->SetIsFullScreen(ini.ReadBool(KeyFullScreen));
    s->SetIdExportSeparator(ini.ReadInteger(KeyExportSeparator, 0));
    s->SetIdLanguage(ini.ReadInteger(KeyLanguage, 0));
    s->SetIsPassw2CloseApp(ini.ReadBool(KeyPassw2Close));
    s->SetIsPassw2MinApp(ini.ReadBool(KeyPassw2Min));
    // A missing key reads as 0 and lands here too. The default also goes into the open document,
    // so that the next start finds it in the file.
    if (s->IdLanguage() <= 0) {
        const int language = TManagerLanguages::Instance()->DefaultLanguageId;
        ini.WriteInteger(KeyLanguage, language);
        s->SetIdLanguage(language);
    }
    s->SetGeneralIsModified(false);
    s->SetWorkstationId(ReadWorkstationId(ini));

    s->SetColorSchemaName(ini.ReadString(KeyColorSchema));
    s->SetColorIsModified(false);
    s->SetIdLicence(ini.ReadInteger(KeyIdLicence, 0));
    s->SetLicenceIsModified(false);
    s->SetLastLogin(ini.ReadString(KeyLastLogin));
    s->SetLastLoginIsModified(false);

    s->SetCameraWindowWidth(ini.ReadInteger(KeyCameraWidth, 0));
    s->SetCameraWindowHeight(ini.ReadInteger(KeyCameraHeight, 0));
    s->SetCameraWindowMode(ini.ReadInteger(KeyCameraMode, 0));
    s->SetCameraMultiplex(ini.ReadBool(KeyCameraMultiplex));
    s->SetCameraIsModified(false);

    s->SetIdSeriesFormatNum(ini.ReadInteger(KeySeriesFormat, 0));
    s->SetIsSeriesAutoPrint(ini.ReadBool(KeySeriesAutoPrint));
    s->SetSeriesIsModified(false);

    s->SetIoIsActive(ini.ReadBool(KeyIoActive));
    s->SetIoIp(ini.ReadString(KeyIoIp));
    s->SetIoIpPort(ini.ReadInteger(KeyIoPort, 0));
    s->SetIoIsModified(false);

    // The file gains the keys it lacked, the default language and the workstation's identity; a failure to write
    // that changes no value read (the identity then holds for this run only).
    if (ini.IsModified() && !ini.Save(&error))
        LogException(this, QStringLiteral("ESettings"), error);
    result.Ok = true;
    return result;
}

// Has to run before each round of editing: Save hands the edit copy back to Settings, so a stale
// copy would bring old values back with it.
void TManagerSettings::PrepareEditCopy()
{
    EditSettings->Assign(*Settings);
}

void TManagerSettings::ApplyEditCopy()
{
    Settings->Assign(*EditSettings);
}

TResultRec TManagerSettings::WriteFailure(const QString &reason) const
{
    TResultRec result;
    result.Message = strtxtFormSettings004 + QLatin1Char('\n') + reason;
    LogException(this, QStringLiteral("ESettings"), reason);
    return result;
}

TResultRec TManagerSettings::Save()
{
    TResultRec result;
    const TItemSettings *e = EditSettings;
    // The right is tested only on an open connection. With none, saving is allowed, which lets the
    // database path and login be entered before a connection can exist. The test comes before the
    // one for changes, so a user without the right is refused even when nothing was edited.
    if (TConnectionFb *connection = TConnectionFb::AccessInstance(TConnectionFb::RequestGet);
        connection && connection->IsOpen() && TAccessCheck::RightLevel(RightSettings) < AccessFullLevel) {
        result.Message = strtxtFormSettings007;
        return result;
    }
    // Decided before the file is looked at, so a save without changes succeeds even if the file is
    // gone.
    if (!e->AnySaveGroupModified()) {
        result.Ok = true;
        return result;
    }
    if (!QFileInfo(m_fileName).isFile())
        return WriteFailure(QStringLiteral("The settings file %1 does not exist").arg(m_fileName));
    quint16 startKey = 0;
    QString error;
    if (!StartKey(startKey, error))
        return WriteFailure(error);
    TIniXml ini(m_fileName);
    if (!ini.IsUsable())
        return WriteFailure(ini.ErrorText());

    // Gathered with &= rather than &&, so the remaining writes still run after one has failed. A
    // group whose flag is up is written as a whole.
    bool written = true;
    if (e->DbIsModified()) {
        written &= ini.WriteString(KeyDbPath, e->DbPath());
        written &= ini.WriteString(KeyDbServer, e->DbServer());
        written &= ini.WriteBool(KeyDbIsLocal, e->DbIsLocal());
        // These four are scrambled with the start key that Load also obtains. An empty text stays
        // empty, and for the local pair Load turns that into the default.
        written &= ini.WriteString(KeyDbUser, TEncryptStr::EncryptText(e->DbUser(), startKey));
        written &= ini.WriteString(KeyDbPassword, TEncryptStr::EncryptText(e->DbPassword(), startKey));
        written &= ini.WriteString(KeyDbLocalUser, TEncryptStr::EncryptText(e->DbLocalUser(), startKey));
        written &= ini.WriteString(KeyDbLocalPassword, TEncryptStr::EncryptText(e->DbLocalPassword(), startKey));
    }
    if (e->GeneralIsModified()) {
        written &= ini.WriteBool(KeyFullScreen, e->IsFullScreen());
        written &= ini.WriteInteger(KeyExportSeparator, e->IdExportSeparator());
        written &= ini.WriteInteger(KeyLanguage, e->IdLanguage());
        written &= ini.WriteBool(KeyPassw2Close, e->IsPassw2CloseApp());
        written &= ini.WriteBool(KeyPassw2Min, e->IsPassw2MinApp());
    }
    if (e->SeriesIsModified()) {
        written &= ini.WriteInteger(KeySeriesFormat, e->IdSeriesFormatNum());
        written &= ini.WriteBool(KeySeriesAutoPrint, e->IsSeriesAutoPrint());
    }
    if (e->LicenceIsModified())
        written &= ini.WriteInteger(KeyIdLicence, e->IdLicence());
    if (e->CameraIsModified()) {
        written &= ini.WriteInteger(KeyCameraWidth, e->CameraWindowWidth());
        written &= ini.WriteInteger(KeyCameraHeight, e->CameraWindowHeight());
        written &= ini.WriteInteger(KeyCameraMode, e->CameraWindowMode());
        written &= ini.WriteBool(KeyCameraMultiplex, e->CameraMultiplex());
    }
    if (e->IoIsModified()) {
        written &= ini.WriteBool(KeyIoActive, e->IoIsActive());
        written &= ini.WriteString(KeyIoIp, e->IoIp());
        written &= ini.WriteInteger(KeyIoPort, e->IoIpPort());
    }
    if (!written)
        return WriteFailure(QStringLiteral("A value cannot be stored in the settings file %1").arg(m_fileName));
    // The file must still be there: one removed since the start is not silently made again.
    if (!QFileInfo(m_fileName).isFile())
        return WriteFailure(QStringLiteral("The settings file %1 does not exist").arg(m_fileName));
    if (!ini.Save(&error))
        return WriteFailure(error);

    // Done only once the file is written. The flags go down before the copy is made current, so
    // Settings cannot take over raised ones.
    EditSettings->ClearSaveGroupFlags();
    ApplyEditCopy();
    result.Ok = true;
    return result;
}

// The flag's getter and setter arrive as member pointers, so one routine serves the colour scheme
// and the last login. It works on Settings, not on the edit copy, and asks for no access right.
// With the flag down it returns Ok without opening the file; after a failure the flag stays up, so
// a later call tries again.
TResultRec TManagerSettings::SaveSingleKey(bool (TItemSettings::*flag)() const, void (TItemSettings::*clear)(bool),
                                           const QString &key, const QString &value)
{
    TResultRec result;
    if (!(Settings->*flag)()) {
        result.Ok = true;
        return result;
    }
    if (!QFileInfo(m_fileName).isFile())
        return WriteFailure(QStringLiteral("The settings file %1 does not exist").arg(m_fileName));
    TIniXml ini(m_fileName);
    QString error;
    if (!ini.IsUsable())
        return WriteFailure(ini.ErrorText());
    if (!ini.WriteString(key, value))
        return WriteFailure(QStringLiteral("A value cannot be stored in the settings file %1").arg(m_fileName));
    if (!QFileInfo(m_fileName).isFile())
        return WriteFailure(QStringLiteral("The settings file %1 does not exist").arg(m_fileName));
    if (!ini.Save(&error))
        return WriteFailure(error);
    (Settings->*clear)(false);
    result.Ok = true;
    return result;
}

TResultRec TManagerSettings::SaveColorSchema()
{
    return SaveSingleKey(&TItemSettings::ColorIsModified, &TItemSettings::SetColorIsModified, KeyColorSchema,
                         Settings->ColorSchemaName());
}

TResultRec TManagerSettings::SaveLastLogin()
{
    return SaveSingleKey(&TItemSettings::LastLoginIsModified, &TItemSettings::SetLastLoginIsModified, KeyLastLogin,
                         Settings->LastLogin());
}

void TManagerSettings::RefreshLookupLists()
{
    Fill(ComponentSizes, {{1, strtxtComponentSizeSmall}, {2, strtxtComponentSizeMedium}, {3, strtxtComponentSizeBig}});
    Fill(ExportSeparators, {{1, strtxtExportSemicolon}, {2, strtxtExportComma}});
    Fill(ReceiptFormats, {{1, strtxtReceiptWeigthA4}, {2, strtxtReceiptWeigthA5}, {3, strtxtReceiptWeigthCustom}});
    Fill(CountingRoundings, {{1, strtxtRoundingDefault}, {2, strtxtRoundingUp}, {3, strtxtRoundingDown}});
    QList<std::pair<int, QString>> sizes;
    for (const char *name : VideoSizeNames)
        sizes.append({0, QString::fromLatin1(name)});
    Fill(VideoSizes, sizes);
    Fill(EscPrinterTypes, {{0, QStringLiteral("None")},
                           {1, QStringLiteral("Epson Generic")},
                           {2, QStringLiteral("HP Generic")},
                           {3, QStringLiteral("IBM Generic")}});
    Fill(SeriesNumberFormats, {{0, strtxtSeriesFormatNum0}});
}

// An id of 0, as read from a file without the key, also gives the semicolon.
QString TManagerSettings::GetExportSeparator() const
{
    return Settings->IdExportSeparator() == 2 ? QStringLiteral(",") : QStringLiteral(";");
}

TItemDBBase *TManagerSettings::GetVideoSize(int index) const
{
    return index >= 0 && index < VideoSizes.Count() ? VideoSizes.At(index) : nullptr;
}

void TManagerSettings::GetNextWeighingNbr(TResultRec &result)
{
    ServiceSetting->GetNextWeighingNbr(result);
}

// Unlike Save, this cannot do without the database: it gives up when EnsureOpen fails and tests
// the right only afterwards. The result is reset first, so nothing from an earlier call remains in
// it.
void TManagerSettings::SetNextWeighingNbr(int nextNumber, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    TConnectionFb *connection = TConnectionFb::Instance();
    if (!connection->EnsureOpen()) {
        result.Message = strtxtNoDbConnection;
        return;
    }
    if (TAccessCheck::RightLevel(RightSettings) < AccessFullLevel) {
        result.Message = strtxtFormSettings007;
        return;
    }
    ServiceSetting->SetNextWeighingNbr(nextNumber, result);
}
