/*
 * Shows access groups, their members, the focused group's right levels and the pickable users in
 * four linked grids, all backed by one shared manager. A change of group row goes to the groups
 * model, whose signal comes back here to repaint the rights and update the member buttons. Edits
 * stay in the manager's working copy until the save step runs. Two limits apply on top of the
 * window's own right: a user is not offered levels above his own, and cannot add members to a
 * group holding such a level.
 */
#include "frmAccessRights.h"

#include "cDataSourceAccessGroups.h"
#include "cItemDictionaryItem.h"
#include "cManagerAccessGroups.h"
#include "cManagerDictionaries.h"
#include "cManagerUsers.h"
#include "frmAppMessages.h"
#include "uAccessCheck.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QAction>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int AccessKindsDictionary = 3;
// This is a user id. The groups with fixed levels are tested by their own ids in CanChangeLevels.
constexpr int BuiltInAdminId = 1;

TManagerAccessGroups *Manager()
{
    return TManagerAccessGroups::Instance();
}

} // namespace

// The pointer is a QPointer, which turns null when the window is destroyed, so the next call
// builds a new window instead of returning a dead one.
TFormAccessRights *TFormAccessRights::Instance()
{
    if (!s_instance)
        s_instance = new TFormAccessRights();
    return s_instance;
}

// The order matters: grids and actions come first, then the hooks for the base class, then the
// first binding, which already uses both. Rights are applied after the actions are registered, and
// the member buttons are updated last, once m_canChange is known.
TFormAccessRights::TFormAccessRights()
    : FocusedView(new TFocusedViewTracker(this))
{
    using G = TDataSourceAccessGroups;
    using M = TDataSourceUsersGroups;
    using R = TDataSourceAccessTypes;
    using U = TDataSourceSimpleUsers;
    setObjectName(QStringLiteral("frmAccessRights"));
    setWindowTitle(tr("Access rights"));

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    // The order in which children are created gives the layout from left to right: groups above
    // their members, then the rights, then the users with their buttons.
    auto *gridGroups = new QSplitter(Qt::Vertical, splitter);
    gridGroups->setObjectName(QStringLiteral("gridGroups"));
    gridGroupsTableView = new TGridView(gridGroups);
    gridGroupsTableView->setObjectName(QStringLiteral("gridGroupsTableView"));
    gridGroupsUsersViewTable = new TGridView(gridGroups);
    gridGroupsUsersViewTable->setObjectName(QStringLiteral("gridGroupsUsersViewTable"));
    gridAccessRightsTableView = new TGridView(splitter);
    gridAccessRightsTableView->setObjectName(QStringLiteral("gridAccessRightsTableView"));
    auto *usersPanel = new QWidget(splitter);
    auto *buttons = new QVBoxLayout;
    auto *usersLayout = new QHBoxLayout(usersPanel);
    usersLayout->setContentsMargins(0, 0, 0, 0);
    // Added before the grid, so the two member buttons stand between the rights and the users.
    usersLayout->addLayout(buttons);
    gridUsersTableView = new TGridView(usersPanel);
    gridUsersTableView->setObjectName(QStringLiteral("gridUsersTableView"));
    usersLayout->addWidget(gridUsersTableView);
    setCentralWidget(splitter);

    gridGroupsTableView->SetIdColumns({G::ColId, G::ColIsModified, G::ColIsDeleted, G::ColIdAuthor});
    gridGroupsUsersViewTable->SetIdColumns({M::ColId, M::ColIsModified, M::ColIsDeleted});
    gridAccessRightsTableView->SetIdColumns({R::ColId});
    gridUsersTableView->SetIdColumns({U::ColId});
    gridGroupsTableView->Proxy()->setHeaderData(G::ColName, Qt::Horizontal, tr("Group name"));
    gridGroupsUsersViewTable->Proxy()->setHeaderData(M::ColName, Qt::Horizontal, tr("Surname and first name"));
    gridAccessRightsTableView->Proxy()->setHeaderData(R::ColName, Qt::Horizontal, tr("Right name"));
    gridAccessRightsTableView->Proxy()->setHeaderData(R::ColStatus, Qt::Horizontal, tr("Access kind"));
    gridUsersTableView->Proxy()->setHeaderData(U::ColName, Qt::Horizontal, tr("Surname and first name"));
    gridUsersTableView->Proxy()->setHeaderData(U::ColIsEnabled, Qt::Horizontal, tr("Active"));
    gridGroupsTableView->setItemDelegateForColumn(G::ColName, new TTextDelegate(100, false, this));
    gridUsersTableView->setItemDelegateForColumn(U::ColIsEnabled, new TCheckDelegate(this));
    auto *kinds = new TLookupDelegate(this);
    // Runs whenever the delegate asks for entries, so it sees the AccessKinds and the right levels
    // of that moment, not those from when the window was built.
    kinds->Entries = [this](const QModelIndex &index) {
        // Nobody is offered a level above his own for the right (user 1 holds every level).
        const auto *right = qobject_cast<const TAccessType *>(Manager()->RightsDataSource->GetRowItem(index.row()));
        // User 1 gets the full list, as does a row without a right.
        if (!right || TManagerUsers::CurrentUserId() == BuiltInAdminId)
            return AccessKinds;
        const int own = TAccessCheck::RightLevel(right->IdRight());
        TLookupList entries;
        // The level already set stays in the list even when it is above the user's own. With an
        // own level of 1 and a right standing at 3, kinds 1 and 3 are offered but 2 is not.
        for (const auto &entry : std::as_const(AccessKinds))
            if (entry.first <= own || entry.first == right->Status())
                entries << entry;
        return entries;
    };
    gridAccessRightsTableView->setItemDelegateForColumn(R::ColStatus, kinds);
    // Row and column are ignored because all rows belong to the focused group, which alone decides
    // whether they may be edited.
    gridAccessRightsTableView->Proxy()->SetEditGuard([this](int, int) { return CanChangeLevels(); });
    // Members are not edited in place; they change through the add and remove actions.
    gridGroupsUsersViewTable->Proxy()->SetEditGuard([](int, int) { return false; });
    // Only the groups and members grids are tracked. actUserDelExecute relies on this to tell
    // whether a member was the last thing focused.
    for (TGridView *view : {gridGroupsTableView, gridGroupsUsersViewTable})
        FocusedView->Track(view);
    for (TGridView *view :
         {gridGroupsTableView, gridGroupsUsersViewTable, gridAccessRightsTableView, gridUsersTableView})
        AddGrid(view);

    QToolBar *bar = addToolBar(tr("Access rights"));
    bar->setObjectName(QStringLiteral("barAccessRights"));
    actClose = bar->addAction(tr("Close"));
    actAccessRefresh = bar->addAction(tr("Refresh"));
    actAccessAddItem = bar->addAction(tr("Add"));
    actAccessAddItem->setToolTip(tr("Add new group"));
    actAccessDelItem = bar->addAction(tr("Delete"));
    actAccessDelItem->setToolTip(tr("Delete group"));
    actAccessSave = bar->addAction(tr("Save"));
    actAccessSave->setToolTip(tr("Save access rights"));
    // These two actions are not on the toolbar, so they get the window as parent here and their
    // own buttons in the loop below.
    actUserAdd = new QAction(QStringLiteral("<"), this);
    actUserAdd->setToolTip(tr("Add user to group"));
    actUserDel = new QAction(QStringLiteral(">"), this);
    actUserDel->setToolTip(tr("Remove user from group"));
    for (QAction *action : {actUserAdd, actUserDel}) {
        auto *button = new QToolButton(usersPanel);
        button->setDefaultAction(action);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    actClose->setObjectName(QStringLiteral("actClose"));
    actAccessRefresh->setObjectName(QStringLiteral("actAccessRefresh"));
    actAccessAddItem->setObjectName(QStringLiteral("actAccessAddItem"));
    actAccessDelItem->setObjectName(QStringLiteral("actAccessDelItem"));
    actAccessSave->setObjectName(QStringLiteral("actAccessSave"));
    actUserAdd->setObjectName(QStringLiteral("actUserAdd"));
    actUserDel->setObjectName(QStringLiteral("actUserDel"));
    RegisterAction(actAccessAddItem, ActionAdd);
    RegisterAction(actAccessDelItem, ActionDelete);
    RegisterAction(actAccessSave, ActionSave);
    RegisterAction(actUserAdd, ActionAdd);
    RegisterAction(actUserDel, ActionDelete);

    TManagerAccessGroups *manager = Manager();
    // The hooks give the base class this window's own way to save, check, reload and drop data.
    // They hold the manager's pointer and need no lookup later.
    SaveStep = [manager](TResultRec &result) { manager->Save(result); };
    IsDataModified = [manager] { return manager->IsModified(); };
    SetDataChanged = [manager] { manager->NeedsLoad = true; };
    // Kept as a hook and also called below. In that first call m_canChange is still false, so both
    // member buttons stay disabled until the rights are read.
    BindDataSources = [this, manager] {
        gridGroupsTableView->SetSourceModel(manager->GetGroupsDataSource());
        gridGroupsUsersViewTable->SetSourceModel(manager->MembersDataSource);
        gridAccessRightsTableView->SetSourceModel(manager->RightsDataSource);
        gridUsersTableView->SetSourceModel(manager->GetSimpleUsersDataSource());
        gridUsersTableView->FilterRow()->SetCheckColumn(U::ColIsEnabled);
        FillAccessKinds();
        UpdateMemberActions();
    };
    DropEditCopy = [manager] { manager->ClearEditCopy(); };
    FocusFailedSaveRow = false;
    BindDataSources();
    // Group focus travels through the model: the row is stored there, and its signal then calls
    // FocusedGroupChanged. Code that needs the focused group asks the model, not the grid.
    FollowMasterRow(gridGroupsTableView, [manager](int row) { manager->GroupsDataSource->SetCurrentGroupRow(row); });
    connect(manager->GroupsDataSource, &TDataSourceAccessGroups::currentGroupRowChanged, this,
            &TFormAccessRights::FocusedGroupChanged);
    // Changing a level can lift the group above the user's own rights or bring it back within
    // them, so the add button is checked again after each edit.
    connect(manager->RightsDataSource, &QAbstractItemModel::dataChanged, this, &TFormAccessRights::UpdateMemberActions);
    ApplyRights(RightAccessRights);
    // Must be set before the update that follows, which disables both member buttons while it is
    // false.
    m_canChange = TAccessCheck::RightLevel(RightAccessRights) > AccessViewLevel;
    UpdateMemberActions();

    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actAccessRefresh, &QAction::triggered, this, [this] { RefreshGrids(); });
    connect(actAccessAddItem, &QAction::triggered, this,
            [this, manager] { AddRow(gridGroupsTableView, [manager](TResultRec &r) { manager->AddGroup(r); }); });
    connect(actAccessDelItem, &QAction::triggered, this, [this, manager] {
        DeleteRow(gridGroupsTableView, [manager](int row, TResultRec &r) { manager->DeleteGroup(row, r); });
    });
    // After a failed save the focus returns to the groups grid.
    connect(actAccessSave, &QAction::triggered, this, [this] {
        if (!SaveData(true))
            gridGroupsTableView->setFocus();
    });
    connect(actUserAdd, &QAction::triggered, this, &TFormAccessRights::actUserAddExecute);
    connect(actUserDel, &QAction::triggered, this, &TFormAccessRights::actUserDelExecute);
    resize(900, 500);
}

TFormAccessRights::~TFormAccessRights()
{
    // The base empties the edit copy after this part of the window is gone.
    disconnect(Manager()->GroupsDataSource, nullptr, this, nullptr);
    // A late dataChanged would otherwise reach UpdateMemberActions while the window is being torn
    // down.
    disconnect(Manager()->RightsDataSource, nullptr, this, nullptr);
}

void TFormAccessRights::RefreshData(const QString &className)
{
    ReloadWhenNamed(className, Manager()->NeedsLoad);
}

// Pairs each dictionary item's id, used as the level, with its name. The list is emptied first, so
// binding again does not double the entries.
void TFormAccessRights::FillAccessKinds()
{
    TObjectList<TDictionaryItem> items;
    TManagerDictionaries::Instance()->GetDictionaryItems(items, AccessKindsDictionary);
    AccessKinds.clear();
    for (const TDictionaryItem *item : items)
        AccessKinds.append({item->Id(), item->Name()});
    // The names come from the delegate's list, not from the model, so the model does not announce
    // the change and the cells must be repainted here.
    gridAccessRightsTableView->viewport()->update();
}

// The rights rows now stand for another group, with other levels and perhaps another answer from
// CanChangeLevels.
void TFormAccessRights::FocusedGroupChanged()
{
    gridAccessRightsTableView->viewport()->update();
    UpdateMemberActions();
}

// Groups 1 and 2 keep their levels whoever is logged in, and without a focused group nothing can
// be edited.
bool TFormAccessRights::CanChangeLevels() const
{
    const TAccessGroup *group = Manager()->GroupsDataSource->GetItem(Manager()->GroupsDataSource->CurrentGroupRow());
    if (!group || group->Id() == 1 || group->Id() == 2)
        return false;
    // A group not saved yet has no stored record to compare with, so a right above view level is
    // enough.
    if (group->Id() <= 0)
        return TAccessCheck::RightLevel(RightAccessRights) > AccessViewLevel;
    // The author is taken from the record found by id, not from the row being edited; if none is
    // found, author 0 is checked.
    const TAccessGroup *stored = Manager()->FindGroupById(group->Id());
    return TAccessCheck::CanModifyRecord(stored ? stored->IdAuthor() : 0, RightAccessRights);
}

bool TFormAccessRights::CanJoinFocusedGroup() const
{
    const TAccessGroup *group = Manager()->GroupsDataSource->GetItem(Manager()->GroupsDataSource->CurrentGroupRow());
    if (!group)
        return true; // the manager names what is missing
    if (!TAccessCheck::CanModifyRecord(group->IdAuthor(), RightAccessRights))
        return false;
    // Comes after the author check, so user 1 skips only the comparison of levels and must still
    // be allowed to modify the group.
    if (TManagerUsers::CurrentUserId() == BuiltInAdminId)
        return true;
    // One level too high is enough to refuse: if the group holds 3 for a right where the user has
    // 2, he cannot add anyone, himself included.
    for (const TAccessType *right : group->Rights)
        if (right->Status() > TAccessCheck::RightLevel(right->IdRight()))
            return false;
    return true;
}

void TFormAccessRights::UpdateMemberActions()
{
    if (!actUserAdd)
        return;
    // Adding depends on the focused group's levels. Removing does not, as it grants nothing, so it
    // needs only the window's right.
    actUserAdd->setEnabled(m_canChange && CanJoinFocusedGroup());
    actUserDel->setEnabled(m_canChange);
}

void TFormAccessRights::actUserAddExecute()
{
    // Ends any open edit in the groups grid first, so the manager works with the group as it was
    // typed.
    gridGroupsTableView->CommitEdit();
    const int row = gridUsersTableView->CurrentSourceRow();
    const auto *users = qobject_cast<TGridModelBase *>(gridUsersTableView->SourceModel());
    // A missing model and a missing row both end as a null user and lead to the same warning.
    const TItemDBBase *user = users && row >= 0 ? users->GetRowItem(row) : nullptr;
    if (!user) {
        ShowWarningMessage(strtxtFormAccessRights001);
        return;
    }
    // A user without a stored id cannot be referred to by a membership, so the request is dropped
    // without a message.
    if (user->Id() <= 0)
        return;
    TResultRec result;
    Manager()->AddUserToGroup(user->Id(), user->Name(), result);
    // The result's code serves as the member row to focus. This branch also takes a failure that
    // carries no message.
    if (result.Ok || result.Message.isEmpty())
        gridGroupsUsersViewTable->FocusSourceRow(result.Code);
    else
        ShowWarningMessage(result.Message);
}

void TFormAccessRights::actUserDelExecute()
{
    // The row to remove comes from the members grid, so the action refuses to run when another
    // tracked grid, or none, was focused last.
    if (FocusedView->Current() != gridGroupsUsersViewTable) {
        ShowWarningMessage(strtxtManagerAccessGroup010);
        return;
    }
    DeleteRow(gridGroupsUsersViewTable, [](int row, TResultRec &r) { Manager()->RemoveUserFromGroup(row, r); });
}
