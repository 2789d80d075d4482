/*
 * Moves access groups between the database and the group objects the program edits. Loading goes
 * group by group: a dictionary item becomes a group, then one query fills its members and another
 * lays the stored levels over a list of defaults. Rows leave loading unmodified, and SaveGroups
 * relies on that flag to pick the changed ones. It runs the single-row methods SaveGroup,
 * SaveMember and SaveRight under one transaction scope, where the first failing row ends the
 * batch.
 */
#include "cServiceAccessGroup.h"

#include "cItemAccessGroup.h"
#include "cItemDictionary.h"
#include "cItemUser.h"
#include "cManagerDictionaries.h"
#include "cManagerUsers.h"
#include "uAccessCheck.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uServiceHelper.h"
#include "uStatusReader.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QPointer>
#include <QSqlQuery>

namespace {

const QString SelectMembersSql = QStringLiteral("select * from ACCESS_GR_USER_SELECT_LIST(:ID_GROUP)");
const QString SelectRightsSql = QStringLiteral("select * from ACCESS_GR_RIGHT_SELECT_LIST(:ID_GROUP)");
// Groups are stored through the general dictionary procedure; the ID_DICTIONARY parameter tells it
// which dictionary the item belongs to.
const QString SaveGroupProcedure = QStringLiteral("DICTIONARY_ITEM_INSERT_UPDATE");
const QString SaveMemberProcedure = QStringLiteral("ACCESS_GR_USER_INSERT_UPDATE");
const QString SaveRightProcedure = QStringLiteral("ACCESS_GR_RIGHT_INSERT_UPDATE");

// Two ids of different kinds that happen to be equal: this one is a user, the next one a group.
// They must not stand in for each other.
constexpr int BuiltInAdminId = 1;
constexpr int AdministratorsGroupId = 1;

} // namespace

TServiceAccessGroup::TServiceAccessGroup(QObject *parent)
    : QObject(parent)
{}

TServiceAccessGroup::~TServiceAccessGroup() = default;

void TServiceAccessGroup::SelectGroups(TObjectList<TAccessGroup> &groups)
{
    groups.Clear();
    TObjectList<TDictionaryItem> items;
    TManagerDictionaries::Instance()->GetDictionaryItems(items, DictionaryAccessGroups);
    for (const TDictionaryItem *item : items) {
        auto *group = new TAccessGroup();
        group->AssignItem(*item);
        // A freshly loaded group has to start unmodified, because SaveGroups writes whatever
        // carries the flag. The same reset ends the loading of members and rights.
        group->SetIsModified(false);
        groups.Add(group);
        SelectMembers(group->Id(), group->Members);
        SelectRights(group->Id(), group->Rights);
    }
}

void TServiceAccessGroup::SelectMembers(int groupId, TObjectList<TUserAccessGroup> &members)
{
    // The result below stays local, so an empty list can mean a group without members as well as a
    // closed connection or a failed query.
    members.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectMembersSql, {{QStringLiteral("ID_GROUP"), groupId}}, result))
        return;
    while (query.next()) {
        auto *member = new TUserAccessGroup();
        member->LoadFromQuery(query, true);
        // The group id comes from the argument, not from a column of the row.
        member->SetIdGroup(groupId);
        member->SetIdUser(query.value(QStringLiteral("ID_USER")).toInt());
        member->SetIsModified(false);
        members.Add(member);
    }
}

void TServiceAccessGroup::SelectRights(int groupId, TObjectList<TAccessType> &rights)
{
    rights.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    TObjectList<TDictionaryItem> types;
    TManagerDictionaries::Instance()->GetDictionaryItems(types, DictionaryRightTypes);
    // Defaults first, stored levels second, so a right without a stored row still shows up. With
    // right types 3, 4 and 5 and group 2 the list starts at levels 7, 7, 7; a stored row with
    // ID_RIGHT 4 and ID_STATUS 9 turns it into 7, 9, 7.
    for (const TDictionaryItem *type : types) {
        auto *right = new TAccessType();
        right->SetIdGroup(groupId);
        right->SetStatus(groupId == AdministratorsGroupId ? AccessFullLevel : AccessRefusedLevel);
        right->SetIdRight(type->Id());
        right->SetName(type->Name());
        right->SetIsModified(false);
        rights.Add(right);
    }
    QSqlQuery query = helper.NewQuery();
    // A failed read leaves the default rows in the list.
    if (!helper.Read(query, SelectRightsSql, {{QStringLiteral("ID_GROUP"), groupId}}, result))
        return;
    while (query.next()) {
        const int rightId = query.value(QStringLiteral("ID_RIGHT")).toInt();
        // Finds the default row this stored row belongs to. Should a right come twice, the later
        // row overwrites the earlier one.
        for (TAccessType *right : rights) {
            if (right->IdRight() != rightId)
                continue;
            right->LoadFromQuery(query, false);
            right->SetStatus(query.value(QStringLiteral("ID_STATUS")).toInt());
            right->SetIsModified(false);
            break;
        }
    }
}

void TServiceAccessGroup::SelectSimpleUsers(TObjectList<TUserSimple> &users)
{
    users.Clear();
    // Works on the list the users manager already holds and runs no query here.
    for (const TUser *user : TManagerUsers::Instance()->GetUsers()) {
        if (user->Id() == BuiltInAdminId)
            continue;
        auto *simple = new TUserSimple();
        simple->AssignUser(*user);
        users.Add(simple);
    }
}

void TServiceAccessGroup::SaveGroup(TAccessGroup &group, TResultRec &result)
{
    // Blanks are stripped from the name in the parameter alone; the group object and the error
    // text keep the name as typed. IS_ACTIVE is fixed at 1, so saving a group also marks it
    // active.
    const TDbParams params = {
        {QStringLiteral("ID"), group.Id()},
        {QStringLiteral("NAME"), THelpFunctions::StripBlanks(group.Name())},
        {QStringLiteral("ID_DICTIONARY"), int(DictionaryAccessGroups)},
        {QStringLiteral("IS_ACTIVE"), 1},
        {QStringLiteral("IS_DELETED"), group.IsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
    };
    TStatusReader::SaveItem(TServiceHelper(this), SaveGroupProcedure, params, group,
                            FormatMessage(strtxtServiceAccessGroup001, group.Name()), result);
}

void TServiceAccessGroup::SaveMember(TUserAccessGroup &member, TResultRec &result)
{
    // ID_USER_IN is the member and ID_USER the logged-in user who makes the change. In the rows
    // SelectMembers reads, ID_USER is the member instead, so the two names are easily swapped.
    const TDbParams params = {
        {QStringLiteral("ID_USER_IN"), member.IdUser()},
        {QStringLiteral("ID_GROUP"), member.IdGroup()},
        {QStringLiteral("IS_DELETED"), member.IsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
    };
    TStatusReader::SaveItem(TServiceHelper(this), SaveMemberProcedure, params, member,
                            FormatMessage(QStringLiteral("Error! IdUser = %d"), member.IdUser()), result);
}

void TServiceAccessGroup::SaveRight(TAccessType &right, TResultRec &result)
{
    // The level travels as ID_STATUS, the name under which SelectRights reads it back.
    const TDbParams params = {
        {QStringLiteral("ID_RIGHT"), right.IdRight()},
        {QStringLiteral("ID_STATUS"), right.Status()},
        {QStringLiteral("ID_GROUP"), right.IdGroup()},
        {QStringLiteral("IS_DELETED"), right.IsDeleted() ? 1 : 0},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
    };
    TStatusReader::SaveItem(TServiceHelper(this), SaveRightProcedure, params, right,
                            QStringLiteral("Error! [InsertUpdateAccessType] ID = ") + QString::number(right.Id()),
                            result);
}

void TServiceAccessGroup::SaveGroups(const TObjectList<TAccessGroup> &groups, TResultRec &result)
{
    const TServiceHelper helper(this);
    if (!helper.CheckOpen(result))
        return;
    TTransactionScope scope(helper.Connection());
    QString notice;
    // Keeps the latest notice that has a text; a later row without one does not wipe it.
    auto remember = [&](const TResultRec &one) {
        if (!one.Notice.isEmpty())
            notice = one.Notice;
    };
    for (int i = 0; i < groups.Count(); ++i) {
        TAccessGroup *group = groups.At(i);
        // Restores run last registered first: the members' own, then the group's id, then these.
        TStatusReader::KeepOwnerIdForRollback(scope, group->Members, &TUserAccessGroup::IdGroup,
                                              &TUserAccessGroup::SetIdGroup);
        TStatusReader::KeepForRollback(scope, *group);
        TResultRec one;
        // An unmodified group is not skipped as a whole, since a member or a right may have
        // changed alone. The group's own row goes first because its members and rights are stored
        // under its id.
        if (group->IsModified()) {
            SaveGroup(*group, one);
            if (!one.Ok)
                return helper.FailBatch(scope, one, i, result);
            remember(one);
        }
        for (int j = 0; j < group->Members.Count(); ++j) {
            TUserAccessGroup *member = group->Members.At(j);
            if (!member->IsModified())
                continue;
            SaveMember(*member, one);
            // The index j starts again at 0 in the next group: the third member of a group fails
            // with 2, whichever group it is in.
            if (!one.Ok)
                return helper.FailBatch(scope, one, j, result);
            remember(one);
        }
        for (int j = 0; j < group->Rights.Count(); ++j) {
            TAccessType *right = group->Rights.At(j);
            if (!right->IsModified())
                continue;
            SaveRight(*right, one);
            if (!one.Ok)
                return helper.FailBatch(scope, one, j, result);
            remember(one);
        }
    }
    // Reached when no row failed. An empty list also gets here, with nothing written.
    helper.CommitBatch(scope, notice, result);
}
