#pragma once

#include "uObjectList.h"

#include <QObject>

class TAccessGroup;
class TAccessType;
class TUserAccessGroup;
class TUserSimple;
struct TResultRec;

// Reads and writes access groups, their members (ACCESS_GR_USER_*) and their levels (ACCESS_GR_RIGHT_*); the groups
// themselves are items of the access groups dictionary. No state; every call uses the one connection.
class TServiceAccessGroup : public QObject
{
    Q_OBJECT
public:
    explicit TServiceAccessGroup(QObject *parent = nullptr);
    ~TServiceAccessGroup() override;

    // Every group of the dictionaries manager, in its order, with its members and rights, unmodified.
    void SelectGroups(TObjectList<TAccessGroup> &groups);
    // The stored members of the group. A database error keeps the rows read so far.
    void SelectMembers(int groupId, TObjectList<TUserAccessGroup> &members);
    // One row per right type: the stored level, or the default (10 in group 1, 7 elsewhere). Stored rows of an
    // unknown right are ignored. Without a connection the list stays empty.
    void SelectRights(int groupId, TObjectList<TAccessType> &rights);
    // Every user of the users manager but the built-in user 1.
    void SelectSimpleUsers(TObjectList<TUserSimple> &users);

    // Single writes in the caller's transaction or in one of their own. Nothing is written for a row that is not
    // modified, nor for one that is new and deleted. A refusal (-1) fails with the row's own text and Code = the
    // row's id.
    void SaveGroup(TAccessGroup &group, TResultRec &result);
    void SaveMember(TUserAccessGroup &member, TResultRec &result);
    void SaveRight(TAccessType &right, TResultRec &result);
    // Every modified group, then its modified members and rights, in one transaction. The first failure rolls all
    // back, puts every row back as it was (ids, group ids, modified flags) and reports Code = the failing row's
    // index (within its group for members and rights).
    void SaveGroups(const TObjectList<TAccessGroup> &groups, TResultRec &result);
};
