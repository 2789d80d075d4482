#pragma once

#include "uObjectList.h"
#include "uServiceHelper.h"
#include "uTransactionScope.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QSqlQuery;
class TItemDBBase;
struct TResultRec;

// What every caller of an _INSERT_UPDATE procedure does with its answer. The procedures return STATUS and NEW_ID:
//   1 inserted: the item takes NEW_ID through SetId (an item that owns rows passes it on to them);
//   2 updated, 3 marked deleted: done;
//   4 in use, deactivated instead of deleted: done, Notice = strtxtDeactivationMessage001;
//  -1 refused (a duplicate): fails with the caller's text;
//  -2 the row is no longer in the database: fails with strtxtRecordNoLongerExists;
//   anything else, or no answer: fails with strtxtUnknownProcedureStatus naming the status and the procedure.
// Code is the STATUS. A failure is logged and rolls the whole transaction back.
class TStatusReader
{
public:
    enum TStatus : int
    {
        StatusInserted = 1,
        StatusUpdated = 2,
        StatusDeleted = 3,
        StatusDeactivated = 4,
        StatusDuplicate = -1,
        StatusGone = -2,
    };

    // Reads the answer row of an executed procedure call and applies it to the item.
    static bool Read(const TServiceHelper &helper, TTransactionScope &scope, QSqlQuery &query, const QString &procedure,
                     TItemDBBase &item, const QString &duplicateText, TResultRec &result);
    // Applies a STATUS and NEW_ID already read.
    static bool Apply(const TServiceHelper &helper, TTransactionScope &scope, int status, int newId,
                      const QString &procedure, TItemDBBase &item, const QString &duplicateText, TResultRec &result);

    // Registers the step that puts the item's id and modified flag back when the transaction rolls back. Only the
    // item's own id is restored: rows that took a new id from it restore their own fields.
    static void KeepForRollback(TTransactionScope &scope, TItemDBBase &item);

    // Registers the step that puts back, for each row of a list an item owns, the owner's id as the row holds it now
    // (read with get, put back with set) and the row's modified flag. An owner that is new hands its new id to its
    // rows before they are written; restores run last registered first, so register this before the rows' own.
    template <typename T, typename V>
    static void KeepOwnerIdForRollback(TTransactionScope &scope, const TObjectList<T> &rows, V (T::*get)() const,
                                       void (T::*set)(V))
    {
        struct TKept
        {
            QPointer<T> Row;
            V Value;
            bool Modified;
        };
        QList<TKept> kept;
        for (T *row : rows)
            kept.append({row, (row->*get)(), row->IsModified()});
        scope.OnRollback([kept, set] {
            for (const TKept &entry : kept) {
                if (!entry.Row)
                    continue;
                (entry.Row->*set)(entry.Value);
                entry.Row->SetIsModified(entry.Modified);
            }
        });
    }

    // "execute procedure NAME(:A, :B, ...)" over the parameter names.
    static QString CallText(const QString &procedure, const TDbParams &params);

    // The whole write of one item: keeps it for rollback, executes the procedure with the parameters, applies the
    // answer and clears the item's modified flag when it is Ok. The scope must be active.
    static bool WriteItem(const TServiceHelper &helper, TTransactionScope &scope, const QString &procedure,
                          const TDbParams &params, TItemDBBase &item, const QString &duplicateText, TResultRec &result);

    // A row deleted before it was ever stored: there is nothing to write.
    static bool IsNewAndDeleted(const TItemDBBase &item);

    // The end of one row's write: when it failed, a refused duplicate reports the row's own id in Code; when it was
    // written, the scope commits (a joined scope leaves that to its owner). True when written and committed.
    static bool FinishWrite(const TServiceHelper &helper, TTransactionScope &scope, const TItemDBBase &item,
                            bool written, TResultRec &result);

    // The whole save of one row: the open check; a row that is not modified (or, with skipNewAndDeleted, new and
    // deleted at once) is Ok with nothing written; otherwise a scope (joining the caller's transaction), the extra
    // restore steps of keep, WriteItem and FinishWrite; a transaction of its own that loses a conflict with another
    // workstation runs again (TServiceHelper::RetryOnConflict). True when Ok.
    static bool SaveItem(const TServiceHelper &helper, const QString &procedure, const TDbParams &params,
                         TItemDBBase &item, const QString &duplicateText, TResultRec &result,
                         bool skipNewAndDeleted = true, const std::function<void(TTransactionScope &)> &keep = {});
};
