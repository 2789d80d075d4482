/*
 * Runs an insert, a refused duplicate, an update and a read-back through the stored procedures of
 * an open database, after checking its character set. It commits its own transaction, so the row
 * stays in the database afterwards. The read-back accepts exactly one row, so the database must
 * start with nothing that the final select would return for item type 7. A failed check returns
 * from this function only, and the caller then carries on.
 */
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// Calls on an open database that the shared-server test repeats through the server.
namespace SchemaCalls {
inline void SelectableAndExecutableProcedures(const QSqlDatabase &db)
{
    QSqlQuery charset(db);
    QVERIFY2(charset.exec(QStringLiteral("select CHARSET from DB_CHARSET_SELECT")),
             qPrintable(charset.lastError().text()));
    QVERIFY(charset.next());
    QCOMPARE(charset.value(0).toString().trimmed(), QStringLiteral("UTF8"));

    // Writes run in an explicit transaction, as every save does.
    QSqlDatabase writer = db;
    // A QSqlDatabase copy shares the connection of db, so this transaction covers the queries
    // built on db. The copy is needed because transaction() is not const.
    QVERIFY(writer.transaction());
    QSqlQuery insert(db);
    QVERIFY(insert.prepare(QStringLiteral("execute procedure SERIALIZATION_INSERT_UPDATE(:ID, :ID_PARENT, :NAME, "
                                          ":VALUE_STR, :ITEM_TYPE, :IS_LIST, :IS_DEFAULT, :IS_CHANGEABLE, "
                                          ":IS_DELETED, :ID_USER)")));
    auto bind = [&](int id, const QString &name, const QString &value) {
        insert.bindValue(QStringLiteral(":ID"), id);
        insert.bindValue(QStringLiteral(":ID_PARENT"), QVariant());
        insert.bindValue(QStringLiteral(":NAME"), name);
        insert.bindValue(QStringLiteral(":VALUE_STR"), value);
        insert.bindValue(QStringLiteral(":ITEM_TYPE"), 7);
        insert.bindValue(QStringLiteral(":IS_LIST"), 0);
        insert.bindValue(QStringLiteral(":IS_DEFAULT"), 0);
        insert.bindValue(QStringLiteral(":IS_CHANGEABLE"), 1);
        insert.bindValue(QStringLiteral(":IS_DELETED"), 0);
        insert.bindValue(QStringLiteral(":ID_USER"), 1);
    };
    // A name that would break a spliced statement is just a value.
    const QString name = QStringLiteral("Żółć'; drop table SERIALIZATION; --");
    bind(0, name, QStringLiteral("gęślą jaźń"));
    QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    QVERIFY(insert.next());
    QCOMPARE(insert.value(QStringLiteral("STATUS")).toInt(), 1);
    const int newId = insert.value(QStringLiteral("NEW_ID")).toInt();
    QVERIFY2(newId > 300, "user rows start above the built-in range");

    // ID 0 asks for a new row. The name differs from the first in case only, Polish letters
    // included, so STATUS -1 shows that the duplicate check ignores case.
    bind(0, name.toUpper(), QString()); // the same root name again: refused
    QVERIFY(insert.exec());
    QVERIFY(insert.next());
    QCOMPARE(insert.value(QStringLiteral("STATUS")).toInt(), -1);

    // A non-zero ID updates that row: it may keep its own name without being refused as a
    // duplicate, and NEW_ID returns the same id.
    bind(newId, name, QStringLiteral("Grüße")); // update
    QVERIFY(insert.exec());
    QVERIFY(insert.next());
    QCOMPARE(insert.value(QStringLiteral("STATUS")).toInt(), 2);
    QCOMPARE(insert.value(QStringLiteral("NEW_ID")).toInt(), newId);

    // Releases the open result before the commit ends the transaction.
    insert.finish();
    QVERIFY2(writer.commit(), qPrintable(writer.lastError().text()));

    QSqlQuery select(db);
    QVERIFY(select.prepare(QStringLiteral("select * from SERIALIZATION_SELECT(:ITEM_TYPE_IN, :ID_IN)")));
    select.bindValue(QStringLiteral(":ITEM_TYPE_IN"), 7);
    select.bindValue(QStringLiteral(":ID_IN"), 0);
    QVERIFY2(select.exec(), qPrintable(select.lastError().text()));
    QVERIFY(select.next());
    QCOMPARE(select.value(QStringLiteral("ID")).toInt(), newId);
    QCOMPARE(select.value(QStringLiteral("NAME")).toString(), name);
    QCOMPARE(select.value(QStringLiteral("VALUE_STR")).toString(), QStringLiteral("Grüße"));
    QCOMPARE(select.value(QStringLiteral("ID_AUTHOR")).toInt(), 1);
    QVERIFY(!select.next());
}
} // namespace SchemaCalls
