#pragma once

#include "uAncestorForMDIChild.h"

#include <QPointer>

class QAction;
class TGridView;

// The users who may log in: names, login, a new password (never shown) and the active flag.
class TFormUsers : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    static TFormUsers *Instance();
    static bool Exists() { return !s_instance.isNull(); }
    ~TFormUsers() override;

    void RefreshData(const QString &className) override;

    TGridView *gridUsersTableView;
    QAction *actClose;
    QAction *actUserRefresh;
    QAction *actUserAdd;
    QAction *actUserDel;
    QAction *actUserSave;

private:
    TFormUsers();

    static inline QPointer<TFormUsers> s_instance;
};
