#pragma once

#include "uAncestorForMDIChild.h"
#include "uManagementGrid.h"

#include <QPointer>

class QAction;
class QToolButton;

// The access groups with their members, the level of the focused group for every protected action, and the users
// to pick members from.
class TFormAccessRights : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    static TFormAccessRights *Instance();
    static bool Exists() { return !s_instance.isNull(); }
    ~TFormAccessRights() override;

    // Reloads every list when the access groups data changed (a users save, say).
    void RefreshData(const QString &className) override;

    TGridView *gridGroupsTableView;
    TGridView *gridGroupsUsersViewTable;
    TGridView *gridAccessRightsTableView;
    TGridView *gridUsersTableView;
    QAction *actClose;
    QAction *actAccessRefresh;
    QAction *actAccessAddItem;
    QAction *actAccessDelItem;
    QAction *actAccessSave;
    QAction *actUserAdd;
    QAction *actUserDel;
    TFocusedViewTracker *FocusedView;
    // The access kinds (id = level, name) offered in the level column.
    TLookupList AccessKinds;

private:
    TFormAccessRights();
    void FillAccessKinds();
    void FocusedGroupChanged();
    // Whether the levels of the focused group may be changed here.
    bool CanChangeLevels() const;
    // Whether a member may join the focused group: its levels stay within the user's own (or user 1).
    bool CanJoinFocusedGroup() const;
    void UpdateMemberActions();
    void actUserAddExecute();
    void actUserDelExecute();

    bool m_canChange = false;
    static inline QPointer<TFormAccessRights> s_instance;
};
