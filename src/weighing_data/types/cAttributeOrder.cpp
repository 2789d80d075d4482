/*
 * Writes the pairs gathered by ChangedAttributeOrder: the call text is built once and run for each
 * pair, and the commit follows only after the last write succeeded.
 */
#include "cAttributeOrder.h"

#include "uServiceHelper.h"
#include "uStatusReader.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QSqlQuery>

void SaveAttributeOrderNumbers(const QObject *sender, const QString &procedure,
                               const QList<std::pair<int, int>> &numbers, TResultRec &result)
{
    if (numbers.isEmpty()) {
        result.Ok = true;
        return;
    }
    const TServiceHelper helper(sender);
    if (!helper.CheckOpen(result))
        return;
    TTransactionScope scope(helper.Connection());
    // Only the parameter names matter here; the loop supplies the values for each row.
    const QString call = TStatusReader::CallText(
        procedure, {{QStringLiteral("ID"), QVariant()}, {QStringLiteral("NUMBER_ON_LIST"), QVariant()}});
    for (const auto &[id, number] : numbers) {
        QSqlQuery query = helper.NewQuery();
        // Leaving here skips the commit, so positions written earlier in the loop are not kept
        // either.
        if (!helper.Write(scope, query, call, {{QStringLiteral("ID"), id}, {QStringLiteral("NUMBER_ON_LIST"), number}},
                          result))
            return;
        query.finish();
    }
    if (!helper.Commit(scope, result))
        return;
    result.Ok = true;
}
