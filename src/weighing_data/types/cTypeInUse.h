#pragma once

#include "uTransactionScope.h"

#include <QList>
#include <QPointer>

#include <type_traits>

// A type (element type, weighing type) whose deletion the database refused because the type is in use: it stays,
// deactivated, and so do its stored attributes, since the values stored with the type are read through them.
//
// KeepTypeInUse makes the items say what the database now holds: the type live and inactive, its stored attributes
// live again, none of them left to write; a new attribute deleted with the type stays deleted (it stores nothing).
// The step that puts the flags back when the transaction rolls back is registered on the scope.
template <typename TType> void KeepTypeInUse(TTransactionScope &scope, TType &type)
{
    using TAttribute = std::remove_pointer_t<decltype(type.Attributes.At(0))>;
    struct TKept
    {
        QPointer<TAttribute> Row;
        bool Deleted;
        bool Modified;
    };
    QList<TKept> kept;
    for (TAttribute *attribute : type.Attributes)
        kept.append({attribute, attribute->IsDeleted(), attribute->IsModified()});
    QPointer<TType> target(&type);
    scope.OnRollback(
        [target, deleted = type.IsDeleted(), active = type.IsActive(), modified = type.IsModified(), kept] {
            if (target) {
                target->SetIsDeleted(deleted);
                target->SetIsActive(active);
                target->SetIsModified(modified);
            }
            for (const TKept &entry : kept) {
                if (!entry.Row)
                    continue;
                entry.Row->SetIsDeleted(entry.Deleted);
                entry.Row->SetIsModified(entry.Modified);
            }
        });

    type.SetIsDeleted(false);
    type.SetIsActive(false);
    type.SetIsModified(false);
    for (TAttribute *attribute : type.Attributes) {
        if (attribute->Id() <= 0 || !attribute->IsDeleted())
            continue;
        attribute->SetIsDeleted(false);
        attribute->SetIsModified(false);
    }
}
