/*
 * Presents the users in an editable grid and ties that grid to TManagerUsers, which holds the
 * records and their edit copy. The constructor builds the grid and the tool bar, then fills the
 * callbacks inherited from the base class: saving, asking for changes, forcing a reload, binding
 * the grid and dropping the edit copy. The tool bar actions go through the inherited AddRow,
 * DeleteRow, RefreshGrids and SaveData. A successful save marks both the users and the access
 * groups for reloading and notifies the access rights window.
 */
#include "frmUsers.h"

#include "cDataSourceUsers.h"
#include "cManagerAccessGroups.h"
#include "cManagerUsers.h"
#include "uAccessCheck.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uMainFormInterface.h"
#include "uManagementGrid.h"
#include "uTypes.h"

#include <QAction>
#include <QToolBar>

// s_instance is a QPointer, so it turns null when the window is destroyed and the next call builds
// a fresh one. With the constructor private, this keeps the program to one users window at a time.
TFormUsers *TFormUsers::Instance()
{
    if (!s_instance)
        s_instance = new TFormUsers();
    return s_instance;
}

TFormUsers::TFormUsers()
    : gridUsersTableView(new TGridView(this))
{
    using C = TDataSourceUsers;
    setObjectName(QStringLiteral("frmUsers"));
    setWindowTitle(tr("Users"));
    gridUsersTableView->setObjectName(QStringLiteral("gridUsersTableView"));
    setCentralWidget(gridUsersTableView);
    gridUsersTableView->SetIdColumns({C::ColId, C::ColIsModified, C::ColIsDeleted, C::ColIdAuthor});
    TGridFilterProxy *proxy = gridUsersTableView->Proxy();
    proxy->setHeaderData(C::ColSurname, Qt::Horizontal, tr("Surname"));
    proxy->setHeaderData(C::ColFirstName, Qt::Horizontal, tr("First name"));
    proxy->setHeaderData(C::ColIsEnabled, Qt::Horizontal, tr("Active"));
    proxy->setHeaderData(C::ColLogin, Qt::Horizontal, tr("Login"));
    proxy->setHeaderData(C::ColPassword, Qt::Horizontal, tr("Password"));
    gridUsersTableView->setItemDelegateForColumn(C::ColSurname, new TTextDelegate(50, false, this));
    gridUsersTableView->setItemDelegateForColumn(C::ColFirstName, new TTextDelegate(50, false, this));
    gridUsersTableView->setItemDelegateForColumn(C::ColIsEnabled, new TCheckDelegate(this));
    gridUsersTableView->setItemDelegateForColumn(C::ColLogin, new TTextDelegate(20, false, this));
    gridUsersTableView->setItemDelegateForColumn(C::ColPassword, new TTextDelegate(20, true, this));
    AddGrid(gridUsersTableView);

    QToolBar *bar = addToolBar(tr("Users"));
    bar->setObjectName(QStringLiteral("barUsers"));
    actClose = bar->addAction(tr("Close"));
    actUserRefresh = bar->addAction(tr("Refresh"));
    actUserAdd = bar->addAction(tr("Add"));
    actUserDel = bar->addAction(tr("Delete"));
    actUserSave = bar->addAction(tr("Save"));
    actUserSave->setToolTip(tr("Save changes"));
    actClose->setObjectName(QStringLiteral("actClose"));
    actUserRefresh->setObjectName(QStringLiteral("actUserRefresh"));
    actUserAdd->setObjectName(QStringLiteral("actUserAdd"));
    actUserDel->setObjectName(QStringLiteral("actUserDel"));
    actUserSave->setObjectName(QStringLiteral("actUserSave"));
    RegisterAction(actUserAdd, ActionAdd);
    RegisterAction(actUserDel, ActionDelete);
    RegisterAction(actUserSave, ActionSave);

    TManagerUsers *manager = TManagerUsers::Instance();
    SaveStep = [manager](TResultRec &result) {
        manager->Save(result);
        // A failed save returns here with both NeedsLoad flags as they were, and no other window
        // is notified.
        if (!result.Ok)
            return;
        // An open access rights window offers the saved users at once.
        manager->NeedsLoad = true;
        TManagerAccessGroups::Instance()->NeedsLoad = true;
        // Without a registered main form the notification is skipped; the reload flags are already
        // set by then.
        if (TMainFormInterface *frame = TMainFormInterface::Registered())
            frame->NotifyChildren(QStringLiteral("TFormAccessRights"));
    };
    IsDataModified = [manager] { return manager->IsModified(); };
    SetDataChanged = [manager] { manager->NeedsLoad = true; };
    // The filter row settings belong to the binding, so running this callback again applies them
    // to the new source model as well.
    BindDataSources = [this, manager] {
        gridUsersTableView->SetSourceModel(manager->GetUsersDataSource());
        gridUsersTableView->FilterRow()->SetCheckColumn(C::ColIsEnabled);
        // The password takes no part in filtering.
        if (QWidget *cell = gridUsersTableView->FilterRow()->FilterCell(C::ColPassword))
            cell->setEnabled(false);
    };
    DropEditCopy = [manager] { manager->ClearEditCopy(); };
    // This first run needs the assignment above; an earlier call would find the callback empty.
    BindDataSources();
    // Add, Delete and Save were registered above with their kind of action; Close and Refresh were
    // not.
    ApplyRights(RightUsers);

    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actUserRefresh, &QAction::triggered, this, [this] { RefreshGrids(); });
    connect(actUserAdd, &QAction::triggered, this,
            [this, manager] { AddRow(gridUsersTableView, [manager](TResultRec &r) { manager->AddUser(r); }); });
    connect(actUserDel, &QAction::triggered, this, [this, manager] {
        DeleteRow(
            gridUsersTableView, [manager](int row, TResultRec &r) { manager->DeleteUser(row, r); }, true);
    });
    connect(actUserSave, &QAction::triggered, this, [this] { SaveData(true); });
    resize(700, 450);
}

TFormUsers::~TFormUsers() = default;

// Notifications from other windows are ignored, whatever class name they carry.
void TFormUsers::RefreshData(const QString &)
{}
