#pragma once

#include "uControlBind.h"

#include <QString>

// The workstation's general settings as held in settings.kdx, bound by the settings window. Setters store a real
// change only and then raise their group's flag, so that a save writes just the groups that changed. The flags
// themselves are plain values.
class TItemSettings : public TBaseControlBind
{
    Q_OBJECT
    Q_PROPERTY(QString DbPath READ DbPath WRITE SetDbPath)
    Q_PROPERTY(QString DbServer READ DbServer WRITE SetDbServer)
    Q_PROPERTY(bool DbIsLocal READ DbIsLocal WRITE SetDbIsLocal)
    Q_PROPERTY(bool DbIsRemote READ DbIsRemote WRITE SetDbIsRemote)
    Q_PROPERTY(QString DbUser READ DbUser WRITE SetDbUser)
    Q_PROPERTY(QString DbPassword READ DbPassword WRITE SetDbPassword)
    Q_PROPERTY(QString DbLocalUser READ DbLocalUser WRITE SetDbLocalUser)
    Q_PROPERTY(QString DbLocalPassword READ DbLocalPassword WRITE SetDbLocalPassword)
    Q_PROPERTY(bool DbIsModified READ DbIsModified WRITE SetDbIsModified)
    Q_PROPERTY(bool IsFullScreen READ IsFullScreen WRITE SetIsFullScreen)
    Q_PROPERTY(QString ColorSchemaName READ ColorSchemaName WRITE SetColorSchemaName)
    Q_PROPERTY(bool ColorIsModified READ ColorIsModified WRITE SetColorIsModified)
    Q_PROPERTY(bool GeneralIsModified READ GeneralIsModified WRITE SetGeneralIsModified)
    Q_PROPERTY(bool LicenceIsModified READ LicenceIsModified WRITE SetLicenceIsModified)
    Q_PROPERTY(int IdLicence READ IdLicence WRITE SetIdLicence)
    Q_PROPERTY(QString LastLogin READ LastLogin WRITE SetLastLogin)
    Q_PROPERTY(bool LastLoginIsModified READ LastLoginIsModified WRITE SetLastLoginIsModified)
    Q_PROPERTY(int IdExportSeparator READ IdExportSeparator WRITE SetIdExportSeparator)
    Q_PROPERTY(int IdLanguage READ IdLanguage WRITE SetIdLanguage)
    Q_PROPERTY(QString DbCharSet READ DbCharSet WRITE SetDbCharSet)
    Q_PROPERTY(bool CameraIsModified READ CameraIsModified WRITE SetCameraIsModified)
    Q_PROPERTY(int CameraWindowWidth READ CameraWindowWidth WRITE SetCameraWindowWidth)
    Q_PROPERTY(int CameraWindowHeight READ CameraWindowHeight WRITE SetCameraWindowHeight)
    Q_PROPERTY(bool CameraWindowModeSymetric READ CameraWindowModeSymetric WRITE SetCameraWindowModeSymetric)
    Q_PROPERTY(bool CameraWindowModeVertically READ CameraWindowModeVertically WRITE SetCameraWindowModeVertically)
    Q_PROPERTY(
        bool CameraWindowModeHorizontally READ CameraWindowModeHorizontally WRITE SetCameraWindowModeHorizontally)
    Q_PROPERTY(bool CameraMultiplex READ CameraMultiplex WRITE SetCameraMultiplex)
    Q_PROPERTY(int CameraWindowMode READ CameraWindowMode WRITE SetCameraWindowMode)
    Q_PROPERTY(bool IsPassw2CloseApp READ IsPassw2CloseApp WRITE SetIsPassw2CloseApp)
    Q_PROPERTY(bool IsPassw2MinApp READ IsPassw2MinApp WRITE SetIsPassw2MinApp)
    Q_PROPERTY(int IdSeriesFormatNum READ IdSeriesFormatNum WRITE SetIdSeriesFormatNum)
    Q_PROPERTY(bool IsSeriesAutoPrint READ IsSeriesAutoPrint WRITE SetIsSeriesAutoPrint)
    Q_PROPERTY(bool SeriesIsModified READ SeriesIsModified WRITE SetSeriesIsModified)
    Q_PROPERTY(bool IoIsActive READ IoIsActive WRITE SetIoIsActive)
    Q_PROPERTY(QString IoIp READ IoIp WRITE SetIoIp)
    Q_PROPERTY(int IoIpPort READ IoIpPort WRITE SetIoIpPort)
    Q_PROPERTY(bool IoIsModified READ IoIsModified WRITE SetIoIsModified)
public:
    // The login of the local database when the settings name none.
    static QString DefaultLocalUser() { return QStringLiteral("SYSDBA"); }
    static QString DefaultLocalPassword() { return QStringLiteral("masterkey"); }

    // Every value as after construction; the language is the workstation's default language.
    explicit TItemSettings(QObject *parent = nullptr);
    ~TItemSettings() override;

    // Copies every value, the group flags and DbCharSet included.
    void Assign(const TItemSettings &source);

    // Database location and logins. DbUser and DbPassword are the login of a remote database; the local database
    // is opened with DbLocalUser and DbLocalPassword.
    QString DbPath() const { return m_dbPath; }
    void SetDbPath(const QString &value) { Change(m_dbPath, value, m_dbIsModified); }
    QString DbServer() const { return m_dbServer; }
    void SetDbServer(const QString &value) { Change(m_dbServer, value, m_dbIsModified); }
    bool DbIsLocal() const { return m_dbIsLocal; }
    void SetDbIsLocal(bool value) { Change(m_dbIsLocal, value, m_dbIsModified); }
    // The negation of DbIsLocal; writing it always marks the database group modified.
    bool DbIsRemote() const { return !m_dbIsLocal; }
    void SetDbIsRemote(bool value);
    QString DbUser() const { return m_dbUser; }
    void SetDbUser(const QString &value) { Change(m_dbUser, value, m_dbIsModified); }
    QString DbPassword() const { return m_dbPassword; }
    void SetDbPassword(const QString &value) { Change(m_dbPassword, value, m_dbIsModified); }
    QString DbLocalUser() const { return m_dbLocalUser; }
    void SetDbLocalUser(const QString &value) { Change(m_dbLocalUser, value, m_dbIsModified); }
    QString DbLocalPassword() const { return m_dbLocalPassword; }
    void SetDbLocalPassword(const QString &value) { Change(m_dbLocalPassword, value, m_dbIsModified); }
    bool DbIsModified() const { return m_dbIsModified; }
    void SetDbIsModified(bool value) { m_dbIsModified = value; }

    bool IsFullScreen() const { return m_isFullScreen; }
    void SetIsFullScreen(bool value) { Change(m_isFullScreen, value, m_generalIsModified); }
    // "Black", "Silver", anything else is the blue scheme.
    QString ColorSchemaName() const { return m_colorSchemaName; }
    void SetColorSchemaName(const QString &value) { Change(m_colorSchemaName, value, m_colorIsModified); }
    bool ColorIsModified() const { return m_colorIsModified; }
    void SetColorIsModified(bool value) { m_colorIsModified = value; }
    bool GeneralIsModified() const { return m_generalIsModified; }
    void SetGeneralIsModified(bool value) { m_generalIsModified = value; }
    bool LicenceIsModified() const { return m_licenceIsModified; }
    void SetLicenceIsModified(bool value) { m_licenceIsModified = value; }
    int IdLicence() const { return m_idLicence; }
    void SetIdLicence(int value) { Change(m_idLicence, value, m_licenceIsModified); }
    QString LastLogin() const { return m_lastLogin; }
    void SetLastLogin(const QString &value) { Change(m_lastLogin, value, m_lastLoginIsModified); }
    bool LastLoginIsModified() const { return m_lastLoginIsModified; }
    void SetLastLoginIsModified(bool value) { m_lastLoginIsModified = value; }
    // 2 comma, anything else semicolon.
    int IdExportSeparator() const { return m_idExportSeparator; }
    void SetIdExportSeparator(int value) { Change(m_idExportSeparator, value, m_generalIsModified); }
    // 1 Polish, 2 English, 3 German.
    int IdLanguage() const { return m_idLanguage; }
    void SetIdLanguage(int value) { Change(m_idLanguage, value, m_generalIsModified); }
    // The database's character set as the connection reported it; never stored in the file.
    QString DbCharSet() const { return m_dbCharSet; }
    void SetDbCharSet(const QString &value) { m_dbCharSet = value; }

    bool CameraIsModified() const { return m_cameraIsModified; }
    void SetCameraIsModified(bool value) { m_cameraIsModified = value; }
    int CameraWindowWidth() const { return m_cameraWindowWidth; }
    void SetCameraWindowWidth(int value) { Change(m_cameraWindowWidth, value, m_cameraIsModified); }
    int CameraWindowHeight() const { return m_cameraWindowHeight; }
    void SetCameraWindowHeight(int value) { Change(m_cameraWindowHeight, value, m_cameraIsModified); }
    // Views of CameraWindowMode 1, 2 and 3: writing true selects that mode, writing false does nothing.
    bool CameraWindowModeSymetric() const { return m_cameraWindowMode == 1; }
    void SetCameraWindowModeSymetric(bool value) { SelectCameraMode(value, 1); }
    bool CameraWindowModeVertically() const { return m_cameraWindowMode == 2; }
    void SetCameraWindowModeVertically(bool value) { SelectCameraMode(value, 2); }
    bool CameraWindowModeHorizontally() const { return m_cameraWindowMode == 3; }
    void SetCameraWindowModeHorizontally(bool value) { SelectCameraMode(value, 3); }
    bool CameraMultiplex() const { return m_cameraMultiplex; }
    void SetCameraMultiplex(bool value) { Change(m_cameraMultiplex, value, m_cameraIsModified); }
    int CameraWindowMode() const { return m_cameraWindowMode; }
    void SetCameraWindowMode(int value) { Change(m_cameraWindowMode, value, m_cameraIsModified); }

    bool IsPassw2CloseApp() const { return m_isPassw2CloseApp; }
    void SetIsPassw2CloseApp(bool value) { Change(m_isPassw2CloseApp, value, m_generalIsModified); }
    bool IsPassw2MinApp() const { return m_isPassw2MinApp; }
    void SetIsPassw2MinApp(bool value) { Change(m_isPassw2MinApp, value, m_generalIsModified); }

    int IdSeriesFormatNum() const { return m_idSeriesFormatNum; }
    void SetIdSeriesFormatNum(int value) { Change(m_idSeriesFormatNum, value, m_seriesIsModified); }
    bool IsSeriesAutoPrint() const { return m_isSeriesAutoPrint; }
    void SetIsSeriesAutoPrint(bool value) { Change(m_isSeriesAutoPrint, value, m_seriesIsModified); }
    bool SeriesIsModified() const { return m_seriesIsModified; }
    void SetSeriesIsModified(bool value) { m_seriesIsModified = value; }

    // The workstation's own identity, made once by the settings manager and kept in the file (GENERAL/WORKSTATION_ID);
    // the series numbering reserves its numbers under it. Not edited and not written by Save.
    QString WorkstationId() const { return m_workstationId; }
    void SetWorkstationId(const QString &value) { m_workstationId = value; }

    bool IoIsActive() const { return m_ioIsActive; }
    void SetIoIsActive(bool value) { Change(m_ioIsActive, value, m_ioIsModified); }
    QString IoIp() const { return m_ioIp; }
    void SetIoIp(const QString &value) { Change(m_ioIp, value, m_ioIsModified); }
    int IoIpPort() const { return m_ioIpPort; }
    void SetIoIpPort(int value) { Change(m_ioIpPort, value, m_ioIsModified); }
    bool IoIsModified() const { return m_ioIsModified; }
    void SetIoIsModified(bool value) { m_ioIsModified = value; }

    // True when a group that Save writes is marked modified (the colour scheme and the last login have writers of
    // their own).
    bool AnySaveGroupModified() const;
    // Clears the flags of the groups that Save writes.
    void ClearSaveGroupFlags();

private:
    template <typename T> static void Change(T &field, const T &value, bool &flag)
    {
        if (field == value)
            return;
        field = value;
        flag = true;
    }
    void SelectCameraMode(bool value, int mode)
    {
        if (value)
            SetCameraWindowMode(mode);
    }

    QString m_dbPath;
    QString m_dbServer;
    bool m_dbIsLocal = true;
    QString m_dbUser;
    QString m_dbPassword;
    QString m_dbLocalUser;
    QString m_dbLocalPassword;
    bool m_dbIsModified = false;
    bool m_isFullScreen = false;
    QString m_colorSchemaName = QStringLiteral("Blue");
    bool m_colorIsModified = false;
    bool m_generalIsModified = false;
    bool m_licenceIsModified = false;
    int m_idLicence = 0;
    QString m_lastLogin;
    bool m_lastLoginIsModified = false;
    int m_idExportSeparator = 1;
    int m_idLanguage = 0;
    QString m_dbCharSet;
    bool m_cameraIsModified = false;
    int m_cameraWindowWidth = 0;
    int m_cameraWindowHeight = 0;
    bool m_cameraMultiplex = false;
    int m_cameraWindowMode = 0;
    bool m_isPassw2CloseApp = false;
    bool m_isPassw2MinApp = false;
    int m_idSeriesFormatNum = 0;
    bool m_isSeriesAutoPrint = false;
    bool m_seriesIsModified = false;
    QString m_workstationId;
    bool m_ioIsActive = false;
    QString m_ioIp;
    int m_ioIpPort = 0;
    bool m_ioIsModified = false;
};
