#pragma once

#include "uItemDbBase.h"
#include "uObjectList.h"

class TDictionaryItem;

// One membership row: the user IdUser is a member of the group IdGroup (0 while the group is not stored). Name is
// the member's display name, "surname first name".
class TUserAccessGroup : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(int IdUser READ IdUser WRITE SetIdUser)
    Q_PROPERTY(int IdGroup READ IdGroup WRITE SetIdGroup)
public:
    explicit TUserAccessGroup(QObject *parent = nullptr);
    ~TUserAccessGroup() override;

    void Assign(const TUserAccessGroup &source);

    int IdUser() const { return m_idUser; }
    void SetIdUser(int value);
    int IdGroup() const { return m_idGroup; }
    void SetIdGroup(int value);

private:
    int m_idUser = 0;
    int m_idGroup = 0;
};

// The level (Status, 7 to 10) that the group IdGroup holds for the right IdRight. Id is the stored row's id, 0 while
// the group holds its default for the right; Name is the right type's name.
class TAccessType : public TItemDBBase
{
    Q_OBJECT
    Q_PROPERTY(int Status READ Status WRITE SetStatus)
    Q_PROPERTY(int IdGroup READ IdGroup WRITE SetIdGroup)
    Q_PROPERTY(int IdRight READ IdRight WRITE SetIdRight)
public:
    explicit TAccessType(QObject *parent = nullptr);
    ~TAccessType() override;

    void Assign(const TAccessType &source);

    int Status() const { return m_status; }
    void SetStatus(int value);
    int IdGroup() const { return m_idGroup; }
    void SetIdGroup(int value);
    int IdRight() const { return m_idRight; }
    void SetIdRight(int value);

private:
    int m_status = 0;
    int m_idGroup = 0;
    int m_idRight = 0;
};

// An access group (an item of the access groups dictionary) with its member rows and one level row per right type.
class TAccessGroup : public TItemDBBase
{
    Q_OBJECT
public:
    explicit TAccessGroup(QObject *parent = nullptr);
    ~TAccessGroup() override;

    // The base fields, then copies of the members and the rights in order.
    void Assign(const TAccessGroup &source);
    // The base fields of the dictionary item only.
    void AssignItem(const TDictionaryItem &item);

    // Sets the id, then hands it to every member row as its IdGroup, so that new members of a new group are written
    // with the group's new id. The rights are not touched.
    void SetId(int value) override;

    TObjectList<TUserAccessGroup> Members;
    TObjectList<TAccessType> Rights;
};
