#include "frmTerminalList.h"

#include "cDataSourceTerminals.h"
#include "cItemTerminal.h"
#include "cManagerCustomTerminal.h"
#include "cManagerTerminals.h"
#include "frmAppMessages.h"
#include "frmTerminalCard.h"
#include "frmTerminalConfig.h"
#include "uAccessCheck.h"
#include "uAutomatRegistry.h"
#include "uCheckDelegate.h"
#include "uFrmResource.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"

#include <QAction>
#include <QToolBar>

QPointer<TFormTerminalList> TFormTerminalList::s_instance;

TFormTerminalList *TFormTerminalList::Instance()
{
    if (!s_instance)
        s_instance = new TFormTerminalList;
    return s_instance;
}

TFormTerminalList::TFormTerminalList(QWidget *owner)
    : TFormAncestorForMDIChild(owner, MDIChild)
{
    setObjectName(QStringLiteral("FormTerminalList"));
    setWindowTitle(tr("Terminal list"));
    SetAskToSaveOnClose(false);

    auto *bar = addToolBar(tr("Terminals"));
    bar->setObjectName(QStringLiteral("barTerminals"));
    actClose = bar->addAction(tr("Close"));
    actClose->setObjectName(QStringLiteral("actClose"));
    actElemRefresh = bar->addAction(tr("Refresh"));
    actElemRefresh->setObjectName(QStringLiteral("actElemRefresh"));
    actElemAddItem = bar->addAction(tr("Add"));
    actElemAddItem->setObjectName(QStringLiteral("actElemAddItem"));
    actElemEdit = bar->addAction(tr("Edit"));
    actElemEdit->setObjectName(QStringLiteral("actElemEdit"));
    actElemDelItem = bar->addAction(tr("Delete"));
    actElemDelItem->setObjectName(QStringLiteral("actElemDelItem"));
    actCard = bar->addAction(tr("Assign card"));
    actCard->setObjectName(QStringLiteral("actCard"));
    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actElemRefresh, &QAction::triggered, this, &TFormTerminalList::actElemRefreshExecute);
    connect(actElemAddItem, &QAction::triggered, this, &TFormTerminalList::actElemAddItemExecute);
    connect(actElemEdit, &QAction::triggered, this, &TFormTerminalList::actElemEditExecute);
    connect(actElemDelItem, &QAction::triggered, this, &TFormTerminalList::actElemDelItemExecute);
    connect(actCard, &QAction::triggered, this, &TFormTerminalList::actCardExecute);

    gridElements = new TGridView;
    gridElements->setObjectName(QStringLiteral("gridElements"));
    gridElements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridElements->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridElements->SetIdColumns({TermColId, TermColIsModified, TermColIsDeleted});
    gridElements->setItemDelegateForColumn(TermColIsActive, new TCheckDelegate(gridElements));
    gridElements->FilterRow()->SetCheckColumn(TermColIsActive);
    connect(gridElements, &QAbstractItemView::doubleClicked, this, &TFormTerminalList::actElemEditExecute);
    setCentralWidget(gridElements);
    AddGrid(gridElements);

    SetDataChanged = [] { TManagerTerminals::Instance()->NeedsReload = true; };
    BindDataSources = [this] { BindGrid(); };
    BindGrid();

    RegisterAction(actElemAddItem, ActionAdd);
    RegisterAction(actElemDelItem, ActionDelete);
    ApplyRights(TManagerCustomTerminal::TerminalsRight);
    // Terminals are not removed from the list.
    actElemDelItem->setEnabled(false);
}

TFormTerminalList::~TFormTerminalList() = default;

void TFormTerminalList::BindGrid()
{
    TDataSourceTerminals *source = TManagerTerminals::Instance()->GetTerminalsDataSource();
    source->SetColumnCaptions({tr("ID"), tr("Terminal name"), tr("Active"), QString(), QString()});
    gridElements->SetSourceModel(source);
}

void TFormTerminalList::RefreshData(const QString &className)
{
    ReloadWhenNamed(className, TManagerTerminals::Instance()->NeedsReload);
}

int TFormTerminalList::FocusedTerminalId() const
{
    const int row = gridElements->CurrentSourceRow();
    const TItemTerminal *terminal = TManagerTerminals::Instance()->GetTerminalsDataSource()->GetItem(row);
    return terminal ? terminal->Id() : 0;
}

void TFormTerminalList::actElemRefreshExecute()
{
    RefreshGrids();
}

void TFormTerminalList::actElemAddItemExecute()
{
    TFormTerminalConfig::Create(0)->show();
}

void TFormTerminalList::actElemEditExecute()
{
    const int id = FocusedTerminalId();
    if (id <= 0 || TAutomatRegistry::IsUsedByAutomat(id))
        return;
    TFormTerminalConfig *window = TFormTerminalConfig::FindConfigWindow(id);
    if (!window)
        window = TFormTerminalConfig::Create(id);
    window->show();
    window->raise();
}

void TFormTerminalList::actElemDelItemExecute()
{
    // Terminals are kept; the action is disabled and, when run, only lets go of the terminal's window.
    const int id = FocusedTerminalId();
    if (id <= 0 || TAutomatRegistry::IsUsedByAutomat(id))
        return;
    if (!AskQuestion(strtxtFormTerminalList_001))
        return;
    if (TFormTerminalConfig *window = TFormTerminalConfig::FindConfigWindow(id))
        window->close();
    else
        actElemRefreshExecute();
}

void TFormTerminalList::actCardExecute()
{
    const int id = FocusedTerminalId();
    if (id <= 0)
        return;
    TFormTerminalCard *window = TFormTerminalCard::Instance(id);
    window->show();
    window->raise();
}
