/*
 * Keeps one scale in memory as Qt properties and pairs it with a table of the stored ones, so that
 * a loop can copy them or give them defaults by name. Workstation setters end in Change(), while
 * name, description and deletion have their own path to the database flag. No property setter
 * lowers a change flag; that is done through SetDatabaseChanged() and SetWorkstationChanged(). A
 * new stored property needs its Q_PROPERTY line, its accessors, its field and its table row
 * together.
 */
#pragma once

#include "uItemDbBase.h"

#include <QString>

#include <span>

// A scale: its row in the shared database (id, name, description, deletion flag) and this workstation's
// configuration of it, kept in the settings file under SCALES/ID_<id>/. Two change flags tell which part a save
// must write; the modified flag of the item base plays no part in that.
//
// Every workstation setter stores a real change (strings compared exactly, case included) and raises
// WorkstationChanged and IsModified. Three of them also change the other weighing modes: AutomatWeighing true clears
// NormalWeighing and CountingWeighing; NormalWeighing true and CountingWeighing true each clear AutomatWeighing.
// NormalWeighing reads true when no mode is set at all.
class TScale : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
    Q_PROPERTY(int IdMeasurer READ IdMeasurer WRITE SetIdMeasurer)
    Q_PROPERTY(int IdMeasurerConnection READ IdMeasurerConnection WRITE SetIdMeasurerConnection)
    Q_PROPERTY(bool AutoStart READ AutoStart WRITE SetAutoStart)
    Q_PROPERTY(QString PortCom READ PortCom WRITE SetPortCom)
    Q_PROPERTY(QString TcpIp READ TcpIp WRITE SetTcpIp)
    Q_PROPERTY(int TcpIpPort READ TcpIpPort WRITE SetTcpIpPort)
    Q_PROPERTY(double PlotValue READ PlotValue WRITE SetPlotValue)
    Q_PROPERTY(int IdUnit READ IdUnit WRITE SetIdUnit)
    Q_PROPERTY(double LoadValue READ LoadValue WRITE SetLoadValue)
    Q_PROPERTY(bool ShowUnit READ ShowUnit WRITE SetShowUnit)
    Q_PROPERTY(int FontValueHeight READ FontValueHeight WRITE SetFontValueHeight)
    Q_PROPERTY(int FontUnitHeight READ FontUnitHeight WRITE SetFontUnitHeight)
    Q_PROPERTY(bool ReceiptAutoPrint READ ReceiptAutoPrint WRITE SetReceiptAutoPrint)
    Q_PROPERTY(bool ReceiptDefaultPrinter READ ReceiptDefaultPrinter WRITE SetReceiptDefaultPrinter)
    Q_PROPERTY(QString ReceiptPrinterName READ ReceiptPrinterName WRITE SetReceiptPrinterName)
    Q_PROPERTY(int ReceiptCopyNbr READ ReceiptCopyNbr WRITE SetReceiptCopyNbr)
    Q_PROPERTY(QString ReceiptFooter1 READ ReceiptFooter1 WRITE SetReceiptFooter1)
    Q_PROPERTY(QString ReceiptFooter2 READ ReceiptFooter2 WRITE SetReceiptFooter2)
    Q_PROPERTY(QString ReceiptFooter3 READ ReceiptFooter3 WRITE SetReceiptFooter3)
    Q_PROPERTY(QString ReceiptFooter4 READ ReceiptFooter4 WRITE SetReceiptFooter4)
    Q_PROPERTY(bool ReceiptPrintGraphic READ ReceiptPrintGraphic WRITE SetReceiptPrintGraphic)
    Q_PROPERTY(int IdReceiptWeight READ IdReceiptWeight WRITE SetIdReceiptWeight)
    Q_PROPERTY(int Accuracy READ Accuracy WRITE SetAccuracy)
    Q_PROPERTY(QString LogoPath READ LogoPath WRITE SetLogoPath)
    Q_PROPERTY(QString LogoNewPath READ LogoNewPath WRITE SetLogoNewPath)
    Q_PROPERTY(bool LogoPrint READ LogoPrint WRITE SetLogoPrint)
    Q_PROPERTY(bool PhotoPrint READ PhotoPrint WRITE SetPhotoPrint)
    Q_PROPERTY(int IdComponentSize READ IdComponentSize WRITE SetIdComponentSize)
    Q_PROPERTY(bool ClearValuesAfterWeight READ ClearValuesAfterWeight WRITE SetClearValuesAfterWeight)
    Q_PROPERTY(bool IsAlibiEnabled READ IsAlibiEnabled WRITE SetIsAlibiEnabled)
    Q_PROPERTY(bool IsTareEnabled READ IsTareEnabled WRITE SetIsTareEnabled)
    Q_PROPERTY(bool IsZeroEnabled READ IsZeroEnabled WRITE SetIsZeroEnabled)
    Q_PROPERTY(bool AutomatWeighing READ AutomatWeighing WRITE SetAutomatWeighing)
    Q_PROPERTY(int MeasurePortNbr READ MeasurePortNbr WRITE SetMeasurePortNbr)
    Q_PROPERTY(bool CountingWeighing READ CountingWeighing WRITE SetCountingWeighing)
    Q_PROPERTY(bool NormalWeighing READ NormalWeighing WRITE SetNormalWeighing)
    Q_PROPERTY(int IdCountingRound READ IdCountingRound WRITE SetIdCountingRound)
    Q_PROPERTY(bool ReceiptIsAlibiInfo READ ReceiptIsAlibiInfo WRITE SetReceiptIsAlibiInfo)
    Q_PROPERTY(bool Receipt90Degree READ Receipt90Degree WRITE SetReceipt90Degree)
    Q_PROPERTY(bool ReceiptIsEndOfPage READ ReceiptIsEndOfPage WRITE SetReceiptIsEndOfPage)
    Q_PROPERTY(bool ReceiptIsOEM READ ReceiptIsOEM WRITE SetReceiptIsOEM)
    Q_PROPERTY(int IdReceiptESC READ IdReceiptESC WRITE SetIdReceiptESC)
    Q_PROPERTY(bool ReceiptIsSymGraphic READ ReceiptIsSymGraphic WRITE SetReceiptIsSymGraphic)
    Q_PROPERTY(bool IsHandTareEnabled READ IsHandTareEnabled WRITE SetIsHandTareEnabled)
    Q_PROPERTY(QString ReceiptCustomPath READ ReceiptCustomPath WRITE SetReceiptCustomPath)
    Q_PROPERTY(QString ReceiptCustomNewPath READ ReceiptCustomNewPath WRITE SetReceiptCustomNewPath)
    Q_PROPERTY(bool CameraHandlingEnabled READ CameraHandlingEnabled WRITE SetCameraHandlingEnabled)
    Q_PROPERTY(bool Camera1Enabled READ Camera1Enabled WRITE SetCamera1Enabled)
    Q_PROPERTY(bool Camera2Enabled READ Camera2Enabled WRITE SetCamera2Enabled)
    Q_PROPERTY(bool Camera3Enabled READ Camera3Enabled WRITE SetCamera3Enabled)
    Q_PROPERTY(bool Camera4Enabled READ Camera4Enabled WRITE SetCamera4Enabled)
    Q_PROPERTY(bool CameraAutoOpenWindow READ CameraAutoOpenWindow WRITE SetCameraAutoOpenWindow)
    Q_PROPERTY(bool CameraSavePictures READ CameraSavePictures WRITE SetCameraSavePictures)
    Q_PROPERTY(bool CameraSavePictureToDisk READ CameraSavePictureToDisk WRITE SetCameraSavePictureToDisk)
    Q_PROPERTY(bool CameraSavePictureToDB READ CameraSavePictureToDB WRITE SetCameraSavePictureToDB)
    Q_PROPERTY(QString CameraPicturesPath READ CameraPicturesPath WRITE SetCameraPicturesPath)
    Q_PROPERTY(int IdMeasurerBaudRate READ IdMeasurerBaudRate WRITE SetIdMeasurerBaudRate)
    Q_PROPERTY(int IdMeasurerFlowControl READ IdMeasurerFlowControl WRITE SetIdMeasurerFlowControl)
    Q_PROPERTY(int IdMeasurerParity READ IdMeasurerParity WRITE SetIdMeasurerParity)
    Q_PROPERTY(int IdMeasurerDataBits READ IdMeasurerDataBits WRITE SetIdMeasurerDataBits)
    Q_PROPERTY(int IdMeasurerStopBits READ IdMeasurerStopBits WRITE SetIdMeasurerStopBits)
    Q_PROPERTY(bool IsAutoStableWeighing READ IsAutoStableWeighing WRITE SetIsAutoStableWeighing)
    Q_PROPERTY(bool IsThresholdWeighing READ IsThresholdWeighing WRITE SetIsThresholdWeighing)
    Q_PROPERTY(double WeighingThresholdValue READ WeighingThresholdValue WRITE SetWeighingThresholdValue)
    Q_PROPERTY(bool IoIsOutputActive READ IoIsOutputActive WRITE SetIoIsOutputActive)
    Q_PROPERTY(int IoOutputNbr READ IoOutputNbr WRITE SetIoOutputNbr)
public:
    // A new scale: id 0, the new-scale value of every key, both change flags clear.
    explicit TScale(QObject *parent = nullptr);
    ~TScale() override;

    // Copies the base fields, the description, every stored and transient property, the weighing modes as the
    // source reads them, both change flags and the modified flag.
    void Assign(const TScale &source);

    // Stores the name as given, but only when it differs from the current name once blanks are stripped from both
    // ends; a change raises DatabaseChanged.
    void SetName(const QString &value) override;
    // A change raises DatabaseChanged and WorkstationChanged.
    void SetIsDeleted(bool value) override;

    // The database row must be written.
    bool DatabaseChanged() const { return m_databaseChanged; }
    // Takes the value as given and touches neither the other flag nor IsModified. Clearing it
    // before the row is written would hide a pending change from DatabaseChanged().
    void SetDatabaseChanged(bool value) { m_databaseChanged = value; }
    // The settings-file keys must be written.
    bool WorkstationChanged() const { return m_workstationChanged; }
    // Independent of the database flag: SetPortCom() raises this one alone, SetDescription() the
    // other alone, SetIsDeleted() both. Putting an old value back does not lower it: IsActive set
    // to true and then to false again leaves the flag raised.
    void SetWorkstationChanged(bool value) { m_workstationChanged = value; }

    // The published properties. The stored ones are those of ScaleKeys(); LogoNewPath and ReceiptCustomNewPath name
    // the files the user has just chosen, and CameraSavePictureToDB is the negation of CameraSavePictureToDisk: these
    // three are not stored.
    QString Description() const { return m_description; }
    // Does not use Change(), which would raise WorkstationChanged for a text that belongs to the
    // database row. The description has no row in ScaleKeys() either, so Assign() copies it
    // separately.
    void SetDescription(const QString &value);
    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value) { Change(m_isActive, value); }
    int IdMeasurer() const { return m_idMeasurer; }
    void SetIdMeasurer(int value) { Change(m_idMeasurer, value); }
    int IdMeasurerConnection() const { return m_idMeasurerConnection; }
    // The kinds listed at TMeasurerConnection start at 1, while a new scale and a scale without
    // the key both hold 0, so code that branches on this value must also handle 0. Changing it
    // leaves PortCom, TcpIp and TcpIpPort as they are.
    void SetIdMeasurerConnection(int value) { Change(m_idMeasurerConnection, value); }
    bool AutoStart() const { return m_autoStart; }
    void SetAutoStart(bool value) { Change(m_autoStart, value); }
    QString PortCom() const { return m_portCom; }
    // Stored as given, with no trimming and no check of the name; "/dev/ttyS0" with a trailing
    // blank differs from the same text without it and counts as a change.
    void SetPortCom(const QString &value) { Change(m_portCom, value); }
    QString TcpIp() const { return m_tcpIp; }
    void SetTcpIp(const QString &value) { Change(m_tcpIp, value); }
    int TcpIpPort() const { return m_tcpIpPort; }
    // Keeps the int unchanged and checks no range. TTcpLink::ConnectToHost() takes a quint16,
    // which holds 0 to 65535, so a caller that passes this value on has to keep it within those
    // limits.
    void SetTcpIpPort(int value) { Change(m_tcpIpPort, value); }
    double PlotValue() const { return m_plotValue; }
    // Doubles are compared exactly, without a tolerance: a value computed as 0.1 + 0.2 differs
    // from a stored 0.3 in its last bits and raises the flags. The same holds for LoadValue and
    // WeighingThresholdValue.
    void SetPlotValue(double value) { Change(m_plotValue, value); }
    int IdUnit() const { return m_idUnit; }
    void SetIdUnit(int value) { Change(m_idUnit, value); }
    double LoadValue() const { return m_loadValue; }
    void SetLoadValue(double value) { Change(m_loadValue, value); }
    bool ShowUnit() const { return m_showUnit; }
    void SetShowUnit(bool value) { Change(m_showUnit, value); }
    int FontValueHeight() const { return m_fontValueHeight; }
    // A new scale starts with 50 here and 30 for the unit, but both read 0 when the file lacks the
    // keys. The setters accept any int, so code that draws with these heights must expect 0.
    void SetFontValueHeight(int value) { Change(m_fontValueHeight, value); }
    int FontUnitHeight() const { return m_fontUnitHeight; }
    void SetFontUnitHeight(int value) { Change(m_fontUnitHeight, value); }
    bool ReceiptAutoPrint() const { return m_receiptAutoPrint; }
    void SetReceiptAutoPrint(bool value) { Change(m_receiptAutoPrint, value); }
    bool ReceiptDefaultPrinter() const { return m_receiptDefaultPrinter; }
    // Turning this on keeps ReceiptPrinterName, so the name is still there when it is turned off
    // again.
    void SetReceiptDefaultPrinter(bool value) { Change(m_receiptDefaultPrinter, value); }
    QString ReceiptPrinterName() const { return m_receiptPrinterName; }
    void SetReceiptPrinterName(const QString &value) { Change(m_receiptPrinterName, value); }
    int ReceiptCopyNbr() const { return m_receiptCopyNbr; }
    // 1 in a new scale but 0 when the key is missing; the setter does not raise 0 to 1.
    void SetReceiptCopyNbr(int value) { Change(m_receiptCopyNbr, value); }
    QString ReceiptFooter1() const { return m_receiptFooter1; }
    void SetReceiptFooter1(const QString &value) { Change(m_receiptFooter1, value); }
    QString ReceiptFooter2() const { return m_receiptFooter2; }
    void SetReceiptFooter2(const QString &value) { Change(m_receiptFooter2, value); }
    QString ReceiptFooter3() const { return m_receiptFooter3; }
    void SetReceiptFooter3(const QString &value) { Change(m_receiptFooter3, value); }
    QString ReceiptFooter4() const { return m_receiptFooter4; }
    void SetReceiptFooter4(const QString &value) { Change(m_receiptFooter4, value); }
    bool ReceiptPrintGraphic() const { return m_receiptPrintGraphic; }
    void SetReceiptPrintGraphic(bool value) { Change(m_receiptPrintGraphic, value); }
    int IdReceiptWeight() const { return m_idReceiptWeight; }
    void SetIdReceiptWeight(int value) { Change(m_idReceiptWeight, value); }
    int Accuracy() const { return m_accuracy; }
    // 2 in a new scale and 0 when the key is missing, so an older file without ACCURACY gives a
    // different result from a freshly created scale.
    void SetAccuracy(int value) { Change(m_accuracy, value); }
    QString LogoPath() const { return m_logoPath; }
    void SetLogoPath(const QString &value) { Change(m_logoPath, value); }
    QString LogoNewPath() const { return m_logoNewPath; }
    // Goes through Change() although the path itself is not stored, so choosing a file is enough
    // to raise WorkstationChanged. LogoPath keeps its old value until SetLogoPath() is called.
    void SetLogoNewPath(const QString &value) { Change(m_logoNewPath, value); }
    bool LogoPrint() const { return m_logoPrint; }
    void SetLogoPrint(bool value) { Change(m_logoPrint, value); }
    bool PhotoPrint() const { return m_photoPrint; }
    void SetPhotoPrint(bool value) { Change(m_photoPrint, value); }
    int IdComponentSize() const { return m_idComponentSize; }
    void SetIdComponentSize(int value) { Change(m_idComponentSize, value); }
    bool ClearValuesAfterWeight() const { return m_clearValuesAfterWeight; }
    void SetClearValuesAfterWeight(bool value) { Change(m_clearValuesAfterWeight, value); }
    bool IsAlibiEnabled() const { return m_isAlibiEnabled; }
    // Does not consult TMeasurer::HasAlibiMemory, and SetIdMeasurer() does not reset it. Tare and
    // zero stand in the same relation to HasTaring and HasZeroing, so a scale can have an option
    // on that its indicator type lacks.
    void SetIsAlibiEnabled(bool value) { Change(m_isAlibiEnabled, value); }
    bool IsTareEnabled() const { return m_isTareEnabled; }
    void SetIsTareEnabled(bool value) { Change(m_isTareEnabled, value); }
    bool IsZeroEnabled() const { return m_isZeroEnabled; }
    void SetIsZeroEnabled(bool value) { Change(m_isZeroEnabled, value); }
    bool AutomatWeighing() const { return m_automatWeighing; }
    // Only true affects the other modes. From normal and counting both on, true leaves this mode
    // alone; false changes nothing but this field.
    void SetAutomatWeighing(bool value);
    int MeasurePortNbr() const { return m_measurePortNbr; }
    void SetMeasurePortNbr(int value) { Change(m_measurePortNbr, value); }
    bool CountingWeighing() const { return m_countingWeighing; }
    void SetCountingWeighing(bool value);
    bool NormalWeighing() const;
    // Takes effect on the stored field, which can differ from what NormalWeighing() returns: after
    // false with no other mode on, the getter still gives true.
    void SetNormalWeighing(bool value);
    int IdCountingRound() const { return m_idCountingRound; }
    void SetIdCountingRound(int value) { Change(m_idCountingRound, value); }
    bool ReceiptIsAlibiInfo() const { return m_receiptIsAlibiInfo; }
    void SetReceiptIsAlibiInfo(bool value) { Change(m_receiptIsAlibiInfo, value); }
    bool Receipt90Degree() const { return m_receipt90Degree; }
    void SetReceipt90Degree(bool value) { Change(m_receipt90Degree, value); }
    bool ReceiptIsEndOfPage() const { return m_receiptIsEndOfPage; }
    void SetReceiptIsEndOfPage(bool value) { Change(m_receiptIsEndOfPage, value); }
    bool ReceiptIsOEM() const { return m_receiptIsOEM; }
    void SetReceiptIsOEM(bool value) { Change(m_receiptIsOEM, value); }
    int IdReceiptESC() const { return m_idReceiptESC; }
    void SetIdReceiptESC(int value) { Change(m_idReceiptESC, value); }
    bool ReceiptIsSymGraphic() const { return m_receiptIsSymGraphic; }
    void SetReceiptIsSymGraphic(bool value) { Change(m_receiptIsSymGraphic, value); }
    bool IsHandTareEnabled() const { return m_isHandTareEnabled; }
    void SetIsHandTareEnabled(bool value) { Change(m_isHandTareEnabled, value); }
    QString ReceiptCustomPath() const { return m_receiptCustomPath; }
    void SetReceiptCustomPath(const QString &value) { Change(m_receiptCustomPath, value); }
    QString ReceiptCustomNewPath() const { return m_receiptCustomNewPath; }
    // Works like LogoNewPath: it raises WorkstationChanged, is not stored and leaves
    // ReceiptCustomPath untouched.
    void SetReceiptCustomNewPath(const QString &value) { Change(m_receiptCustomNewPath, value); }
    bool CameraHandlingEnabled() const { return m_cameraHandlingEnabled; }
    // Does not alter the four camera switches: turning handling off keeps them as they were, so
    // code that reads Camera1Enabled alone does not learn whether handling is on.
    void SetCameraHandlingEnabled(bool value) { Change(m_cameraHandlingEnabled, value); }
    bool Camera1Enabled() const { return m_camera1Enabled; }
    void SetCamera1Enabled(bool value) { Change(m_camera1Enabled, value); }
    bool Camera2Enabled() const { return m_camera2Enabled; }
    void SetCamera2Enabled(bool value) { Change(m_camera2Enabled, value); }
    bool Camera3Enabled() const { return m_camera3Enabled; }
    void SetCamera3Enabled(bool value) { Change(m_camera3Enabled, value); }
    bool Camera4Enabled() const { return m_camera4Enabled; }
    void SetCamera4Enabled(bool value) { Change(m_camera4Enabled, value); }
    bool CameraAutoOpenWindow() const { return m_cameraAutoOpenWindow; }
    void SetCameraAutoOpenWindow(bool value) { Change(m_cameraAutoOpenWindow, value); }
    bool CameraSavePictures() const { return m_cameraSavePictures; }
    void SetCameraSavePictures(bool value) { Change(m_cameraSavePictures, value); }
    bool CameraSavePictureToDisk() const { return m_cameraSavePictureToDisk; }
    void SetCameraSavePictureToDisk(bool value) { Change(m_cameraSavePictureToDisk, value); }
    // Derived from the disk option on each read, so a new scale, whose disk option is false, reads
    // true here. This says nothing about whether pictures are saved at all; CameraSavePictures
    // holds that separately.
    bool CameraSavePictureToDB() const { return !m_cameraSavePictureToDisk; }
    void SetCameraSavePictureToDB(bool value);
    QString CameraPicturesPath() const { return m_cameraPicturesPath; }
    void SetCameraPicturesPath(const QString &value) { Change(m_cameraPicturesPath, value); }
    int IdMeasurerBaudRate() const { return m_idMeasurerBaudRate; }
    // The five serial ids are 0 in a new scale, but a missing key stands for a nonzero id: baud
    // rate 8, flow control 3, parity 1, data bits 4, stop bits 1. They are plain ints here, and
    // this class does not convert them to TBaudRate and the other serial enums, so do not cast
    // them without checking the numbering.
    void SetIdMeasurerBaudRate(int value) { Change(m_idMeasurerBaudRate, value); }
    int IdMeasurerFlowControl() const { return m_idMeasurerFlowControl; }
    void SetIdMeasurerFlowControl(int value) { Change(m_idMeasurerFlowControl, value); }
    int IdMeasurerParity() const { return m_idMeasurerParity; }
    void SetIdMeasurerParity(int value) { Change(m_idMeasurerParity, value); }
    int IdMeasurerDataBits() const { return m_idMeasurerDataBits; }
    void SetIdMeasurerDataBits(int value) { Change(m_idMeasurerDataBits, value); }
    int IdMeasurerStopBits() const { return m_idMeasurerStopBits; }
    void SetIdMeasurerStopBits(int value) { Change(m_idMeasurerStopBits, value); }
    bool IsAutoStableWeighing() const { return m_isAutoStableWeighing; }
    void SetIsAutoStableWeighing(bool value) { Change(m_isAutoStableWeighing, value); }
    bool IsThresholdWeighing() const { return m_isThresholdWeighing; }
    // Takes no part in the exclusion between the weighing modes: it can be on with any of them,
    // and together with IsAutoStableWeighing.
    void SetIsThresholdWeighing(bool value) { Change(m_isThresholdWeighing, value); }
    double WeighingThresholdValue() const { return m_weighingThresholdValue; }
    // The limit is kept whether or not IsThresholdWeighing is on, and setting it does not turn
    // that option on.
    void SetWeighingThresholdValue(double value) { Change(m_weighingThresholdValue, value); }
    bool IoIsOutputActive() const { return m_ioIsOutputActive; }
    void SetIoIsOutputActive(bool value) { Change(m_ioIsOutputActive, value); }
    int IoOutputNbr() const { return m_ioOutputNbr; }
    // The number is kept while IoIsOutputActive is false, so switching the output off does not
    // lose it.
    void SetIoOutputNbr(int value) { Change(m_ioOutputNbr, value); }

private:
    // The common end of the workstation setters. Both arguments must have the same type, since T
    // is deduced from each: an int literal for a double field does not compile. Properties of the
    // database row must not come through here, because the flag raised is the workstation one.
    template <typename T> void Change(T &field, const T &value)
    {
        // An equal value leaves both flags alone, so filling a scale with what it already holds
        // does not mark it for saving. Qt treats a null and an empty QString as equal, so
        // replacing one with the other is no change; a NaN never equals itself and always counts
        // as one.
        if (field == value)
            return;
        field = value;
        // Comes after the store, so the flag is raised only for a value that has really changed.
        m_workstationChanged = true;
        SetIsModified(true);
    }

    // The constructor gives the stored ones their new-scale values from ScaleKeys().
    QString m_description;
    // These initial values are needed even though the constructor writes the defaults: it does so
    // through Change(), which reads the field before it assigns.
    bool m_isActive = false;
    int m_idMeasurer = 0;
    int m_idMeasurerConnection = 0;
    bool m_autoStart = false;
    QString m_portCom;
    QString m_tcpIp;
    int m_tcpIpPort = 0;
    double m_plotValue = 0;
    int m_idUnit = 0;
    double m_loadValue = 0;
    // False only until the constructor's loop reaches SHOW_UNIT, whose new-scale value is 1.
    bool m_showUnit = false;
    int m_fontValueHeight = 0;
    int m_fontUnitHeight = 0;
    bool m_receiptAutoPrint = false;
    // Becomes true in a new scale, so ReceiptPrinterName can stay empty there.
    bool m_receiptDefaultPrinter = false;
    QString m_receiptPrinterName;
    int m_receiptCopyNbr = 0;
    QString m_receiptFooter1;
    QString m_receiptFooter2;
    QString m_receiptFooter3;
    QString m_receiptFooter4;
    // Becomes true in a new scale; a file without the key means false.
    bool m_receiptPrintGraphic = false;
    int m_idReceiptWeight = 0;
    int m_accuracy = 0;
    QString m_logoPath;
    // Outside ScaleKeys(): a new member of this kind must be added to Assign() by hand or copies
    // lose it.
    QString m_logoNewPath;
    bool m_logoPrint = false;
    bool m_photoPrint = false;
    int m_idComponentSize = 0;
    bool m_clearValuesAfterWeight = false;
    bool m_isAlibiEnabled = false;
    bool m_isTareEnabled = false;
    bool m_isZeroEnabled = false;
    // The setters keep this from being true together with m_countingWeighing or m_normalWeighing;
    // code that writes the three fields directly must keep that rule itself.
    bool m_automatWeighing = false;
    int m_measurePortNbr = 0;
    bool m_countingWeighing = false;
    // The stored choice only. Read it through NormalWeighing() when the effective mode is wanted,
    // because false here can still mean normal weighing.
    bool m_normalWeighing = false;
    int m_idCountingRound = 0;
    bool m_receiptIsAlibiInfo = false;
    bool m_receipt90Degree = false;
    bool m_receiptIsEndOfPage = false;
    bool m_receiptIsOEM = false;
    int m_idReceiptESC = 0;
    bool m_receiptIsSymGraphic = false;
    bool m_isHandTareEnabled = false;
    QString m_receiptCustomPath;
    QString m_receiptCustomNewPath;
    bool m_cameraHandlingEnabled = false;
    bool m_camera1Enabled = false;
    bool m_camera2Enabled = false;
    bool m_camera3Enabled = false;
    bool m_camera4Enabled = false;
    bool m_cameraAutoOpenWindow = false;
    bool m_cameraSavePictures = false;
    // The single source for both the disk and the database option; a second field for the database
    // would have to be kept in step.
    bool m_cameraSavePictureToDisk = false;
    QString m_cameraPicturesPath;
    int m_idMeasurerBaudRate = 0;
    int m_idMeasurerFlowControl = 0;
    int m_idMeasurerParity = 0;
    int m_idMeasurerDataBits = 0;
    int m_idMeasurerStopBits = 0;
    bool m_isAutoStableWeighing = false;
    bool m_isThresholdWeighing = false;
    double m_weighingThresholdValue = 0;
    bool m_ioIsOutputActive = false;
    int m_ioOutputNbr = 0;
    // Raised by a changed name, description or deletion flag. Assign() overwrites it with the
    // source's flag instead of merging the two, so a change pending in the target is forgotten.
    bool m_databaseChanged = false;
    // Raised by Change() and by SetIsDeleted(), and also replaced by the source's flag in
    // Assign().
    bool m_workstationChanged = false;
};

// Selects how the numbers of a table row are converted before they are written to the property. A
// new kind also needs a case in the constructor's switch; without one its properties would keep
// their field initialisers.
enum class TScaleKeyType
{
    Integer,
    // Any nonzero table number counts as true.
    Boolean,
    // The properties of this kind are double, so the table number is passed on without conversion.
    Float,
    // The numeric columns are ignored for this kind; the table has 0 in both.
    String,
};

// One stored property of a scale: its property name, its key below SCALES/ID_<id>/, its type, its value in a new
// scale and the value a scale takes when this workstation's file lacks the key (booleans as 0 or 1; strings are
// empty in both).
struct TScaleKey
{
    // Points to a string literal, so copying an entry copies the pointer and nothing has to be
    // freed. The text is looked up at run time, so the compiler does not catch a name that matches
    // no property.
    const char *Property;
    // Holds only the last part of the path, such as ACCURACY; ScaleKeyPath() puts the scale's
    // section in front.
    const char *Key;
    // Must agree with the C++ type of the property, because it decides which kind of value is
    // written.
    TScaleKeyType Type;
    // One double serves the three numeric kinds: it holds any 32-bit int exactly, so 50 comes back
    // as 50 after the conversion to int.
    double NewScale;
    // Not used by the TScale constructor, so a new scale and one read from a file without the key
    // can differ: MEASURER_BAUDRATE is 0 in the first case and 8 in the second.
    double KeyMissing;
};

// The stored properties in the order they are written.
std::span<const TScaleKey> ScaleKeys();
// The settings-file path of a scale's key, for example SCALES/ID_7/ACCURACY.
QString ScaleKeyPath(int scaleId, const char *key);
