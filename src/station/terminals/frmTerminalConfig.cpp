/*
 * Edits one terminal's settings, lists and start screen, saves them and sends the lists or the
 * screen to the device. Controls are bound to the window's own terminal object, so input lands
 * there first and reaches storage through actSaveExecute(). A send runs in stages:
 * actSendTerminalExecute() prepares the driver, StartUpload() shows the progress and starts a
 * timer, and TimerSendStartTimer() hands over the data. Several windows may be open and share one
 * driver, so each records its driver connections, and a new send drops those of all windows first.
 */
#include "frmTerminalConfig.h"

#include "cDataSourceTerminalGroups.h"
#include "cItemCustomTerminal.h"
#include "cItemScale.h"
#include "cItemTerminalGroup.h"
#include "cItemWeightingType.h"
#include "cManagerCustomTerminal.h"
#include "cManagerScales.h"
#include "cManagerTerminals.h"
#include "cManagerTrellLCD.h"
#include "cManagerWeightingTypes.h"
#include "frmAppMessages.h"
#include "frmSendDataToLCD.h"
#include "kdxTrellLCD.h"
#include "uAccessCheck.h"
#include "uCheckDelegate.h"
#include "uColumnLengths.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"
#include "uHelpFunctions.h"
#include "uMainFormInterface.h"
#include "uTimer.h"
#include "uTypes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

// The windows made by Create(). The destructor takes a window out again; readers still check each
// pointer for null before using it.
QList<QPointer<TFormTerminalConfig>> TFormTerminalConfig::s_windows;

namespace {

// The editors of the entries grid: the number as a spin box from 100 to 999, the terminal name at most 14
// characters.
class TEntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The limits apply to what is typed into the grid. Columns other than the number keep the
    // standard editor, and only the name in the terminal gets a length limit on top.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() == TermItemColNumber) {
            auto *spin = new QSpinBox(parent);
            spin->setRange(TManagerCustomTerminal::MinItemNumber, TManagerCustomTerminal::MaxItemNumber);
            return spin;
        }
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && index.column() == TermItemColNameInTerminal)
            line->setMaxLength(TManagerTrellLCD::ProductNameBytes);
        return editor;
    }
};

} // namespace

TFormTerminalConfig *TFormTerminalConfig::Create(int terminalId)
{
    // Builds a new window on every call, even when the terminal already has one;
    // FindConfigWindow() is the way to look for that first.
    auto *window = new TFormTerminalConfig(nullptr, terminalId);
    s_windows << window;
    return window;
}

TFormTerminalConfig *TFormTerminalConfig::FindConfigWindow(int terminalId)
{
    for (const QPointer<TFormTerminalConfig> &window : std::as_const(s_windows))
        if (window && window->m_terminal->Id() == terminalId)
            return window;
    return nullptr;
}

TFormTerminalConfig::TFormTerminalConfig(QWidget *owner, int terminalId)
    : TRibbonForm(owner, MDIChild)
    , m_terminal(new TCustomTerminal(this))
    , m_terminalIdGiven(terminalId)
{
    setObjectName(QStringLiteral("FormTerminalConfig"));
    setWindowTitle(tr("Terminal configuration"));
    TimerSendStart = new TTimer(SendStartMs, nullptr, this);
    // One shot per Start(): each send hands its data over once.
    TimerSendStart->SetSingleShot(true);
    connect(TimerSendStart, &TTimer::timeout, this, &TFormTerminalConfig::TimerSendStartTimer);

    m_terminal->SetId(terminalId);
    TResultRec loaded;
    // Loaded before BindControls(), which fills the controls from this object, and before the
    // access check below, which needs the author's id.
    TManagerCustomTerminal::Instance()->LoadTerminal(*m_terminal, loaded);

    BuildWindow();
    BindControls();

    // The bar button brings this terminal's window forward, not the first window of the class.
    if (QAction *button = WindowsBarButton()) {
        // Has to come before the new connection: it removes every connection from the button to
        // this window, and the lambda below would count as one, having this window as its context.
        button->disconnect(this);
        connect(button, &QAction::triggered, this, [this] {
            if (TMainFormInterface *mainForm = TMainFormInterface::Registered())
                mainForm->ShowMDIChild(this);
        });
    }

    // The first page is set before PageChanged() is connected, so the two actions are switched off
    // here by hand, just as PageChanged() would do for this page.
    pcMain->setCurrentWidget(tsMainParams);
    actRefreshAttributes->setEnabled(false);
    actSendTerminal->setEnabled(false);
    connect(pcMain, &QTabWidget::currentChanged, this, &TFormTerminalConfig::PageChanged);
    // Kept for the life of the window: PageChanged() also needs it to decide whether sending is
    // allowed.
    m_canModify = TAccessCheck::CanModifyRecord(m_terminal->IdAuthor(), TManagerCustomTerminal::TerminalsRight);
    if (!m_canModify)
        actSave->setEnabled(false);
}

TFormTerminalConfig::~TFormTerminalConfig()
{
    // First of all, so that no driver signal reaches a window that is being taken down. Leaving
    // s_windows next means the search below sees the other windows only.
    DropDriverHandlers();
    TimerSendStart->Stop();
    s_windows.removeAll(this);
    // The terminal connection ends with the window, so the terminal goes back to its start screen. Not when a
    // station holds the driver, nor while another configuration window's send is what the driver is doing.
    if (TManagerTrellLCD *manager = TManagerTrellLCD::Existing()) {
        // A list that is not empty marks the window that sent last. A new send empties the lists
        // of all windows before filling its own, so at most one window carries the mark.
        const bool otherSender = std::any_of(s_windows.cbegin(), s_windows.cend(), [](const auto &window) {
            return window && !window->m_driverConnections.isEmpty();
        });
        if (!manager->IsDriverClaimed() && !otherSender)
            manager->Driver()->Close();
    }
    // Only this window's own progress window: another window's send goes on.
    if (TFormSendDataToLCD *progress = TFormSendDataToLCD::Existing(); progress && progress->parentWidget() == this)
        progress->close();
}

void TFormTerminalConfig::DropDriverHandlers()
{
    // Cuts only the connections recorded in the list, so other links to the driver stay. An upload
    // already under way is not stopped; this window just no longer follows it. With an empty list
    // nothing happens.
    for (const QMetaObject::Connection &connection : std::as_const(m_driverConnections))
        disconnect(connection);
    m_driverConnections.clear();
}

void TFormTerminalConfig::BuildWindow()
{
    auto *bar = addToolBar(tr("Terminal"));
    bar->setObjectName(QStringLiteral("barTerminal"));
    actClose = bar->addAction(tr("Close"));
    actClose->setObjectName(QStringLiteral("actClose"));
    actRefreshAttributes = bar->addAction(tr("Refresh"));
    actRefreshAttributes->setObjectName(QStringLiteral("actRefreshAttributes"));
    actSave = bar->addAction(tr("Save configuration"));
    actSave->setObjectName(QStringLiteral("actSave"));
    actSendTerminal = bar->addAction(tr("Send to terminal"));
    actSendTerminal->setObjectName(QStringLiteral("actSendTerminal"));
    // Not on the toolbar: the button among the weighing settings triggers it and takes its caption
    // from it.
    actAttrListTab = new QAction(tr("Attribute list"), this);
    actAttrListTab->setObjectName(QStringLiteral("actAttrListTab"));
    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actRefreshAttributes, &QAction::triggered, this, &TFormTerminalConfig::actRefreshAttributesExecute);
    connect(actSave, &QAction::triggered, this, &TFormTerminalConfig::actSaveExecute);
    connect(actSendTerminal, &QAction::triggered, this, &TFormTerminalConfig::actSendTerminalExecute);
    connect(actAttrListTab, &QAction::triggered, this, [this] { pcMain->setCurrentWidget(tsAttributes); });

    pcMain = new QTabWidget;
    pcMain->setObjectName(QStringLiteral("pcMain"));
    pcMain->setFocusPolicy(Qt::StrongFocus);
    QFont bold = font();
    bold.setBold(true);

    // General settings.
    tsMainParams = new QWidget;
    auto *mainLayout = new QVBoxLayout(tsMainParams);
    gbTerminal = new QGroupBox(tr("Terminal"));
    auto *terminalForm = new QFormLayout(gbTerminal);
    edtTerminalName = new QLineEdit;
    edtTerminalName->setObjectName(QStringLiteral("edtTerminalName"));
    edtTerminalName->setMaxLength(TColumnLength::TerminalName);
    terminalForm->addRow(tr("Terminal name"), edtTerminalName);
    chbTerminalActive = new QCheckBox(tr("Active"));
    chbTerminalActive->setObjectName(QStringLiteral("chbTerminalActive"));
    terminalForm->addRow(QString(), chbTerminalActive);
    // Gets its parent here because the form layout takes it in only when there are no ports; in
    // the other case the group box is what owns the hidden label.
    lblNoComPortTerminal = new QLabel(tr("No COM ports"), gbTerminal);
    lblNoComPortTerminal->setObjectName(QStringLiteral("lblNoComPortTerminal"));
    lblNoComPortTerminal->setFont(bold);
    QStringList ports;
    // PortCombo is created in this branch only, so later code tests it before use.
    if (THelpFunctions::GetComPorts(&ports) > 0) {
        PortCombo = new QComboBox;
        PortCombo->setObjectName(QStringLiteral("PortCombo"));
        PortCombo->addItems(ports);
        PortCombo->installEventFilter(this);
        terminalForm->addRow(tr("COM port"), PortCombo);
        lblNoComPortTerminal->hide();
    } else {
        terminalForm->addRow(tr("COM port"), lblNoComPortTerminal);
    }
    mainLayout->addWidget(gbTerminal);
    auto *gbWeighing = new QGroupBox(tr("Weighing settings"));
    auto *weighingForm = new QFormLayout(gbWeighing);
    cmbScales = new QComboBox;
    cmbScales->setObjectName(QStringLiteral("cmbScales"));
    weighingForm->addRow(tr("Scale"), cmbScales);
    cmbBoxWeightingType = new QComboBox;
    cmbBoxWeightingType->setObjectName(QStringLiteral("cmbBoxWeightingType"));
    weighingForm->addRow(tr("Weighing type"), cmbBoxWeightingType);
    auto *listsButton = new QPushButton(actAttrListTab->text());
    listsButton->setObjectName(QStringLiteral("btnAttrListTab"));
    connect(listsButton, &QPushButton::clicked, actAttrListTab, &QAction::trigger);
    weighingForm->addRow(QString(), listsButton);
    mainLayout->addWidget(gbWeighing);
    mainLayout->addStretch();
    pcMain->addTab(tsMainParams, tr("General settings"));

    // The lists and their entries.
    tsAttributes = new QWidget;
    auto *listsLayout = new QVBoxLayout(tsAttributes);
    gridMaster = new TGridView;
    gridMaster->setObjectName(QStringLiteral("gridMaster"));
    gridMaster->SetIdColumns({TermGroupColId, TermGroupColIsModified, TermGroupColIsDeleted, TermGroupColIdAuthor});
    for (int column : {TermGroupColIsActive, TermGroupColIsList}) {
        gridMaster->setItemDelegateForColumn(column, new TCheckDelegate(gridMaster));
        gridMaster->FilterRow()->SetCheckColumn(column);
    }
    gridDetail = new TGridView;
    gridDetail->setObjectName(QStringLiteral("gridDetail"));
    gridDetail->SetIdColumns({TermItemColId, TermItemColIsModified, TermItemColIsDeleted, TermItemColIdAuthor});
    gridDetail->setItemDelegate(new TEntryDelegate(gridDetail));
    // In Qt a delegate set for a column wins over the one set for the whole view, so the two tick
    // columns keep their check delegate while the others use TEntryDelegate.
    gridDetail->setItemDelegateForColumn(TermItemColIsActive, new TCheckDelegate(gridDetail));
    gridDetail->FilterRow()->SetCheckColumn(TermItemColIsActive);
    gridDetail->FilterRow()->SetCheckColumn(TermItemColIsActiveInTerminal);
    auto *terminalMark = new TCheckDelegate(gridDetail);
    gridDetail->setItemDelegateForColumn(TermItemColIsActiveInTerminal, terminalMark);
    // Ticking or clearing "active in terminal" numbers and names the entry.
    connect(terminalMark, &TCheckDelegate::toggled, this, [this](const QModelIndex &index) {
        // The delegate reports a row of the sorted and filtered view, while the entry is found by
        // its source row. The group's row comes from the detail source, which keeps what
        // MasterRowChanged() gave it.
        const int itemRow = gridDetail->Proxy()->mapToSource(index).row();
        EntryTerminalMarkChanged(m_terminal->GetGroupItemsDataSource()->GetMasterIndex(), itemRow);
    });
    listsLayout->addWidget(gridMaster, 1);
    listsLayout->addWidget(gridDetail, 2);
    pcMain->addTab(tsAttributes, tr("Attribute list"));

    // Start screen and backlight.
    tsAddParams = new QWidget;
    auto *addLayout = new QVBoxLayout(tsAddParams);
    auto *gbScreen = new QGroupBox(tr("Start screen"));
    auto *screenForm = new QFormLayout(gbScreen);
    for (int i = 0; i < 4; ++i) {
        teStartScreen[i] = new QLineEdit;
        teStartScreen[i]->setObjectName(QStringLiteral("teStartScreen%1").arg(i + 1));
        teStartScreen[i]->setMaxLength(TManagerTrellLCD::ScreenLineBytes);
        screenForm->addRow(tr("Line nbr %1").arg(i + 1), teStartScreen[i]);
        // Enter moves on to the next line; the fourth has no next one, so it gets no connection.
        // The index is captured by value, as the loop is long over when the key is pressed.
        if (i < 3)
            connect(teStartScreen[i], &QLineEdit::returnPressed, this, [this, i] { teStartScreen[i + 1]->setFocus(); });
    }
    addLayout->addWidget(gbScreen);
    seBackLight = new QSpinBox;
    seBackLight->setObjectName(QStringLiteral("seBackLight"));
    seBackLight->setRange(0, 255);
    auto *backlightForm = new QFormLayout;
    backlightForm->addRow(tr("Backlight [s]"), seBackLight);
    addLayout->addLayout(backlightForm);
    addLayout->addStretch();
    pcMain->addTab(tsAddParams, tr("Additional settings"));

    setCentralWidget(pcMain);
}

// Fills the controls from the loaded terminal and links them to it. The order matters: a combo
// needs its entries before it is bound, and change handlers are connected after the first values
// are in place.
void TFormTerminalConfig::BindControls()
{
    m_terminal->BindControl(edtTerminalName, QStringLiteral("Name"));
    m_terminal->BindControl(chbTerminalActive, QStringLiteral("IsActive"));

    for (TScale *scale : TManagerScales::Instance()->GetScales())
        cmbScales->addItem(scale->Name(), scale->Id());
    // Qt selects the first item added to an empty combo. Clearing that keeps the first scale from
    // passing as a choice before the binding sets the terminal's own.
    cmbScales->setCurrentIndex(-1);
    m_terminal->BindControl(cmbScales, QStringLiteral("IdScale"));
    FillWeighingTypes();
    m_terminal->BindControl(cmbBoxWeightingType, QStringLiteral("IdWeighingType"));
    // The user's choices, after the binding wrote them.
    connect(m_terminal, &TBaseControlBind::OnChangeProperty, this, [this](const QString &property) {
        if (property == QLatin1String("IdScale"))
            ScaleChanged();
        else if (property == QLatin1String("IdWeighingType"))
            NeedsAttributeRefresh = true;
    });

    if (PortCombo) {
        // A stored port that is not listed stays as stored; the combo then shows no choice.
        PortCombo->setCurrentIndex(PortCombo->findText(m_terminal->PortComTerminal(), Qt::MatchExactly));
        // Connected after the stored port was looked up; otherwise index -1 for an unlisted port
        // would overwrite the stored name with an empty one.
        connect(PortCombo, &QComboBox::currentIndexChanged, this, [this] {
            m_terminal->SetPortComTerminal(PortCombo->currentIndex() >= 0 ? PortCombo->currentText() : QString());
        });
    }
    m_terminal->BindControl(seBackLight, QStringLiteral("Backlight"));
    if (!m_terminal->StartText().isEmpty()) {
        // The reverse of the join in actSaveExecute(). A text of two parts fills the first two
        // lines and leaves the others empty; parts after the fourth are not shown.
        const QStringList parts = m_terminal->StartText().split(QLatin1Char('\n'));
        for (int i = 0; i < 4 && i < parts.size(); ++i)
            teStartScreen[i]->setText(parts.at(i));
    }

    TDataSourceTerminalGroups *groups = m_terminal->GetGroupsDataSource();
    groups->SetColumnCaptions({tr("ID"), tr("Group name"), tr("Active"), tr("List")});
    TDataSourceTerminalGroupItems *items = m_terminal->GetGroupItemsDataSource();
    items->SetColumnCaptions(
        {tr("ID"), tr("Attribute name"), tr("Active"), tr("Active in terminal"), tr("Number"), tr("Name in terminal")});
    gridMaster->SetSourceModel(groups);
    gridDetail->SetSourceModel(items);
    // Must follow SetSourceModel(), because a Qt view gets a new selection model along with a new
    // model, and a connection to the old one would stay silent.
    connect(gridMaster->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFormTerminalConfig::MasterRowChanged);
}

void TFormTerminalConfig::FillWeighingTypes()
{
    // Clearing and refilling changes the current index several times. Without the blocker the
    // binding could take these for choices and write them into the terminal.
    const QSignalBlocker blocker(cmbBoxWeightingType);
    // The terminal's type serves new weighings only: a type the scale no longer offers is not listed.
    TManagerWeightingTypes::Instance()->GetOfferedWeightingTypesForScale(m_weighingTypes, m_terminal->IdScale(), true);
    cmbBoxWeightingType->clear();
    for (int i = 0; i < m_weighingTypes.Count(); ++i)
        cmbBoxWeightingType->addItem(m_weighingTypes.At(i)->Name(), m_weighingTypes.At(i)->Id());
    // findData() gives -1 when the terminal's type is not offered. The combo then shows nothing,
    // and with signals blocked the stored id stays as it is.
    cmbBoxWeightingType->setCurrentIndex(cmbBoxWeightingType->findData(m_terminal->IdWeighingType()));
}

void TFormTerminalConfig::ScaleChanged()
{
    // The old type belonged to the old scale. It is reset before the refill, which looks up the
    // terminal's type to select it: after a change of scale that is 0, so the user has to choose
    // anew unless a type has that id.
    m_terminal->SetIdWeighingType(0);
    FillWeighingTypes();
}

void TFormTerminalConfig::MasterRowChanged()
{
    // The source row is passed on, since sorting or filtering the groups may shift the visible
    // rows. It also serves as the group's row when an entry is ticked.
    m_terminal->GetGroupItemsDataSource()->SetMasterRow(gridMaster->CurrentSourceRow());
}

void TFormTerminalConfig::CommitEdits()
{
    // Called before a page change, a save and a send. Text in an open cell editor is not yet in
    // the lists, so without this the last input would be missing from what is saved or sent.
    gridMaster->CommitEdit();
    gridDetail->CommitEdit();
    // Moving the focus away makes a line edit or spin box finish its input.
    pcMain->setFocus();
}

void TFormTerminalConfig::PageChanged()
{
    CommitEdits();
    QWidget *page = pcMain->currentWidget();
    actRefreshAttributes->setEnabled(page == tsAttributes);
    // Only the lists and the start screen can be sent, and only by a user who may change this
    // terminal.
    actSendTerminal->setEnabled(m_canModify && (page == tsAttributes || page == tsAddParams));
    // The lists are reloaded on entering their page only when something asked for it, such as a
    // new weighing type. Other page changes leave the lists in memory alone.
    if (page == tsAttributes && NeedsAttributeRefresh)
        actRefreshAttributesExecute();
    else if (page == tsAddParams)
        teStartScreen[0]->setFocus();
}

void TFormTerminalConfig::actRefreshAttributesExecute()
{
    TManagerCustomTerminal::Instance()->LoadGroups(*m_terminal);
    // Cleared here rather than in PageChanged(), so a reload by the Refresh action counts too.
    NeedsAttributeRefresh = false;
    m_terminal->GetGroupsDataSource()->DataChanged();
    if (m_terminal->Groups.Count() > 0)
        gridMaster->FocusSourceRow(0);
    // Called directly because focusing row 0 gives no row change when that row is already current,
    // and with no groups no row is focused at all. The entries grid would then still follow the
    // old list.
    MasterRowChanged();
}

void TFormTerminalConfig::EntryTerminalMarkChanged(int groupRow, int itemRow)
{
    // Both rows are checked because they come from the grids and may be negative when nothing is
    // selected.
    if (groupRow < 0 || groupRow >= m_terminal->Groups.Count())
        return;
    TTerminalGroup *group = m_terminal->Groups.At(groupRow);
    if (itemRow < 0 || itemRow >= group->Items.Count())
        return;
    TTerminalGroupItem *item = group->Items.At(itemRow);
    item->SetDefaultNameInTerminal();
    // A number of 100 or less counts as not yet given, while one from 101 up is kept. The new
    // number joins the group's place and the entry's row: the second group (row 1) and its fourth
    // entry (row 3) give 2 * 100 + 3 = 203.
    if (item->Number() <= TManagerCustomTerminal::MinItemNumber)
        item->SetNumber((groupRow + 1) * 100 + itemRow);
    m_terminal->GetGroupItemsDataSource()->DataChanged();
}

QStringList TFormTerminalConfig::StartLines() const
{
    QStringList lines;
    // Empty lines are included, so a text in the third line stays third even when the first two
    // are blank.
    for (const QLineEdit *edit : teStartScreen)
        lines << edit->text();
    return lines;
}

void TFormTerminalConfig::actSaveExecute()
{
    CommitEdits();
    // The four line edits are not bound to the terminal, so their text is collected here, after
    // the edits are committed and before the save.
    m_terminal->SetStartText(StartLines().join(QLatin1Char('\n')));
    TResultRec result;
    TManagerCustomTerminal::Instance()->SaveTerminal(*m_terminal, result);
    if (result.Ok) {
        ShowInfoMessage(strtxtFormTerminalConfig_002);
        // Set before the list window is told, so it finds the mark when it reacts to the notice.
        TManagerTerminals::Instance()->NeedsReload = true;
        if (TMainFormInterface *mainForm = TMainFormInterface::Registered())
            mainForm->NotifyChildren(QStringLiteral("TFormTerminalList"));
    } else {
        ShowErrorMessage(result.Message.isEmpty() ? strtxtFormTerminalConfig_001 : result.Message);
    }
}

void TFormTerminalConfig::actSendTerminalExecute()
{
    CommitEdits();
    TManagerTrellLCD *manager = TManagerTrellLCD::Instance();
    TTrellLCD *driver = manager->Driver();
    const QString port = m_terminal->PortComTerminal();
    // A running station holds the driver: nothing may go over its line.
    if (manager->IsDriverClaimed()) {
        ShowErrorMessage(FormatMessage(strtxtCOM_Open_Error, port));
        return;
    }
    // An unconnected driver gets the terminal's port and is opened. A connected one is prepared
    // for that port, or used as it stands when the terminal has no port stored. The check that
    // follows covers both ways.
    if (!driver->IsConnected()) {
        driver->AutoOpen = true;
        driver->PortName = port;
        driver->Connect();
    } else if (!port.trimmed().isEmpty()) {
        manager->PrepareDriver(port);
    }
    if (!driver->IsConnected()) {
        ShowErrorMessage(FormatMessage(strtxtFormTerminalConfig_003, driver->PortName));
        return;
    }

    // This send is the driver's work now: no window's earlier send may step or close its progress.
    for (const QPointer<TFormTerminalConfig> &window : std::as_const(s_windows))
        if (window)
            window->DropDriverHandlers();
    // Progress is followed from here, the end of the upload only once the data is handed over.
    // This window's own old connections were dropped above too, so a second send does not move the
    // bar two steps at a time.
    m_driverConnections << connect(driver, &TTrellLCD::uploadProgress, this, &TFormTerminalConfig::UploadStep);

    if (pcMain->currentWidget() == tsAttributes) {
        TResultRec result;
        TManagerCustomTerminal::Instance()->BuildUploadGroups(*m_terminal, result);
        // On success the code carries the number of steps: 0 means there is nothing to send, and
        // any other value becomes the range of the progress bar.
        if (!result.Ok)
            ShowWarningMessage(result.Message.isEmpty() ? strtxtFormTerminalConfig_004 : result.Message);
        else if (result.Code == 0)
            ShowWarningMessage(strtxtManagerCustomTerminal_008);
        else
            StartUpload(result.Code);
    } else if (pcMain->currentWidget() == tsAddParams) {
        StartUpload(StartScreenSteps);
    }
}

void TFormTerminalConfig::StartUpload(int steps)
{
    TFormSendDataToLCD *progress = TFormSendDataToLCD::Existing();
    // With this window as parent, the progress window can be recognised and closed in the
    // destructor.
    if (!progress)
        progress = new TFormSendDataToLCD(this, steps);
    progress->show();
    progress->repaint();
    // The data goes out from the timer, not from here, so the event loop can first show the
    // progress window.
    TimerSendStart->Start();
}

void TFormTerminalConfig::TimerSendStartTimer()
{
    TimerSendStart->Stop();
    TManagerTrellLCD *manager = TManagerTrellLCD::Instance();
    TTrellLCD *driver = manager->Driver();
    if (!driver->Responding()) {
        // Closes the progress window before the message opens, as it stays on top of other
        // windows.
        UploadFinished();
        ShowErrorMessage(strtxtFormAutomat_020);
        return;
    }
    if (pcMain->currentWidget() == tsAttributes) {
        QList<TTerminalGroup *> groups;
        // UploadGroups was filled by BuildUploadGroups() when the send was started; here the
        // groups are only collected as pointers, and the terminal still owns them.
        for (int i = 0; i < m_terminal->UploadGroups.Count(); ++i)
            groups << m_terminal->UploadGroups.At(i);
        manager->BuildProductUpload(groups);
    } else {
        // Takes the lines straight from the edits, so a start screen can be tried on the device
        // without saving it.
        manager->BuildScreenUpload(StartLines(), m_terminal->Backlight());
    }
    // Connected last, so an end reported for earlier work cannot close the new progress window. It
    // is recorded like the progress connection, so that the next send or the destructor can drop
    // both.
    m_driverConnections << connect(driver, &TTrellLCD::uploadFinished, this, &TFormTerminalConfig::UploadFinished);
}

void TFormTerminalConfig::UploadStep()
{
    // The window may be gone already, and the step is then simply ignored.
    if (TFormSendDataToLCD *progress = TFormSendDataToLCD::Existing())
        progress->StepProgress();
}

void TFormTerminalConfig::UploadFinished()
{
    // Reached when the driver reports the end and when the terminal gives no answer. Closing also
    // deletes the progress window, so the next send builds one with its own range.
    if (TFormSendDataToLCD *progress = TFormSendDataToLCD::Existing())
        progress->close();
}

bool TFormTerminalConfig::eventFilter(QObject *watched, QEvent *event)
{
    // Enter and Escape in the port choice neither close the window nor trigger anything.
    if (watched == PortCombo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            return true;
    }
    // Other keys, such as the arrows, keep their usual effect in the combo.
    return TRibbonForm::eventFilter(watched, event);
}
