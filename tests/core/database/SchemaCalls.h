/*
 * Runs a fixed series of procedure calls and reads on a database the caller has opened, checking
 * the returned status codes and the rows left behind. The first transaction inserts, collides and
 * updates one SERIALIZATION row; the second creates users and then deletes or disables them. Both
 * are committed before their results are read back, so the reads see stored data. The expected ids
 * and row lists assume a database without user rows of its own, so a second run on the same
 * database would fail.
 */
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// Calls on an open database that the shared-server test repeats through the server.
namespace SchemaCalls {
// The QtTest macros return from this function alone when a check fails, so a caller that must stop
// as well has to ask QTest::currentTestFailed(). An early return can also leave the transaction
// open.
inline void SelectableAndExecutableProcedures(const QSqlDatabase &db)
{
    QSqlQuery charset(db);
    QVERIFY2(charset.exec(QStringLiteral("select CHARSET from DB_CHARSET_SELECT")),
             qPrintable(charset.lastError().text()));
    QVERIFY(charset.next());
    // Trimming makes the comparison independent of the blanks that pad a fixed-width column.
    QCOMPARE(charset.value(0).toString().trimmed(), QStringLiteral("UTF8"));

    // Writes run in an explicit transaction, as every save does.
    QSqlDatabase writer = db;
    // A QSqlDatabase copy is another handle on the same connection. The copy is needed because
    // transaction() is not const, and the statements made from db still run inside it.
    QVERIFY(writer.transaction());
    QSqlQuery insert(db);
    QVERIFY(insert.prepare(QStringLiteral("execute procedure SERIALIZATION_INSERT_UPDATE(:ID, :ID_PARENT, :NAME, "
                                          ":VALUE_STR, :ITEM_TYPE, :IS_LIST, :IS_DEFAULT, :IS_CHANGEABLE, "
                                          ":IS_DELETED, :ID_USER)")));
    // Sets all ten values again before each run of the one prepared statement, so nothing is
    // carried over from the previous call. An id of 0 asks for a new row, another id updates that
    // row; the null parent makes it a root entry.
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

    // The refusal arrives as STATUS -1 in the result row while exec() itself succeeds, so both
    // must be checked. The upper-case spelling shows that names are compared without regard to
    // case, Polish letters included.
    bind(0, name.toUpper(), QString()); // the same root name again: refused
    QVERIFY(insert.exec());
    QVERIFY(insert.next());
    QCOMPARE(insert.value(QStringLiteral("STATUS")).toInt(), -1);

    bind(newId, name, QStringLiteral("Grüße")); // update
    QVERIFY(insert.exec());
    QVERIFY(insert.next());
    QCOMPARE(insert.value(QStringLiteral("STATUS")).toInt(), 2);
    QCOMPARE(insert.value(QStringLiteral("NEW_ID")).toInt(), newId);

    // Ends the statement's open result before the commit.
    insert.finish();
    QVERIFY2(writer.commit(), qPrintable(writer.lastError().text()));

    QSqlQuery select(db);
    QVERIFY(select.prepare(QStringLiteral("select * from SERIALIZATION_SELECT(:ITEM_TYPE_IN, :ID_IN)")));
    select.bindValue(QStringLiteral(":ITEM_TYPE_IN"), 7);
    select.bindValue(QStringLiteral(":ID_IN"), 0);
    QVERIFY2(select.exec(), qPrintable(select.lastError().text()));
    // Exactly one row is expected: it carries the text of the update, and the refused duplicate
    // has left nothing. ID_AUTHOR is the 1 bound as ID_USER.
    QVERIFY(select.next());
    QCOMPARE(select.value(QStringLiteral("ID")).toInt(), newId);
    QCOMPARE(select.value(QStringLiteral("NAME")).toString(), name);
    QCOMPARE(select.value(QStringLiteral("VALUE_STR")).toString(), QStringLiteral("Grüße"));
    QCOMPARE(select.value(QStringLiteral("ID_AUTHOR")).toInt(), 1);
    QVERIFY(!select.next());

    // The in-use probe of the write procedures: a user who authored a row is disabled instead of deleted, and the
    // probe's delete is undone; a user who authored nothing is marked deleted.
    QVERIFY(writer.transaction());
    QSqlQuery user(db);
    QVERIFY(user.prepare(QStringLiteral("execute procedure USER_INSERT_UPDATE(:ID, 'F', 'S', :LOGIN, null, 1, "
                                        ":IS_DELETED, :ID_USER)")));
    // Folds the outcome into "STATUS/NEW_ID", so one comparison covers both numbers. A failed call
    // returns the error text instead, which then shows up in the failed comparison.
    auto writeUser = [&](int id, const QString &login, int deleted, int author) {
        user.bindValue(QStringLiteral(":ID"), id);
        user.bindValue(QStringLiteral(":LOGIN"), login);
        user.bindValue(QStringLiteral(":IS_DELETED"), deleted);
        user.bindValue(QStringLiteral(":ID_USER"), author);
        if (!user.exec() || !user.next())
            return QStringLiteral("error: ") + user.lastError().text();
        return QStringLiteral("%1/%2")
            .arg(user.value(QStringLiteral("STATUS")).toInt())
            .arg(user.value(QStringLiteral("NEW_ID")).toInt());
    };
    QCOMPARE(writeUser(0, QStringLiteral("author"), 0, 0), QStringLiteral("1/301"));
    // User 302 is written in the name of 301, which makes 301 an author. Deleting 301 below
    // therefore gives 4 (disabled), while deleting 302, who wrote nothing, gives 3.
    QCOMPARE(writeUser(0, QStringLiteral("written"), 0, 301), QStringLiteral("1/302"));
    QCOMPARE(writeUser(301, QStringLiteral("author"), 1, 1), QStringLiteral("4/301"));
    QCOMPARE(writeUser(302, QStringLiteral("written"), 1, 1), QStringLiteral("3/302"));
    // A write to the user just marked deleted is refused with -2.
    QCOMPARE(writeUser(302, QStringLiteral("written"), 0, 1), QStringLiteral("-2/302"));
    // The login of the disabled user 301 still counts as taken, in any case of letters: -1, and no
    // new id.
    QCOMPARE(writeUser(0, QStringLiteral("AUTHOR"), 0, 1), QStringLiteral("-1/0"));
    user.finish();
    QVERIFY2(writer.commit(), qPrintable(writer.lastError().text()));
    QSqlQuery users(db);
    QVERIFY(users.exec(QStringLiteral("select ID, IS_ENABLED, IS_DELETED, ID_AUTHOR from USERS where ID > 300 "
                                      "order by ID")));
    QStringList rows;
    while (users.next())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(users.value(0).toInt())
                    .arg(users.value(1).toInt())
                    .arg(users.value(2).toInt())
                    .arg(users.value(3).isNull() ? QStringLiteral("-") : users.value(3).toString());
    // The columns are id, enabled, deleted and author. 301 is disabled but not deleted, and its
    // author 0 reads back as null; 302 is deleted yet still enabled. A third row would mean that
    // the refused login was stored.
    QCOMPARE(rows, (QStringList{QStringLiteral("301 0 0 -"), QStringLiteral("302 1 1 301")}));
}
} // namespace SchemaCalls
