/*
 * Links cards to users on one terminal. Two inputs meet here: the desktop reader delivers a card
 * number to CardRead(), which looks up the present holder, and the grid delivers the picked user
 * to FocusedRowChanged(). Both leave their result in CardNumber, IdCardUser and IdChosenUser, and
 * actSaveExecute() hands these to the manager. The constructor loads the terminal first, since the
 * grid, the port choice and the reader all take their data from it.
 */
#include "frmTerminalCard.h"

#include "cDataSourceUsers.h"
#include "cItemCustomTerminal.h"
#include "cItemUser.h"
#include "cManagerCustomTerminal.h"
#include "frmAppMessages.h"
#include "kdxCardReader.h"
#include "uCheckDelegate.h"
#include "uFrmResource.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"
#include "uHelpFunctions.h"
#include "uMainFormInterface.h"
#include "uTypes.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

// Goes back to null by itself when the window is destroyed, so the next Instance() call builds a
// new one.
QPointer<TFormTerminalCard> TFormTerminalCard::s_instance;

TFormTerminalCard *TFormTerminalCard::Instance(int terminalId)
{
    if (!s_instance)
        s_instance = new TFormTerminalCard(nullptr, terminalId);
    return s_instance;
}

TFormTerminalCard::TFormTerminalCard(QWidget *owner, int terminalId)
    : TRibbonForm(owner, MDIChild)
    , m_terminal(new TCustomTerminal(this))
    , m_reader(new TCardReaderTrans(nullptr, this))
{
    setObjectName(QStringLiteral("FormTerminalCard"));
    setWindowTitle(tr("Assign user to card"));
    // The widgets must exist before the terminal is loaded: its name goes straight into a label,
    // and BindGrid() needs the grid.
    BuildWindow();

    // The terminal with its configuration and both ports.
    m_terminal->SetId(terminalId);
    TResultRec loaded;
    TManagerCustomTerminal::Instance()->LoadTerminal(*m_terminal, loaded);
    lblTerminalName->setText(m_terminal->Name());

    // Connected before the reader is opened at the end of the constructor, so the first card
    // already finds its receiver.
    connect(m_reader, &TCardReaderTrans::cardRead, this, &TFormTerminalCard::CardRead);
    BindGrid();

    if (PortCombo) {
        // A stored port that is not listed stays as stored; the combo then shows no choice.
        PortCombo->setCurrentIndex(PortCombo->findText(m_terminal->PortComReader(), Qt::MatchExactly));
        // Connected only after the stored port was looked up. With COM7 stored and just COM1 and
        // COM3 listed, findText() gives -1; an earlier connection would run PortComboChanged() and
        // replace COM7 with an empty name.
        connect(PortCombo, &QComboBox::currentIndexChanged, this, &TFormTerminalCard::PortComboChanged);
    }
    actConnectReaderExecute();
}

TFormTerminalCard::~TFormTerminalCard()
{
    m_terminal->ClearCardUsers();
    // Deleted by hand, ahead of the children that the base destructor removes, so the port is
    // closed while this window's members still exist. A deleted child leaves its parent's list, so
    // it is not deleted twice.
    delete m_reader; // closes the port
    m_reader = nullptr;
}

void TFormTerminalCard::BuildWindow()
{
    auto *bar = addToolBar(tr("Cards"));
    bar->setObjectName(QStringLiteral("barCards"));
    actClose = bar->addAction(tr("Close window"));
    actClose->setObjectName(QStringLiteral("actClose"));
    actRefresh = bar->addAction(tr("Refresh"));
    actRefresh->setObjectName(QStringLiteral("actRefresh"));
    actConnectReader = bar->addAction(tr("Connect to reader"));
    actConnectReader->setObjectName(QStringLiteral("actConnectReader"));
    actSave = bar->addAction(tr("Assign data to card"));
    actSave->setObjectName(QStringLiteral("actSave"));
    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actRefresh, &QAction::triggered, this, &TFormTerminalCard::actRefreshExecute);
    connect(actConnectReader, &QAction::triggered, this, &TFormTerminalCard::actConnectReaderExecute);
    connect(actSave, &QAction::triggered, this, &TFormTerminalCard::actSaveExecute);

    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);

    auto *gbTerminal = new QGroupBox(tr("Terminal"));
    auto *terminalLayout = new QHBoxLayout(gbTerminal);
    lblTerminalName = new QLabel(QStringLiteral("---"));
    lblTerminalName->setObjectName(QStringLiteral("lblTerminalName"));
    terminalLayout->addWidget(lblTerminalName);
    leftLayout->addWidget(gbTerminal);

    gbReader = new QGroupBox(tr("Card reader"));
    gbReader->setObjectName(QStringLiteral("gbReader"));
    auto *readerLayout = new QGridLayout(gbReader);
    readerLayout->addWidget(new QLabel(tr("COM port")), 0, 0);
    QFont bold = font();
    bold.setBold(true);
    lblNoComPortReader = new QLabel(tr("No COM ports"));
    lblNoComPortReader->setObjectName(QStringLiteral("lblNoComPortReader"));
    lblNoComPortReader->setFont(bold);
    QStringList ports;
    // Without ports PortCombo stays null and the label takes its cell in the layout. Code that
    // uses the combo has to check for that.
    if (THelpFunctions::GetComPorts(&ports) > 0) {
        PortCombo = new QComboBox;
        PortCombo->setObjectName(QStringLiteral("PortCombo"));
        PortCombo->addItems(ports);
        PortCombo->setFixedWidth(120);
        PortCombo->installEventFilter(this);
        readerLayout->addWidget(PortCombo, 0, 1);
        lblNoComPortReader->hide();
    }
    readerLayout->addWidget(lblNoComPortReader, 0, 1);
    lblNoReader = new QLabel(tr("No connection with card reader"));
    lblNoReader->setObjectName(QStringLiteral("lblNoReader"));
    lblNoReader->setFont(bold);
    QPalette red = lblNoReader->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblNoReader->setPalette(red);
    // Shown or hidden again by actConnectReaderExecute(), after each attempt to open the reader.
    lblNoReader->hide();
    readerLayout->addWidget(lblNoReader, 1, 0, 1, 2);
    leftLayout->addWidget(gbReader);

    auto *gbData = new QGroupBox(tr("Assign data"));
    auto *dataLayout = new QGridLayout(gbData);
    dataLayout->addWidget(new QLabel(tr("Data read from card:")), 0, 0, 1, 2);
    dataLayout->addWidget(new QLabel(tr("Number:")), 1, 0);
    lblCardNumber = new QLabel;
    lblCardNumber->setObjectName(QStringLiteral("lblCardNumber"));
    dataLayout->addWidget(lblCardNumber, 1, 1);
    dataLayout->addWidget(new QLabel(tr("User:")), 2, 0);
    lblCardUser = new QLabel;
    lblCardUser->setObjectName(QStringLiteral("lblCardUser"));
    dataLayout->addWidget(lblCardUser, 2, 1);
    dataLayout->addWidget(new QLabel(tr("Data selected to save:")), 3, 0, 1, 2);
    dataLayout->addWidget(new QLabel(tr("User:")), 4, 0);
    lblChosenUser = new QLabel;
    lblChosenUser->setObjectName(QStringLiteral("lblChosenUser"));
    dataLayout->addWidget(lblChosenUser, 4, 1);
    leftLayout->addWidget(gbData);
    leftLayout->addStretch();

    gridUsers = new TGridView;
    gridUsers->setObjectName(QStringLiteral("gridUsers"));
    // The grid serves to pick a user; nothing is edited in it.
    gridUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridUsers->SetIdColumns({TDataSourceCardUsers::ColId});
    gridUsers->setItemDelegateForColumn(TDataSourceCardUsers::ColIsEnabled, new TCheckDelegate(gridUsers));
    gridUsers->FilterRow()->SetCheckColumn(TDataSourceCardUsers::ColIsEnabled);

    auto *splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(gridUsers);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
}

// Runs once from the constructor and again on every refresh. The unique connection keeps a row
// change from calling FocusedRowChanged() twice when the selection model is still the same.
void TFormTerminalCard::BindGrid()
{
    TDataSourceCardUsers *source = m_terminal->GetCardUsersDataSource();
    source->SetColumnCaptions({tr("ID"), tr("Lastname"), tr("Firstname"), tr("Card number"), tr("Active")});
    gridUsers->SetSourceModel(source);
    connect(gridUsers->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFormTerminalCard::FocusedRowChanged, Qt::UniqueConnection);
}

void TFormTerminalCard::FocusedRowChanged()
{
    // CardUsers is indexed by the source row, not by the row on screen: with a filter set, the
    // first visible row may be the sixth user, At(5).
    const int row = gridUsers->CurrentSourceRow();
    const TCardUser *user = row >= 0 && row < m_terminal->CardUsers.Count() ? m_terminal->CardUsers.At(row) : nullptr;
    // Without a valid row the last pick stays, both in the label and in IdChosenUser, and a save
    // still uses it.
    if (!user)
        return;
    lblChosenUser->setText(user->Surname() + QLatin1Char(' ') + user->FirstName());
    IdChosenUser = user->Id();
}

void TFormTerminalCard::actConnectReaderExecute()
{
    // A reader on another port than the open one is reopened there.
    if (m_reader->IsOpen() && m_reader->Settings().PortName != m_terminal->PortComReader())
        m_reader->Close();
    // Setup comes after the close above and before Open(), so the reader opens with the port the
    // terminal holds now. The constructor and the action share this path, so pressing the action
    // again also retries a failed connection.
    m_reader->SetupReader(DeskReaderType, m_terminal->PortComReader());
    lblNoReader->setVisible(!m_reader->Open());
}

void TFormTerminalCard::CardRead(const QString &cardNumber)
{
    CardNumber = cardNumber;
    lblCardNumber->setText(cardNumber);
    // A fresh object for every card, so nothing of the previous card's holder is carried over into
    // the label or IdCardUser.
    TCardUser user;
    TManagerCustomTerminal::Instance()->FindCardUser(m_terminal->Id(), cardNumber, user);
    lblCardUser->setText(user.Name());
    IdCardUser = user.IdCardUser();
}

void TFormTerminalCard::actRefreshExecute()
{
    gridUsers->ClearFiltersAndSort();
    // The mark must be set before BindGrid(), which asks the terminal for its data source again.
    m_terminal->CardUsersStale = true;
    BindGrid();
}

void TFormTerminalCard::actSaveExecute()
{
    TResultRec result;
    // The ids and the number go over as they are, 0 or empty when no card was read or no user
    // picked; the result alone decides which message appears.
    TManagerCustomTerminal::Instance()->AssignCard(IdCardUser, IdChosenUser, CardNumber, *m_terminal, result);
    if (result.Ok) {
        ShowInfoMessage(strtxtTerminalCard_002);
        // Looks the same card up again, so the label shows the new holder and IdCardUser fits the
        // stored assignment before another save.
        CardRead(CardNumber);
    } else {
        ShowErrorMessage(result.Message.isEmpty() ? strtxtTerminalCard_003 : result.Message);
    }
}

void TFormTerminalCard::PortComboChanged()
{
    // Changes the terminal object only. The reader moves to the new port when
    // actConnectReaderExecute() runs next, and the port is stored when the window closes.
    m_terminal->SetPortComReader(PortCombo->currentIndex() >= 0 ? PortCombo->currentText() : QString());
}

bool TFormTerminalCard::eventFilter(QObject *watched, QEvent *event)
{
    // Enter and Escape in the port choice neither close the window nor trigger anything.
    if (watched == PortCombo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            return true;
    }
    return TRibbonForm::eventFilter(watched, event);
}

void TFormTerminalCard::showEvent(QShowEvent *event)
{
    TRibbonForm::showEvent(event);
    // Gives the grid the keyboard, so the arrow keys pick a user right away.
    gridUsers->setFocus();
}

void TFormTerminalCard::closeEvent(QCloseEvent *event)
{
    // The reader's port goes to the settings file only when it changed.
    TResultRec saved;
    // Stored here rather than at each change of the combo, so only the last choice counts.
    TManagerCustomTerminal::Instance()->SaveReaderPort(*m_terminal, saved);
    TRibbonForm::closeEvent(event);
}
