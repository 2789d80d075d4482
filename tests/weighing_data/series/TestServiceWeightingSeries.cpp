#include "TManualClock.h"
#include "TTestDatabase.h"
#include "TTestSession.h"
#include "cItemWeighingSeries.h"
#include "cManagerSettings.h"
#include "cServiceWeightingSeries.h"
#include "uConnectionFb.h"
#include "uDatabaseSchema.h"
#include "uFirebirdClient.h"
#include "uFormatMessage.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// The series service on a fresh database: proposing the next numbered name and keeping it for the workstation,
// storing names with their number and prefix, saving lists in one transaction and listing the weighings of a series.
class TestServiceWeightingSeries : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    std::unique_ptr<TManualClock> m_clock;
    TServiceSeries m_service;

    // A stored series row, written around the service.
    void Insert(int id, const QString &name, const QVariant &number, const QVariant &prefix, int active = 1)
    {
        QVERIFY2(m_session->Exec(QStringLiteral("insert into WEIGHT_SERIES (ID, NAME, SERIES_NBR, FORMAT_NUM, "
                                                "IS_ACTIVE) values (?, ?, ?, ?, ?)"),
                                 {id, name, number, prefix, active}),
                 qPrintable(m_session->Failure()));
    }

    std::unique_ptr<TWeighingSeries> NewSeries(const QString &name)
    {
        auto series = std::make_unique<TWeighingSeries>();
        series->SetName(name);
        series->SetIsEnabled(true);
        return series;
    }

    int Count(const QString &sql, const QVariantList &values = {}) { return m_session->Scalar(sql, values).toInt(); }
    // The next name of the default format for the requester; empty when the database failed.
    QString NextName(int requester = 0)
    {
        QString name;
        TResultRec result;
        m_service.GetNextSeriesName(0, name, result, requester);
        return name;
    }

    // A second attachment to the local database, as another process has it.
    QSqlDatabase OpenSecond()
    {
        QString error;
        QSqlDatabase db =
            TTestDatabase::Open(u"second"_qs, TConnectionFb::LocalDatabaseFile(), {}, -1, u"SYSDBA"_qs, {}, &error);
        if (!db.isOpen())
            qWarning() << error;
        return db;
    }
    static void CloseSecond(QSqlDatabase &db)
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"second"_qs);
    }
    // The number the procedure reserves for that workstation and requester on the attachment, in its transaction
    // when one is open; 0 when it failed.
    static int ReserveOn(QSqlDatabase &db, const QString &workstation, int requester)
    {
        QSqlQuery query(db);
        query.prepare(u"execute procedure WEIGHTING_SERIES_RESERVE_NBR('2024/03/07/', ?, ?)"_qs);
        query.addBindValue(workstation);
        query.addBindValue(requester);
        if (!query.exec()) {
            qWarning() << query.lastError().text();
            return 0;
        }
        return query.next() ? query.value(0).toInt() : 0;
    }

private slots:
    void init()
    {
        m_clock = std::make_unique<TManualClock>(QDateTime(QDate(2024, 3, 7), QTime(9, 30)));
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
    }

    void cleanup()
    {
        m_session.reset();
        m_clock.reset();
    }

    // What is stored decides the proposal: the highest number of today's prefix (inactive series too).
    void nextNameFollowsTheHighestNumberOfToday_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("stored"); // "name|number|prefix|active"
        QTest::addColumn<QString>("expected");
        QTest::newRow("none today") << 0 << QStringList{u"2024/03/06/4|4|2024/03/06/|1"_qs} << u"2024/03/07/1"_qs;
        QStringList ten;
        for (int n = 1; n <= 10; ++n)
            ten << QStringLiteral("2024/03/07/%1|%1|2024/03/07/|1").arg(n);
        QTest::newRow("1 to 10") << 0 << ten << u"2024/03/07/11"_qs;
        QTest::newRow("inactive counts") << 0 << QStringList{u"2024/03/07/7|7|2024/03/07/|0"_qs} << u"2024/03/07/8"_qs;
        QTest::newRow("no number is ignored") << 0 << QStringList{u"Truck 5|||1"_qs} << u"2024/03/07/1"_qs;
        QTest::newRow("format 1") << 1 << ten << QString();
    }
    void nextNameFollowsTheHighestNumberOfToday()
    {
        QFETCH(int, format);
        QFETCH(QStringList, stored);
        QFETCH(QString, expected);
        int id = 301;
        for (const QString &row : stored) {
            const QStringList parts = row.split(QLatin1Char('|'));
            Insert(id++, parts.at(0), parts.at(1).isEmpty() ? QVariant() : QVariant(parts.at(1).toInt()),
                   parts.at(2).isEmpty() ? QVariant() : QVariant(parts.at(2)), parts.at(3).toInt());
        }
        QString name = u"stale"_qs;
        TResultRec result;
        m_service.GetNextSeriesName(format, name, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(name, expected);
    }

    // A proposed number is this workstation's: another one asking meanwhile gets the next; asked again before a series
    // took it, the same name comes back; once a series holds it, the number after the highest offered follows.
    void aProposalIsReservedForItsWorkstation()
    {
        const auto otherWorkstation = [this] {
            return m_session
                ->Scalar(u"execute procedure WEIGHTING_SERIES_RESERVE_NBR('2024/03/07/', 'other workstation', 0)"_qs)
                .toInt();
        };
        QString name;
        TResultRec named;
        m_service.GetNextSeriesName(0, name, named);
        QCOMPARE(name, u"2024/03/07/1"_qs);
        QCOMPARE(otherWorkstation(), 2);
        m_service.GetNextSeriesName(0, name, named);
        QCOMPARE(name, u"2024/03/07/1"_qs);
        QCOMPARE(otherWorkstation(), 2);

        auto series = NewSeries(name);
        TResultRec result;
        m_service.SaveSeries(*series, 0, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        m_service.GetNextSeriesName(0, name, named);
        QCOMPARE(name, u"2024/03/07/3"_qs);
        // A name typed by hand takes no reservation into account: it is the series of that name.
        Insert(950, u"2024/03/07/4"_qs, 4, u"2024/03/07/"_qs);
        QCOMPARE(otherWorkstation(), 2);
        m_service.GetNextSeriesName(0, name, named);
        QCOMPARE(name, u"2024/03/07/3"_qs);
    }

    // The number is kept for the requester (a scale window) of the workstation, the identity its settings keep, not
    // for one run of the program: a requester that comes back gets its number again; another workstation, or another
    // window of the same one, meanwhile the next.
    void aNumberIsKeptForTheRequester()
    {
        TItemSettings *settings = TManagerSettings::Instance()->Settings;
        const struct
        {
            QString Workstation;
            int Requester;
            QString Expected;
        } asks[] = {{u"yard"_qs, 2, u"2024/03/07/1"_qs},
                    {u"gate"_qs, 2, u"2024/03/07/2"_qs},
                    {u"yard"_qs, 3, u"2024/03/07/3"_qs},
                    {u"yard"_qs, 2, u"2024/03/07/1"_qs},
                    {u"yard"_qs, 3, u"2024/03/07/3"_qs}};
        for (const auto &ask : asks) {
            settings->SetWorkstationId(ask.Workstation);
            QCOMPARE(NextName(ask.Requester), ask.Expected);
        }
        QCOMPARE(Count(u"select count(*) from WEIGHT_SERIES_RESERVED where WORKSTATION = 'yard'"_qs), 2);
    }

    // Two processes that go by one identity (a settings file copied to a cloned machine): the one that is still
    // connected keeps its number, the other gets the next; once the first is gone, its number goes to the next
    // process of that identity that asks.
    void aLiveConnectionKeepsItsNumberFromAnotherOfItsIdentity()
    {
        TManagerSettings::Instance()->Settings->SetWorkstationId(u"yard"_qs);
        QCOMPARE(NextName(2), u"2024/03/07/1"_qs);
        QSqlDatabase second = OpenSecond();
        QVERIFY(second.isOpen());
        QCOMPARE(ReserveOn(second, u"yard"_qs, 2), 2);
        QCOMPARE(NextName(2), u"2024/03/07/1"_qs);
        QCOMPARE(ReserveOn(second, u"yard"_qs, 2), 2);
        CloseSecond(second);

        // The program goes and comes back: its number is there for it.
        TConnectionFb *connection = TConnectionFb::Instance();
        connection->Disconnect();
        QVERIFY(connection->Connect(QString(), QString(), QString(), QString(), true));
        QCOMPARE(NextName(2), u"2024/03/07/1"_qs);
        QCOMPARE(NextName(2), u"2024/03/07/1"_qs);
    }

    // A proposal whose transaction has seen nothing of another workstation's number and its series (its snapshot
    // older than both): the reservation of that number stays while the day lasts, so the proposal gets the next.
    void anOldSnapshotGetsNoNumberAlreadyGiven()
    {
        QSqlDatabase second = OpenSecond();
        QVERIFY(second.isOpen());
        QVERIFY(second.transaction());
        QCOMPARE(Count(u"select count(*) from WEIGHT_SERIES"_qs), 0);
        {
            QSqlQuery seen(second);
            QVERIFY(seen.exec(u"select count(*) from WEIGHT_SERIES_RESERVED"_qs));
        }

        TManagerSettings::Instance()->Settings->SetWorkstationId(u"yard"_qs);
        const QString name = NextName(2);
        QCOMPARE(name, u"2024/03/07/1"_qs);
        auto series = NewSeries(name);
        TResultRec result;
        m_service.SaveSeries(*series, 0, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));

        const int number = ReserveOn(second, u"gate"_qs, 2);
        QVERIFY(second.commit());
        CloseSecond(second);
        QCOMPARE(number, 2);
    }

    // Reservations that are done with go when a workstation asks: its own of days past and anybody's made before
    // yesterday. The day's stay, open or taken by a series (deleted or not), so that none of their numbers is
    // offered again.
    void doneReservationsAreRemoved()
    {
        const auto reserve = [this](const QString &prefix, int number, const QString &workstation, int daysAgo) {
            QVERIFY2(m_session->Exec(u"insert into WEIGHT_SERIES_RESERVED (FORMAT_NUM, NBR, WORKSTATION, "
                                     u"CREATION_DATE) values (?, ?, ?, dateadd(? day to current_timestamp))"_qs,
                                     {prefix, number, workstation, -daysAgo}),
                     qPrintable(m_session->Failure()));
        };
        reserve(u"2024/03/06/"_qs, 4, u"yard"_qs, 0); // its own of yesterday
        reserve(u"2024/03/06/"_qs, 5, u"gate"_qs, 0); // another's, made today by the server's clock
        reserve(u"2024/03/04/"_qs, 2, u"gate"_qs, 3); // made before yesterday
        reserve(u"2024/03/07/"_qs, 3, u"gate"_qs, 0); // a live series took it
        reserve(u"2024/03/07/"_qs, 5, u"gate"_qs, 0); // open
        reserve(u"2024/03/07/"_qs, 6, u"dock"_qs, 0); // its series was deleted
        Insert(301, u"2024/03/07/3"_qs, 3, u"2024/03/07/"_qs);
        Insert(302, u"2024/03/07/6"_qs, 6, u"2024/03/07/"_qs);
        QVERIFY(m_session->Exec(u"update WEIGHT_SERIES set IS_DELETED = 1 where ID = 302"_qs));

        TManagerSettings::Instance()->Settings->SetWorkstationId(u"yard"_qs);
        QString name;
        name = NextName();
        QCOMPARE(name, u"2024/03/07/7"_qs);
        QStringList left;
        QSqlQuery rows(TConnectionFb::Instance()->Connection());
        QVERIFY(rows.exec(u"select FORMAT_NUM || NBR || ' ' || WORKSTATION from WEIGHT_SERIES_RESERVED "
                          u"order by FORMAT_NUM, NBR"_qs));
        while (rows.next())
            left << rows.value(0).toString();
        QCOMPARE(left, QStringList({u"2024/03/06/5 gate"_qs, u"2024/03/07/3 gate"_qs, u"2024/03/07/5 gate"_qs,
                                    u"2024/03/07/6 dock"_qs, u"2024/03/07/7 yard"_qs}));
    }

    // A number a series took is done with: once that series is deleted, the number does not come back to the
    // workstation in place of the day's next one.
    void aDeletedSeriesBringsNoOldNumberBack()
    {
        TManagerSettings::Instance()->Settings->SetWorkstationId(u"yard"_qs);
        QString name;
        for (const QString &expected : {u"2024/03/07/1"_qs, u"2024/03/07/2"_qs}) {
            name = NextName();
            QCOMPARE(name, expected);
            auto series = NewSeries(name);
            TResultRec result;
            m_service.SaveSeries(*series, 0, result);
            QVERIFY2(result.Ok, qPrintable(result.Message));
        }
        QVERIFY(m_session->Exec(u"update WEIGHT_SERIES set IS_DELETED = 1 where NAME = '2024/03/07/1'"_qs));
        name = NextName();
        QCOMPARE(name, u"2024/03/07/3"_qs);
    }

    // Another transaction stays open (a hung process) while the workstation asks: after reserving through the
    // procedure, whose writes are its own and committed, the proposal comes at once with the next number; holding a
    // row the proposal would remove or a number it would reserve, the proposal gives that row up after the lock
    // time-out instead of waiting for the transaction to end.
    void theProposalDoesNotWaitForAnotherTransaction_data()
    {
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<bool>("oneReserved");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a reservation made")
            << QByteArray("execute procedure WEIGHTING_SERIES_RESERVE_NBR('2024/03/07/', 'gate', 0);") << false
            << u"2024/03/07/2"_qs;
        QTest::newRow("an old reservation being removed")
            << QByteArray("delete from WEIGHT_SERIES_RESERVED where FORMAT_NUM = '2024/03/04/';") << false
            << u"2024/03/07/1"_qs;
        QTest::newRow("the next number being reserved")
            << QByteArray("insert into WEIGHT_SERIES_RESERVED (FORMAT_NUM, NBR, WORKSTATION) "
                          "values ('2024/03/07/', 2, 'dock');")
            << true << u"2024/03/07/3"_qs;
    }
    void theProposalDoesNotWaitForAnotherTransaction()
    {
        QFETCH(QByteArray, held);
        QFETCH(bool, oneReserved);
        QFETCH(QString, expected);
        // Another workstation's reservation of days ago, which a proposal removes.
        QVERIFY(m_session->Exec(u"insert into WEIGHT_SERIES_RESERVED (FORMAT_NUM, NBR, WORKSTATION, CREATION_DATE) "
                                u"values ('2024/03/04/', 2, 'gate', dateadd(-3 day to current_timestamp))"_qs));
        if (oneReserved)
            QVERIFY(m_session->Exec(u"insert into WEIGHT_SERIES_RESERVED (FORMAT_NUM, NBR, WORKSTATION) "
                                    u"values ('2024/03/07/', 1, 'gate')"_qs));
        QProcess holder;
        QProcessEnvironment environment = TFirebirdClient::DatabaseToolEnvironment(true);
        environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        holder.setProcessEnvironment(environment);
        holder.setProcessChannelMode(QProcess::MergedChannels);
        holder.start(TDatabaseSchema::IsqlProgram(),
                     {QStringLiteral("-q"), QStringLiteral("-b"), TConnectionFb::LocalDatabaseFile()});
        holder.write(held + "\nselect 'HOLDING' from RDB$DATABASE;\nshell sleep 12;\ncommit;\n");
        holder.closeWriteChannel();
        QByteArray output;
        QVERIFY(QTest::qWaitFor(
            [&] {
                output += holder.readAll();
                return output.contains("\nHOLDING") || holder.state() == QProcess::NotRunning;
            },
            60000));
        QVERIFY2(output.contains("\nHOLDING"), output.constData());

        TManagerSettings::Instance()->Settings->SetWorkstationId(u"yard"_qs);
        QElapsedTimer clock;
        clock.start();
        const QString name = NextName();
        const qint64 elapsed = clock.elapsed();
        const bool holding = holder.state() != QProcess::NotRunning;
        QVERIFY(holder.waitForFinished(60000));
        QVERIFY(holding);
        QCOMPARE(name, expected);
        QVERIFY2(elapsed < 3000, qPrintable(QString::number(elapsed)));
    }

    // Each save parses the trimmed name in the format of the day it is saved.
    void savedNamesKeepTheirNumberAndPrefix_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QVariant>("prefix");
        const QVariant none;
        QTest::newRow("today's proposal")
            << 0 << u" 2024/03/07/3 "_qs << u"2024/03/07/3"_qs << QVariant(3) << QVariant(u"2024/03/07/"_qs);
        QTest::newRow("another day") << 0 << u"2024/03/06/5"_qs << u"2024/03/06/5"_qs << none << none;
        QTest::newRow("digits only") << 0 << u"5"_qs << u"5"_qs << QVariant(5) << QVariant(u"2024/03/07/"_qs);
        QTest::newRow("other text") << 0 << u"Truck 5"_qs << u"Truck 5"_qs << none << none;
        QTest::newRow("format 1") << 1 << u"2024/03/07/3"_qs << u"2024/03/07/3"_qs << none << none;
    }
    void savedNamesKeepTheirNumberAndPrefix()
    {
        QFETCH(int, format);
        QFETCH(QString, name);
        QFETCH(QString, storedName);
        QFETCH(QVariant, number);
        QFETCH(QVariant, prefix);
        auto series = NewSeries(name);
        TResultRec result;
        m_service.SaveSeries(*series, format, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QVERIFY(series->Id() > 300);
        QVERIFY(!series->IsModified());
        QCOMPARE(result.Code, series->Id());
        const QVariantList id{series->Id()};
        QCOMPARE(m_session->Scalar(u"select NAME from WEIGHT_SERIES where ID = ?"_qs, id).toString(), storedName);
        const QVariant storedNumber = m_session->Scalar(u"select SERIES_NBR from WEIGHT_SERIES where ID = ?"_qs, id);
        const QVariant storedPrefix = m_session->Scalar(u"select FORMAT_NUM from WEIGHT_SERIES where ID = ?"_qs, id);
        QCOMPARE(storedNumber.isNull(), number.isNull());
        QCOMPARE(storedPrefix.isNull(), prefix.isNull());
        if (!number.isNull()) {
            QCOMPARE(storedNumber.toInt(), number.toInt());
            QCOMPARE(storedPrefix.toString(), prefix.toString());
        }
    }

    // A duplicate in other case as the second row: nothing of the list is stored, every row is as before; once
    // the name is fixed both are written.
    void aDuplicateInAListStoresNothing()
    {
        Insert(901, u"Gravel"_qs, {}, {});
        TObjectList<TWeighingSeries> list;
        list.Add(NewSeries(u"Sand"_qs).release());
        list.Add(NewSeries(u" GRAVEL "_qs).release());
        TResultRec result;
        m_service.SaveSeriesList(0, list, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 1);
        QCOMPARE(result.Message, FormatMessage(strtxtServiceSeries001, u" GRAVEL "_qs));
        QCOMPARE(Count(u"select count(*) from WEIGHT_SERIES"_qs), 1);
        for (const TWeighingSeries *series : list) {
            QCOMPARE(series->Id(), 0);
            QVERIFY(series->IsModified());
        }
        list.At(1)->SetName(u"Gravel 2"_qs);
        m_service.SaveSeriesList(0, list, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Count(u"select count(*) from WEIGHT_SERIES"_qs), 3);
        QVERIFY(list.At(0)->Id() > 300 && list.At(1)->Id() > 300);
        QVERIFY(!list.At(0)->IsModified() && !list.At(1)->IsModified());
    }

    // A single save of a duplicate reports the series' own id; an unmodified series writes nothing.
    void singleSaves()
    {
        Insert(301, u"Gravel"_qs, {}, {});
        Insert(302, u"Sand"_qs, {}, {});
        TObjectList<TWeighingSeries> list;
        m_service.LoadSeriesList(0, false, list);
        QCOMPARE(list.Count(), 2);
        TWeighingSeries *sand = list.At(0)->Id() == 302 ? list.At(0) : list.At(1);
        TResultRec result;
        m_service.SaveSeries(*sand, 0, result);
        QVERIFY(result.Ok);
        QVERIFY(m_session->Scalar(u"select EDIT_DATE from WEIGHT_SERIES where ID = 302"_qs).isNull());
        sand->SetName(u"gravel"_qs);
        m_service.SaveSeries(*sand, 0, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 302);
        QVERIFY(sand->IsModified());
        QCOMPARE(m_session->Scalar(u"select NAME from WEIGHT_SERIES where ID = 302"_qs).toString(), u"Sand"_qs);
        // Another status than those of a write that went through fails with its own text, the flag kept.
        QVERIFY(m_session->Exec(u"update WEIGHT_SERIES set IS_DELETED = 1 where ID = 302"_qs));
        sand->SetName(u"Clay"_qs);
        m_service.SaveSeries(*sand, 0, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, QString(strtxtRecordNoLongerExists));
        QVERIFY(sand->IsModified());
    }

    // A series that weighings use is deactivated instead of deleted, with the notice.
    void deletingASeriesInUseDeactivatesIt()
    {
        Insert(301, u"Gravel"_qs, {}, {});
        QVERIFY(m_session->Exec(u"insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SERIES) values (301, '1', 301)"_qs));
        TObjectList<TWeighingSeries> list;
        m_service.LoadSeriesList(0, false, list);
        list.At(0)->SetIsDeleted(true);
        TResultRec result;
        m_service.SaveSeriesList(0, list, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Notice, QString(strtxtDeactivationMessage001));
        QCOMPARE(Count(u"select IS_ACTIVE from WEIGHT_SERIES where ID = 301"_qs), 0);
        QCOMPARE(Count(u"select IS_DELETED from WEIGHT_SERIES where ID = 301"_qs), 0);
        m_service.LoadSeriesList(0, true, list);
        QCOMPARE(list.Count(), 0);
    }

    // The weighings of a series, oldest first, deleted ones left out; the first only; a weighing without a series
    // gives none.
    void weighingsOfASeries()
    {
        Insert(301, u"Gravel"_qs, {}, {});
        QVERIFY(m_session->Exec(
            u"insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SERIES, VALUE_NET, VALUE_GROSS, VALUE_TARE, CREATION_DATE, "
            "IS_DELETED) values (?, ?, 301, ?, ?, 100, ?, ?)"_qs,
            {303, u"13"_qs, 30.0, 130.0, QDateTime(QDate(2024, 3, 7), QTime(11, 0)), 0}));
        QVERIFY(m_session->Exec(
            u"insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SERIES, VALUE_NET, VALUE_GROSS, VALUE_TARE, CREATION_DATE, "
            "IS_DELETED) values (?, ?, 301, ?, ?, 100, ?, ?)"_qs,
            {302, u"12"_qs, 20.0, 120.0, QDateTime(QDate(2024, 3, 7), QTime(10, 0)), 0}));
        QVERIFY(m_session->Exec(
            u"insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SERIES, CREATION_DATE, IS_DELETED) values (?, ?, 301, ?, 1)"_qs,
            {301, u"11"_qs, QDateTime(QDate(2024, 3, 7), QTime(9, 0))}));
        QVERIFY(m_session->Exec(u"insert into WEIGHTINGS (ID, WEIGHT_NBR) values (304, '14')"_qs));
        TObjectList<TItemWeighingSeries> weighings;
        m_service.LoadSeriesWeightings(303, 0, false, weighings);
        QCOMPARE(weighings.Count(), 2);
        QCOMPARE(weighings.At(0)->Id(), 302);
        QCOMPARE(weighings.At(0)->Position, 1);
        QCOMPARE(weighings.At(0)->WeighingNbr, u"12"_qs);
        QCOMPARE(weighings.At(0)->ValueGross, 120.0);
        QCOMPARE(weighings.At(0)->ValueTare, 100.0);
        QCOMPARE(weighings.At(0)->ValueNet, 20.0);
        QCOMPARE(weighings.At(0)->Name(), u"Gravel"_qs);
        QCOMPARE(weighings.At(1)->Position, 2);
        m_service.LoadSeriesWeightings(0, 301, true, weighings);
        QCOMPARE(weighings.Count(), 1);
        QCOMPARE(weighings.At(0)->Id(), 302);
        QCOMPARE(weighings.At(0)->Position, 1);
        m_service.LoadSeriesWeightings(304, 0, false, weighings);
        QCOMPARE(weighings.Count(), 0);
    }
};

QTEST_MAIN(TestServiceWeightingSeries)
#include "TestServiceWeightingSeries.moc"
