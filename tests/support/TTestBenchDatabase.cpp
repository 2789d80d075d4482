/*
 * Builds filled databases once and reuses them from the temp folder. CachedPath() copies the
 * schema template to a private partial file, fills it there and renames it to its final name only
 * when the load and the index rebuild succeeded, so a file under that name is complete.
 * TTestBenchSession then copies the cached file over the local database of its own data folder and
 * connects to it.
 */
#include "TTestBenchDatabase.h"

#include "TTestDatabase.h"
#include "uConnectionFb.h"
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

#include <unistd.h>

int TTestBenchDatabase::Rows(int full)
{
    bool ok = false;
    const double scale = qEnvironmentVariable("QUARVEL_BENCH_SCALE").toDouble(&ok);
    // A scale that is unset, unreadable or out of range leaves the full count. With 0.25, 1000
    // rows become 250, while 200 would become 50 and is raised to 100.
    if (!ok || scale <= 0 || scale >= 1)
        return full;
    return qMax(100, int(full * scale));
}

QString TTestBenchDatabase::CachedPath(const QString &name, const char *fillSql, const QStringList &lateIndexes,
                                       QString *error)
{
    const QString templ = TTestDatabase::TemplatePath(error);
    if (templ.isEmpty())
        return {};
    // Hashing the schema together with the fill script gives a change in either one a new file
    // name, so an outdated cache is not picked up.
    const QByteArray key = TDatabaseSchema::Script() + fillSql;
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    const QString dir = QDir::tempPath() + QStringLiteral("/quarvel-test-templates");
    const QString path = dir + QLatin1Char('/') + name + QLatin1Char('-') + hash + QStringLiteral(".fdb");
    if (QFile::exists(path))
        return path;
    QLockFile lock(path + QStringLiteral(".lock"));
    // Thirty minutes, since a long fill must not have its lock taken for a stale one by another
    // process.
    lock.setStaleLockTime(30 * 60 * 1000);
    if (!lock.lock()) {
        *error = QStringLiteral("cannot lock %1").arg(lock.fileName());
        return {};
    }
    // Another process may have finished the same file while this one waited for the lock.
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
    const QString connectionName = QStringLiteral("bench-fill-") + name;
    {
        QSqlDatabase db = TTestDatabase::Open(connectionName, partial, {}, -1, QStringLiteral("SYSDBA"), {}, error);
        if (db.isOpen()) {
            for (const QString &index : lateIndexes)
                QSqlQuery(db).exec(QStringLiteral("alter index %1 inactive").arg(index));
            {
                QSqlQuery query(db);
                filled = query.exec(QString::fromLatin1(fillSql));
                if (!filled)
                    *error = query.lastError().text();
            }
            // Runs after a failed fill too, but then the check on filled keeps the first error
            // text from being overwritten.
            for (const QString &index : lateIndexes) {
                QSqlQuery query(db);
                if (!query.exec(QStringLiteral("alter index %1 active").arg(index)) && filled) {
                    filled = false;
                    *error = query.lastError().text();
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!filled || !QFile::rename(partial, path)) {
        QFile::remove(partial);
        if (error->isEmpty())
            *error = QStringLiteral("cannot move the database to %1").arg(path);
        return {};
    }
    fprintf(stderr, "built %s in %.1f s\n", qPrintable(path), timer.elapsed() / 1000.0);
    return path;
}

long TTestBenchDatabase::ResidentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm counts resident pages; with 4096-byte pages each one adds 4 KiB.
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

TTestBenchSession::TTestBenchSession(const std::function<QString(QString *)> &cachedPath)
{
    // The data folder first: it gives the engine its lock folder.
    if (!m_data.InstallDatabase(&m_error))
        return;
    const QString cached = cachedPath(&m_error);
    if (cached.isEmpty())
        return;
    const QString target = TConnectionFb::LocalDatabaseFile();
    // InstallDatabase() has already put the plain template here, and QFile::copy() does not
    // overwrite an existing file.
    QFile::remove(target);
    if (!QFile::copy(cached, target)) {
        m_error = QStringLiteral("cannot copy the cached database");
        return;
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!TConnectionFb::Instance()->Connect(QString(), QString(), QString(), QString(), true))
        m_error = QStringLiteral("the database did not open");
}

TTestBenchSession::~TTestBenchSession()
{
    FreeConnectionFb();
}
