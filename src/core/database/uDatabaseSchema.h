#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

// Our database schema: the SQL files of database/ (compiled in as resources) applied in name order. The one way a
// database is created, for the run script (through `quarvel --create-database`), the tests and a server.
class TDatabaseSchema
{
    Q_DECLARE_TR_FUNCTIONS(TDatabaseSchema)
public:
    // The schema version this program speaks; read from database/999_schema_version.sql at build time.
    static int ExpectedVersion();

    // The whole creation script after the CREATE DATABASE statement: every file, in order.
    static QByteArray Script();

    // Creates a new database at target, a local file path (embedded engine) or "host[/port]:path" (a server), and
    // applies the schema. user and password go to the database tool through its environment, never its command
    // line. Returns false with a readable error; a half-created file is removed.
    static bool CreateDatabase(const QString &target, const QString &user, const QString &password,
                               QString *error = nullptr);

    // Reads the version recorded in an open database. Returns false with a clear message when the database has no
    // version or another one than ExpectedVersion().
    static bool CheckVersion(const QSqlDatabase &db, QString *message = nullptr);

    // The database tool: $QUARVEL_ISQL when set, else isql-fb in the program's folder, else on the PATH.
    static QString IsqlProgram();
};
