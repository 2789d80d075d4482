#include "TTestWeighingsDatabase.h"

#include "TTestDatabase.h"
#include "uDatabaseSchema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cstdio>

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
    const QString templ = TTestDatabase::TemplatePath(error);
    if (templ.isEmpty())
        return {};
    const QByteArray key = TDatabaseSchema::Script() + FillSql;
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    const QString dir = QDir::tempPath() + QStringLiteral("/quarvel-test-templates");
    const QString path = dir + QStringLiteral("/weighings-1m-") + hash + QStringLiteral(".fdb");
    if (QFile::exists(path))
        return path;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(30 * 60 * 1000);
    if (!lock.lock()) {
        *error = QStringLiteral("cannot lock %1").arg(lock.fileName());
        return {};
    }
    if (QFile::exists(path))
        return path;
    const QString partial =
        dir + QStringLiteral("/partial-") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".fdb");
    if (!QFile::copy(templ, partial)) {
        *error = QStringLiteral("cannot copy the template to %1").arg(partial);
        return {};
    }
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QElapsedTimer timer;
    timer.start();
    bool filled = false;
    {
        QSqlDatabase db =
            TTestDatabase::Open(QStringLiteral("bench-fill"), partial, {}, -1, QStringLiteral("SYSDBA"), {}, error);
        if (db.isOpen()) {
            // The date indexes are built once after the load (faster than row by row), which also gives the
            // optimizer their statistics over the real data.
            const QStringList indexes{QStringLiteral("IX_WEIGHTINGS_CREATION"),
                                      QStringLiteral("IX_WEIGHTINGS_CREATION_DESC")};
            for (const QString &index : indexes)
                QSqlQuery(db).exec(QStringLiteral("alter index %1 inactive").arg(index));
            {
                QSqlQuery query(db);
                filled = query.exec(QString::fromLatin1(FillSql));
                if (!filled)
                    *error = query.lastError().text();
            }
            for (const QString &index : indexes) {
                QSqlQuery query(db);
                if (!query.exec(QStringLiteral("alter index %1 active").arg(index)) && filled) {
                    filled = false;
                    *error = query.lastError().text();
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    if (!filled || !QFile::rename(partial, path)) {
        QFile::remove(partial);
        if (error->isEmpty())
            *error = QStringLiteral("cannot move the database to %1").arg(path);
        return {};
    }
    fprintf(stderr, "built %s in %.1f s\n", qPrintable(path), timer.elapsed() / 1000.0);
    return path;
}
