/*
 * Runs the window of one scale: shows what the indicator sends, decides when a reading becomes a
 * weighing, and stores it with the attributes entered in a stack of editor forms. The constructor
 * builds the widgets and loads the scale; the first showEvent builds the stack and opens the
 * indicator. From then on driver frames enter through IndicatorChanged, pass the request rules and
 * reach StoreWeighing by way of a queued RunStores. A test scale has a slider instead, and its
 * button stores directly. The members m_storeInProgress, WeighingRequested, m_pendingStore and
 * m_waitingPrintout keep stores from overlapping while a notice runs its own event loop.
 */
#include "frmScale.h"

#include "Transmission.h"
#include "cItemCustomScale.h"
#include "cItemUser.h"
#include "cManagerCamera.h"
#include "cManagerCustomElement.h"
#include "cManagerCustomScale.h"
#include "cManagerDictionaries.h"
#include "cManagerMeasurers.h"
#include "cManagerScaleTransmission.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "cManagerWeightingSeries.h"
#include "cServiceCustomScale.h"
#include "frmAppMessages.h"
#include "frmAttributeComboBox.h"
#include "frmAttributeSeriesID.h"
#include "frmAttributeWeight.h"
#include "frmVideoGrab.h"
#include "uActionButton.h"
#include "uAttributeEditorByDataType.h"
#include "uClock.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMainFormInterface.h"
#include "uMessageKeys.h"
#include "uPanelScroll.h"
#include "uTimer.h"
#include "uTypes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// Combo boxes are numbered from 2 upwards, so eleven of them get a shortcut number (2 to 12) and
// later ones go without.
constexpr int MaxShortcutNumber = 12;

// Starts from the panel's own palette so that the other colour roles stay as they are.
// autoFillBackground is needed because a plain child widget does not paint its Window colour by
// itself.
void SetPanelColours(QWidget *panel, const QColor &background, const QColor &text)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    panel->setAutoFillBackground(true);
    panel->setPalette(palette);
}

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QFrame *MakePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

} // namespace

// The order matters: BuildWindow creates the widgets that the rest configures, the scale is loaded
// next, and its settings then decide tabs, fonts, buttons and camera. The editor stack and the
// indicator connection wait for the first showEvent.
TFormScale::TFormScale(QWidget *owner, int scaleId, const QString &caption, std::span<const TDriverEntry> drivers,
                       TClock *clock)
    : TFormAncestorForScale(owner)
    , ScaleId(scaleId)
    , m_scale(std::make_unique<TCustomScale>())
{
    setObjectName(QStringLiteral("FormScale"));
    setWindowTitle(caption);
    BuildWindow();
    lblDisplayValueNG->hide();

    if (IsTestScale()) {
        pnlWeightingTest->show();
        lblGrossNet->setText(strtxtFormScale003);
        lblGrossNet2->setText(strtxtFormScale003);
        lblScaleInfo->setText(strtxtFormScale007);
        lblScaleInfo2->setText(strtxtFormScale007);
    } else {
        pnlWeightingTest->setEnabled(false);
        pnlWeightingTest->hide();
        // Brings a print-mode display back to its prompt some time after a weighing. It is created
        // in this branch alone, which is why the destructor and StoreWeighing test the pointer
        // before using it.
        DisplayResetTimer = new TTimer(DisplayResetMs, clock ? clock : TClock::Default(), this);
        DisplayResetTimer->SetSingleShot(true);
        connect(DisplayResetTimer, &TTimer::timeout, this, &TFormScale::DisplayReset);
    }

    // The windows-bar button raises this scale's window, not just any scale window.
    if (QAction *button = WindowsBarButton()) {
        button->setData(ScaleId);
        // Drops the connections from the button to this window first, so that one click runs just
        // the handler below.
        disconnect(button, &QAction::triggered, this, nullptr);
        connect(button, &QAction::triggered, this, [this] {
            if (TMainFormInterface *mainForm = TMainFormInterface::Registered())
                for (QWidget *child : mainForm->MDIChildren())
                    if (auto *window = qobject_cast<TFormScale *>(child); window && window->ScaleId == ScaleId) {
                        mainForm->ShowMDIChild(window);
                        return;
                    }
        });
    }

    // The id has to be set before the load, because LoadScale is given no other hint of which
    // scale to read.
    m_scale->SetId(ScaleId);
    TResultRec loaded;
    TManagerCustomScale::Instance()->LoadScale(*m_scale, loaded);

    const bool normal = m_scale->NormalWeighing();
    const bool counting = m_scale->CountingWeighing();
    // With one mode enabled its tab is shown without a tab bar, since there is nothing to switch.
    // With both, the bar appears and weighing is the tab in front.
    pcMain->setTabVisible(pcMain->indexOf(tsWeightingMode), normal);
    pcMain->setTabVisible(pcMain->indexOf(tsCountingMode), counting);
    pcMain->tabBar()->setVisible(normal && counting);
    pcMain->setCurrentWidget(normal ? tsWeightingMode : tsCountingMode);

    // Made after the load so that it is handed the scale with its settings filled in.
    m_transmission = std::make_unique<TManagerScaleTransmission>(*m_scale, drivers);

    // The display grows with the configured font but keeps at least 100: a height of 60 gives
    // max(100, 80) = 100, a height of 120 gives 140.
    pnlDisplay->setMinimumHeight(std::max(100, m_scale->FontValueHeight() + 20));
    // A height of 0 keeps the fonts set up in BuildWindow.
    if (m_scale->FontValueHeight() > 0) {
        QFont font = lblDisplayValue->font();
        font.setPointSize(m_scale->FontValueHeight());
        lblDisplayValue->setFont(font);
        lblDisplayValue2->setFont(font);
    }
    lblUnits->setVisible(m_scale->ShowUnit());
    if (m_scale->FontUnitHeight() > 0) {
        QFont font = lblUnits->font();
        font.setPointSize(m_scale->FontUnitHeight());
        lblUnits->setFont(font);
    }
    lblUnits->setText(TManagerDictionaries::Instance()->GetUnitName(m_scale->IdUnit()));

    // Stays off until a weighing type is chosen; WeightingTypeChanged switches it on.
    actDoWeighting->setEnabled(false);
    // The editor stack is still empty here, so this just clears the photos and marks the weighing
    // as a new, modified row.
    ResetAfterWeighing(false);

    TManagerMeasurers *measurers = TManagerMeasurers::Instance();
    // The panel follows the scale's settings, while each button also needs a measurer that
    // supports the command. Both buttons take their visibility from their action, so the action
    // has to be set first.
    pnlTareZero->setVisible((m_scale->IsTareEnabled() || m_scale->IsZeroEnabled()) && !IsTestScale());
    actDoTare->setEnabled(m_scale->IsTareEnabled() && !IsTestScale() && measurers->SupportsTare(m_scale->IdMeasurer()));
    actDoZero->setEnabled(m_scale->IsZeroEnabled() && !IsTestScale() && measurers->SupportsZero(m_scale->IdMeasurer()));
    btnTare->setVisible(actDoTare->isEnabled());
    btnZero->setVisible(actDoZero->isEnabled());

    // Ties the spin box to the weighing's calibration amount. The destructor undoes it while both
    // ends still exist.
    m_scale->WeightingItem()->BindControl(seCalibItemAmount, QStringLiteral("CountingCalibAmount"));

    // The window is opened either to be looked at or because StoreWeighing takes its snapshots
    // from it; a scale that needs neither, or has no camera, gets none.
    if (m_scale->CameraHandlingEnabled() && (m_scale->CameraSavePictures() || m_scale->CameraAutoOpenWindow()) &&
        TManagerCamera::Instance()->ScaleHasCamera(m_scale.get())) {
        CameraWindow = new TFormVideoGrab(this, m_scale.get(), clock);
        CameraWindow->show();
    }
}

// Takes apart in dependency order whatever works on the scale. The editors go first, because
// clearing them still walks the scale's attribute values, and the transmission goes last, before
// the members themselves are destroyed.
TFormScale::~TFormScale()
{
    ClearAttributeEditors(true);
    m_scale->WeightingItem()->UnbindControl(seCalibItemAmount);
    if (DisplayResetTimer)
        DisplayResetTimer->Stop();
    // Before the scale it shows goes.
    delete CameraWindow.data();
    m_transmission.reset();
}

// Creates the widgets in their neutral state; the constructor adapts them to the loaded scale
// afterwards. Actions come before the buttons that copy their texts, and the weighing tab before
// the counting tab, which copies its label texts and value font.
void TFormScale::BuildWindow()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    auto *mainLayout = new QVBoxLayout(central);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    pcMain = new QTabWidget(central);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    mainLayout->addWidget(pcMain);
    tsWeightingMode = new QWidget;
    tsWeightingMode->setObjectName(QStringLiteral("tsWeightingMode"));
    tsCountingMode = new QWidget;
    tsCountingMode->setObjectName(QStringLiteral("tsCountingMode"));
    pcMain->addTab(tsWeightingMode, tr("TRYB WAŻENIA"));
    pcMain->addTab(tsCountingMode, tr("TRYB ZLICZANIA"));

    actDoWeighting = new QAction(tr("WAŻENIE (Ctrl+Spacja)"), this);
    actDoWeighting->setObjectName(QStringLiteral("actDoWeighting"));
    actDoWeighting->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space));
    // Limits Ctrl+Space to the scale window that holds the focus, so several open scales do not
    // compete for it. This context works through the widget the action belongs to, hence the
    // addAction below.
    actDoWeighting->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actDoWeighting);
    connect(actDoWeighting, &QAction::triggered, this, &TFormScale::actDoWeightingExecute);
    actCountingCalibration = new QAction(tr("KALIBRUJ"), this);
    actCountingCalibration->setObjectName(QStringLiteral("actCountingCalibration"));
    connect(actCountingCalibration, &QAction::triggered, this, &TFormScale::actCountingCalibrationExecute);
    actDoTare = new QAction(QStringLiteral("-T-"), this);
    actDoTare->setObjectName(QStringLiteral("actDoTare"));
    connect(actDoTare, &QAction::triggered, this, &TFormScale::actDoTareExecute);
    actDoZero = new QAction(QStringLiteral("-0-"), this);
    actDoZero->setObjectName(QStringLiteral("actDoZero"));
    connect(actDoZero, &QAction::triggered, this, &TFormScale::actDoZeroExecute);

    // The weighing tab.
    auto *weighingLayout = new QVBoxLayout(tsWeightingMode);
    weighingLayout->setContentsMargins(2, 2, 2, 2);
    weighingLayout->setSpacing(2);
    pnlDisplay = MakePanel(tsWeightingMode, "pnlDisplay");
    SetPanelColours(pnlDisplay, Qt::white, Qt::black);
    pnlDisplay->setMinimumHeight(100);
    auto *displayLayout = new QHBoxLayout(pnlDisplay);
    pnlWeightingTest = MakePanel(pnlDisplay, "pnlWeightingTest");
    auto *testLayout = new QVBoxLayout(pnlWeightingTest);
    testLayout->addWidget(MakeLabel(pnlWeightingTest, "lblNetTest", tr("Netto:")));
    trbNetValue = new QSlider(Qt::Horizontal, pnlWeightingTest);
    trbNetValue->setObjectName(QStringLiteral("trbNetValue"));
    trbNetValue->setRange(10, 100);
    trbNetValue->setValue(10);
    trbNetValue->setTickInterval(5);
    trbNetValue->setTickPosition(QSlider::TicksBelow);
    trbNetValue->setMinimumWidth(120);
    testLayout->addWidget(trbNetValue);
    // Connected after the range and the start value are set: those calls change the slider's
    // value, and the slot writes to display labels that are created further down.
    connect(trbNetValue, &QSlider::valueChanged, this, &TFormScale::trbNetValuePropertiesChange);
    displayLayout->addWidget(pnlWeightingTest);
    lblDisplayValueNG = MakeLabel(pnlDisplay, "lblDisplayValueNG");
    displayLayout->addWidget(lblDisplayValueNG, 0, Qt::AlignLeft | Qt::AlignBottom);
    lblDisplayValue = MakeLabel(pnlDisplay, "lblDisplayValue", QStringLiteral("---"));
    lblDisplayValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont valueFont = lblDisplayValue->font();
    valueFont.setPointSize(40);
    valueFont.setBold(true);
    lblDisplayValue->setFont(valueFont);
    displayLayout->addWidget(lblDisplayValue, 1);
    lblUnits = MakeLabel(pnlDisplay, "lblUnits");
    displayLayout->addWidget(lblUnits, 0, Qt::AlignBottom);
    weighingLayout->addWidget(pnlDisplay);

    pnlScaleInfo = MakePanel(tsWeightingMode, "pnlScaleInfo");
    auto *infoLayout = new QHBoxLayout(pnlScaleInfo);
    infoLayout->setContentsMargins(4, 2, 4, 2);
    lblStable = MakeLabel(pnlScaleInfo, "lblStable", tr("POMIAR STABILNY"));
    lblScaleInfo = MakeLabel(pnlScaleInfo, "lblScaleInfo", tr("BRAK POŁĄCZENIA Z MIERNIKIEM WAGOWYM"));
    lblGrossNet = MakeLabel(pnlScaleInfo, "lblGrossNet", tr("BRUTTO"));
    infoLayout->addWidget(lblStable);
    infoLayout->addWidget(lblScaleInfo, 1, Qt::AlignCenter);
    infoLayout->addWidget(lblGrossNet);
    weighingLayout->addWidget(pnlScaleInfo);

    // Also hands back m_stackLayout, the layout to which BuildWeighingPanel and
    // BuildAttributeEditors add their forms.
    scrollBoxData = NewPanelScrollArea(tsWeightingMode, this, &m_stackLayout);
    weighingLayout->addWidget(scrollBoxData, 1);

    PnlMeasure = MakePanel(tsWeightingMode, "PnlMeasure");
    auto *measureLayout = new QHBoxLayout(PnlMeasure);
    measureLayout->setContentsMargins(0, 0, 0, 0);
    btnDoWeighting = new QPushButton(PnlMeasure);
    btnDoWeighting->setObjectName(QStringLiteral("btnDoWeighting"));
    btnDoWeighting->setText(actDoWeighting->text());
    btnDoWeighting->setMinimumHeight(40);
    LinkButtonToAction(btnDoWeighting, actDoWeighting);
    measureLayout->addWidget(btnDoWeighting, 1);
    pnlTareZero = MakePanel(PnlMeasure, "pnlTareZero");
    auto *tareZeroLayout = new QHBoxLayout(pnlTareZero);
    tareZeroLayout->setContentsMargins(0, 0, 0, 0);
    btnTare = new QPushButton(actDoTare->text(), pnlTareZero);
    btnTare->setObjectName(QStringLiteral("btnTare"));
    connect(btnTare, &QPushButton::clicked, actDoTare, &QAction::trigger);
    btnZero = new QPushButton(actDoZero->text(), pnlTareZero);
    btnZero->setObjectName(QStringLiteral("btnZero"));
    connect(btnZero, &QPushButton::clicked, actDoZero, &QAction::trigger);
    tareZeroLayout->addWidget(btnTare);
    tareZeroLayout->addWidget(btnZero);
    measureLayout->addWidget(pnlTareZero);
    weighingLayout->addWidget(PnlMeasure);

    // The counting tab.
    auto *countingLayout = new QGridLayout(tsCountingMode);
    countingLayout->addWidget(MakeLabel(tsCountingMode, "lblCountCaption", tr("Ilość sztuk")), 0, 0);
    lblDisplayValueCount = MakeLabel(tsCountingMode, "lblDisplayValueCount", QStringLiteral("---"));
    lblDisplayValueCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDisplayValueCount->setFont(valueFont);
    SetPanelColours(lblDisplayValueCount, Qt::white, Qt::black);
    countingLayout->addWidget(lblDisplayValueCount, 1, 0, 1, 3);
    pnlScaleInfo2 = MakePanel(tsCountingMode, "pnlScaleInfo2");
    auto *info2Layout = new QHBoxLayout(pnlScaleInfo2);
    info2Layout->setContentsMargins(4, 2, 4, 2);
    // The second set of state labels starts with the texts of the first; from here on the two sets
    // are updated in pairs so that both tabs tell the same.
    lblStable2 = MakeLabel(pnlScaleInfo2, "lblStable2", lblStable->text());
    lblScaleInfo2 = MakeLabel(pnlScaleInfo2, "lblScaleInfo2", lblScaleInfo->text());
    lblGrossNet2 = MakeLabel(pnlScaleInfo2, "lblGrossNet2", lblGrossNet->text());
    info2Layout->addWidget(lblStable2);
    info2Layout->addWidget(lblScaleInfo2, 1, Qt::AlignCenter);
    info2Layout->addWidget(lblGrossNet2);
    countingLayout->addWidget(pnlScaleInfo2, 2, 0, 1, 3);
    countingLayout->addWidget(MakeLabel(tsCountingMode, "lblMassCaption", tr("Aktualna wartość masy")), 3, 0);
    lblDisplayValue2 = MakeLabel(tsCountingMode, "lblDisplayValue2", QStringLiteral("---"));
    lblDisplayValue2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    countingLayout->addWidget(lblDisplayValue2, 3, 1, 1, 2);
    countingLayout->addWidget(MakeLabel(tsCountingMode, "lblAmountCaption", tr("Ilość sztuk dla kalibracji")), 4, 0);
    seCalibItemAmount = new QSpinBox(tsCountingMode);
    seCalibItemAmount->setObjectName(QStringLiteral("seCalibItemAmount"));
    // Starting at 1 keeps a calibration with zero pieces from being entered.
    seCalibItemAmount->setRange(1, 999999);
    seCalibItemAmount->setValue(1);
    countingLayout->addWidget(seCalibItemAmount, 4, 1);
    btnCountingCalibration = new QPushButton(actCountingCalibration->text(), tsCountingMode);
    btnCountingCalibration->setObjectName(QStringLiteral("btnCountingCalibration"));
    connect(btnCountingCalibration, &QPushButton::clicked, actCountingCalibration, &QAction::trigger);
    countingLayout->addWidget(btnCountingCalibration, 4, 2);
    countingLayout->addWidget(MakeLabel(tsCountingMode, "lblUnitMassCaption", tr("Masa jednej sztuki")), 5, 0);
    lblDisplayValue1Item = MakeLabel(tsCountingMode, "lblDisplayValue1Item", QStringLiteral("---"));
    lblDisplayValue1Item->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    countingLayout->addWidget(lblDisplayValue1Item, 5, 1, 1, 2);
    countingLayout->setRowStretch(6, 1);

    statusBarInfo = new QStatusBar(this);
    statusBarInfo->setObjectName(QStringLiteral("statusBarInfo"));
    statusBarInfo->setSizeGripEnabled(false);
    lblStatusIcon = MakeLabel(statusBarInfo, "lblStatusIcon");
    lblStatusText = MakeLabel(statusBarInfo, "lblStatusText");
    statusBarInfo->addWidget(lblStatusIcon);
    statusBarInfo->addWidget(lblStatusText, 1);
    // The filter goes on the text label as well, because it covers most of the bar and receives
    // the double-click itself.
    statusBarInfo->installEventFilter(this);
    lblStatusText->installEventFilter(this);
    setStatusBar(statusBarInfo);

    // The window opens in the error state with the "no connection" text and stays so until
    // something better is known.
    SetStatePanels(lblScaleInfo->text(), true);
    resize(534, 412);
}

// Null until the constructor has made m_transmission, and also when that holds no driver. Callers
// test the result, apart from TakeReading and ApplyRequestRules, which are entered once a driver
// is known to exist.
TTransmission *TFormScale::Driver() const
{
    return m_transmission ? m_transmission->Driver : nullptr;
}

// Relies on the weighing panel being the first form: BuildWeighingPanel adds it to the list before
// the editors, and ClearAttributeEditors(false) leaves it there. Null before the first show.
TFormAttributeWeight *TFormScale::WeighingPanel() const
{
    return m_forms.isEmpty() ? nullptr : qobject_cast<TFormAttributeWeight *>(m_forms.first().data());
}

// Null unless the chosen weighing type works with series, since BuildAttributeEditors adds the
// picker for those types alone.
TFormAttributeSeriesID *TFormScale::SeriesPicker() const
{
    for (const auto &form : m_forms)
        if (auto *picker = qobject_cast<TFormAttributeSeriesID *>(form.data()))
            return picker;
    return nullptr;
}

// Leaves out entries whose form no longer exists, so an index into this list need not match one
// into m_forms.
QList<TFormAncestorForAttribute *> TFormScale::StackForms() const
{
    QList<TFormAncestorForAttribute *> forms;
    for (const auto &form : m_forms)
        if (form)
            forms << form.data();
    return forms;
}

// ---- Status line ------------------------------------------------------------------------------------------------

void TFormScale::ShowStatus(int kind, const QString &title, const QString &text)
{
    // The line shows the title with the time; the longer text is kept for ShowStatusText, which a
    // double-click opens. Kind 0 is information, 1 success and 2 an error. Another kind keeps the
    // colour and icon of the previous message.
    StatusText = text;
    StatusKind = kind;
    QPalette palette = lblStatusText->palette();
    if (kind == 0 || kind == 1)
        palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    else if (kind == 2)
        palette.setColor(QPalette::WindowText, Qt::red);
    lblStatusText->setPalette(palette);
    lblStatusText->setText(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) +
                           QStringLiteral(": ") + title);
    const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxInformation, QStyle::SP_DialogApplyButton,
                                            QStyle::SP_MessageBoxCritical};
    if (kind >= 0 && kind <= 2)
        lblStatusIcon->setPixmap(style()->standardIcon(icons[kind]).pixmap(16, 16));
}

void TFormScale::ShowStatusText()
{
    if (StatusText.isEmpty())
        return;
    if (StatusKind == 2)
        ShowErrorMessage(StatusText);
    else
        ShowInfoMessage(StatusText);
}

// ---- Display ----------------------------------------------------------------------------------------------------

void TFormScale::SetStatePanels(const QString &text, bool error)
{
    // Marks the panels as not showing readings, so the next good frame sets them again.
    // IndicatorChanged therefore raises the flag after calling this method; raised before, it
    // would be lost at once.
    m_readingPanels = false;
    const QColor background = error ? QColor(Qt::red) : palette().color(QPalette::Button);
    const QColor foreground = error ? QColor(Qt::yellow) : palette().color(QPalette::ButtonText);
    for (QFrame *panel : {pnlScaleInfo, pnlScaleInfo2})
        SetPanelColours(panel, background, foreground);
    QFont font = lblScaleInfo->font();
    font.setBold(true);
    for (QLabel *label : {lblScaleInfo, lblScaleInfo2}) {
        label->setFont(font);
        label->setText(text);
    }
    // The labels would otherwise take over the text colour just given to their panel, so the green
    // is set on them directly.
    for (QLabel *label : {lblStable, lblStable2}) {
        QPalette green = label->palette();
        green.setColor(QPalette::WindowText, Qt::darkGreen);
        label->setPalette(green);
    }
}

// The mass goes to both tabs, the piece count to the counting tab.
void TFormScale::SetValueLabels(const QString &value, const QString &count)
{
    lblDisplayValue->setText(value);
    lblDisplayValue2->setText(value);
    lblDisplayValueCount->setText(count);
}

// The labels hidden here come back with the next accepted frame, where IndicatorChanged sets their
// visibility anew.
void TFormScale::ClearValueDisplay()
{
    SetValueLabels(QStringLiteral("---"), QStringLiteral("---"));
    for (QWidget *label : {lblStable, lblStable2, lblGrossNet, lblGrossNet2, lblDisplayValueNG})
        label->hide();
}

void TFormScale::ShowNoReading(const QString &text)
{
    // A weighing asked for before the reading was lost is dropped, so that it is not stored by
    // surprise when readings return, perhaps with another load on the scale.
    WeighingRequested = false;
    SetStatePanels(text, true);
    ClearValueDisplay();
}

// Called by the timer and also when a print-mode link comes back. In the second case the timer may
// still be running, so it is stopped to avoid a second reset over a newer printout.
void TFormScale::DisplayReset()
{
    DisplayResetTimer->Stop();
    SetStatePanels(strtxtFormScale006, false);
    ClearValueDisplay();
}

void TFormScale::trbNetValuePropertiesChange()
{
    // Calibration calls this for real scales too, whose display belongs to the indicator.
    if (!IsTestScale())
        return;
    const int position = trbNetValue->value();
    SetValueLabels(THelpFunctions::FloatToText(position, m_scale->Accuracy()), m_scale->FormatPieceCount(position));
}

// ---- Indicator --------------------------------------------------------------------------------------------------

void TFormScale::ConnectIndicator()
{
    // A test scale has no indicator to open; the slider's position is shown straight away.
    if (IsTestScale()) {
        trbNetValuePropertiesChange();
        return;
    }
    TTransmission *driver = Driver();
    if (!driver)
        return;
    m_readingPanels = false;
    // Connected before the port is opened, so that a change signalled during Connect is not
    // missed. UniqueConnection keeps one frame from being handled twice if this method runs again.
    connect(driver, &TTransmission::OnChange, this, &TFormScale::IndicatorChanged, Qt::UniqueConnection);
    if (driver->Connect()) {
        if (driver->IsPrintMode) {
            // SetStatePanels takes the panels out of the error colours first, and the loop then
            // replaces the text colour with green. In the other order the green would be
            // overwritten.
            SetStatePanels(lblScaleInfo->text(), false);
            for (QFrame *panel : {pnlScaleInfo, pnlScaleInfo2})
                SetPanelColours(panel, palette().color(QPalette::Button), Qt::darkGreen);
        }
    } else if (m_scale->IdMeasurerConnection() == 1) {
        ShowStatus(2, strtxtFormScale016, FormatMessage(strtxtCOM_Open_Error, m_scale->PortCom()));
    } else if (m_scale->IdMeasurerConnection() == 2) {
        ShowStatus(2, strtxtFormScale021,
                   FormatMessage(strtxtTCPIP_Open_Error, m_scale->TcpIp(), m_scale->TcpIpPort()));
    }
    // Applies whether or not the port opened: in print mode a weighing starts with a printout from
    // the indicator, so the window's own button has no part in it and the panels show the prompt
    // instead.
    if (driver->IsPrintMode) {
        DisableWeighingAction();
        lblScaleInfo->setText(strtxtFormScale006);
        lblScaleInfo2->setText(strtxtFormScale006);
    }
    if (m_scale->IsAutoStableWeighing())
        DisableWeighingAction();
}

// Hiding PnlMeasure is what makes this last: WeightingTypeChanged and RefreshAttributeEditors
// enable the action again only while that panel is visible. The tare and zero buttons sit in the
// same panel and disappear with it.
void TFormScale::DisableWeighingAction()
{
    actDoWeighting->setShortcut(QKeySequence());
    actDoWeighting->setEnabled(false);
    PnlMeasure->hide();
}

// Copies one frame out of the driver, so that a later store works on the numbers that were
// accepted and not on newer ones. Needs a driver. A tare from the window beats the indicator's:
// with gross 120 and an indicator tare of 20 the net is 100, but with a tare of 5 typed in it is
// 115.
TFormScale::TReading TFormScale::TakeReading() const
{
    const TTransmission *driver = Driver();
    TReading reading;
    reading.Gross = driver->GrossValue;
    reading.Tare = GetManualTare();
    // GetManualTare also returns the tare of a chosen element, so that counts as a hand tare too.
    reading.IsHandTare = reading.Tare != 0;
    if (!reading.IsHandTare && driver->TareValue > 0 && driver->GetTare() > 0)
        reading.Tare = driver->GetTare();
    reading.Net = reading.Gross - reading.Tare;
    reading.IndicatorNet = driver->NetValue;
    reading.AlibiNbr = driver->AlibiNbr;
    reading.IsStable = driver->IsStable;
    reading.IsWeightValid = driver->IsWeightValid;
    reading.IsAlibiOk = driver->IsAlibiOk();
    reading.IsAlibiRequired = driver->IsAlibiRequired;
    return reading;
}

// Copies the reading into the weighing that will be saved. If the indicator reports net 120 for
// gross 120 and a tare of 5 was typed, ValueReal becomes 120 and ValueNet 115.
void TFormScale::ApplyReading(const TReading &reading)
{
    TCustomWeighting *weighing = m_scale->WeightingItem();
    weighing->SetIsHandTare(reading.IsHandTare);
    // ValueReal keeps the indicator's own net beside the net of the tare used.
    weighing->SetValueReal(reading.IndicatorNet);
    weighing->SetValueNet(reading.Net);
    weighing->SetValueTare(reading.Tare);
    weighing->SetValueGross(reading.Gross);
    weighing->SetAlibiNbr(reading.AlibiNbr);
}

// Handles one change reported by the driver. The checks run from the gravest down: lost link, link
// just restored, load out of range, unreadable printout. Each of them returns before the weighing
// is touched; what gets past them is shown, tracked and offered to the request rules.
void TFormScale::IndicatorChanged()
{
    TTransmission *driver = Driver();
    if (!driver)
        return;
    if (!driver->IsCommunicationOk) {
        // Remembered until the next frame with working communication, which clears it through the
        // exchange below.
        m_linkLost = true;
        ShowNoReading(strtxtNoTransmissionWithScale);
        return;
    }
    // A print-mode port that came back has sent nothing yet: the window asks for PRINT as after a weighing.
    if (std::exchange(m_linkLost, false) && driver->IsPrintMode) {
        DisplayReset();
        return;
    }
    if (driver->IsOutOfRange) {
        ShowNoReading(strtxtBeyondRangeInfo);
        return;
    }
    // A printout the driver could not read has no weight to show and none to store; the operator prints again.
    if (driver->IsPrintMode && !driver->IsWeightValid) {
        ClearValueDisplay();
        ShowStatus(2, strtxtFormScale027, strtxtFormScale028);
        return;
    }
    // The panels are set once when readings resume, not on every frame.
    if (!m_readingPanels) {
        SetStatePanels(QString(), false);
        m_readingPanels = true;
    }
    // One snapshot serves the display, the weighing and the request rules, so they cannot disagree
    // about a frame.
    const TReading reading = TakeReading();
    ApplyReading(reading);
    // Only a value that may be stored is a stable measurement.
    const bool stable = reading.IsStable && reading.IsWeightValid;
    lblStable->setVisible(stable);
    lblStable2->setVisible(stable);
    const int accuracy = m_scale->Accuracy();
    // Kinds 1 and 3 put the net value in the large display and the gross beside it; kind 2 swaps
    // them. With gross 120 and tare 20, kind 1 shows 100 large and 120 small, kind 2 shows 120
    // large and 100 small. The small value is hidden without a tare, as both would be equal. For
    // other kinds the value labels keep their content.
    const int kind = driver->ValueKind;
    if (kind == 1 || kind == 3) {
        lblGrossNet->setText(strtxtFormScale003);
        lblGrossNet2->setText(strtxtFormScale003);
        SetValueLabels(THelpFunctions::FloatToText(reading.Net, accuracy), m_scale->FormatPieceCount(reading.Net));
        lblDisplayValueNG->setText(QLatin1Char(' ') + THelpFunctions::FloatToText(reading.Gross, accuracy));
        lblDisplayValueNG->setVisible(reading.Tare > 0);
    } else if (kind == 2) {
        lblGrossNet->setText(strtxtFormScale004);
        lblGrossNet2->setText(strtxtFormScale004);
        SetValueLabels(THelpFunctions::FloatToText(reading.Gross, accuracy), m_scale->FormatPieceCount(reading.Gross));
        lblDisplayValueNG->setText(QLatin1Char(' ') + THelpFunctions::FloatToText(reading.Net, accuracy));
        lblDisplayValueNG->setVisible(reading.Tare > 0);
    }
    lblGrossNet->setVisible(kind >= 1 && kind <= 3);
    lblGrossNet2->setVisible(kind >= 1 && kind <= 3);

    // Runs for every accepted frame, even during a store, so that a load taken off while the
    // notice is open is noticed. The rules that read MinimumWeight depend on it.
    m_scale->TrackMinimumWeight(false, reading.Gross);
    // Print mode branches off before the m_storeInProgress test below, because a printout arriving
    // during a store must be kept or refused openly, not silently dropped.
    if (driver->IsPrintMode) {
        TakePrintout(reading);
        return;
    }
    // A store may run an event loop of its own (the saved notice, a receipt print): the readings that arrive
    // meanwhile are shown and tracked, but neither request nor store another weighing.
    if (m_storeInProgress)
        return;
    ApplyRequestRules(reading);
}

// Outside a store a printout goes straight to the request rules. During one, the first stable
// printout takes the single waiting place and RunStores picks it up afterwards.
void TFormScale::TakePrintout(const TReading &reading)
{
    if (!m_storeInProgress) {
        ApplyRequestRules(reading);
        return;
    }
    // A printout is a request by itself that no later frame repeats, so one that comes during a store waits for its
    // end. Only one: an indicator that streams frames on a print-mode type would otherwise pile up weighings of one
    // load for as long as it sends. An unstable printout stores nothing by itself and takes no turn.
    if (!reading.IsStable)
        return;
    if (m_waitingPrintout) {
        ShowStatus(2, strtxtFormScale029, strtxtFormScale030);
        // Remembered because the status written here is soon replaced by that of the running
        // store; RunStores repeats it at the end.
        m_printoutRefused = true;
        return;
    }
    m_waitingPrintout = reading;
}

// Works in two steps: first a frame may raise a request by itself, then an open request is carried
// out if the frame is fit for storing. A request raised by the button joins at the second step.
// Needs a driver.
void TFormScale::ApplyRequestRules(const TReading &reading)
{
    TTransmission *driver = Driver();
    const double threshold = m_scale->WeighingThresholdValue();
    if (!WeighingRequested && m_scale->WeightingItem()->IdWeightingType() > 0) {
        if (driver->IsPrintMode)
            WeighingRequested = true;
        else if (m_scale->IsAutoStableWeighing() && reading.IsStable && m_scale->IsThresholdWeighing() &&
                 reading.Gross > threshold && !(m_scale->MinimumWeight > threshold))
            WeighingRequested = true;
    }
    // An open request simply waits here until a stable and valid frame arrives.
    if (reading.IsStable && reading.IsWeightValid && WeighingRequested) {
        if (reading.IsAlibiOk) {
            // Cleared before scheduling, so that the frames that follow do not store the same
            // request again.
            WeighingRequested = false;
            ScheduleStore(reading);
        } else if (reading.IsAlibiRequired) {
            // The request stays open while the driver is asked for the alibi record; a later frame
            // with IsAlibiOk set then completes it.
            driver->AlibiRequested = true;
        }
    }
}

// Hands a reading over to RunStores. The flag is raised here and not in RunStores, so that frames
// arriving before the queued call runs already find a store in progress.
void TFormScale::ScheduleStore(const TReading &reading)
{
    m_pendingStore = reading;
    if (m_storeInProgress)
        return; // RunStores is on its way or running and takes it next
    m_storeInProgress = true;
    // Not inside the driver's event: while the store waits for the saved notice, the port delivers and the driver
    // polls, so the display follows the indicator.
    QMetaObject::invokeMethod(this, &TFormScale::RunStores, Qt::QueuedConnection);
}

// Stores the scheduled reading, then whatever came in meanwhile. Say printout A is being stored
// when B and C arrive: B waits, C is refused. After A the rules schedule B, the loop stores it,
// and the refusal of C is reported last. The flag falls after the loop, so no second RunStores is
// queued in between.
void TFormScale::RunStores()
{
    while (m_pendingStore) {
        // The slot is emptied before the store, since the rules below may fill it again for the
        // next round.
        const TReading reading = *std::exchange(m_pendingStore, std::nullopt);
        // Frames shown since the reading was scheduled have overwritten the weighing's values, so
        // the accepted ones are put back before saving.
        ApplyReading(reading);
        StoreWeighing(&reading);
        if (m_waitingPrintout)
            ApplyRequestRules(*std::exchange(m_waitingPrintout, std::nullopt));
    }
    m_storeInProgress = false;
    // The stores that followed said "WEIGHING OK": the printout that was not stored is the last word.
    if (std::exchange(m_printoutRefused, false))
        ShowStatus(2, strtxtFormScale029, strtxtFormScale030);
}

// ---- Weighing ---------------------------------------------------------------------------------------------------

double TFormScale::GetManualTare() const
{
    // A tare typed into the weighing panel comes first. Zero counts as nothing entered and falls
    // back to the tare of the chosen element.
    double tare = 0;
    if (TFormAttributeWeight *panel = WeighingPanel())
        tare = panel->ManualTare();
    if (tare == 0)
        tare = ElementTare;
    return tare;
}

// Checks what a weighing needs, whatever the state of the measurement: a chosen weighing type, a
// driver or a test scale, and the threshold rule where it applies. With a reading it judges that
// frame's gross, otherwise the driver's present one. Refusals are explained in the status line.
bool TFormScale::CanWeigh(const TReading *reading)
{
    if (m_scale->WeightingItem()->IdWeightingType() <= 0) {
        ShowStatus(0, strtxtFormScale017, strtxtFormScale005);
        return false;
    }
    TTransmission *driver = Driver();
    if (!driver)
        return IsTestScale();
    if (!m_scale->IsThresholdWeighing())
        return true;
    const double threshold = m_scale->WeighingThresholdValue();
    const double gross = reading ? reading->Gross : driver->GrossValue;
    // The same condition as for automatic weighing, so the button cannot store a load that has
    // been lying there since the last weighing either.
    if (gross > threshold && !(m_scale->MinimumWeight > threshold))
        return true;
    ShowStatus(0, strtxtFormScale023, strtxtFormScale024);
    return false;
}

// Called before saving and before calibrating, so a number still being typed is not left out.
// Focus in another window is left alone.
void TFormScale::CommitEdits()
{
    // Moving the focus away from an editor makes it write its pending text into the bound value.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        THelpFunctions::SafeSetFocus(scrollBoxData);
}

// For a real scale this only raises a request; the store follows from IndicatorChanged with the
// next suitable frame. A test scale receives no frames, so it fills in the weighing and stores it
// on the spot.
void TFormScale::actDoWeightingExecute()
{
    if (IsTestScale()) {
        // Ctrl+Space while the saved notice of the last weighing is open.
        if (m_storeInProgress)
            return;
        // Puts the flag back on leaving the scope, however StoreWeighing ends.
        const QScopedValueRollback inProgress(m_storeInProgress, true);
        TCustomWeighting *weighing = m_scale->WeightingItem();
        // The slider stands for the net weight and the tare is added on top: position 50 with a
        // tare of 5 gives gross 55.
        const double position = trbNetValue->value();
        const double tare = GetManualTare();
        weighing->SetValueReal(position);
        weighing->SetValueNet(position);
        weighing->SetValueTare(tare);
        weighing->SetValueGross(position + tare);
        weighing->SetIsHandTare(true);
        StoreWeighing();
        return;
    }
    if (CanWeigh())
        WeighingRequested = true;
}

// Saves the current weighing. RunStores passes the reading it accepted; without one the driver's
// present frame is used, and with no driver, as on a test scale, the measurement checks are
// skipped.
void TFormScale::StoreWeighing(const TReading *reading)
{
    // Cleared before the checks, so a weighing refused below is not tried again on the following
    // frame by the same request.
    WeighingRequested = false;
    std::optional<TReading> last;
    // The optional owns the snapshot, so the pointer stays valid to the end of the method.
    if (!reading && Driver())
        reading = &last.emplace(TakeReading());
    CommitEdits();
    if (!CanWeigh(reading))
        return;
    if (reading) {
        if (!reading->IsWeightValid || !reading->IsStable) {
            ShowStatus(2, strtxtFormScale015, strtxtFormScale018);
            return;
        }
        // An alibi number of 0 counts as missing, and a scale that requires one must not store
        // without it.
        if (reading->IsAlibiRequired && reading->AlibiNbr == 0) {
            ShowStatus(2, strtxtFormScale015, strtxtFormScale019);
            return;
        }
    }
    TCustomWeighting *weighing = m_scale->WeightingItem();
    // Snapshots are added before the save so that they go with the weighing. Photos already
    // attached are kept and no new ones are taken.
    if (m_scale->CameraHandlingEnabled() && m_scale->CameraSavePictures() && weighing->Photos.IsEmpty() && CameraWindow)
        AddSnapshotsToWeighting(CameraWindow->TakeSnapshots(0), *weighing);
    TResultRec result;
    TManagerCustomScale::Instance()->SaveWeighing(TServiceCustomScale::ActionScaleWindow,
                                                  TManagerUsers::Instance()->CurrentUser->Id(), GetSeriesText(),
                                                  *m_scale, result);
    if (result.Ok) {
        ShowStatus(1, strtxtFormScale014, strtxtFormScale001);
        // The next weighing is prepared before the notice: a load that leaves and a new one that arrives while the
        // notice is open are seen by the threshold tracker.
        ResetAfterWeighing(true);
        ShowSavedMessage(strtxtFormScale001);
        // The value stays readable for a while before the window asks for the next printout. A
        // timer already running is left to finish, not started over.
        if (Driver() && Driver()->IsPrintMode && DisplayResetTimer && !DisplayResetTimer->Enabled())
            DisplayResetTimer->Start();
        FocusAfterWeighing();
    } else {
        // Nothing is reset after a failed save, so the entered values and photos are still there
        // for another attempt.
        ShowStatus(2, strtxtFormScale015, result.Message.isEmpty() ? strtxtFormScale002 : result.Message);
    }
}

// Prepares the weighing object for the next row. With false it serves the start and a rebuild of
// the editors: the threshold tracker is not restarted and no attribute values are cleared.
void TFormScale::ResetAfterWeighing(bool afterWeighing)
{
    if (afterWeighing)
        m_scale->TrackMinimumWeight(true, 0);
    // Entered values are cleared only after a real weighing and only if the scale is set up that
    // way; otherwise they carry over to the next one.
    ResetAttributeValues(afterWeighing && m_scale->ClearValuesAfterWeight());
    m_scale->ClearPhotos();
    // The store gave the weighing the id of its row; the next weighing is a new row, SavedId keeps the stored one.
    m_scale->WeightingItem()->SetId(0);
    m_scale->WeightingItem()->SetIsModified(true);
}

// Goes from the last form to the first, so the weighing panel is reset after the editors below it.
void TFormScale::ResetAttributeValues(bool clear)
{
    const QList<TFormAncestorForAttribute *> forms = StackForms();
    for (auto it = forms.crbegin(); it != forms.crend(); ++it)
        (*it)->ResetValue(clear);
}

// Prefers the tare field for the next weighing. If the panel does not take the focus, form 1 gets
// it, the first one below the panel.
void TFormScale::FocusAfterWeighing()
{
    if (TFormAttributeWeight *panel = WeighingPanel(); panel && panel->FocusTare())
        return;
    FocusAttributeForm(1);
}

// Only raises a flag; as with zeroing below, carrying it out is left to the driver.
void TFormScale::actDoTareExecute()
{
    if (TTransmission *driver = Driver())
        driver->TareRequested = true;
}

void TFormScale::actDoZeroExecute()
{
    if (TTransmission *driver = Driver())
        driver->ZeroRequested = true;
}

// Works out the mass of one piece from the load now on the scale. For a real scale the weighing
// already holds the last frame applied by IndicatorChanged, so communication, validity and
// stability are checked before those values are used.
void TFormScale::actCountingCalibrationExecute()
{
    // The piece count typed for the calibration has to reach the weighing first.
    CommitEdits();
    TCustomWeighting *weighing = m_scale->WeightingItem();
    if (IsTestScale()) {
        const double position = trbNetValue->value();
        weighing->SetValueReal(position);
        weighing->SetValueNet(position);
        weighing->SetValueTare(GetManualTare());
        weighing->SetValueGross(position + weighing->ValueTare());
    }
    // Used when there is no driver to ask, as on a test scale whose slider gives a net weight.
    int valueKind = 1;
    if (TTransmission *driver = Driver()) {
        if (!driver->IsCommunicationOk) {
            ShowStatus(2, strtxtFormScale011, strtxtFormScale020);
            return;
        }
        if (!(driver->IsWeightValid && driver->IsStable)) {
            ShowStatus(2, strtxtFormScale011, strtxtFormScale008);
            return;
        }
        valueKind = driver->ValueKind;
    }
    TResultRec result;
    TManagerCustomScale::Instance()->CountingCalibration(*m_scale, valueKind, result);
    if (result.Ok) {
        ShowStatus(1, strtxtFormScale012, strtxtFormScale009);
        ShowSavedMessage(strtxtFormScale009);
        lblDisplayValue1Item->setText(THelpFunctions::FloatToText(weighing->UnitMass, m_scale->Accuracy()));
    } else {
        // Dashes instead of the old figure, so that a failed calibration does not look like a
        // valid one.
        lblDisplayValue1Item->setText(QStringLiteral("---"));
        ShowStatus(2, strtxtFormScale013, result.Message.isEmpty() ? strtxtFormScale010 : result.Message);
    }
    // Formats a test scale's piece count again after the calibration; on a real scale the next
    // frame does that.
    trbNetValuePropertiesChange();
}

// Starts a new series: asks first if a weighing was already stored, prints its receipt if the
// settings want that, clears the editors and fetches the next name.
void TFormScale::NewSeries()
{
    TCustomWeighting *weighing = m_scale->WeightingItem();
    if (weighing->SavedId != 0 && !AskQuestion(strtxtFormScale022))
        return;
    if (TManagerSettings::Instance()->Settings->IsSeriesAutoPrint() && weighing->SavedId > 0)
        TManagerCustomScale::PrintReceipt(weighing->SavedId, true, true);
    // Has to come before the new name is set: the series picker is one of the forms cleared here
    // and would lose it.
    ResetAttributeValues(true);
    // Each scale window asks for itself: two windows that start a series before either weighs get two names.
    QString name;
    TResultRec result;
    TManagerWeightingSeries::Instance()->GetNextSeriesName(name, result, ScaleId);
    if (TFormAttributeSeriesID *picker = SeriesPicker())
        picker->SetSeriesText(name);
    // Left empty, the box would let the next weighing go without a series unnoticed.
    if (!result.Ok)
        ShowStatus(2, strtxtFormScale025, FormatMessage(strtxtFormScale026, result.Message));
}

// Gives an empty string when the weighing type has no series picker, and also when the box holds
// nothing but spaces.
QString TFormScale::GetSeriesText() const
{
    TFormAttributeSeriesID *picker = SeriesPicker();
    return picker ? picker->SeriesText().trimmed() : QString();
}

// ---- Attribute stack --------------------------------------------------------------------------------------------

void TFormScale::showEvent(QShowEvent *event)
{
    TFormAncestorForScale::showEvent(event);
    // Show events return whenever the window is hidden and shown again, but the stack and the
    // connection are set up once.
    if (m_shown)
        return;
    m_shown = true;
    // The panel comes first because a frame reads the typed tare from it. The default type is
    // chosen after connecting: by then print mode or automatic weighing has hidden PnlMeasure, and
    // choosing a type leaves the button disabled.
    BuildWeighingPanel();
    ConnectIndicator();
    SelectDefaultWeighingType();
    FocusAttributeForm(0);
}

// Creates the weighing panel as the first form in the stack, where WeighingPanel looks for it, and
// routes its events back to this window. Editors follow at once if the loaded scale already has a
// weighing type.
void TFormScale::BuildWeighingPanel()
{
    ElementTare = 0;
    lblStable->hide();
    lblStable2->hide();
    lblGrossNet->setVisible(IsTestScale());
    lblGrossNet2->setVisible(IsTestScale());
    auto *panel = new TFormAttributeWeight(scrollBoxData->widget(), m_scale.get(), m_scale->IsHandTareEnabled());
    m_stackLayout->addWidget(panel);
    panel->show();
    m_forms << panel;
    panel->OnEditorKeyDown = [this](QObject *sender, int &key, Qt::KeyboardModifiers modifiers) {
        EditorKeyDown(sender, key, modifiers);
    };
    panel->SetOnWeightingTypeChange([this](QObject *) { WeightingTypeChanged(); });
    panel->SetOnRefresh([this](QObject *) { RefreshAttributeEditors(); });
    if (m_scale->WeightingItem()->IdWeightingType() > 0)
        BuildAttributeEditors();
}

// Creates the forms for the current weighing type below the weighing panel: the series picker if
// the type needs one, then one editor per attribute value in list order. Expects the old editors
// to have been cleared; without a type it adds nothing.
void TFormScale::BuildAttributeEditors()
{
    ElementTare = 0;
    if (m_scale->WeightingItem()->IdWeightingType() <= 0)
        return;
    QWidget *content = scrollBoxData->widget();
    const int displaySize = m_scale->IdComponentSize();
    TFormAttributeWeight *panel = WeighingPanel();
    if (panel && panel->IsSeriesWeightingType()) {
        auto *picker = new TFormAttributeSeriesID(content, 0, true, displaySize);
        picker->OnNewSeries = [this](TFormAttributeSeriesID *) { NewSeries(); };
        m_forms << picker;
    }
    int number = 2;
    for (TWeightingAttribTypeValue *value : m_scale->ListAttributeValues) {
        TFormAncestorForAttribute *form =
            AttributeEditorByDataType(value->IdDictDataType(), content, value, displaySize, true, false);
        // A value whose data type yields no editor has no form in the stack but stays in the
        // scale's list.
        if (!form)
            continue;
        if (auto *combo = qobject_cast<TFormAttributeComboBox *>(form); combo && number <= MaxShortcutNumber) {
            combo->SetShortcutNumber(number);
            ++number;
        }
        // Choosing such an element changes the tare of the weighing, so the window has to hear
        // about it. The callback is removed again in ClearAttributeEditors.
        if (value->IdDictDataType() == 21 && value->HasTare())
            value->OnValueChanged = [this](TWeightingAttribTypeValue *changed) { ElementTareChanged(changed); };
        value->SetIsModified(false);
        m_forms << form;
    }
    for (const auto &form : m_forms) {
        // The weighing panel already sits in the layout with its own handlers.
        if (!form || form == panel)
            continue;
        m_stackLayout->addWidget(form);
        form->OnEditorKeyDown = [this](QObject *sender, int &key, Qt::KeyboardModifiers modifiers) {
            EditorKeyDown(sender, key, modifiers);
        };
        form->show();
    }
    // Cleared once more at the end, so that creating and showing the forms does not leave values
    // looking as if the operator had edited them.
    for (TWeightingAttribTypeValue *value : m_scale->ListAttributeValues)
        value->SetIsModified(false);
}

// Removes the editors, and with all set the weighing panel too. It walks backwards so that
// removing an entry does not shift those still to be visited.
void TFormScale::ClearAttributeEditors(bool all)
{
    ElementTare = 0;
    for (int i = int(m_forms.size()) - 1; i >= 0; --i) {
        TFormAncestorForAttribute *form = m_forms.at(i);
        if (!all && i == 0 && qobject_cast<TFormAttributeWeight *>(form))
            continue;
        m_forms.removeAt(i);
        // The entry is out of the list before its form is destroyed; deleting a null pointer, for
        // a form already gone, does nothing.
        delete form;
    }
    // The values outlive their editors, and their callbacks hold a pointer to this window.
    for (TWeightingAttribTypeValue *value : m_scale->ListAttributeValues)
        value->OnValueChanged = {};
}

// The old editors go before the values are reloaded, because they were created on the values in
// that list.
void TFormScale::WeightingTypeChanged()
{
    ClearAttributeEditors(false);
    TManagerCustomScale::Instance()->LoadAttributeValues(m_scale->WeightingItem()->IdWeightingType(),
                                                         m_scale->ListAttributeValues);
    BuildAttributeEditors();
    // isVisibleTo asks whether the panel itself was hidden, even if the window is not on screen.
    // This keeps the action off after DisableWeighingAction.
    actDoWeighting->setEnabled(m_scale->WeightingItem()->IdWeightingType() > 0 && PnlMeasure->isVisibleTo(this));
}

// Rebuilds the editors on the same attribute values; unlike a change of type, nothing is reloaded.
void TFormScale::RefreshAttributeEditors()
{
    // Moving the focus first lets an editor write its pending text before it is deleted.
    THelpFunctions::SafeSetFocus(scrollBoxData);
    // Clearing and building both set ElementTare to 0, although the chosen element has not
    // changed, so it is carried across: a tare of 5 is 5 again at the end.
    const double elementTare = ElementTare;
    ClearAttributeEditors(false);
    BuildAttributeEditors();
    actDoWeighting->setEnabled(m_scale->WeightingItem()->IdWeightingType() > 0 && PnlMeasure->isVisibleTo(this));
    ResetAfterWeighing(false);
    ElementTare = elementTare;
}

// Takes the first link marked as default. If there is none or it cannot be chosen, the first entry
// of the box is used, but only while nothing is selected there.
void TFormScale::SelectDefaultWeighingType()
{
    TFormAttributeWeight *panel = WeighingPanel();
    if (!panel)
        return;
    bool chosen = false;
    for (const TWeightingForScale *link : panel->Links()) {
        if (link->IsDefault()) {
            chosen = panel->ChooseWeightingType(link->IdWeightingType());
            break;
        }
    }
    if (!chosen && panel->cmbElemType->count() > 0 && panel->cmbElemType->currentIndex() < 0)
        panel->ChooseWeightingType(panel->cmbElemType->itemData(0).toInt());
}

// Looks up the tare of the element just chosen. No element, a failed lookup or an empty result
// gives 0, so the tare of the previous element does not linger.
void TFormScale::ElementTareChanged(TWeightingAttribTypeValue *value)
{
    if (!value || value->IdDictDataType() != 21)
        return;
    const QVariant id = value->AttrValue();
    if (id.isNull() || !id.isValid()) {
        ElementTare = 0;
        return;
    }
    TResultRec result;
    TManagerCustomElement::Instance()->GetElementAttributeValue(id.toInt(), 13, result);
    ElementTare = result.Ok && result.Value.isValid() && !result.Value.isNull() ? result.Value.toDouble() : 0;
}

// Lets Enter walk through the stack. The form holding the sender is asked first; if it does not
// take the focus, the next form gets it, and after the last one the weighing button. With three
// forms, index 1 leads to 2 and index 2 to the button.
void TFormScale::EditorKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const QList<TFormAncestorForAttribute *> forms = StackForms();
    const int index = TFormAncestorForAttribute::IndexHolding(forms, sender);
    if (index < 0)
        return;
    // The key is passed by reference; zeroing it tells the editor that Enter has been used up.
    key = 0;
    if (forms.at(index)->FocusEditor())
        return;
    if (index == forms.size() - 1)
        THelpFunctions::SafeSetFocus(btnDoWeighting);
    else
        forms.at(index + 1)->FocusEditor();
}

// An index outside the stack is ignored, for example 1 when there is no form below the weighing
// panel.
void TFormScale::FocusAttributeForm(int index)
{
    const QList<TFormAncestorForAttribute *> forms = StackForms();
    if (index >= 0 && index < forms.size())
        forms.at(index)->FocusEditor();
}

// ---- Events -----------------------------------------------------------------------------------------------------

bool TFormScale::eventFilter(QObject *watched, QEvent *event)
{
    // Wheel events over the stack are tried first. Returning true ends the handling here, so a
    // used wheel turn or double-click does not reach the widget as well.
    if (ScrollPanelsByWheel(scrollBoxData, watched, event))
        return true;
    if ((watched == statusBarInfo || watched == lblStatusText) && event->type() == QEvent::MouseButtonDblClick) {
        ShowStatusText();
        return true;
    }
    return TFormAncestorForScale::eventFilter(watched, event);
}
