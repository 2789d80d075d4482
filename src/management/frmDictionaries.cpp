/*
 * Edits dictionaries in a master grid and the focused dictionary's elements in a detail grid, both
 * fed by one shared manager. Moving in the master grid tells the elements model which dictionary
 * to show. The window supplies hooks for saving, binding and dropping the working copy, while
 * adding, deleting and refreshing go through helpers of the base class. Delete is one action for
 * both grids and depends on which was focused last.
 */
#include "frmDictionaries.h"

#include "cDataSourceDictionaries.h"
#include "cManagerDictionaries.h"
#include "uAccessCheck.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"
#include "uManagementGrid.h"
#include "uTypes.h"

#include <QAction>
#include <QSplitter>
#include <QToolBar>

// The QPointer becomes null when the window is destroyed, so a closed and deleted window is built
// anew on the next call.
TFormDictionaries *TFormDictionaries::Instance()
{
    if (!s_instance)
        s_instance = new TFormDictionaries();
    return s_instance;
}

// Grids and actions must exist before the hooks are bound, and the actions are registered before
// ApplyRights is called for the dictionaries right.
TFormDictionaries::TFormDictionaries()
    : gridMasterTableView(nullptr)
    , gridDetailTableView(nullptr)
    , FocusedView(new TFocusedViewTracker(this))
{
    setObjectName(QStringLiteral("frmDictionaries"));
    setWindowTitle(tr("Dictionaries"));
    auto *grid = new QSplitter(Qt::Vertical, this);
    grid->setObjectName(QStringLiteral("gridDictionaries"));
    gridMasterTableView = new TGridView(grid);
    gridMasterTableView->setObjectName(QStringLiteral("gridMasterTableView"));
    gridDetailTableView = new TGridView(grid);
    gridDetailTableView->setObjectName(QStringLiteral("gridDetailTableView"));
    setCentralWidget(grid);
    gridMasterTableView->Proxy()->setHeaderData(DictColName, Qt::Horizontal, tr("Dictionary name"));
    gridDetailTableView->Proxy()->setHeaderData(DictColName, Qt::Horizontal, tr("Dictionary element name"));
    const QList<int> hidden = {DictColId, DictColIsModified, DictColIsDeleted, DictColIdAuthor};
    // Both grids use the same column numbers, so one loop can set up both. Each delegate belongs
    // to its view and is deleted with it.
    for (TGridView *view : {gridMasterTableView, gridDetailTableView}) {
        view->SetIdColumns(hidden);
        view->setItemDelegateForColumn(DictColName, new TTextDelegate(100, false, view));
        view->setItemDelegateForColumn(DictColIsActive, new TCheckDelegate(view));
        view->Proxy()->setHeaderData(DictColIsActive, Qt::Horizontal, tr("Active"));
        FocusedView->Track(view);
        AddGrid(view);
    }

    QToolBar *bar = addToolBar(tr("Dictionaries"));
    bar->setObjectName(QStringLiteral("barDictionaries"));
    actClose = bar->addAction(tr("Close"));
    actDictRefresh = bar->addAction(tr("Refresh"));
    actDictAdd = bar->addAction(tr("Add dictionary"));
    actDictAddItem = bar->addAction(tr("Add element"));
    actDictDelItem = bar->addAction(tr("Delete"));
    actDictSave = bar->addAction(tr("Save"));
    actClose->setObjectName(QStringLiteral("actClose"));
    actDictRefresh->setObjectName(QStringLiteral("actDictRefresh"));
    actDictAdd->setObjectName(QStringLiteral("actDictAdd"));
    actDictAddItem->setObjectName(QStringLiteral("actDictAddItem"));
    actDictDelItem->setObjectName(QStringLiteral("actDictDelItem"));
    actDictSave->setObjectName(QStringLiteral("actDictSave"));
    RegisterAction(actDictAdd, ActionAdd);
    RegisterAction(actDictAddItem, ActionAdd);
    RegisterAction(actDictDelItem, ActionDelete);
    RegisterAction(actDictSave, ActionSave);

    TManagerDictionaries *manager = TManagerDictionaries::Instance();
    SaveStep = [manager](TResultRec &result) { manager->Save(result); };
    IsDataModified = [manager] { return manager->IsModified(); };
    SetDataChanged = [manager] { manager->NeedsLoad = true; };
    // Stored for the base class and called once below. The check filter is set after the model,
    // for the active column of both grids.
    BindDataSources = [this, manager] {
        gridMasterTableView->SetSourceModel(manager->GetDataSource());
        gridDetailTableView->SetSourceModel(manager->ItemsDataSource);
        gridMasterTableView->FilterRow()->SetCheckColumn(DictColIsActive);
        gridDetailTableView->FilterRow()->SetCheckColumn(DictColIsActive);
    };
    DropEditCopy = [manager] { manager->ClearEditList(); };
    BindDataSources();
    // Passes the focused dictionary's row to the elements model, which is how the detail grid
    // follows the master grid.
    FollowMasterRow(gridMasterTableView, [manager](int row) { manager->ItemsDataSource->SetMasterRow(row); });
    ApplyRights(RightDictionaries);

    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actDictRefresh, &QAction::triggered, this, [this] { RefreshGrids(); });
    connect(actDictAdd, &QAction::triggered, this,
            [this, manager] { AddRow(gridMasterTableView, [manager](TResultRec &r) { manager->AddDictionary(r); }); });
    connect(actDictAddItem, &QAction::triggered, this, [this, manager] {
        // Ends an open edit in the master grid before the element is added, so a dictionary name
        // still being typed is not left behind in the editor.
        gridMasterTableView->CommitEdit();
        AddRow(
            gridDetailTableView, [manager](TResultRec &r) { manager->AddDictionaryItem(r); }, true);
    });
    connect(actDictDelItem, &QAction::triggered, this, &TFormDictionaries::actDictDelItemExecute);
    connect(actDictSave, &QAction::triggered, this, [this] { SaveData(true); });
    resize(600, 500);
}

TFormDictionaries::~TFormDictionaries() = default;

// Does nothing, so a data change announced by name does not reload this window; the Refresh action
// does so through RefreshGrids.
void TFormDictionaries::RefreshData(const QString &)
{}

void TFormDictionaries::actDictDelItemExecute()
{
    TManagerDictionaries *manager = TManagerDictionaries::Instance();
    // Elements are deleted only when the detail grid had the focus last. Any other state,
    // including no focused grid yet, aims at the focused dictionary.
    if (FocusedView->Current() == gridDetailTableView) {
        DeleteRow(
            gridDetailTableView, [manager](int row, TResultRec &r) { manager->DeleteDictionaryItem(row, r); }, true);
    } else {
        DeleteRow(
            gridMasterTableView, [manager](int row, TResultRec &r) { manager->DeleteDictionary(row, r); }, true);
    }
}
