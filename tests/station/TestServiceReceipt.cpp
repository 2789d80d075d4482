/*
 * Checks the read of one stored weighing in two ways: through TServiceReceipt::LoadWeighing, which
 * fills a TWeighting from the id set in it, and through the two select procedures, compared column
 * by column. Qt Test calls init and cleanup around every data row, so each starts with a new
 * session holding just the weighings inserted here, 301 and 302. The direct queries share the
 * connection of TConnectionFb, and the last test can close it because the next init would build
 * everything again.
 */
#include "TTestSession.h"
#include "cItemWeighting.h"
#include "cServiceReceipt.h"
#include "uConnectionFb.h"
#include "uTypes.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// The weighing row a receipt prints, read from a fresh local database.
class TestServiceReceipt : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void LoadWeighing_data();
    void LoadWeighing();
    void ByIdHasTheListColumnsAndValues_data();
    void ByIdHasTheListColumnsAndValues();
    void UnknownIdOrNoConnectionKeepsTheWeighing();

private:
    std::unique_ptr<TTestSession> m_session;
};

void TestServiceReceipt::init()
{
    // The new session is built before the pointer lets go of an old one; cleanup has emptied it by
    // then, so two sessions never overlap.
    m_session = std::make_unique<TTestSession>();
    QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
    // A live weighing of a series with hand tare and an alibi number, edited later; a deleted one without series.
    QVERIFY2(m_session->Exec(QStringLiteral("insert into WEIGHT_SERIES (ID, NAME, ID_AUTHOR) values (301, "
                                            "'2026/12/17/3', 1)")),
             qPrintable(m_session->Failure()));
    // The values add up, 100.25 gross less 39.75 tare is 60.5 net, and the edit date is later than
    // the creation date, which the IS_MODIFIED check relies on.
    QVERIFY2(m_session->Exec(QStringLiteral(
                 "insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_NET, VALUE_GROSS, "
                 "VALUE_TARE, VALUE_REAL, ALIBI_NBR, ID_UNIT, IS_HAND_TARE, ID_SERIES, IS_DELETED, CREATION_DATE, "
                 "ID_AUTHOR, EDIT_DATE, ID_EDITOR) values (301, '17', 2, 1, 60.5, 100.25, 39.75, 60.5, 7, 23, 1, 301, "
                 "0, '2026-12-17 08:01:02', 1, '2026-12-17 09:00:00', 1)")),
             qPrintable(m_session->Failure()));
    // The columns for series and editor are left out and the alibi number is null, so this row
    // shows how missing values are read. Both dates are equal: it was never edited.
    QVERIFY2(m_session->Exec(QStringLiteral(
                 "insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_NET, VALUE_GROSS, "
                 "VALUE_TARE, VALUE_REAL, ALIBI_NBR, ID_UNIT, IS_HAND_TARE, IS_DELETED, CREATION_DATE, ID_AUTHOR, "
                 "EDIT_DATE) values (302, '18', 2, 1, 5, 5, 0, 5, null, 23, 0, 1, '2026-12-17 10:00:00', 1, "
                 "'2026-12-17 10:00:00')")),
             qPrintable(m_session->Failure()));
}

// Qt Test calls this after a failed check as well, so the session ends in either case.
void TestServiceReceipt::cleanup()
{
    m_session.reset();
}

void TestServiceReceipt::LoadWeighing_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("nbr");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<double>("gross");
    QTest::addColumn<double>("tare");
    QTest::addColumn<double>("net");
    QTest::addColumn<int>("alibi");
    QTest::addColumn<bool>("handTare");
    QTest::addColumn<int>("idSeries");
    QTest::addColumn<QString>("seriesName");
    QTest::addColumn<QDateTime>("created");
    QTest::newRow("live, in a series") << 301 << "17" << false << 100.25 << 39.75 << 60.5 << 7 << true << 301
                                       << "2026/12/17/3" << QDateTime(QDate(2026, 12, 17), QTime(8, 1, 2));
    // Null in the database must arrive as 0 for the alibi number and the series id and as an empty
    // series name. The deleted mark must not keep the weighing from being loaded.
    QTest::newRow("deleted, no series, no alibi") << 302 << "18" << true << 5.0 << 0.0 << 5.0 << 0 << false << 0 << ""
                                                  << QDateTime(QDate(2026, 12, 17), QTime(10, 0));
}

void TestServiceReceipt::LoadWeighing()
{
    QFETCH(int, id);
    TWeighting weighing;
    // The id is all the service gets; every other value compared below has to come from the load.
    weighing.SetId(id);
    TServiceReceipt service;
    const TResultRec result = service.LoadWeighing(weighing);
    QVERIFY2(result.Ok, qPrintable(result.Message));
    QCOMPARE(weighing.Id(), id);
    QFETCH(QString, nbr);
    QCOMPARE(weighing.Nbr(), nbr);
    QCOMPARE(weighing.IdScale(), 2);
    QCOMPARE(weighing.IdWeightingType(), 1);
    QFETCH(bool, deleted);
    QCOMPARE(weighing.IsDeleted(), deleted);
    QFETCH(double, gross);
    QFETCH(double, tare);
    QFETCH(double, net);
    QCOMPARE(weighing.ValueGross(), gross);
    QCOMPARE(weighing.ValueTare(), tare);
    QCOMPARE(weighing.ValueNet(), net);
    // The real value follows the net, not the gross: for 301 it is 60.5, not 100.25.
    QCOMPARE(weighing.ValueReal(), net);
    QCOMPARE(weighing.IdUnit(), 23);
    QFETCH(int, alibi);
    QCOMPARE(weighing.AlibiNbr(), alibi);
    QFETCH(bool, handTare);
    QCOMPARE(weighing.IsHandTare(), handTare);
    QFETCH(int, idSeries);
    QCOMPARE(weighing.IdSeries(), idSeries);
    QFETCH(QString, seriesName);
    QCOMPARE(weighing.SeriesName(), seriesName);
    QFETCH(QDateTime, created);
    QCOMPARE(weighing.CreationDate(), created);
    QCOMPARE(weighing.IdAuthor(), 1);
}

void TestServiceReceipt::ByIdHasTheListColumnsAndValues_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("live") << 301;
    QTest::newRow("deleted") << 302;
}

void TestServiceReceipt::ByIdHasTheListColumnsAndValues()
{
    // The read of one weighing and the list (both dates open) give the same columns in the same order, the same
    // values.
    QFETCH(int, id);
    const QSqlDatabase db = TConnectionFb::Instance()->Connection();
    QSqlQuery byId(db);
    QVERIFY(byId.prepare(QStringLiteral("select * from WEIGHTING_SELECT_BY_ID(?)")));
    byId.addBindValue(id);
    // The check on next() stops the test when no row comes back, before the records are compared.
    QVERIFY(byId.exec() && byId.next());
    QSqlQuery list(db);
    QVERIFY(list.prepare(QStringLiteral("select * from WEIGHTING_SELECT_LIST(?, ?) where ID = ?")));
    // A null variant that still has the type QDateTime binds SQL NULL to a date parameter.
    list.addBindValue(QVariant(QMetaType::fromType<QDateTime>()));
    list.addBindValue(QVariant(QMetaType::fromType<QDateTime>()));
    list.addBindValue(id);
    QVERIFY(list.exec() && list.next());
    const QSqlRecord a = byId.record();
    const QSqlRecord b = list.record();
    // Equal counts come first, so the index of the loop is valid in both records.
    QCOMPARE(a.count(), b.count());
    for (int i = 0; i < a.count(); ++i) {
        QCOMPARE(a.fieldName(i), b.fieldName(i));
        QCOMPARE(a.value(i), b.value(i));
    }
    // The comparison above would also pass if both procedures lacked the same column, so the names
    // are checked too. One record is enough, as the field names are known to be equal by now.
    const QStringList needed = {
        "ID",          "NAME",        "CREATION_DATE", "ID_AUTHOR",         "EDIT_DATE",
        "ID_EDITOR",   "WEIGHT_NBR",  "ID_SCALE",      "ID_WEIGHTING_TYPE", "VALUE_NET",
        "VALUE_GROSS", "VALUE_TARE",  "VALUE_REAL",    "ALIBI_NBR",         "ID_UNIT",
        "IS_DELETED",  "IS_MODIFIED", "IS_HAND_TARE",  "ACTION_TYPE",       "ID_WEIGHTING_SERIES",
        "SERIES_NAME"};
    for (const QString &column : needed)
        QVERIFY2(a.indexOf(column) >= 0, qPrintable(column));
    // 301 was created at 08:01:02 and edited at 09:00, which gives 1; 302 has the same time for
    // both, which gives 0.
    QCOMPARE(a.value(QStringLiteral("IS_MODIFIED")).toInt(), id == 301 ? 1 : 0);
}

// Both failures must return a message and leave the number in the weighing untouched; a load that
// cleared or filled the object before it knew the result would lose "kept".
void TestServiceReceipt::UnknownIdOrNoConnectionKeepsTheWeighing()
{
    TServiceReceipt service;
    TWeighting weighing;
    // Neither inserted weighing has the id 999, and the message must name it.
    weighing.SetId(999);
    weighing.SetNbr(QStringLiteral("kept"));
    TResultRec result = service.LoadWeighing(weighing);
    QVERIFY(!result.Ok);
    QVERIFY2(result.Message.contains(QLatin1String("999")), qPrintable(result.Message));
    QCOMPARE(weighing.Nbr(), QStringLiteral("kept"));

    // From here on the id is that of an existing weighing, so only the closed connection can make
    // the load fail. Had the row been read, the number would now be 17.
    TConnectionFb::Instance()->Disconnect();
    weighing.SetId(301);
    result = service.LoadWeighing(weighing);
    QVERIFY(!result.Ok);
    QVERIFY(!result.Message.isEmpty());
    QCOMPARE(weighing.Nbr(), QStringLiteral("kept"));
}

QTEST_GUILESS_MAIN(TestServiceReceipt)
#include "TestServiceReceipt.moc"
