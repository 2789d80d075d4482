/*
 * Start values, full copy and group flags of the settings object. Setters raise a group's flag
 * through Change, AnySaveGroupModified tells whether a save has anything to write, and
 * ClearSaveGroupFlags resets the same six flags.
 */
#include "cItemSettings.h"

#include "cManagerLanguages.h"

// The members are set directly, not through the setters, so a new object counts as unmodified.
// Asking for the default language creates the language manager if nothing has used it yet.
TItemSettings::TItemSettings(QObject *parent)
    : TBaseControlBind(parent)
    , m_dbLocalUser(DefaultLocalUser())
    , m_dbLocalPassword(DefaultLocalPassword())
    , m_idLanguage(TManagerLanguages::Instance()->DefaultLanguageId)
{}

TItemSettings::~TItemSettings() = default;

void TItemSettings::SetDbIsRemote(bool value)
{
    m_dbIsLocal = !value;
    m_dbIsModified = true;
}

void TItemSettings::Assign(const TItemSettings &source)
{
    if (&source == this)
        return;
    // Copied field by field, past the setters, which would raise flags for every difference. The
    // flags arrive as the source holds them, so an unmodified source also clears the flags here. A
    // new field has to be added to this list by hand.
    m_dbPath = source.m_dbPath;
    m_dbServer = source.m_dbServer;
    m_dbIsLocal = source.m_dbIsLocal;
    m_dbUser = source.m_dbUser;
    m_dbPassword = source.m_dbPassword;
    m_dbLocalUser = source.m_dbLocalUser;
    m_dbLocalPassword = source.m_dbLocalPassword;
    m_dbIsModified = source.m_dbIsModified;
    m_isFullScreen = source.m_isFullScreen;
    m_colorSchemaName = source.m_colorSchemaName;
    m_colorIsModified = source.m_colorIsModified;
    m_generalIsModified = source.m_generalIsModified;
    m_licenceIsModified = source.m_licenceIsModified;
    m_idLicence = source.m_idLicence;
    m_lastLogin = source.m_lastLogin;
    m_lastLoginIsModified = source.m_lastLoginIsModified;
    m_idExportSeparator = source.m_idExportSeparator;
    m_idLanguage = source.m_idLanguage;
    m_dbCharSet = source.m_dbCharSet;
    m_cameraIsModified = source.m_cameraIsModified;
    m_cameraWindowWidth = source.m_cameraWindowWidth;
    m_cameraWindowHeight = source.m_cameraWindowHeight;
    m_cameraMultiplex = source.m_cameraMultiplex;
    m_cameraWindowMode = source.m_cameraWindowMode;
    m_isPassw2CloseApp = source.m_isPassw2CloseApp;
    m_isPassw2MinApp = source.m_isPassw2MinApp;
    m_idSeriesFormatNum = source.m_idSeriesFormatNum;
    m_isSeriesAutoPrint = source.m_isSeriesAutoPrint;
    m_seriesIsModified = source.m_seriesIsModified;
    m_workstationId = source.m_workstationId;
    m_ioIsActive = source.m_ioIsActive;
    m_ioIp = source.m_ioIp;
    m_ioIpPort = source.m_ioIpPort;
    m_ioIsModified = source.m_ioIsModified;
}

bool TItemSettings::AnySaveGroupModified() const
{
    // Must name the same flags as ClearSaveGroupFlags: one tested here but not cleared there would
    // keep the settings looking modified after the clearing.
    return m_dbIsModified || m_generalIsModified || m_licenceIsModified || m_cameraIsModified || m_seriesIsModified ||
           m_ioIsModified;
}

void TItemSettings::ClearSaveGroupFlags()
{
    // The colour and last login flags are left alone, so a change still waiting for its own writer
    // is not forgotten.
    m_dbIsModified = false;
    m_generalIsModified = false;
    m_licenceIsModified = false;
    m_cameraIsModified = false;
    m_seriesIsModified = false;
    m_ioIsModified = false;
}
