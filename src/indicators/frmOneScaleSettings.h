#pragma once

#include "uObjectList.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class TDictionaryItem;
class TManagerMeasurers;
class TScale;

// What the page asks of the machine. Each empty member falls back to the real thing: the serial ports
// (THelpFunctions::GetComPorts), the installed printers, the file and folder dialogs and the program folder. Tests
// put in their own; the settings tool may add a simulator's pseudo-terminal to the ports.
struct TOneScaleSettingsEnvironment
{
    std::function<QStringList()> ComPorts;
    std::function<QStringList()> Printers;
    // (parent, title, filter) -> the chosen file, empty when cancelled.
    std::function<QString(QWidget *, const QString &, const QString &)> ChooseFile;
    // (parent, start folder) -> the chosen folder, empty when cancelled.
    std::function<QString(QWidget *, const QString &)> ChooseFolder;
    QString ProgramFolder;
};

// The settings page of one scale: a frameless page that edits an edit copy of a scale (not owned) in place through
// control binding. Opening and closing it changes nothing in the copy; every edit goes straight into it, and the
// host saves or drops the copies.
class TFormOneScaleSettings : public QWidget
{
    Q_OBJECT
public:
    TFormOneScaleSettings(TScale *scale, QWidget *parent = nullptr);
    ~TFormOneScaleSettings() override;

    // Replaces the machine access of the pages created afterwards; an empty environment restores the real one.
    static void SetEnvironment(const TOneScaleSettingsEnvironment &environment);

    TScale *Scale() const { return m_scale; }
    // The host's settings are view-only: the receipt designer, which edits the shared layouts, is not started.
    void SetReadOnly(bool readOnly);
    bool IsLoading() const { return m_loading; }

    QAction *actLogoAdd;
    QAction *actReceiptCreator;
    QAction *actReceiptCustomNew;
    QAction *actReceiptCustomDelete;
    QAction *actCameraPhotoFolder;

public slots:
    void actLogoAddExecute();
    void actReceiptCreatorExecute();
    void actReceiptCustomNewExecute();
    void bedtCameraPhotoFolderPropertiesButtonClick();
    void beReceiptCustomPropertiesButtonClick();
    void chbAutomatWeighingPropertiesEditValueChanged();
    void chbCountingWeighingPropertiesEditValueChanged();
    void chbNormalWeighingPropertiesEditValueChanged();
    void chbCameraSavePicturesPropertiesEditValueChanged();
    void chBoxReceiptDefaultPrinterPropertiesEditValueChanged();
    void cmbMeasurePropertiesEditValueChanged();
    void cmbMeasureConnPropertiesEditValueChanged();
    void rbPrintGraphicClick();

private:
    void BuildPage();
    QWidget *BuildScaleTab();
    QWidget *BuildWeighingTab();
    QWidget *BuildReceiptTab();
    QWidget *BuildCamerasTab();
    void BindScale();
    void Bind(QWidget *control, const char *property);
    void Push(const char *property);
    void AddFunctionRule(QCheckBox *box, bool (TManagerMeasurers::*supports)(int), const char *property);
    void ThresholdRule();
    void ComPortChosen();
    void PrinterChosen();
    void FillPrinters();
    // Shows the picture in the preview; false (with the reader's error) and an empty preview when it cannot.
    bool ShowLogo(const QString &path, QString *error = nullptr);

    QPointer<TScale> m_scale;
    TObjectList<TDictionaryItem> m_units;
    QList<QPointer<QWidget>> m_bound;
    bool m_loading = false;
    bool m_readOnly = false;

    QTabWidget *pcScaleSettings;
    QTabWidget *pcReceipt;
    QTabWidget *pcScaleConnection;
    QWidget *tsScale;
    QWidget *tsWeighing;
    QWidget *tsReceipt;
    QWidget *tsReceiptBasic;
    QWidget *tsReceiptAdditional;
    QWidget *tsCameras;
    QWidget *tsCom;
    QWidget *tsTcpIp;
    QWidget *tsVirtual;

    QLineEdit *edtName;
    QPlainTextEdit *reNote;
    QCheckBox *chbActive;
    QCheckBox *chBoxAutomaticStart;
    QComboBox *cmbMeasure;
    QDoubleSpinBox *spPlotValue;
    QDoubleSpinBox *spLoadValue;
    QComboBox *cmbUnit;
    QSpinBox *seAccuracy;
    QSpinBox *sePortNbr;
    QComboBox *cmbMeasureConn;
    QLabel *lblNoComPort;
    QComboBox *cmbComPort = nullptr;
    QComboBox *cmbBautRate;
    QComboBox *cmbFlowControl;
    QComboBox *cmbParity;
    QComboBox *cmbDataBits;
    QComboBox *cmbStopBits;
    QLineEdit *edtTcpIp;
    QSpinBox *spTcpIpPort;
    QPlainTextEdit *mScaleSettings;
    QTreeWidget *lvScaleSettings;

    QComboBox *cmbBoxComponentSize;
    QCheckBox *chBoxClearValues;
    QCheckBox *chBoxShowUnit;
    QSpinBox *spFontHeightValue;
    QSpinBox *spFontHeightUnit;
    QCheckBox *chbAutomatWeighing;
    QCheckBox *chbNormalWeighing;
    QCheckBox *chbCountingWeighing;
    QComboBox *cmbCountingRound;
    QCheckBox *chbAlibiEnabled;
    QCheckBox *chbTareEnabled;
    QCheckBox *chbZeroEnabled;
    QCheckBox *chbIsHandTareEnabled;
    QCheckBox *chbAutoWeighingStable;
    QCheckBox *chbWeighingThreshold;
    QDoubleSpinBox *seWeighingThreshold;
    QCheckBox *chbIoActive;
    QSpinBox *seIoOutputNbr;

    QCheckBox *chBoxReceiptAutoPrint;
    QCheckBox *chBoxReceiptDefaultPrinter;
    QComboBox *cmbBoxReceiptPrinters;
    QSpinBox *seReceiptCopyNbr;
    QComboBox *cmbBoxReceiptWeight;
    QLineEdit *edtReceiptFooter[4];
    QCheckBox *chbReceiptAlibiInfo;
    QCheckBox *chbReceipt90;
    QLineEdit *beReceiptCustom;
    QRadioButton *rbPrintGraphic;
    QRadioButton *rbPrintText;
    QCheckBox *chBoxReceiptPrintLogo;
    QCheckBox *chBoxReceiptPrintPhoto;
    QLabel *imgLogo;
    QComboBox *cmbReceiptESC;
    QCheckBox *chbReceiptOEM;
    QCheckBox *chbReceiptEOP;
    QCheckBox *chbReceiptSymGraphic;

    QCheckBox *chbCameraEnabled;
    QCheckBox *chbCameraNbr[4];
    QCheckBox *chbCameraAutoStartPreview;
    QCheckBox *chbCameraSavePictures;
    QRadioButton *rbCameraPhotoFile;
    QRadioButton *rbCameraPhotoDB;
    QLineEdit *bedtCameraPhotoFolder;
};
