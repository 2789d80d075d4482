#include "SchemaCalls.h"
#include "TTestDatabase.h"
#include "uDatabaseSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestDatabaseSchema : public QObject
{
    Q_OBJECT
private slots:
    void freshDatabaseRunsProceduresWithBoundPolishText()
    {
        TTestDatabase db;
        QVERIFY2(db.IsValid(), qPrintable(db.Error()));
        QString message;
        QVERIFY2(TDatabaseSchema::CheckVersion(db.Database(), &message), qPrintable(message));
        SchemaCalls::SelectableAndExecutableProcedures(db.Database());
    }

    void everyFixtureIsFresh()
    {
        TTestDatabase first;
        QVERIFY(first.IsValid());
        QSqlQuery q(first.Database());
        QVERIFY(q.exec(QStringLiteral("update DB_INFO set CHARSET = 'X'")));
        first.Database().commit();
        TTestDatabase second;
        QVERIFY(second.IsValid());
        QVERIFY(first.Path() != second.Path());
        QSqlQuery r(second.Database());
        QVERIFY(r.exec(QStringLiteral("select CHARSET from DB_INFO")) && r.next());
        QVERIFY(r.value(0).isNull());
    }

    void otherSchemaVersionGetsAClearMessage_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("older") << QStringLiteral("update DB_INFO set SCHEMA_VERSION = 0 - 5 + SCHEMA_VERSION")
                               << QStringLiteral("needs version");
        QTest::newRow("no row") << QStringLiteral("delete from DB_INFO") << QStringLiteral("no schema version");
        QTest::newRow("not ours") << QStringLiteral("drop procedure SCHEMA_VERSION_SELECT")
                                  << QStringLiteral("no schema version");
    }
    void otherSchemaVersionGetsAClearMessage()
    {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        TTestDatabase db;
        QVERIFY(db.IsValid());
        QSqlQuery q(db.Database());
        QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
        QString message;
        QVERIFY(!TDatabaseSchema::CheckVersion(db.Database(), &message));
        QVERIFY2(message.contains(expected), qPrintable(message));
        QVERIFY(message.contains(QString::number(TDatabaseSchema::ExpectedVersion())));
    }

    void creatingOverAnExistingFileOrWithABadToolFails()
    {
        TTestDatabase db;
        QString error;
        QVERIFY(!TDatabaseSchema::CreateDatabase(db.Path(), QStringLiteral("SYSDBA"), {}, &error));
        QVERIFY(error.contains(QStringLiteral("exists")));

        QTemporaryDir dir;
        qputenv("QUARVEL_ISQL", "/nonexistent/isql");
        const bool created = TDatabaseSchema::CreateDatabase(dir.path() + QStringLiteral("/x.fdb"),
                                                             QStringLiteral("SYSDBA"), {}, &error);
        qunsetenv("QUARVEL_ISQL");
        QVERIFY(!created);
        QVERIFY(error.contains(QStringLiteral("could not be started")));

        // A path whose folder does not exist: the tool's own error comes back, no file is left.
        const QString bad = dir.path() + QStringLiteral("/missing/folder/x.fdb");
        QVERIFY(!TDatabaseSchema::CreateDatabase(bad, QStringLiteral("SYSDBA"), {}, &error));
        QVERIFY(error.contains(QStringLiteral("could not be created")));
        QVERIFY(!QFile::exists(bad));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseSchema)
#include "TestDatabaseSchema.moc"
