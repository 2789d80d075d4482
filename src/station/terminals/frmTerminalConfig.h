#pragma once

#include "uObjectList.h"
#include "uRibbonForm.h"

#include <QList>
#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QWidget;
class TCustomTerminal;
class TGridView;
class TTimer;
class TWeightingType;

// The window of one terminal: name, activity, COM port, scale and weighing type; the lists offered on the keypad with
// their entries; the start screen and backlight. Changes stay in the window's own terminal until Save; Send puts the
// lists or the start screen on the terminal through the workstation's one terminal driver.
class TFormTerminalConfig : public TRibbonForm
{
    Q_OBJECT
public:
    static constexpr int SendStartMs = 500;
    static constexpr int StartScreenSteps = 5;

    // A new window for the terminal (id 0: a new terminal), the application as owner.
    static TFormTerminalConfig *Create(int terminalId);
    // The open window of the terminal; null without one.
    static TFormTerminalConfig *FindConfigWindow(int terminalId);
    ~TFormTerminalConfig() override;

    bool NeedsAttributeRefresh = true;
    TCustomTerminal *Terminal() const { return m_terminal; }
    int TerminalIdGiven() const { return m_terminalIdGiven; }

    QTabWidget *pcMain;
    QWidget *tsMainParams;
    QWidget *tsAttributes;
    QWidget *tsAddParams;
    QGroupBox *gbTerminal;
    QLineEdit *edtTerminalName;
    QCheckBox *chbTerminalActive;
    QComboBox *PortCombo = nullptr;
    QLabel *lblNoComPortTerminal;
    QComboBox *cmbScales;
    QComboBox *cmbBoxWeightingType;
    TGridView *gridMaster;
    TGridView *gridDetail;
    QLineEdit *teStartScreen[4];
    QSpinBox *seBackLight;
    QAction *actClose;
    QAction *actRefreshAttributes;
    QAction *actSave;
    QAction *actSendTerminal;
    QAction *actAttrListTab;
    TTimer *TimerSendStart;

    void actSaveExecute();
    void actSendTerminalExecute();
    void actRefreshAttributesExecute();
    void TimerSendStartTimer();
    void PageChanged();
    // The entry's "active in terminal" mark was changed in the detail grid.
    void EntryTerminalMarkChanged(int groupRow, int itemRow);
    // The four start lines as the editors hold them.
    QStringList StartLines() const;

private:
    TFormTerminalConfig(QWidget *owner, int terminalId);
    void BuildWindow();
    void BindControls();
    void FillWeighingTypes();
    void ScaleChanged();
    void MasterRowChanged();
    void StartUpload(int steps);
    void UploadStep();
    void UploadFinished();
    void CommitEdits() override;
    // Takes this window's upload handlers off the driver.
    void DropDriverHandlers();
    bool eventFilter(QObject *watched, QEvent *event) override;

    TCustomTerminal *m_terminal;
    int m_terminalIdGiven;
    bool m_canModify = true;
    TObjectList<TWeightingType> m_weighingTypes;
    QList<QMetaObject::Connection> m_driverConnections;
    static QList<QPointer<TFormTerminalConfig>> s_windows;
};
