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
    void cleanupTestCase() { m_schema.reset(); }

    void freshDatabaseRunsProceduresWithBoundPolishText()
    {
        TTestDatabase db;
        QVERIFY2(db.IsValid(), qPrintable(db.Error()));
        QString message;
        QVERIFY2(TDatabaseSchema::CheckVersion(db.Database(), &message), qPrintable(message));
        SchemaCalls::SelectableAndExecutableProcedures(db.Database());
    }

    // Every text column that users type into holds what its editors take, and so do the write procedures'
    // parameters and the read procedures' results that carry it: none cuts a text short or refuses it.
    void textColumnsHoldWhatEditorsTake_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("field");
        const auto add = [](int length, const char *object, const char *field) {
            QTest::addRow("%s.%s", object, field)
                << length << QString::fromLatin1(object) << QString::fromLatin1(field);
        };
        using namespace TColumnLength;
        for (const char *object : {"DICTIONARIES", "DICTIONARY_INSERT_UPDATE", "DICTIONARY_ITEMS",
                                   "DICTIONARY_ITEM_INSERT_UPDATE", "DICTIONARY_ITEM_SELECT_LIST"})
            add(DictionaryName, object, "NAME");
        for (const char *field : {"FIRST_NAME", "SURNAME"}) {
            add(UserName, "USERS", field);
            add(UserName, "USER_INSERT_UPDATE", field);
        }
        add(UserLogin, "USERS", "LOGIN");
        add(UserLogin, "USER_INSERT_UPDATE", "LOGIN");
        for (const char *object : {"WEIGHT_SERIES", "WEIGHTING_SERIES_INSERT_UPDATE", "WEIGHTING_SERIES_SELECT_LIST"})
            add(SeriesName, object, "NAME");
        for (const char *object :
             {"ELEMENT_TYPES", "ELEMENT_TYPE_INSERT_UPDATE", "ELEMENT_TYPE_SELECT_LIST", "ATTRIBUTE_TYPES",
              "ATTRIBUTE_TYPE_INSERT_UPDATE", "ATTRIBUTE_TYPE_SELECT_LIST", "ELEM_ATTR_TYPE_SELECT_LIST",
              "WEIGHT_TYPES", "WEIGHT_TYPES_INSERT_UPDATE", "WEIGHT_TYPES_SELECT_LIST", "WEIGHT_ATTR_TYPE_SELECT_LIST",
              "SCALE_WEIGHT_TYPE_SELECT_LIST", "WEIGHT_ATTR_VALUE_SELECT_LIST", "ELEM_ATTR_VALUE_SELECT_FOR_ELEM",
              "TERM_ATTR_TYPE_SELECT_LIST"})
            add(TypeName, object, "NAME");
        for (const char *object : {"WEIGHTING_SELECT_LIST", "WEIGHTING_SEARCH_LIST", "WEIGHTING_SELECT_BY_ID"})
            add(TypeName, object, "WEIGHTING_TYPE_NAME");
        for (const char *object : {"ELEMENTS", "ELEMENT_INSERT_UPDATE", "ELEMENT_SELECT_LIST",
                                   "ELEM_SELECT_SEARCHER_LIST", "TERM_ATTR_TYPE_VALUES_SELECT", "TERM_ITEMS_SELECT"})
            add(ElementName, object, "NAME");
        add(ElementName, "WEIGHT_ATTR_VALUE_SELECT_LIST", "VALUE_ELEM");
        for (const char *object : {"TERMINALS", "TERMINAL_INSERT_UPDATE", "TERMINAL_SELECT_LIST"})
            add(TerminalName, object, "NAME");
        for (const char *field : {"NAME", "ADDRESS", "PHONE", "LOCATION"}) {
            add(LicenceText, "LICENCES", field);
            add(LicenceText, "LICENCE_INSERT_UPDATE", field);
        }
        add(ScaleName, "SCALES", "NAME");
        add(ScaleName, "SCALE_INSERT_UPDATE", "NAME");
        for (const char *object :
             {"ELEM_FILES", "ELEM_FILES_INSERT_UPDATE", "ELEM_PICTURES", "ELEMENT_PICTURE_INSERT_UPDATE"})
            add(FileDescription, object, "DESCRIPTION");
        add(TemplateName, "SERIALIZATION", "NAME");
        add(TemplateName, "SERIALIZATION_INSERT_UPDATE", "NAME");
    }
    void textColumnsHoldWhatEditorsTake()
    {
        QFETCH(int, length);
        QFETCH(QString, object);
        QFETCH(QString, field);
        if (!m_schema)
            m_schema = std::make_unique<TTestDatabase>();
        QVERIFY2(m_schema->IsValid(), qPrintable(m_schema->Error()));
        QSqlQuery q(m_schema->Database());
        QVERIFY(q.prepare(QStringLiteral(
            "select F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS R join RDB$FIELDS F on F.RDB$FIELD_NAME = "
            "R.RDB$FIELD_SOURCE where R.RDB$RELATION_NAME = :O1 and R.RDB$FIELD_NAME = :F1 "
            "union all select F.RDB$CHARACTER_LENGTH from RDB$PROCEDURE_PARAMETERS P join RDB$FIELDS F on "
            "F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE where P.RDB$PROCEDURE_NAME = :O2 and P.RDB$PARAMETER_NAME = :F2")));
        q.bindValue(QStringLiteral(":O1"), object);
        q.bindValue(QStringLiteral(":F1"), field);
        q.bindValue(QStringLiteral(":O2"), object);
        q.bindValue(QStringLiteral(":F2"), field);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QVERIFY2(q.next(), "no such column or parameter");
        QCOMPARE(q.value(0).toInt(), length);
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
