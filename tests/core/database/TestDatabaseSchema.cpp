/*
 * Checks what a newly created database declares, and how the version check and the creation report
 * failures. Lengths are read from Firebird's system tables and compared with the program's
 * constants, and procedure parameters with the columns they carry. These checks only read, so they
 * share one database that is built at first use; tests that change a database make their own. The
 * data functions give one row per column or parameter, so a failure names the exact one.
 */
#include "SchemaCalls.h"
#include "TTestDatabase.h"
#include "uColumnLengths.h"
#include "uDatabaseSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestDatabaseSchema : public QObject
{
    Q_OBJECT

    // One database for the checks of the schema's declarations.
    std::unique_ptr<TTestDatabase> m_schema;

private slots:
    // Runs once after the last test, so the data rows of both length checks use the same database.
    void cleanupTestCase() { m_schema.reset(); }

    void freshDatabaseRunsProceduresWithBoundPolishText()
    {
        TTestDatabase db;
        QVERIFY2(db.IsValid(), qPrintable(db.Error()));
        QString message;
        QVERIFY2(TDatabaseSchema::CheckVersion(db.Database(), &message), qPrintable(message));
        SchemaCalls::SelectableAndExecutableProcedures(db.Database());
    }

    // The length of a table's column or of a procedure's parameter as a new database declares it; -1 without one.
    int DeclaredLength(const QString &object, const QString &field)
    {
        // Built by the first call, so m_schema is null until then. Qt Test runs only slots that
        // return void and take no parameters, so this helper is not taken for a test although it
        // stands among the slots.
        if (!m_schema)
            m_schema = std::make_unique<TTestDatabase>();
        if (!m_schema->IsValid())
            return -1;
        QSqlQuery q(m_schema->Database());
        // The first half finds columns of tables, the second parameters of procedures, both input
        // and output. The length counts characters and not bytes, so it does not depend on the
        // character set. Names are compared as Firebird stores them, which is upper case for
        // unquoted names.
        q.prepare(QStringLiteral(
            "select F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS R join RDB$FIELDS F on F.RDB$FIELD_NAME = "
            "R.RDB$FIELD_SOURCE where R.RDB$RELATION_NAME = :O1 and R.RDB$FIELD_NAME = :F1 "
            "union all select F.RDB$CHARACTER_LENGTH from RDB$PROCEDURE_PARAMETERS P join RDB$FIELDS F on "
            "F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE where P.RDB$PROCEDURE_NAME = :O2 and P.RDB$PARAMETER_NAME = :F2"));
        q.bindValue(QStringLiteral(":O1"), object);
        q.bindValue(QStringLiteral(":F1"), field);
        q.bindValue(QStringLiteral(":O2"), object);
        q.bindValue(QStringLiteral(":F2"), field);
        // A field that is not text has no character length; its null becomes 0, while a missing
        // field or a failed query gives -1.
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

    // The program's copy of the lengths of the text columns that users type into (editors, grid filters) holds
    // what a new database declares for each column it names.
    void columnLengthsAreTheSchemas_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // The rows come from the program's own table, so a column added there is checked without a
        // change here.
        for (const TColumnLength::TColumnOf &column : TColumnLength::Columns)
            QTest::addRow("%s.%s", column.Table, column.Column)
                << column.Length << QString::fromLatin1(column.Table) << QString::fromLatin1(column.Column);
    }
    void columnLengthsAreTheSchemas()
    {
        QFETCH(int, length);
        QFETCH(QString, table);
        QFETCH(QString, column);
        // Has to come before the check of m_schema, because this call creates it.
        const int declared = DeclaredLength(table, column);
        QVERIFY2(m_schema->IsValid(), qPrintable(m_schema->Error()));
        QCOMPARE(declared, length);
    }

    // The write procedures' parameters and the read procedures' results that carry such a column are as long as
    // the column: none cuts a text short or refuses it.
    void proceduresCarryTheWholeColumn_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // The first pair is what gets checked, the second the column that sets the length. The
        // last call for ELEMENTS, for example, asks that VALUE_ELEM be as long as ELEMENTS.NAME.
        const auto add = [](const char *procedure, const char *parameter, const char *table, const char *column) {
            QTest::addRow("%s.%s", procedure, parameter)
                << QString::fromLatin1(procedure) << QString::fromLatin1(parameter) << QString::fromLatin1(table)
                << QString::fromLatin1(column);
        };
        add("DICTIONARY_INSERT_UPDATE", "NAME", "DICTIONARIES", "NAME");
        for (const char *procedure : {"DICTIONARY_ITEM_INSERT_UPDATE", "DICTIONARY_ITEM_SELECT_LIST"})
            add(procedure, "NAME", "DICTIONARY_ITEMS", "NAME");
        // Here the parameters are named like their columns, so one name serves for both.
        for (const char *column : {"FIRST_NAME", "SURNAME", "LOGIN"})
            add("USER_INSERT_UPDATE", column, "USERS", column);
        for (const char *procedure : {"WEIGHTING_SERIES_INSERT_UPDATE", "WEIGHTING_SERIES_SELECT_LIST"})
            add(procedure, "NAME", "WEIGHT_SERIES", "NAME");
        for (const char *procedure : {"ELEMENT_TYPE_INSERT_UPDATE", "ELEMENT_TYPE_SELECT_LIST"})
            add(procedure, "NAME", "ELEMENT_TYPES", "NAME");
        for (const char *procedure :
             {"ATTRIBUTE_TYPE_INSERT_UPDATE", "ATTRIBUTE_TYPE_SELECT_LIST", "ELEM_ATTR_TYPE_SELECT_LIST",
              "WEIGHT_ATTR_TYPE_SELECT_LIST", "WEIGHT_ATTR_VALUE_SELECT_LIST", "ELEM_ATTR_VALUE_SELECT_FOR_ELEM",
              "TERM_ATTR_TYPE_SELECT_LIST"})
            add(procedure, "NAME", "ATTRIBUTE_TYPES", "NAME");
        for (const char *procedure :
             {"WEIGHT_TYPES_INSERT_UPDATE", "WEIGHT_TYPES_SELECT_LIST", "SCALE_WEIGHT_TYPE_SELECT_LIST"})
            add(procedure, "NAME", "WEIGHT_TYPES", "NAME");
        // These results carry the type's name beside the weighing's own fields, so the parameter's
        // name differs from the column's.
        for (const char *procedure : {"WEIGHTING_SELECT_LIST", "WEIGHTING_SEARCH_LIST", "WEIGHTING_SELECT_BY_ID"})
            add(procedure, "WEIGHTING_TYPE_NAME", "WEIGHT_TYPES", "NAME");
        for (const char *procedure : {"ELEMENT_INSERT_UPDATE", "ELEMENT_SELECT_LIST", "ELEM_SELECT_SEARCHER_LIST",
                                      "TERM_ATTR_TYPE_VALUES_SELECT", "TERM_ITEMS_SELECT"})
            add(procedure, "NAME", "ELEMENTS", "NAME");
        // This procedure has three rows, each against another table: NAME, VALUE_ELEM and
        // VALUE_TEXT_500.
        add("WEIGHT_ATTR_VALUE_SELECT_LIST", "VALUE_ELEM", "ELEMENTS", "NAME");
        for (const char *procedure : {"TERMINAL_INSERT_UPDATE", "TERMINAL_SELECT_LIST"})
            add(procedure, "NAME", "TERMINALS", "NAME");
        for (const char *column : {"NAME", "ADDRESS", "PHONE", "LOCATION"})
            add("LICENCE_INSERT_UPDATE", column, "LICENCES", column);
        add("SCALE_INSERT_UPDATE", "NAME", "SCALES", "NAME");
        for (const char *procedure : {"ELEM_ATTR_VALUE_INSERT_UPDATE", "ELEM_ATTR_VALUE_SELECT_FOR_ELEM"})
            add(procedure, "VALUE_TEXT_500", "ELEM_ATTR_VALUES", "VALUE_TEXT_500");
        for (const char *procedure : {"WEIGHT_ATTR_VALUE_INSERT_UPDATE", "WEIGHT_ATTR_VALUE_SELECT_LIST"})
            add(procedure, "VALUE_TEXT_500", "WEIGHT_ATTR_VALUES", "VALUE_TEXT_500");
        add("ELEM_FILES_INSERT_UPDATE", "DESCRIPTION", "ELEM_FILES", "DESCRIPTION");
        add("ELEMENT_PICTURE_INSERT_UPDATE", "DESCRIPTION", "ELEM_PICTURES", "DESCRIPTION");
        add("SERIALIZATION_INSERT_UPDATE", "NAME", "SERIALIZATION", "NAME");
    }
    void proceduresCarryTheWholeColumn()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, parameter);
        QFETCH(QString, table);
        QFETCH(QString, column);
        const int length = DeclaredLength(table, column);
        QVERIFY2(m_schema->IsValid(), qPrintable(m_schema->Error()));
        // Without this a misspelt table and a misspelt procedure would both give -1 and compare as
        // equal. With a positive length, a missing parameter fails the comparison below.
        QVERIFY2(length > 0, "no such column");
        QCOMPARE(DeclaredLength(procedure, parameter), length);
    }

    // Marks one database and creates the second while the first still exists. A fixture that
    // handed out the same file, or a copy of the changed one, would show the mark.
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
        // A new database has its row in DB_INFO, with no character set entered.
        QVERIFY(r.value(0).isNull());
    }

    void otherSchemaVersionGetsAClearMessage_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        // Lowers the version by five whatever it is now, for example from 12 to 7, so the row
        // stays valid when the schema's version goes up.
        QTest::newRow("older") << QStringLiteral("update DB_INFO set SCHEMA_VERSION = 0 - 5 + SCHEMA_VERSION")
                               << QStringLiteral("needs version");
        // An empty version table and a missing version procedure have to lead to the same message.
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
        // The expected version is named in each case, also where the database has none to compare
        // with.
        QVERIFY(message.contains(QString::number(TDatabaseSchema::ExpectedVersion())));
    }

    void creatingOverAnExistingFileOrWithABadToolFails()
    {
        TTestDatabase db;
        QString error;
        // The fixture's own file is already at this path, so the creation has to refuse it.
        QVERIFY(!TDatabaseSchema::CreateDatabase(db.Path(), QStringLiteral("SYSDBA"), {}, &error));
        QVERIFY(error.contains(QStringLiteral("exists")));

        // A new, empty folder: the path is free, so the failure comes from the tool and not from
        // the check for an existing file.
        QTemporaryDir dir;
        qputenv("QUARVEL_ISQL", "/nonexistent/isql");
        const bool created = TDatabaseSchema::CreateDatabase(dir.path() + QStringLiteral("/x.fdb"),
                                                             QStringLiteral("SYSDBA"), {}, &error);
        // Taken out before the checks, so a failing one cannot leave the bad tool set. The
        // creation below needs the real tool.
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
