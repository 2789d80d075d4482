#pragma once

#include "DriverRegistry.h"
#include "uAncestorForScale.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>
#include <span>

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class TClock;
class TCustomScale;
class TFormAncestorForAttribute;
class TFormAttributeSeriesID;
class TFormAttributeWeight;
class TFormVideoGrab;
class TManagerScaleTransmission;
class TTimer;
class TTransmission;
class TWeightingAttribTypeValue;

// The live window of one scale: the indicator's reading in large digits with the state of the connection and of the
// reading, the stack of editors of the weighing being taken (the weighing panel, the series picker of a series type,
// one editor per attribute), the weighing and indicator buttons, piece counting, and a status line. A weighing is
// requested by the operator (Ctrl+Space), by the indicator's PRINT key or automatically above a threshold, and
// stored by the next stable, valid reading through the station manager. The built-in test scale (id 2) has no
// indicator: a slider gives its net, and its weighing button stores at once.
class TFormScale : public TFormAncestorForScale
{
    Q_OBJECT
public:
    static constexpr int TestScaleId = 2;
    static constexpr int DisplayResetMs = 3500;

    // drivers: the rows the driver holder picks from (the program's registry unless a test gives its own); clock:
    // the display-reset timer's (the default clock when null).
    TFormScale(QWidget *owner, int scaleId, const QString &caption,
               std::span<const TDriverEntry> drivers = TDriverRegistry::Entries(), TClock *clock = nullptr);
    ~TFormScale() override;

    int GetScaleId() const override { return ScaleId; }
    // The status line: the date and time with the title, the icon of the kind (0 plain, 1 success, 2 error); a
    // double click shows the text.
    void ShowStatus(int kind, const QString &title, const QString &text);

    TCustomScale *Scale() const { return m_scale.get(); }
    TTransmission *Driver() const;
    TFormAttributeWeight *WeighingPanel() const;
    TFormAttributeSeriesID *SeriesPicker() const;
    // The forms of the stack in order: the weighing panel, the series picker, the attribute editors.
    QList<TFormAncestorForAttribute *> StackForms() const;

    // One frame of the indicator as the weighing takes it: the tare used (typed by hand, an element's or the
    // indicator's) and the net of it, with the state the store checks.
    struct TReading
    {
        double Gross = 0;
        double Tare = 0;
        double Net = 0;
        // The indicator's own net.
        double IndicatorNet = 0;
        bool IsHandTare = false;
        int AlibiNbr = 0;
        bool IsStable = false;
        bool IsWeightValid = false;
        bool IsAlibiOk = false;
        bool IsAlibiRequired = false;
    };

    // The driver's change event: display, reading and request rules. A reading that completes a request schedules
    // its store, which runs from the event loop once the driver's event has returned; the readings that come while
    // a store waits or runs are shown and request nothing. In print mode every printout is a weighing: one that
    // comes during a store waits and is weighed with its own values after it, a further one during the same store
    // is not stored, and one the driver could not read is not stored either; the status line tells both.
    void IndicatorChanged();
    // The tare typed by hand, else the tare of the element chosen in a tare-carrying attribute.
    double GetManualTare() const;
    // reading: the reading to be stored; without one the driver's last gross is checked against the threshold.
    bool CanWeigh(const TReading *reading = nullptr);
    // Checks, snapshots, stores and prepares the next weighing. reading: the reading to store (the driver's last
    // one when null); the test scale has none.
    void StoreWeighing(const TReading *reading = nullptr);
    void ResetAfterWeighing(bool afterWeighing);
    // The series picker's New: ends the current series and proposes the next identifier.
    void NewSeries();
    void SelectDefaultWeighingType();
    void WeightingTypeChanged();
    void RefreshAttributeEditors();
    void ElementTareChanged(TWeightingAttribTypeValue *value);
    // The trimmed text of the series picker; empty without one.
    QString GetSeriesText() const;
    void ShowStatusText();

    double ElementTare = 0;
    const int ScaleId;
    QString StatusText;
    int StatusKind = 0;
    bool WeighingRequested = false;
    TTimer *DisplayResetTimer = nullptr;
    // Null once closed: without saving pictures the user may close it, and it frees itself then.
    QPointer<TFormVideoGrab> CameraWindow;

    QTabWidget *pcMain;
    QWidget *tsWeightingMode;
    QWidget *tsCountingMode;
    QFrame *pnlDisplay;
    QLabel *lblDisplayValue;
    QLabel *lblUnits;
    QLabel *lblDisplayValueNG;
    QFrame *pnlWeightingTest;
    QSlider *trbNetValue;
    QFrame *pnlScaleInfo;
    QLabel *lblScaleInfo;
    QLabel *lblStable;
    QLabel *lblGrossNet;
    QScrollArea *scrollBoxData;
    QFrame *PnlMeasure;
    QPushButton *btnDoWeighting;
    QFrame *pnlTareZero;
    QPushButton *btnTare;
    QPushButton *btnZero;
    QLabel *lblDisplayValueCount;
    QFrame *pnlScaleInfo2;
    QLabel *lblScaleInfo2;
    QLabel *lblStable2;
    QLabel *lblGrossNet2;
    QLabel *lblDisplayValue2;
    QSpinBox *seCalibItemAmount;
    QLabel *lblDisplayValue1Item;
    QPushButton *btnCountingCalibration;
    QStatusBar *statusBarInfo;
    QLabel *lblStatusIcon;
    QLabel *lblStatusText;

    QAction *actDoWeighting;
    QAction *actCountingCalibration;
    QAction *actDoTare;
    QAction *actDoZero;

public slots:
    void actDoWeightingExecute();
    void actDoTareExecute();
    void actDoZeroExecute();
    void actCountingCalibrationExecute();
    void trbNetValuePropertiesChange();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildWindow();
    void BuildWeighingPanel();
    void BuildAttributeEditors();
    void ClearAttributeEditors(bool all);
    void ConnectIndicator();
    void DisableWeighingAction();
    void ShowNoReading(const QString &text);
    void SetStatePanels(const QString &text, bool error);
    void DisplayReset();
    void ResetAttributeValues(bool clear);
    void FocusAttributeForm(int index);
    void FocusAfterWeighing();
    void EditorKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers modifiers);
    TReading TakeReading() const;
    void ApplyReading(const TReading &reading);
    void ApplyRequestRules(const TReading &reading);
    // A print-mode reading: stored, waiting for the store under way, or refused.
    void TakePrintout(const TReading &reading);
    void ScheduleStore(const TReading &reading);
    // The scheduled store, then the printout that waited meanwhile, until none is left.
    void RunStores();
    void SetValueLabels(const QString &value, const QString &count);
    // No value shown: "---" and no stable, gross/net or second-value marks.
    void ClearValueDisplay();
    void CommitEdits() override;
    bool IsTestScale() const { return ScaleId == TestScaleId; }

    std::unique_ptr<TCustomScale> m_scale;
    std::unique_ptr<TManagerScaleTransmission> m_transmission;
    QVBoxLayout *m_stackLayout = nullptr;
    QList<QPointer<TFormAncestorForAttribute>> m_forms;
    bool m_shown = false;
    // A weighing is being stored, or its store is scheduled: from the reading that completes a request (or the test
    // scale's button) to the end of the last store. No second store starts meanwhile, and readings request nothing.
    bool m_storeInProgress = false;
    // The reading whose store comes next.
    std::optional<TReading> m_pendingStore;
    // The one printout that came during the store in progress; it is stored after it.
    std::optional<TReading> m_waitingPrintout;
    // A printout was refused during the stores in progress; the status line says so again once they have ended.
    bool m_printoutRefused = false;
    // The indicator's link was lost: in print mode the event of its return carries no printout.
    bool m_linkLost = false;
    // The state panels show the plain reading state (no text, no error) and need no update on the next frame.
    bool m_readingPanels = false;
};
