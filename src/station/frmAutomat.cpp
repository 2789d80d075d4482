/*
 * Runs an unattended weighing dialogue between a weight indicator and a card terminal. The first
 * show connects the indicator, then claims the terminal driver and installs four callbacks on it.
 * CardRead, ActionChoice and ProductNumber prepare the one weighing held by m_scale, while
 * WeighRequest merely raises a flag. IndicatorChanged waits for a stable, valid reading with that
 * flag up and calls StoreWeighing, which saves the pass and answers the terminal. ResetWeighing
 * empties the shared weighing between dialogues, and the destructor detaches the terminal before
 * the scale goes.
 */
#include "frmAutomat.h"

#include "Transmission.h"
#include "cItemCustomScale.h"
#include "cItemCustomTerminal.h"
#include "cItemLCD.h"
#include "cItemUser.h"
#include "cItemWeighting.h"
#include "cItemWeightingType.h"
#include "cManagerCamera.h"
#include "cManagerCustomScale.h"
#include "cManagerCustomTerminal.h"
#include "cManagerScaleTransmission.h"
#include "cManagerTrellLCD.h"
#include "cServiceCustomScale.h"
#include "frmVideoGrab.h"
#include "kdxTrellLCD.h"
#include "uAutomatEvents.h"
#include "uAutomatRegistry.h"
#include "uClock.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uTimer.h"
#include "uTypes.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Pixel widths of the list's two parts. They also give the list's minimum width, 30 + 185 + 70 =
// 285, and the window's first width, 30 + 370 + 140 + 24 = 564.
constexpr int InformationWidth = 370;
constexpr int DateWidth = 140;

// The event list's lines: the image and the text, then the date in a column of its own at the right.
class TEventDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The date never takes more than half the row: 140 pixels in a row of 400, but 100 in a
        // row of 200.
        const int dateWidth = std::min(DateWidth, option.rect.width() / 2);
        // The base class paints into a narrowed copy of the option, so a long text ends before the
        // date column. The original rectangle is still needed to place the date.
        QStyleOptionViewItem text(option);
        text.rect.setRight(option.rect.right() - dateWidth);
        QStyledItemDelegate::paint(painter, text, index);
        const QDateTime when = index.data(TAutomatEventModel::DateRole).toDateTime();
        // A row without a valid date keeps the column empty.
        if (!when.isValid())
            return;
        QRect date = option.rect;
        date.setLeft(option.rect.right() - dateWidth + 4);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(date, Qt::AlignLeft | Qt::AlignVCenter, QLocale().toString(when, QLocale::ShortFormat));
        painter->restore();
    }
};

// Values on the terminal and in the event list: as many digits as the value needs, no fixed decimals.
QString GeneralText(double value)
{
    // 1250.0 becomes "1250" and 12.5 stays "12.5". Fifteen significant digits also hide binary
    // rounding noise, so 0.1 + 0.2 reads "0.3".
    return QString::number(value, 'g', 15);
}

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TFormAutomat::TFormAutomat(QWidget *owner, const QString &caption, int scaleId, std::span<const TDriverEntry> drivers,
                           TClock *clock)
    : TFormAncestorForScale(owner)
    , ScaleId(scaleId)
    , m_cardUser(std::make_unique<TCardUser>())
    , m_scale(std::make_unique<TCustomScale>())
    , m_terminal(std::make_unique<TCustomTerminal>())
    , m_events(new TAutomatEventModel(this))
{
    setObjectName(QStringLiteral("FormAutomat"));
    setWindowTitle(tr("Automat ważenia"));
    TimerTrellStatus = new TTimer(TrellStatusMs, clock ? clock : TClock::Default(), this);
    TimerTrellStatus->SetSingleShot(true);
    connect(TimerTrellStatus, &TTimer::timeout, this, &TFormAutomat::TimerTrellStatusTimer);
    BuildWindow();
    PageControl->setTabText(PageControl->indexOf(TabScale1), caption);

    m_scale->SetId(ScaleId);
    TResultRec loaded;
    TManagerCustomScale::Instance()->LoadScale(*m_scale, loaded);
    // Built from the scale's settings, so it has to follow LoadScale. It keeps to the same scale
    // object for the life of the window.
    m_transmission = std::make_unique<TManagerScaleTransmission>(*m_scale, drivers);

    // The terminal configured for this scale, with its port and weighing type.
    m_terminal->SetIdScale(ScaleId);
    TResultRec terminalLoaded;
    TManagerCustomTerminal::Instance()->LoadTerminal(*m_terminal, terminalLoaded);
    // The type goes in before ResetWeighing, because that call loads the attribute list for
    // whatever type the weighing has.
    m_scale->WeightingItem()->SetIdWeightingType(m_terminal->IdWeighingType());
    ResetWeighing();
    // The terminal windows leave the terminal of an open station alone.
    TAutomatRegistry::Register(this, GetTerminalId());

    // The windows-bar button raises this scale's station.
    if (QAction *button = WindowsBarButton()) {
        button->setIcon(QIcon(QStringLiteral(":/icons/scale_automatic.png")));
        button->setData(ScaleId);
        // The cast gives null for a window of another class, so only a station with the same
        // ScaleId matches.
        SetBarButtonMatch([this](QWidget *child) {
            auto *station = qobject_cast<TFormAutomat *>(child);
            return station && station->ScaleId == ScaleId;
        });
    }

    // Either setting opens the window, but with automatic opening alone it only shows the picture:
    // StoreWeighing takes snapshots only when saving pictures is on.
    if (m_scale->CameraHandlingEnabled() && (m_scale->CameraSavePictures() || m_scale->CameraAutoOpenWindow()) &&
        TManagerCamera::Instance()->ScaleHasCamera(m_scale.get())) {
        CameraWindow = new TFormVideoGrab(this, m_scale.get(), clock);
        CameraWindow->show();
    }
}

TFormAutomat::~TFormAutomat()
{
    // Stopped first, so that the delayed report cannot run while the drivers are being let go.
    TimerTrellStatus->Stop();
    TAutomatRegistry::Unregister(this);
    // The terminal goes back to its start screen and the driver is free for the next station or an upload.
    if (m_lcd) {
        // The callbacks capture this window, so they are removed before Close, which could
        // otherwise still lead into them.
        m_lcd->ClearHandlers(this);
        m_lcd->Close();
    }
    // Set only after a successful claim, so a station that was refused neither closes nor releases
    // the driver another one is using.
    if (m_lcdManager)
        m_lcdManager->ReleaseDriver(this);
    // Before the scale it shows goes.
    delete CameraWindow.data();
    // The transmission was built on m_scale and goes while the scale still exists. From here on
    // Driver() returns null.
    m_transmission.reset();
}

void TFormAutomat::BuildWindow()
{
    setMinimumSize(339, 375);
    auto *bar = addToolBar(tr("Waga"));
    bar->setObjectName(QStringLiteral("barScale"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));
    AkcClose = bar->addAction(QIcon(QStringLiteral(":/icons/close.png")), tr("Zamknij"));
    AkcClose->setObjectName(QStringLiteral("AkcClose"));
    AkcClose->setToolTip(tr("Zamknij okno"));
    connect(AkcClose, &QAction::triggered, this, &QWidget::close);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setTabPosition(QTabWidget::South);
    setCentralWidget(PageControl);
    TabScale1 = new QWidget;
    TabScale1->setObjectName(QStringLiteral("TabScale1"));
    PageControl->addTab(TabScale1, QString());
    auto *layout = new QVBoxLayout(TabScale1);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    PnlHeader = new QFrame(TabScale1);
    PnlHeader->setObjectName(QStringLiteral("PnlHeader"));
    auto *header = new QHBoxLayout(PnlHeader);
    header->setContentsMargins(4, 2, 0, 2);
    auto *states = new QVBoxLayout;
    LblTerminal = MakeLabel(PnlHeader, "LblTerminal", tr("Terminal"));
    LblStable = MakeLabel(PnlHeader, "LblStable", tr("Pomiar stabilny"));
    lblGrossNet = MakeLabel(PnlHeader, "lblGrossNet", tr("NETTO/BRUTTO"));
    // The state labels start hidden; IndicatorChanged shows lblGrossNet and LblStable according to
    // what the indicator reports.
    for (QLabel *label : {LblTerminal, LblStable, lblGrossNet}) {
        label->hide();
        states->addWidget(label);
    }
    header->addLayout(states);
    LblMeasure = MakeLabel(PnlHeader, "LblMeasure", QString());
    LblMeasure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblMeasure->setAutoFillBackground(true);
    LblMeasure->setMinimumWidth(160);
    QFont measureFont = LblMeasure->font();
    measureFont.setBold(true);
    measureFont.setPixelSize(32);
    LblMeasure->setFont(measureFont);
    header->addWidget(LblMeasure, 1);
    layout->addWidget(PnlHeader);

    ListView = new QListView(TabScale1);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setModel(m_events);
    ListView->setItemDelegate(new TEventDelegate(ListView));
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view measures one row and uses its height for the others, so the delegate must keep the
    // rows equally high.
    ListView->setUniformItemSizes(true);
    ListView->setMinimumWidth(30 + InformationWidth / 2 + DateWidth / 2);
    layout->addWidget(ListView, 1);

    const QStyle::StandardPixmap images[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation,
                                             QStyle::SP_MessageBoxWarning, QStyle::SP_DialogApplyButton};
    QList<QIcon> icons;
    for (QStyle::StandardPixmap image : images)
        icons << style()->standardIcon(image);
    m_events->SetImages(icons);
    SetColours(false);
    resize(30 + InformationWidth + DateWidth + 24, 420);
}

int TFormAutomat::GetTerminalId() const
{
    return m_terminal->Id();
}

TTrellLCD *TFormAutomat::TerminalDriver() const
{
    return m_lcd;
}

TTransmission *TFormAutomat::Driver() const
{
    // Null when there is no transmission or it found no driver, so callers test the result before
    // using it.
    return m_transmission ? m_transmission->Driver : nullptr;
}

void TFormAutomat::AddEvent(int kind, const QString &text)
{
    // The time comes from the timer's clock, so a clock given to the constructor governs both the
    // event times and the delayed report. The timer must therefore exist before the first event.
    m_events->Add(kind, text, TimerTrellStatus->Clock()->Now());
}

void TFormAutomat::SetColours(bool error)
{
    // An empty optional equals neither true nor false, so the first call, made from BuildWindow,
    // gets past this test and sets the colours.
    if (m_errorColours == error)
        return;
    m_errorColours = error;
    QPalette measure = LblMeasure->palette();
    measure.setColor(QPalette::Window, error ? QColor(Qt::red) : QColor(Qt::blue));
    measure.setColor(QPalette::WindowText, error ? QColor(Qt::black) : QColor(Qt::white));
    LblMeasure->setPalette(measure);
    QPalette state = lblGrossNet->palette();
    state.setColor(QPalette::WindowText, error ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    lblGrossNet->setPalette(state);
}

// ---- Connection -------------------------------------------------------------------------------------------------

void TFormAutomat::showEvent(QShowEvent *event)
{
    TFormAncestorForScale::showEvent(event);
    // Qt sends a show event each time the window is shown again; the flag keeps the connecting to
    // the first one.
    if (m_shown)
        return;
    m_shown = true;
    ListView->setFocus();
    Connect();
}

void TFormAutomat::Connect()
{
    // For this scale the event is all that happens: neither the indicator nor the terminal is
    // opened, and m_lcd stays null.
    if (ScaleId == TestScaleId) {
        AddEvent(TAutomatEventModel::KindError, strtxtFormAutomat_002);
        return;
    }
    TTransmission *driver = Driver();
    // Without an indicator driver the terminal is not claimed either, which leaves it to another
    // station.
    if (!driver)
        return;
    // The station weighs on the terminal's request; an indicator that sends only on its print key cannot serve it.
    if (driver->IsPrintMode) {
        AddEvent(TAutomatEventModel::KindError, strtxtFormAutomat_001);
        return;
    }
    // Connected before the port is opened, so that a reading arriving at once is not missed.
    // UniqueConnection keeps it to one call per change.
    connect(driver, &TTransmission::OnChange, this, &TFormAutomat::IndicatorChanged, Qt::UniqueConnection);
    // Connection kind 2 is reported with its IP address and port, the other kinds with the COM
    // port.
    const bool tcp = m_scale->IdMeasurerConnection() == 2;
    // A failed opening is only logged and the terminal is still connected below. CardRead then
    // turns cards away with -2 for as long as the indicator does not communicate.
    if (driver->Connect()) {
        AddEvent(TAutomatEventModel::KindSuccess,
                 tcp ? FormatMessage(strtxtFormAutomat_024, m_scale->TcpIp(), m_scale->TcpIpPort())
                     : FormatMessage(strtxtFormAutomat_005, m_scale->PortCom()));
    } else {
        AddEvent(TAutomatEventModel::KindError,
                 tcp ? FormatMessage(strtxtTCPIP_Open_Error, m_scale->TcpIp(), m_scale->TcpIpPort())
                     : FormatMessage(strtxtCOM_Open_Error, m_scale->PortCom()));
    }
    ConnectTerminal();
}

void TFormAutomat::ConnectTerminal()
{
    TManagerTrellLCD *manager = TManagerTrellLCD::Instance();
    const QString port = m_terminal->PortComTerminal();
    // Another station runs the terminal driver: this one stays off it.
    if (!manager->ClaimDriver(this)) {
        AddEvent(TAutomatEventModel::KindError, FormatMessage(strtxtCOM_Open_Error, port));
        return;
    }
    // Noted before the port is tried: the claim stands even when opening fails, and the destructor
    // has to give it back.
    m_holdsTerminal = true;
    m_lcdManager = manager;
    m_lcd = manager->Driver();
    TTrellLCD *lcd = m_lcd;
    // A driver an upload left open on another port moves to this terminal's port.
    if (lcd->IsConnected() && lcd->PortName.trimmed() != port.trimmed())
        lcd->Close();
    // Read after the possible Close above, so it is true only for a driver already open on this
    // very port. One left open on COM3 for a terminal on COM4 was just closed and counts as newly
    // opened.
    const bool wasOpen = lcd->IsConnected();
    lcd->PortName = port;
    lcd->AutoOpen = true;
    if (lcd->Connect()) {
        // After an upload the driver keeps showing the start screen; the dialogue starts afresh.
        if (wasOpen && lcd->State() == 24)
            lcd->RestartDialogue();
        AddEvent(TAutomatEventModel::KindSuccess, FormatMessage(strtxtFormAutomat_006, port));
        // The delay gives both devices time to answer before TimerTrellStatusTimer judges them. A
        // port that did not open has its own event and gets no report.
        TimerTrellStatus->Start();
    } else {
        AddEvent(TAutomatEventModel::KindError, FormatMessage(strtxtCOM_Open_Error, port));
    }
    // Installed whether or not the port opened. This window is passed as the owner, which is how
    // ClearHandlers finds the callbacks again in the destructor.
    lcd->SetOnCardRead(this, [this](const QString &card, TCardUser *user) { return CardRead(card, user); });
    lcd->SetOnActionChoice(this, [this](TCardUser *user) { return ActionChoice(user); });
    lcd->SetOnProductNumber(this, [this](int number, TItemLCD *product) { return ProductNumber(number, product); });
    lcd->SetOnWeighRequest(this, [this] { return WeighRequest(); });
}

void TFormAutomat::TimerTrellStatusTimer()
{
    TimerTrellStatus->Stop();
    // The indicator and the terminal get one event each, and a missing driver is reported like one
    // that does not answer.
    TTransmission *driver = Driver();
    if (driver && driver->IsCommunicationOk)
        AddEvent(TAutomatEventModel::KindSuccess, strtxtFormAutomat_021);
    else
        AddEvent(TAutomatEventModel::KindError, strtxtFormAutomat_022);
    TTrellLCD *lcd = TerminalDriver();
    if (lcd && lcd->Responding())
        AddEvent(TAutomatEventModel::KindSuccess, strtxtFormAutomat_019);
    else
        AddEvent(TAutomatEventModel::KindError, strtxtFormAutomat_020);
}

// ---- Indicator --------------------------------------------------------------------------------------------------

void TFormAutomat::IndicatorChanged()
{
    TTransmission *driver = Driver();
    if (!driver)
        return;
    lblGrossNet->setVisible(driver->IsCommunicationOk);
    // No reading fit for storing can come in this state, so a pending request is given up. The
    // last number stays in LblMeasure, but in the error colours, and the weighing keeps its
    // previous reading.
    if (!driver->IsCommunicationOk || driver->IsOutOfRange) {
        DropWeighRequest();
        LblStable->hide();
        lblGrossNet->setText(driver->IsCommunicationOk ? strtxtFormAutomat_004 : strtxtFormAutomat_003);
        SetColours(true);
        return;
    }
    SetColours(false);
    // The station keeps the gross in ValueReal (the scale window keeps the indicator's net there): a pass stores
    // the gross as the tare or as the gross of the weighing.
    TCustomWeighting *weighing = m_scale->WeightingItem();
    weighing->SetValueReal(driver->GrossValue);
    // Copied together with the gross on each good frame, so that the number and the weight in the
    // weighing come from the same reading.
    weighing->SetAlibiNbr(driver->AlibiNbr);
    lblGrossNet->setText(strtxtFormScale004);
    LblMeasure->setText(THelpFunctions::FloatToText(driver->GrossValue, m_scale->Accuracy()));
    LblStable->setVisible(driver->IsStable);
    if (driver->IsStable && driver->IsWeightValid && WeighRequested) {
        // The request stays open until the alibi condition is met. A stable frame without the
        // required number only asks the driver for one; a later frame for which IsAlibiOk holds
        // stores the weighing.
        if (driver->IsAlibiOk()) {
            // Lowered before saving, so that another frame arriving meanwhile cannot store the
            // same pass twice.
            WeighRequested = false;
            StoreWeighing();
        } else if (driver->IsAlibiRequired) {
            driver->AlibiRequested = true;
        }
    }
}

void TFormAutomat::DropWeighRequest()
{
    // Bad frames can come in the middle of a dialogue. Without this test each of them would reset
    // the weighing and wipe the product already entered, although nobody is waiting for a result
    // yet.
    if (!WeighRequested)
        return;
    WeighRequested = false;
    ResetWeighing();
    // An empty result, the same answer StoreWeighing gives when a pass could not be saved.
    if (TTrellLCD *lcd = TerminalDriver())
        lcd->SetWeighingResult(TWeighingLCD());
}

// ---- Terminal dialogue ------------------------------------------------------------------------------------------

int TFormAutomat::CardRead(const QString &cardNumber, TCardUser *user)
{
    // Returns 1 for an accepted card, 0 for an unknown one or when there is no driver, -1 for a
    // disabled user and -2 when the indicator does not communicate. The caller may pass null, in
    // which case the local object takes the search result.
    TCardUser local;
    TCardUser *found = user ? user : &local;
    found->Clear();
    // Emptied before the checks, so that a refused card does not leave the previous user as the
    // author of the next weighing.
    m_cardUser->Clear();
    // What an abandoned dialogue left in the weighing goes before the next one starts.
    ResetWeighing();
    TTransmission *driver = Driver();
    if (!driver)
        return 0;
    if (!driver->IsCommunicationOk) {
        AddEvent(TAutomatEventModel::KindError, strtxtFormAutomat_018);
        return -2;
    }
    TManagerCustomTerminal::Instance()->FindCardUser(GetTerminalId(), cardNumber, *found);
    if (found->Id() > 0 && found->IsEnabled()) {
        // Kept as a copy, since the found object belongs to the caller or ends with this call.
        // ActionChoice falls back on it and StoreWeighing saves its id as the author.
        m_cardUser->Assign(*found);
        AddEvent(TAutomatEventModel::KindSuccess, FormatMessage(strtxtFormAutomat_007, found->Name()));
        return 1;
    }
    if (found->Id() > 0) {
        AddEvent(TAutomatEventModel::KindError, FormatMessage(strtxtFormAutomat_008, found->Name()));
        return -1;
    }
    AddEvent(TAutomatEventModel::KindError, FormatMessage(strtxtFormAutomat_009, cardNumber));
    return 0;
}

int TFormAutomat::ActionChoice(TCardUser *user)
{
    ResetWeighing();
    TCustomWeighting *weighing = m_scale->WeightingItem();
    weighing->SetId(0);
    // The Id the weighing holds after this call decides the pass in StoreWeighing: 0 means a first
    // pass, above 0 a second one.
    return TManagerCustomTerminal::Instance()->CheckCardAction(*weighing, user ? *user : *m_cardUser);
}

int TFormAutomat::ProductNumber(int number, TItemLCD *product)
{
    TItemLCD local;
    TItemLCD *item = product ? product : &local;
    item->Clear();
    TManagerCustomTerminal::Instance()->FindTerminalItem(GetTerminalId(), number, *item);
    // Tested before the search for an attribute, so an inactive entry gets its own message and -1
    // and is not written into the weighing.
    if (item->Id() > 0 && !item->IsActive) {
        AddEvent(TAutomatEventModel::KindError, FormatMessage(strtxtFormAutomat_011, item->Name()));
        return -1;
    }
    if (item->Id() > 0) {
        // The entry fills the attribute of its own list, not just the first one of its data type.
        for (TWeightingAttribTypeValue *value : m_scale->ListAttributeValues) {
            // Both the attribute type and the data type must match. With two attributes of data
            // type 5, types 11 and 12, an entry of type 12 skips the first and fills the second.
            // An entry that fits no attribute ends with 0, like an unknown number.
            if (value->IdAttributeType() == item->IdAttributeType && value->IdDictDataType() == item->DataType) {
                value->SetAttrValue(item->Id());
                AddEvent(TAutomatEventModel::KindSuccess, FormatMessage(strtxtFormAutomat_010, item->Name()));
                return 1;
            }
        }
    }
    AddEvent(TAutomatEventModel::KindError, FormatMessage(strtxtFormAutomat_012, number));
    return 0;
}

int TFormAutomat::WeighRequest()
{
    if (!Driver())
        return 0;
    // Nothing is weighed here. The 1 only says that the request was taken; the next suitable frame
    // in IndicatorChanged stores the weighing and sends the result.
    WeighRequested = true;
    return 1;
}

// ---- Weighing ---------------------------------------------------------------------------------------------------

void TFormAutomat::StoreWeighing()
{
    WeighRequested = false;
    TTransmission *driver = Driver();
    TCustomWeighting *weighing = m_scale->WeightingItem();
    // The checks do not stop at the first failure, so one pass can log several reasons. Any of
    // them prevents the save.
    bool error = false;
    if (weighing->IdWeightingType() <= 0) {
        AddEvent(TAutomatEventModel::KindError, strtxtFormAutomat_013);
        error = true;
    }
    if (!driver || !driver->IsWeightValid || !driver->IsStable) {
        AddEvent(TAutomatEventModel::KindError, strtxtFormAutomat_014);
        error = true;
    }
    if (driver && driver->IsAlibiRequired && driver->AlibiNbr == 0) {
        AddEvent(TAutomatEventModel::KindError, strtxtFormAutomat_015);
        error = true;
    }
    // Kept in a variable before the save, so that the snapshots, the arithmetic and the message
    // all speak of the same pass.
    const bool firstPass = weighing->Id() <= 0;
    // The pointer is tested because the camera window may have been closed meanwhile. Pictures
    // already attached to the weighing are not taken again, and 1 or 2 tells TakeSnapshots which
    // pass it is.
    if (m_scale->CameraHandlingEnabled() && m_scale->CameraSavePictures() && weighing->Photos.IsEmpty() && CameraWindow)
        AddSnapshotsToWeighting(CameraWindow->TakeSnapshots(firstPass ? 1 : 2), *weighing);

    // Filled only after a successful save, so every failure sends the terminal the empty result.
    TWeighingLCD shown;
    if (!error) {
        if (firstPass) {
            // A first reading of 7500 is stored as tare 7500, with gross and net 0.
            weighing->SetValueTare(weighing->ValueReal());
            weighing->SetValueGross(0);
            weighing->SetValueNet(0);
        } else {
            // The gross is set first because the net is worked out from it: a second reading of
            // 20000 with a tare of 7500 gives a net of 12500. The tare must already be in the
            // weighing from the dialogue.
            weighing->SetValueGross(weighing->ValueReal());
            weighing->SetValueNet(weighing->ValueGross() - weighing->ValueTare());
        }
        TResultRec result;
        TManagerCustomScale::Instance()->SaveWeighing(TServiceCustomScale::ActionAutomaticStation, m_cardUser->Id(),
                                                      QString(), *m_scale, result);
        if (result.Ok) {
            shown.IdWeighting = weighing->SavedId;
            shown.ValueNet = weighing->ValueNet();
            shown.ValueGross = weighing->ValueGross();
            shown.ValueTare = weighing->ValueTare();
            AddEvent(TAutomatEventModel::KindSuccess,
                     firstPass ? FormatMessage(strtxtFormAutomat_023, GeneralText(shown.ValueTare))
                               : FormatMessage(strtxtFormAutomat_016, GeneralText(shown.ValueGross),
                                               GeneralText(shown.ValueTare), GeneralText(shown.ValueNet)));
        } else {
            // The manager's own message goes first; the general text stands in only when it gave
            // none.
            AddEvent(TAutomatEventModel::KindError, result.Message.isEmpty() ? strtxtFormAutomat_017 : result.Message);
        }
    }
    // An id of 0 makes the terminal show its error text.
    if (TTrellLCD *lcd = TerminalDriver())
        lcd->SetWeighingResult(shown);
    // Comes last, after the values were copied into the answer, so the terminal gets the saved
    // figures and the next dialogue starts empty.
    ResetWeighing();
}

void TFormAutomat::ResetWeighing()
{
    // The weighing type is kept on purpose of the load below, which picks the attribute list by
    // it. ValueReal is not reset either; the next good frame overwrites it.
    TCustomWeighting *weighing = m_scale->WeightingItem();
    weighing->SetId(0);
    weighing->SetValueTare(0);
    weighing->SetValueGross(0);
    weighing->SetValueNet(0);
    TManagerCustomScale::Instance()->LoadAttributeValues(weighing->IdWeightingType(), m_scale->ListAttributeValues);
    // Only what the terminal fills in is stored: a value keyed in on the second pass is the weighing's first one
    // of its attribute.
    for (TWeightingAttribTypeValue *value : m_scale->ListAttributeValues)
        value->SetIsModified(false);
    // StoreWeighing takes snapshots only while the weighing has none, so pictures left over here
    // would keep the next pass from getting its own.
    m_scale->ClearPhotos();
    weighing->SetIsModified(true);
}
