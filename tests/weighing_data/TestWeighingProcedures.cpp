/*
 * Checks the database rules behind weighings, their attribute values and their photos by running
 * SQL on a Firebird test database and comparing status codes and stored rows. Before each test
 * function or data row, init() opens a database object and a transaction, and cleanup() rolls it
 * back, so no test sees another's rows. The typed write helpers go through Write(), which builds
 * the call and hands it to Run(), while Scalar() and direct Run() calls read the outcome back. SQL
 * errors are only logged there, so a failed statement shows up in a later comparison.
 */
#include "TTestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QVariantMap>

// The stored procedures of weighings, values and photos, called as the program calls them: parameters bound by name,
// writes through "execute procedure", reads through "select * from".
class TestWeighingProcedures : public QObject
{
    Q_OBJECT

private:
    // Holds a database only between init() and cleanup(). Qt Test calls the _data functions before
    // init(), so those must not use this pointer or the helpers below.
    std::unique_ptr<TTestDatabase> m_db;

    // Returns the query even when prepare or exec failed. Such a query has no rows, so next()
    // gives false and the caller's own check has to notice.
    QSqlQuery Run(const QString &sql, const QVariantMap &params = {})
    {
        // Tied to this test's connection, so the statement runs inside the transaction opened by
        // init() and sees its uncommitted rows.
        QSqlQuery query(m_db->Database());
        if (!query.prepare(sql))
            qWarning() << "prepare:" << query.lastError().text();
        // Map keys are bare names and the colon is added here. The map iterates in key order,
        // which does no harm because binding is by name.
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            query.bindValue(QLatin1Char(':') + it.key(), it.value());
        if (!query.exec())
            qWarning() << "exec:" << query.lastError().text();
        // The query stands before its first row, so callers must call next() before they read a
        // value.
        return query;
    }

    // STATUS and NEW_ID of a write procedure.
    std::pair<int, int> Write(const QString &procedure, const QStringList &names, QVariantMap params)
    {
        // The placeholders are named, but the procedure takes its arguments by position, so the
        // order of names must equal the declared input order. For example, names ID and NAME give
        // "execute procedure P(:ID, :NAME)".
        QStringList placeholders;
        for (const QString &name : names) {
            placeholders.append(QLatin1Char(':') + name);
            // A name the caller left out is bound as NULL, so tests state only the inputs they
            // care about. The map is a by-value copy, so the caller's map stays unchanged.
            if (!params.contains(name))
                params.insert(name, QVariant());
        }
        QSqlQuery query =
            Run(QStringLiteral("execute procedure %1(%2)").arg(procedure, placeholders.join(u", ")), params);
        // No result row gives status 0, which none of the tests expects, so a failed call cannot
        // pass for a real outcome where the status is compared.
        if (!query.next())
            return {0, 0};
        return {query.value(QStringLiteral("STATUS")).toInt(), query.value(QStringLiteral("NEW_ID")).toInt()};
    }

    // Inserts when ID is 0, and otherwise updates or deletes the weighing with that ID, depending
    // on IS_DELETED.
    std::pair<int, int> WriteWeighing(const QVariantMap &params)
    {
        // The order must follow the "weighing write" row in procedureContract_data(). Swapping two
        // names here would send values into the wrong arguments without an SQL error if their
        // types fit.
        static const QStringList names = {
            u"ID"_qs,        u"ACTION_TYPE"_qs,    u"IS_DELETED"_qs,   u"ID_SCALE"_qs,   u"ID_WEIGHTING_TYPE"_qs,
            u"ID_USER"_qs,   u"ID_TEXT_SERIES"_qs, u"VALUE_REAL"_qs,   u"VALUE_TARE"_qs, u"VALUE_GROSS"_qs,
            u"VALUE_NET"_qs, u"ALIBI_NBR"_qs,      u"IS_HAND_TARE"_qs, u"ID_UNIT"_qs,    u"SERIES_NBR"_qs,
            u"FORMAT_NUM"_qs};
        return Write(QStringLiteral("WEIGHTING_INSERT_UPDATE"), names, params);
    }

    // Gives only the new id and drops the status. Other tests lean on these fixed values: scale 2
    // and type 1 decide which attributes and search filters match, and net 1000.0 and unit 23 are
    // read back.
    int NewWeighing(int user = 1, const QString &series = {})
    {
        return WriteWeighing({{u"ID"_qs, 0},
                              {u"ID_SCALE"_qs, 2},
                              {u"ID_WEIGHTING_TYPE"_qs, 1},
                              {u"ID_USER"_qs, user},
                              {u"ID_TEXT_SERIES"_qs, series},
                              {u"VALUE_NET"_qs, 1000.0},
                              {u"IS_HAND_TARE"_qs, 1},
                              {u"ID_UNIT"_qs, 23}})
            .second;
    }

    // The caller fills the one VALUE_ column that suits the attribute's data type, and Write()
    // sends the others as NULL.
    std::pair<int, int> WriteValue(const QVariantMap &params)
    {
        // This is the input order of the "value write" contract row, which differs from the column
        // order in which the values are read back.
        static const QStringList names = {u"ID"_qs,
                                          u"ID_WEIGHTING"_qs,
                                          u"ID_ATTRIBUTE_TYPE"_qs,
                                          u"IS_DELETED"_qs,
                                          u"ID_USER"_qs,
                                          u"VALUE_ID_DICT_ITEM"_qs,
                                          u"VALUE_ID_ELEMENT"_qs,
                                          u"VALUE_TEXT_500"_qs,
                                          u"VALUE_TEXT_100"_qs,
                                          u"VALUE_BOOLEAN"_qs,
                                          u"VALUE_DATE"_qs,
                                          u"VALUE_TIME"_qs,
                                          u"VALUE_DATETIME"_qs,
                                          u"VALUE_FLOAT"_qs,
                                          u"VALUE_INTEGER"_qs};
        return Write(QStringLiteral("WEIGHT_ATTR_VALUE_INSERT_UPDATE"), names, params);
    }

    // An update that leaves out FILE_PHOTO and FILE_PHOTO_MIN sends them as NULL, and
    // photosKeepBlobsAndSearch() relies on the stored pictures surviving that.
    std::pair<int, int> WritePhoto(const QVariantMap &params)
    {
        static const QStringList names = {u"ID"_qs,        u"ID_WEIGHTING"_qs, u"CAMERA_NBR"_qs,     u"PHOTO_TYPE"_qs,
                                          u"FILE_PATH"_qs, u"FILE_PHOTO"_qs,   u"FILE_PHOTO_MIN"_qs, u"IS_DELETED"_qs,
                                          u"ID_USER"_qs};
        return Write(QStringLiteral("WEIGHTING_PHOTO_INSERT_UPDATE"), names, params);
    }

    // Takes the first column of the first row. Without a row the result is an invalid QVariant,
    // which reads as null and as 0, so an absent row and a NULL look alike to the caller.
    QVariant Scalar(const QString &sql, const QVariantMap &params = {})
    {
        QSqlQuery query = Run(sql, params);
        return query.next() ? query.value(0) : QVariant();
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TTestDatabase>();
        // A failed check returns from init() at once, and Qt Test then skips the test function
        // instead of running it on an unusable database.
        QVERIFY2(m_db->IsValid(), qPrintable(m_db->Error()));
        // Everything a test writes stays uncommitted in this transaction, which lets several tests
        // insert the same fixed ids, such as user 301.
        QVERIFY(m_db->Database().transaction());
    }

    // Runs after failed tests too. The test function has returned by then, so its local queries
    // are gone before the connection's owner is destroyed.
    void cleanup()
    {
        // The rollback has to come before reset(), while the connection still exists.
        if (m_db)
            m_db->Database().rollback();
        m_db.reset();
    }

    // The names and order of the parameters and result columns the program binds and reads.
    void procedureContract_data()
    {
        // Both lists are single strings with one space between names, the same form that
        // procedureContract() builds from the catalogue.
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("outputs");
        const QString base = u"ID CREATION_DATE ID_AUTHOR EDIT_DATE ID_EDITOR"_qs;
        // Column order of the read procedure. It starts with VALUE_INTEGER, whereas the write
        // procedure ends with it, so this constant cannot serve the "value write" row.
        const QString values = u"VALUE_INTEGER VALUE_FLOAT VALUE_DATE VALUE_DATETIME VALUE_TIME VALUE_ID_DICT_ITEM "
                               u"VALUE_TEXT_100 VALUE_TEXT_500 VALUE_BOOLEAN VALUE_ID_ELEMENT"_qs;
        // The input strings of the three write rows and the name lists in WriteWeighing(),
        // WriteValue() and WritePhoto() describe the same parameters, so a changed procedure needs
        // both places changed.
        QTest::newRow("weighing write")
            << "WEIGHTING_INSERT_UPDATE"
            << "ID ACTION_TYPE IS_DELETED ID_SCALE ID_WEIGHTING_TYPE ID_USER ID_TEXT_SERIES VALUE_REAL VALUE_TARE "
               "VALUE_GROSS VALUE_NET ALIBI_NBR IS_HAND_TARE ID_UNIT SERIES_NBR FORMAT_NUM"
            << "STATUS NEW_ID";
        QTest::newRow("value write") << "WEIGHT_ATTR_VALUE_INSERT_UPDATE"
                                     << "ID ID_WEIGHTING ID_ATTRIBUTE_TYPE IS_DELETED ID_USER VALUE_ID_DICT_ITEM "
                                        "VALUE_ID_ELEMENT VALUE_TEXT_500 VALUE_TEXT_100 VALUE_BOOLEAN VALUE_DATE "
                                        "VALUE_TIME VALUE_DATETIME VALUE_FLOAT VALUE_INTEGER"
                                     << "STATUS NEW_ID";
        QTest::newRow("photo write") << "WEIGHTING_PHOTO_INSERT_UPDATE"
                                     << "ID ID_WEIGHTING CAMERA_NBR PHOTO_TYPE FILE_PATH FILE_PHOTO FILE_PHOTO_MIN "
                                        "IS_DELETED ID_USER"
                                     << "STATUS NEW_ID";
        // ID in this result is the scale's id and WEIGHT_ID the weighing's, which is why a later
        // test compares ID with 2.
        QTest::newRow("weighing read")
            << "SCALE_WEIGHTING_SELECT"
            << "ID_WEIGHTING"
            << "ID NAME CREATION_DATE ID_AUTHOR EDIT_DATE ID_EDITOR WEIGHT_ID WEIGHT_NBR WEIGHT_ID_WEIGHT_TYPE "
               "WEIGHT_IS_DELETED WEIGHT_VALUE_NET WEIGHT_VALUE_GROSS WEIGHT_VALUE_TARE WEIGHT_VALUE_REAL "
               "WEIGHT_ID_AUTHOR WEIGHT_ID_EDITOR WEIGHT_CREATION_DATE WEIGHT_EDIT_DATE WEIGHT_ID_UNIT "
               "WEIGHT_ALIBI_NBR WEIGHT_ID_SERIES WEIGHT_SERIES_NAME WEIGHT_IS_HAND_TARE";
        // The spaces at the joins matter: without the one before VALUE_DICT, two names would run
        // together and the comparison would fail.
        QTest::newRow("values read") << "WEIGHT_ATTR_VALUE_SELECT_LIST"
                                     << "ID_WEIGHTING"
                                     << u"ID NAME CREATION_DATE ID_AUTHOR EDIT_DATE ID_EDITOR ID_ATTRIBUTE_TYPE "
                                        u"ID_WEIGHTING_TYPE IS_ACTIVE ID_DICT_DATA_TYPE ID_KIND HAS_TARE "_qs +
                                            values + u" VALUE_DICT VALUE_ELEM"_qs;
        // The history has fewer value columns than the list: a yes/no value comes back in
        // VALUE_INT and an element as its name in VALUE_TEXT.
        QTest::newRow("history read") << "WEIGHT_ATTR_VALUE_SELECT_HIST"
                                      << "ID_WEIGHTING"
                                      << "ID EDIT_DATE ID_EDITOR ID_ATTRIBUTE_TYPE ID_DICT_DATA_TYPE VALUE_INT "
                                         "VALUE_FLOAT VALUE_DATETIME VALUE_TEXT";
        // The inputs are passed by position in photosKeepBlobsAndSearch(), in this order:
        // weighing, start, stop, scale, weighing type.
        QTest::newRow("photo search") << "WEIGHTING_PHOTO_SEARCH"
                                      << "ID_WEIGHTING_IN DATE_START DATE_STOP ID_SCALE_IN ID_WEIGHTING_TYPE_IN"
                                      << base + u" ID_WEIGHTING WEIGHT_NBR CAMERA_NBR PHOTO_TYPE FILE_PATH FILE_PHOTO "
                                                u"FILE_PHOTO_MIN"_qs;
        QTest::newRow("right level") << "USER_RIGHT_LEVEL"
                                     << "ID_USER ID_RIGHT"
                                     << "RIGHT_LEVEL";
    }

    void procedureContract()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, inputs);
        QFETCH(QString, outputs);
        // Reads one side of the signature from Firebird's system table, where parameter type 0 is
        // an input and 1 an output. Names there are padded with blanks, so they are trimmed before
        // joining.
        auto names = [&](int kind) {
            QStringList list;
            QSqlQuery query = Run(u"select trim(RDB$PARAMETER_NAME) from RDB$PROCEDURE_PARAMETERS "
                                  u"where RDB$PROCEDURE_NAME = :P and RDB$PARAMETER_TYPE = :K "
                                  u"order by RDB$PARAMETER_NUMBER"_qs,
                                  {{u"P"_qs, procedure}, {u"K"_qs, kind}});
            while (query.next())
                list.append(query.value(0).toString());
            // A procedure that does not exist gives no rows and so an empty string, which fails
            // the comparison just as a wrong name does.
            return list.join(QLatin1Char(' '));
        };
        // Comparing whole strings catches a renamed, added, dropped or moved parameter alike. For
        // USER_RIGHT_LEVEL the expected text is "ID_USER ID_RIGHT".
        QCOMPARE(names(0), inputs);
        QCOMPARE(names(1), outputs);
    }

    void insertNumbersAndUpdateKeepsOrigin()
    {
        // Has to be read before the insert, which is expected to take exactly this number. It also
        // shows that asking for the next number does not use it up.
        const qint64 before = Scalar(u"select NEXT_NBR from WEIGHT_NBR_SELECT_NEW(0, NULL)"_qs).toLongLong();
        const int id = NewWeighing();
        // Stops here if the insert failed, since NewWeighing() then gives no id above 300.
        QVERIFY(id > 300);
        QSqlQuery row = Run(u"select * from SCALE_WEIGHTING_SELECT(:ID_WEIGHTING)"_qs, {{u"ID_WEIGHTING"_qs, id}});
        QVERIFY(row.next());
        // This is the scale passed by NewWeighing(), not the id of the weighing.
        QCOMPARE(row.value(u"ID"_qs).toInt(), 2);
        QCOMPARE(row.value(u"WEIGHT_NBR"_qs).toString(), QString::number(before));
        // A weighing that was never edited carries its creation time as edit time.
        QCOMPARE(row.value(u"WEIGHT_EDIT_DATE"_qs), row.value(u"WEIGHT_CREATION_DATE"_qs));
        QCOMPARE(row.value(u"WEIGHT_IS_HAND_TARE"_qs).toInt(), 1);
        QCOMPARE(row.value(u"WEIGHT_ID_UNIT"_qs).toInt(), 23);
        QCOMPARE(row.value(u"WEIGHT_ID_AUTHOR"_qs).toInt(), 1);
        QVERIFY(row.value(u"WEIGHT_ID_SERIES"_qs).isNull());
        // Copied out now because row is replaced by a second query after the update.
        const QVariant created = row.value(u"WEIGHT_CREATION_DATE"_qs);

        // A second user is needed to tell author from editor: the insert was made by user 1 and
        // the update by 301.
        Run(u"insert into USERS (ID, LOGIN) values (301, 'editor')"_qs);
        // ID_UNIT is left out on purpose and so arrives as NULL. The update must replace the
        // measured data but leave the number, creation date and author alone.
        const auto [status, newId] = WriteWeighing({{u"ID"_qs, id},
                                                    {u"ID_SCALE"_qs, 2},
                                                    {u"ID_WEIGHTING_TYPE"_qs, 1},
                                                    {u"ID_USER"_qs, 301},
                                                    {u"VALUE_NET"_qs, 900.0},
                                                    {u"IS_HAND_TARE"_qs, 0},
                                                    {u"ACTION_TYPE"_qs, 2}});
        QCOMPARE(status, 2);
        QCOMPARE(newId, id);
        row = Run(u"select * from SCALE_WEIGHTING_SELECT(:ID_WEIGHTING)"_qs, {{u"ID_WEIGHTING"_qs, id}});
        QVERIFY(row.next());
        QCOMPARE(row.value(u"WEIGHT_NBR"_qs).toString(), QString::number(before));
        QCOMPARE(row.value(u"WEIGHT_CREATION_DATE"_qs), created);
        QCOMPARE(row.value(u"WEIGHT_ID_AUTHOR"_qs).toInt(), 1);
        QCOMPARE(row.value(u"WEIGHT_ID_EDITOR"_qs).toInt(), 301);
        QCOMPARE(row.value(u"WEIGHT_VALUE_NET"_qs).toDouble(), 900.0);
        // The unit was 23 after the insert. An update writes every value it is given, NULL
        // included, and does not keep the old one.
        QVERIFY(row.value(u"WEIGHT_ID_UNIT"_qs).isNull());
        // Read from the table because the select procedure has no ACTION_TYPE among its result
        // columns.
        QCOMPARE(Scalar(u"select ACTION_TYPE from WEIGHTINGS where ID = :ID"_qs, {{u"ID"_qs, id}}).toInt(), 2);

        // An unknown id is reported as -2 and does not turn into an insert.
        QCOMPARE(WriteWeighing({{u"ID"_qs, 99999}, {u"ID_USER"_qs, 1}}).first, -2);
    }

    void seriesJoinIgnoringCase()
    {
        // The surrounding blanks and the different case of the next call must lead to the same
        // series row. The name stored is the first spelling, trimmed to "Truck 5".
        const int first = NewWeighing(1, u"  Truck 5 "_qs);
        const int second = NewWeighing(1, u"TRUCK 5"_qs);
        // A text of blanks only counts as no series, so ID_SERIES stays NULL.
        const int none = NewWeighing(1, u"   "_qs);
        const QString seriesOf = u"select ID_SERIES from WEIGHTINGS where ID = :ID"_qs;
        const QVariant series = Scalar(seriesOf, {{u"ID"_qs, first}});
        QVERIFY(series.toInt() > 300);
        QCOMPARE(Scalar(seriesOf, {{u"ID"_qs, second}}), series);
        QVERIFY(Scalar(seriesOf, {{u"ID"_qs, none}}).isNull());
        QCOMPARE(Scalar(u"select NAME from WEIGHT_SERIES where ID = :ID"_qs, {{u"ID"_qs, series}}).toString(),
                 u"Truck 5"_qs);
        // Three weighings so far have made one series. The count must be taken before the numbered
        // weighing below, which adds another.
        QCOMPARE(Scalar(u"select count(*) from WEIGHT_SERIES"_qs).toInt(), 1);

        // Here the series text is the format prefix followed by the number 4, and both parts are
        // also passed separately so they can be stored with the series.
        const int numbered = WriteWeighing({{u"ID"_qs, 0},
                                            {u"ID_USER"_qs, 1},
                                            {u"ID_TEXT_SERIES"_qs, u"2026/12/17/4"_qs},
                                            {u"SERIES_NBR"_qs, 4},
                                            {u"FORMAT_NUM"_qs, u"2026/12/17/"_qs}})
                                 .second;
        // Joining from the weighing proves that it was linked to the new series, not merely that
        // such a series exists.
        QSqlQuery row = Run(u"select S.SERIES_NBR, S.FORMAT_NUM, S.IS_ACTIVE from WEIGHTINGS W "
                            u"join WEIGHT_SERIES S on S.ID = W.ID_SERIES where W.ID = :ID"_qs,
                            {{u"ID"_qs, numbered}});
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toInt(), 4);
        QCOMPARE(row.value(1).toString(), u"2026/12/17/"_qs);
        QCOMPARE(row.value(2).toInt(), 1);
    }

    void deleteFollowsRightAndKeepsValues_data()
    {
        QTest::addColumn<int>("level"); // stored level of right 43 for the operators; 0 = none stored (7)
        QTest::addColumn<bool>("ownWeighing");
        // 3 means deleted and -1 refused.
        QTest::addColumn<int>("status");
        // Level 10 deletes anybody's weighing, 9 only the user's own, and anything lower none.
        QTest::newRow("full") << 10 << false << 3;
        QTest::newRow("own level, own weighing") << 9 << true << 3;
        QTest::newRow("own level, another's") << 9 << false << -1;
        // This row and the next use the user's own weighing, so a refusal can come only from the
        // level and not from the author.
        QTest::newRow("view only") << 8 << true << -1;
        QTest::newRow("default") << 0 << true << -1;
    }

    void deleteFollowsRightAndKeepsValues()
    {
        QFETCH(int, level);
        QFETCH(bool, ownWeighing);
        QFETCH(int, status);
        // The right is granted to group 2 and not to the user directly, so user 301 needs the
        // membership row as well.
        Run(u"insert into USERS (ID, LOGIN) values (301, 'operator')"_qs);
        Run(u"insert into ACCESS_GR_USERS (ID, ID_GROUP, ID_USER) values (301, 2, 301)"_qs);
        if (level > 0)
            Run(u"insert into ACCESS_GR_RIGHTS (ID, ID_GROUP, ID_RIGHT, ID_STATUS) values (301, 2, 43, :L)"_qs,
                {{u"L"_qs, level}});
        // Confirms the setup first, since Run() would only log a failed insert. With level 0
        // nothing was stored and the default of 7 is expected.
        QCOMPARE(Scalar(u"select RIGHT_LEVEL from USER_RIGHT_LEVEL(301, 43)"_qs).toInt(), level > 0 ? level : 7);

        // User 301 always does the deleting, so the author chosen here makes the weighing the
        // user's own or another's.
        const int id = NewWeighing(ownWeighing ? 301 : 1);
        // Gives the weighing one live value, so that a delete which also removed values would be
        // noticed below.
        QCOMPARE(WriteValue({{u"ID"_qs, 0},
                             {u"ID_WEIGHTING"_qs, id},
                             {u"ID_ATTRIBUTE_TYPE"_qs, 3},
                             {u"ID_USER"_qs, 1},
                             {u"VALUE_TEXT_100"_qs, u"x"_qs}})
                     .first,
                 1);
        // A delete reads no other input.
        QCOMPARE(WriteWeighing({{u"ID"_qs, id}, {u"IS_DELETED"_qs, 1}, {u"ID_USER"_qs, 301}}).first, status);
        // The row stays in the table and only its flag changes. After a refusal the flag must
        // still be 0.
        QCOMPARE(Scalar(u"select IS_DELETED from WEIGHTINGS where ID = :ID"_qs, {{u"ID"_qs, id}}).toInt(),
                 status == 3 ? 1 : 0);
        QCOMPARE(Scalar(u"select count(*) from WEIGHT_ATTR_VALUES where ID_WEIGHTING = :ID and IS_DELETED = 0"_qs,
                        {{u"ID"_qs, id}})
                     .toInt(),
                 1);
        // The delete call sent VALUE_NET as NULL, and the stored 1000.0 must not be overwritten by
        // it.
        QCOMPARE(Scalar(u"select VALUE_NET from WEIGHTINGS where ID = :ID"_qs, {{u"ID"_qs, id}}).toDouble(), 1000.0);
    }

    void valuesListHistoryAndDuplicates()
    {
        Run(u"insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (301, 'Acme', 1)"_qs);
        // A weighing type with a contractor (element) and an address (text), an integer and a yes/no.
        Run(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (301, 'Count', 11)"_qs);
        Run(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (302, 'Checked', 19)"_qs);
        // List numbers 3 and 4 put the two new attributes behind types 1 and 2, which this
        // weighing type already has.
        Run(u"insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
            u"values (301, 1, 301, 3)"_qs);
        Run(u"insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
            u"values (302, 1, 302, 4)"_qs);
        const int id = NewWeighing();

        const auto [inserted, valueId] = WriteValue({{u"ID"_qs, 0},
                                                     {u"ID_WEIGHTING"_qs, id},
                                                     {u"ID_ATTRIBUTE_TYPE"_qs, 1},
                                                     {u"ID_USER"_qs, 1},
                                                     {u"VALUE_ID_ELEMENT"_qs, 301}});
        QCOMPARE(inserted, 1);
        QVERIFY(valueId > 300);
        // A weighing holds one live value per attribute, so a second insert is refused with -1
        // even though the value is the same.
        QCOMPARE(WriteValue({{u"ID"_qs, 0},
                             {u"ID_WEIGHTING"_qs, id},
                             {u"ID_ATTRIBUTE_TYPE"_qs, 1},
                             {u"ID_USER"_qs, 1},
                             {u"VALUE_ID_ELEMENT"_qs, 301}})
                     .first,
                 -1);
        // Stores an explicit false, which the list and the history must both keep apart from "no
        // value".
        QCOMPARE(WriteValue({{u"ID"_qs, 0},
                             {u"ID_WEIGHTING"_qs, id},
                             {u"ID_ATTRIBUTE_TYPE"_qs, 302},
                             {u"ID_USER"_qs, 1},
                             {u"VALUE_BOOLEAN"_qs, false}})
                     .first,
                 1);
        // The rename falls between two writes of the same element, so the history should show the
        // old name for the first write and the new one for the second.
        Run(u"update ELEMENTS set NAME = 'Acme Ltd' where ID = 301"_qs);
        QCOMPARE(WriteValue({{u"ID"_qs, valueId},
                             {u"ID_WEIGHTING"_qs, id},
                             {u"ID_ATTRIBUTE_TYPE"_qs, 1},
                             {u"ID_USER"_qs, 1},
                             {u"VALUE_ID_ELEMENT"_qs, 301}})
                     .first,
                 2);

        // The list has a row for each attribute of the weighing type, filled in or not, so four
        // rows are expected although only two values are stored.
        QSqlQuery list =
            Run(u"select * from WEIGHT_ATTR_VALUE_SELECT_LIST(:ID_WEIGHTING)"_qs, {{u"ID_WEIGHTING"_qs, id}});
        QList<int> types;
        while (list.next()) {
            const int type = list.value(u"ID_ATTRIBUTE_TYPE"_qs).toInt();
            types.append(type);
            QCOMPARE(list.value(u"ID_WEIGHTING_TYPE"_qs).toInt(), 1);
            if (type == 1) {
                QCOMPARE(list.value(u"ID"_qs).toInt(), valueId);
                QCOMPARE(list.value(u"VALUE_ID_ELEMENT"_qs).toInt(), 301);
                // The list shows the element's current name, unlike the history.
                QCOMPARE(list.value(u"VALUE_ELEM"_qs).toString(), u"Acme Ltd"_qs);
                QCOMPARE(list.value(u"ID_DICT_DATA_TYPE"_qs).toInt(), 21);
            } else if (type == 302) {
                QCOMPARE(list.value(u"VALUE_BOOLEAN"_qs).toBool(), false);
                // A NULL would also read as false, so only this check proves that false was really
                // stored.
                QVERIFY(!list.value(u"VALUE_BOOLEAN"_qs).isNull());
            } else {
                // Attributes 2 and 301 have no value yet: their id reads as 0 and their value
                // columns are NULL.
                QCOMPARE(list.value(u"ID"_qs).toInt(), 0);
                QVERIFY(list.value(u"VALUE_INTEGER"_qs).isNull());
                QVERIFY(list.value(u"VALUE_ID_ELEMENT"_qs).isNull());
            }
        }
        // Checks the order as well as completeness. The extra parentheses keep the commas in the
        // braces from being read as separate macro arguments.
        QCOMPARE(types, (QList<int>{1, 2, 301, 302}));

        // Each write is in the history, oldest first, with the element's name at that moment.
        Run(u"update WEIGHT_ATTR_VALUES_HIST set EDIT_DATE = dateadd(-1 hour to EDIT_DATE) where ID = "
            u"(select min(ID) from WEIGHT_ATTR_VALUES_HIST)"_qs);
        // The update above moves the first entry back an hour, so its EDIT_DATE is clearly earlier
        // than the other two.
        QSqlQuery hist =
            Run(u"select * from WEIGHT_ATTR_VALUE_SELECT_HIST(:ID_WEIGHTING)"_qs, {{u"ID_WEIGHTING"_qs, id}});
        QStringList texts;
        QList<QVariant> ints;
        while (hist.next()) {
            texts.append(hist.value(u"VALUE_TEXT"_qs).toString());
            ints.append(hist.value(u"VALUE_INT"_qs));
        }
        // Three writes succeeded: the element, the yes/no value and the element again. The refused
        // duplicate left no entry, and the yes/no entry has no text.
        QCOMPARE(texts, (QStringList{u"Acme"_qs, QString(), u"Acme Ltd"_qs}));
        QCOMPARE(ints.at(1).toInt(), 0);
        QVERIFY(!ints.at(1).isNull());

        // A deleted value frees its attribute for a new row.
        QCOMPARE(WriteValue({{u"ID"_qs, valueId},
                             {u"IS_DELETED"_qs, 1},
                             {u"ID_USER"_qs, 1},
                             {u"ID_WEIGHTING"_qs, id},
                             {u"ID_ATTRIBUTE_TYPE"_qs, 1}})
                     .first,
                 3);
        // The same insert was refused with -1 earlier and succeeds now that the old row is marked
        // deleted.
        QCOMPARE(WriteValue({{u"ID"_qs, 0},
                             {u"ID_WEIGHTING"_qs, id},
                             {u"ID_ATTRIBUTE_TYPE"_qs, 1},
                             {u"ID_USER"_qs, 1},
                             {u"VALUE_ID_ELEMENT"_qs, 301}})
                     .first,
                 1);
    }

    void photosKeepBlobsAndSearch()
    {
        const int first = NewWeighing();
        const int second = NewWeighing();
        // The length is given because the data is binary: 2 marker bytes plus 11 characters make
        // 13. The byte 0xff is not valid UTF-8, so a blob treated as such text would not come back
        // unchanged.
        const QByteArray photo("\xff\xd8photo-bytes", 13);
        const QByteArray thumb("\xff\xd8thumb", 7);
        const auto [status, photoId] = WritePhoto({{u"ID"_qs, 0},
                                                   {u"ID_WEIGHTING"_qs, first},
                                                   {u"CAMERA_NBR"_qs, 1},
                                                   {u"PHOTO_TYPE"_qs, 2},
                                                   {u"FILE_PHOTO"_qs, photo},
                                                   {u"FILE_PHOTO_MIN"_qs, thumb},
                                                   {u"ID_USER"_qs, 1}});
        QCOMPARE(status, 1);
        // Moves the photo from camera 1 to 3 without sending either picture. NULL keeps a stored
        // blob here, whereas a NULL unit in a weighing update clears the unit.
        QCOMPARE(WritePhoto({{u"ID"_qs, photoId},
                             {u"ID_WEIGHTING"_qs, first},
                             {u"CAMERA_NBR"_qs, 3},
                             {u"PHOTO_TYPE"_qs, 2},
                             {u"ID_USER"_qs, 1}})
                     .first,
                 2);
        QCOMPARE(WritePhoto({{u"ID"_qs, 0},
                             {u"ID_WEIGHTING"_qs, second},
                             {u"CAMERA_NBR"_qs, 1},
                             {u"PHOTO_TYPE"_qs, 1},
                             {u"FILE_PATH"_qs, u"/photos/a.jpg"_qs},
                             {u"ID_USER"_qs, 1}})
                     .first,
                 1);

        // NULL dates and zero for scale and type switch those filters off, leaving only the
        // weighing id.
        QSqlQuery one = Run(u"select * from WEIGHTING_PHOTO_SEARCH(:ID, NULL, NULL, 0, 0)"_qs, {{u"ID"_qs, first}});
        QVERIFY(one.next());
        QCOMPARE(one.value(u"CAMERA_NBR"_qs).toInt(), 3);
        QCOMPARE(one.value(u"FILE_PHOTO"_qs).toByteArray(), photo);
        QCOMPARE(one.value(u"FILE_PHOTO_MIN"_qs).toByteArray(), thumb);
        // The other weighing's photo must not appear.
        QVERIFY(!one.next());

        // Weighing id 0 searches all weighings, so the remaining four inputs can be tried
        // separately.
        const QString all = u"select count(*) from WEIGHTING_PHOTO_SEARCH(0, :S, :E, :SCALE, :TYPE)"_qs;
        QCOMPARE(Scalar(all, {{u"S"_qs, QVariant()}, {u"E"_qs, QVariant()}, {u"SCALE"_qs, 0}, {u"TYPE"_qs, 0}}).toInt(),
                 2);
        // A start date of tomorrow lies after both photos, so none is left.
        QCOMPARE(Scalar(all, {{u"S"_qs, QDateTime::currentDateTime().addDays(1)},
                              {u"E"_qs, QVariant()},
                              {u"SCALE"_qs, 0},
                              {u"TYPE"_qs, 0}})
                     .toInt(),
                 0);
        // Both weighings are on scale 2 but have type 1, so type 5 excludes them. This shows that
        // the filters must all match.
        QCOMPARE(Scalar(all, {{u"S"_qs, QVariant()}, {u"E"_qs, QVariant()}, {u"SCALE"_qs, 2}, {u"TYPE"_qs, 5}}).toInt(),
                 0);
    }

    void usedRowsAreInUse()
    {
        // Calls Write() directly with its own name list. DESCRIPTION has no value in the map and
        // is sent as NULL.
        const auto [status, scaleId] =
            Write(u"SCALE_INSERT_UPDATE"_qs, {u"ID"_qs, u"NAME"_qs, u"DESCRIPTION"_qs, u"ID_USER"_qs, u"IS_DELETED"_qs},
                  {{u"ID"_qs, 0}, {u"NAME"_qs, u"Yard"_qs}, {u"ID_USER"_qs, 1}, {u"IS_DELETED"_qs, 0}});
        QCOMPARE(status, 1);
        // One weighing is enough to make the scale count as used.
        WriteWeighing({{u"ID"_qs, 0}, {u"ID_SCALE"_qs, scaleId}, {u"ID_USER"_qs, 1}});
        // Asking to delete a scale that has a weighing gives 4, not the 3 that a successful delete
        // of a weighing or value returns.
        QCOMPARE(Write(u"SCALE_INSERT_UPDATE"_qs,
                       {u"ID"_qs, u"NAME"_qs, u"DESCRIPTION"_qs, u"ID_USER"_qs, u"IS_DELETED"_qs},
                       {{u"ID"_qs, scaleId}, {u"NAME"_qs, u"Yard"_qs}, {u"ID_USER"_qs, 1}, {u"IS_DELETED"_qs, 1}})
                     .first,
                 4);
    }
};

// Creates a QCoreApplication, which Qt needs to load its SQL driver plugins, without requiring a
// display. The moc include that follows is needed because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_GUILESS_MAIN(TestWeighingProcedures)
#include "TestWeighingProcedures.moc"
