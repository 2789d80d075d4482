#include "TTestWeighingsDatabase.h"

#include "TTestBenchDatabase.h"

const QDateTime TTestWeighingsDatabase::FirstWeighing(QDate(2022, 1, 1), QTime(0, 0));

namespace {

// Fills an empty schema: one weighing every ~94.6 s, every 50th deleted, every 10th edited later.
const char *const FillSql =
    "execute block as "
    "declare n integer = 0; declare t timestamp; "
    "begin "
    "  while (n < 1000000) do begin "
    "    t = dateadd(cast(:n * 94.608 as integer) second to timestamp '2022-01-01 00:00:00'); "
    "    insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_NET, VALUE_GROSS, VALUE_TARE, "
    "      VALUE_REAL, ALIBI_NBR, ID_UNIT, IS_HAND_TARE, ACTION_TYPE, IS_DELETED, CREATION_DATE, ID_AUTHOR, "
    "      EDIT_DATE) "
    "    values (:n + 301, cast(:n + 1 as varchar(30)), 2, 1, 1000 + mod(:n, 977), 1500 + mod(:n, 977), 500, "
    "      1000 + mod(:n, 977), :n, 23, 0, 0, iif(mod(:n, 50) = 0, 1, 0), :t, 1, "
    "      iif(mod(:n, 10) = 0, dateadd(1 minute to :t), :t)); "
    "    n = n + 1; "
    "  end "
    "end";

} // namespace

QString TTestWeighingsDatabase::CachedPath(QString *error)
{
    return TTestBenchDatabase::CachedPath(
        QStringLiteral("weighings-1m"), FillSql,
        {QStringLiteral("IX_WEIGHTINGS_CREATION"), QStringLiteral("IX_WEIGHTINGS_CREATION_DESC")}, error);
}
