/*
 * Checks the database connection and the layers built on it: settings that live in the database,
 * parameter binding, the service helper, transaction scopes and the metadata export. Before a test
 * a new database is installed in a private data folder, and afterwards the singletons are freed
 * and the folder is dropped, so tests may damage the schema or move counters freely. Most tests
 * open the connection through one helper and then read the database directly to confirm what the
 * called code reported. The save tests follow one path: a scope opens or joins a transaction, the
 * helper writes through it, and a failure rolls back and runs the registered restore steps.
 */
#include "TFakeAccessCheck.h"
#include "TTestDataDir.h"
#include "TTestDatabase.h"
#include "cManagerLanguages.h"
#include "cManagerSettings.h"
#include "uConnectionFb.h"
#include "uDatabaseSchema.h"
#include "uFirebirdClient.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uServiceHelper.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>
#include <stdexcept>

// The program's connection on the embedded engine: the local database of a private data folder.
class TestConnectionFb : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestDataDir> m_data;

    // Passes a server, file and login that lead nowhere, so a connection that opens proves that
    // the local flag overrides them. The result of Connect is ignored here; callers ask IsOpen(),
    // and some of them expect it to be false.
    TConnectionFb *ConnectLocal()
    {
        TConnectionFb *connection = TConnectionFb::Instance();
        connection->Connect(QStringLiteral("elsewhere/3099"), QStringLiteral("/no/such.fdb"), QStringLiteral("someone"),
                            QStringLiteral("secret"), true);
        return connection;
    }

    // Returns the first column of the first row. A failed statement or an empty result gives a
    // text starting with "error: ", so a text comparison shows the reason when it fails.
    static QString Text(const QString &sql)
    {
        QSqlQuery query(TConnectionFb::Instance()->Connection());
        if (!query.exec(sql) || !query.next())
            return QStringLiteral("error: ") + query.lastError().text();
        return query.value(0).toString();
    }

private slots:
    void init()
    {
        m_data = std::make_unique<TTestDataDir>();
        QString error;
        // A failed check in init() makes QtTest skip the test function, so no test runs without
        // its database.
        QVERIFY2(m_data->InstallDatabase(&error), qPrintable(error));
    }

    void cleanup()
    {
        // The connection goes first and the data folder last, so the folder outlives the objects
        // that work with files in it.
        FreeConnectionFb();
        FreeManagerSettings();
        FreeManagerLanguages();
        m_data.reset();
    }

    // Request 0 looks the instance up without creating it, 1 creates it, and 2 forgets it without
    // destroying it. That is why the test deletes the object itself after request 2.
    void accessInstance()
    {
        QVERIFY(TConnectionFb::AccessInstance(0) == nullptr);
        TConnectionFb *created = TConnectionFb::AccessInstance(1);
        QVERIFY(created);
        QCOMPARE(TConnectionFb::AccessInstance(0), created);
        QVERIFY(TConnectionFb::AccessInstance(2) == nullptr);
        QVERIFY(TConnectionFb::AccessInstance(0) == nullptr);
        delete created;
        try {
            TConnectionFb::AccessInstance(3);
            QFAIL("request 3 was accepted");
        } catch (const std::invalid_argument &error) {
            QCOMPARE(QString::fromStdString(error.what()), QStringLiteral("Illegal request 3 in AccessInstance"));
        }
    }

    void localConnectOpensTheDataFolderDatabase()
    {
        TConnectionFb *connection = ConnectLocal();
        QVERIFY(connection->IsOpen());
        QCOMPARE(connection->Path(), THelpFunctions::GetDatabaseFolder() + QStringLiteral("Quarvel.fdb"));
        // No local login has been set here, so user and password are the defaults and not the
        // "someone" and "secret" passed in.
        QCOMPARE(connection->User(), QStringLiteral("SYSDBA"));
        QCOMPARE(connection->Password(), QStringLiteral("masterkey"));
        QCOMPARE(connection->IsLocal(), true);
        QCOMPARE(TManagerSettings::Instance()->Settings->DbCharSet(), QStringLiteral("UTF8"));
        QVERIFY(connection->Connection().hostName().isEmpty());
        QCOMPARE(Text(QStringLiteral("select VERSION from SCHEMA_VERSION_SELECT")).toInt(),
                 TDatabaseSchema::ExpectedVersion());

        // A second Connect changes nothing.
        TManagerSettings::Instance()->Settings->SetDbCharSet(QStringLiteral("marker"));
        // The call reports success although its arguments name another database: an open
        // connection is kept as it is, with the server text of the first call.
        QVERIFY(connection->Connect(QStringLiteral("other"), QStringLiteral("/x.fdb"), QStringLiteral("u"),
                                    QStringLiteral("p"), false));
        QCOMPARE(connection->IsLocal(), true);
        QCOMPARE(connection->User(), QStringLiteral("SYSDBA"));
        QCOMPARE(connection->Server(), QStringLiteral("elsewhere/3099"));
        QCOMPARE(TManagerSettings::Instance()->Settings->DbCharSet(), QStringLiteral("marker"));
    }

    void missingCharsetProcedureKeepsTheConnection()
    {
        {
            // The procedure is dropped through a separate named connection, closed before the
            // program's own one opens. The inner block ends the handle and the query first, since
            // removeDatabase() expects no user of the connection to be left.
            QSqlDatabase db = TTestDatabase::Open(QStringLiteral("drop"),
                                                  THelpFunctions::GetDatabaseFolder() + QStringLiteral("Quarvel.fdb"));
            QVERIFY(db.isOpen());
            QSqlQuery drop(db);
            QVERIFY2(drop.exec(QStringLiteral("drop procedure DB_CHARSET_SELECT")),
                     qPrintable(drop.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("drop"));
        TConnectionFb *connection = ConnectLocal();
        QVERIFY(connection->IsOpen());
        QCOMPARE(connection->User(), QStringLiteral("SYSDBA"));
        QCOMPARE(connection->Path(), TConnectionFb::LocalDatabaseFile());
        // The character set could not be read, so the setting stays empty, but this does not count
        // as a failed connect.
        QCOMPARE(TManagerSettings::Instance()->Settings->DbCharSet(), QString());
    }

    void missingDatabaseOrOtherSchemaVersionStaysClosed()
    {
        // The log has to be on before the failing connect, because the test reads the reason from
        // it.
        m_data->EnableExceptionLog();
        QFile::remove(TConnectionFb::LocalDatabaseFile());
        QVERIFY(!ConnectLocal()->IsOpen());
        QVERIFY(m_data->ExceptionLogText().contains(QStringLiteral("Sender.ClassName: TConnectionFb")));
        // Drops the failed instance so that the second half starts with a new connection object on
        // a newly installed database.
        FreeConnectionFb();

        QString error;
        QVERIFY2(m_data->InstallDatabase(&error), qPrintable(error));
        {
            QSqlDatabase db = TTestDatabase::Open(QStringLiteral("old"), TConnectionFb::LocalDatabaseFile());
            QSqlQuery query(db);
            // For a whole number, 1 - n is never n, so the stored version is wrong whatever the
            // current one is: 1 becomes 0, and 3 becomes -2.
            QVERIFY(query.exec(QStringLiteral("update DB_INFO set SCHEMA_VERSION = 1 - SCHEMA_VERSION")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("old"));
        QVERIFY(!ConnectLocal()->IsOpen());
        QVERIFY(m_data->ExceptionLogText().contains(QStringLiteral("schema version")));
    }

    // A login stored in the settings replaces the default one. It has to be set before the
    // connect, and it is passed on as written, lower case included.
    void localLoginComesFromTheSettings()
    {
        // The embedded engine takes the user as given and checks no password.
        TItemSettings *settings = TManagerSettings::Instance()->Settings;
        settings->SetDbLocalUser(QStringLiteral("sysdba"));
        settings->SetDbLocalPassword(QStringLiteral("hasło"));
        TConnectionFb *connection = ConnectLocal();
        QVERIFY(connection->IsOpen());
        QCOMPARE(connection->User(), QStringLiteral("sysdba"));
        QCOMPARE(connection->Password(), QStringLiteral("hasło"));
        QCOMPARE(connection->Connection().userName(), QStringLiteral("sysdba"));
    }

    void nextWeighingNumber()
    {
        TManagerSettings *manager = TManagerSettings::Instance();
        TResultRec result;
        // Without a connection both calls fail with the same message instead of returning a
        // number.
        manager->GetNextWeighingNbr(result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtNoDbConnection);
        manager->SetNextWeighingNbr(1000, result);
        QCOMPARE(result.Message, strtxtNoDbConnection);

        QVERIFY(ConnectLocal()->IsOpen());
        manager->GetNextWeighingNbr(result);
        QVERIFY(result.Ok);
        QCOMPARE(result.Code, 1);
        TFakeAccessCheck access;
        // The own level is not enough to set the number. The refused call must leave the counter
        // alone, so the next read still gives 1.
        access.Levels[RightSettings] = AccessOwnLevel;
        manager->SetNextWeighingNbr(1000, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtFormSettings007);
        manager->GetNextWeighingNbr(result);
        QCOMPARE(result.Code, 1);

        access.Levels[RightSettings] = AccessFullLevel;
        manager->SetNextWeighingNbr(1000, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Code, 1000);
        // Reading shows the coming number without using it up, so two reads both give 1000. Taking
        // a value from the sequence below returns that same 1000, and the read after it gives
        // 1001.
        for (int i = 0; i < 2; ++i) {
            manager->GetNextWeighingNbr(result);
            QVERIFY(result.Ok);
            QCOMPARE(result.Code, 1000);
        }
        QCOMPARE(Text(QStringLiteral("select next value for WEIGHT_NBR_SEQ from RDB$DATABASE")).toInt(), 1000);
        manager->GetNextWeighingNbr(result);
        QCOMPARE(result.Code, 1001);
    }

    void bindingKeepsEmptyTextApartFromNull()
    {
        QVERIFY(ConnectLocal()->IsOpen());
        QSqlQuery query(TConnectionFb::Instance()->Connection());
        // The casts give the placeholders definite types, and the answers come back as words, so
        // the test sees what the engine received and not what Qt kept.
        QVERIFY(query.prepare(QStringLiteral("select iif(cast(:A as varchar(10)) is null, 'null', 'text'), "
                                             "iif(cast(:B as varchar(10)) is null, 'null', 'text'), "
                                             "iif(cast(:C as integer) is null, 'null', 'value') from RDB$DATABASE")));
        // Names are accepted with or without the leading colon. A default QString is sent as empty
        // text even though Qt treats it as null; a database null has to be asked for with DbNull.
        BindDbValues(query, {{QStringLiteral("A"), QString()},
                             {QStringLiteral(":B"), DbNull<QString>()},
                             {QStringLiteral("C"), DbNull<int>()}});
        QVERIFY2(query.exec() && query.next(), qPrintable(query.lastError().text()));
        QCOMPARE(query.value(0).toString().trimmed(), QStringLiteral("text"));
        QCOMPARE(query.value(1).toString().trimmed(), QStringLiteral("null"));
        // The word "null" is shorter than the other branch, "value", and may come padded to its
        // width, hence the trimming.
        QCOMPARE(query.value(2).toString().trimmed(), QStringLiteral("null"));
    }

    void serviceHelperConvention()
    {
        QObject service;
        service.setObjectName(QStringLiteral("service"));
        TServiceHelper helper(&service);
        TResultRec result;
        // A leftover code shows that CheckOpen clears the result before it fills it: 5 must become
        // 0.
        result.Code = 5;
        QVERIFY(!helper.CheckOpen(result));
        QCOMPARE(result.Code, 0);
        QCOMPARE(result.Message, strtxtNoDbConnection);

        QVERIFY(ConnectLocal()->IsOpen());
        m_data->EnableExceptionLog();
        QVERIFY(helper.CheckOpen(result));
        QSqlQuery query = helper.NewQuery();
        // A failed read returns false, puts the engine's text into the result and writes it to the
        // exception log as well.
        QVERIFY(!helper.Read(query, QStringLiteral("select * from NO_SUCH_PROCEDURE"), {}, result));
        QVERIFY(result.Message.contains(QStringLiteral("NO_SUCH_PROCEDURE")));
        QVERIFY(m_data->ExceptionLogText().contains(QStringLiteral("NO_SUCH_PROCEDURE")));
        // A statement error is no lost link: the connection stays.
        QVERIFY(TConnectionFb::Instance()->IsOpen());
        QVERIFY(!TConnectionFb::Instance()->IsLost());
    }

    void conflictErrors_data()
    {
        // The rows pair a native error code with its message. Update conflicts, unique-key
        // violations and both lock messages count as conflicts; a lost link, a foreign-key
        // violation and an unknown table do not, so a save failing on them is not repeated.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("conflict");
        QTest::newRow("update conflict") << u"-913"_qs << u"deadlock update conflicts with concurrent update"_qs
                                         << true;
        QTest::newRow("unique key") << u"-803"_qs << u"violation of PRIMARY or UNIQUE KEY constraint"_qs << true;
        QTest::newRow("lock conflict") << u"-901"_qs << u"lock conflict on no wait transaction"_qs << true;
        QTest::newRow("lock time-out") << u"-901"_qs << u"lock time-out on wait transaction"_qs << true;
        QTest::newRow("lost link") << u"-902"_qs << u"Error writing data to the connection."_qs << false;
        QTest::newRow("foreign key") << u"-530"_qs << u"violation of FOREIGN KEY constraint"_qs << false;
        QTest::newRow("unknown table") << u"-204"_qs << u"Table unknown"_qs << false;
    }

    void conflictErrors()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(bool, conflict);
        // The error is built by hand, with the message as database text and the code as native
        // error code, so no connection is needed.
        QCOMPARE(TConnectionFb::IsConflict(QSqlError(QString(), text, QSqlError::StatementError, code)), conflict);
    }

    // A save of its own transaction that fails on a conflict runs again from the state its rollback restored, up to
    // the bound; one that joins a caller's transaction, or fails for another reason, runs once. The conflict here is
    // a live series name taken twice (a unique key), as when two workstations start the same series.
    void retryOnConflict_data()
    {
        QTest::addColumn<QString>("name");
        // The number of finished runs after which the taken name is freed; -1 never matches, so
        // the name stays taken.
        QTest::addColumn<int>("clearAfter");
        QTest::addColumn<bool>("joined");
        QTest::addColumn<int>("runs");
        QTest::addColumn<bool>("ok");
        // The bound counts repeats, so the first run comes on top of it.
        QTest::newRow("taken every time") << u"Taken"_qs << -1 << false << TServiceHelper::ConflictRetries + 1 << false;
        // Run 1 fails on the taken name. Run 2 starts with one finished run, renames the old
        // series and succeeds: two runs, one rollback.
        QTest::newRow("free on the second run") << u"Taken"_qs << 1 << false << 2 << true;
        QTest::newRow("any case is the same name")
            << u"TAKEN"_qs << -1 << false << TServiceHelper::ConflictRetries + 1 << false;
        QTest::newRow("joined runs once") << u"Taken"_qs << -1 << true << 1 << false;
        QTest::newRow("no conflict") << u"Free"_qs << -1 << false << 1 << true;
        QTest::newRow("another error runs once") << u""_qs << -1 << false << 1 << false;
    }

    void retryOnConflict()
    {
        QFETCH(QString, name);
        QFETCH(int, clearAfter);
        QFETCH(bool, joined);
        QFETCH(int, runs);
        QFETCH(bool, ok);
        TConnectionFb *connection = ConnectLocal();
        QVERIFY(connection->IsOpen());
        {
            QSqlQuery taken(connection->Connection());
            // Outside a scope the insert commits by itself, so the rollbacks of the saves below
            // cannot remove it.
            QVERIFY(taken.exec(u"insert into WEIGHT_SERIES (ID, NAME) values (9001, 'Taken')"_qs));
            // A deleted series keeps no key.
            QVERIFY(taken.exec(u"insert into WEIGHT_SERIES (ID, NAME, IS_DELETED) values (9002, 'Free', 1)"_qs));
        }
        QObject service;
        TServiceHelper helper(&service);
        TResultRec result;
        int calls = 0;
        int restored = 0;
        auto save = [&] {
            ++calls;
            // The result is cleared at the start of a run, so a repeat that succeeds does not keep
            // the message of the failed one.
            THelpFunctions::InitResultRec(result);
            // The rename comes before the scope opens. It is therefore committed on its own, as a
            // change by another workstation would be, and is not part of the save.
            if (calls - 1 == clearAfter) {
                QSqlQuery free(connection->Connection());
                QVERIFY(free.exec(u"update WEIGHT_SERIES set NAME = 'Renamed' where ID = 9001"_qs));
            }
            TTransactionScope scope;
            // The step is registered before the write, so a failing statement is counted too. It
            // stands for the state in memory that a real save would put back.
            scope.OnRollback([&] { ++restored; });
            QSqlQuery query = helper.NewQuery();
            // An empty name stands for a statement that fails for another reason than a conflict.
            const QString sql = name.isEmpty() ? u"insert into NO_SUCH_TABLE (ID) values (1)"_qs
                                               : u"insert into WEIGHT_SERIES (ID, NAME) values (next value for "
                                                 u"GEN_WEIGHT_SERIES, :NAME)"_qs;
            // Ok is set only after both the write and the commit have succeeded.
            if (helper.Write(scope, query, sql, {{QStringLiteral("NAME"), name}}, result) &&
                helper.Commit(scope, result))
                result.Ok = true;
        };
        if (joined) {
            // With a scope already open the save merely joins it. Its failure undoes the whole
            // outer transaction, so repeating the inner part alone would lose what the caller had
            // written before.
            TTransactionScope outer;
            helper.RetryOnConflict(result, save);
        } else {
            helper.RetryOnConflict(result, save);
        }
        QCOMPARE(calls, runs);
        QCOMPARE(result.Ok, ok);
        // Failed runs restore once and a successful run does not: 1 for a save that succeeds on
        // its second run, and the full number of runs for one that never does.
        QCOMPARE(restored, ok ? runs - 1 : runs);
        QVERIFY(!connection->InTransactionScope());
        const QString count = Text(u"select count(*) from WEIGHT_SERIES where IS_DELETED = 0"_qs);
        // Series 9001 is live from the start and a successful save adds one, which makes 2. The
        // deleted 9002 is left out of the count.
        QCOMPARE(count, ok ? u"2"_qs : u"1"_qs);
    }

    void transactionScopeJoinsAndRollsBackOnce()
    {
        TConnectionFb *connection = ConnectLocal();
        QVERIFY(connection->IsOpen());
        QObject service;
        TServiceHelper helper(&service);
        TResultRec result;
        const QString insert = QStringLiteral("execute procedure SERIALIZATION_INSERT_UPDATE(0, 0, :NAME, '', 1, "
                                              "0, 0, 0, 0, 1)");
        QStringList undone;
        {
            TTransactionScope outer;
            QVERIFY(outer.IsOwner());
            QVERIFY(connection->InTransactionScope());
            QSqlQuery first = helper.NewQuery();
            QVERIFY(helper.Write(outer, first, insert, {{QStringLiteral("NAME"), QStringLiteral("first")}}, result));
            outer.OnRollback([&] { undone << QStringLiteral("first"); });
            {
                TTransactionScope inner;
                // The inner scope finds a transaction open and joins it: it is active but does not
                // own it.
                QVERIFY(!inner.IsOwner());
                QVERIFY(inner.IsActive());
                QSqlQuery second = helper.NewQuery();
                QVERIFY(
                    helper.Write(inner, second, insert, {{QStringLiteral("NAME"), QStringLiteral("second")}}, result));
                inner.OnRollback([&] { undone << QStringLiteral("second"); });
                QSqlQuery bad = helper.NewQuery();
                // The failing statement rolls back the shared transaction at once, through the
                // inner scope, and takes the outer scope's first row with it.
                QVERIFY(!helper.Write(inner, bad, QStringLiteral("execute procedure NO_SUCH"), {}, result));
                QVERIFY(!inner.IsActive());
                inner.Rollback(); // harmless a second time
            }
            // Restore steps of both scopes run in reverse order of registration, so later changes
            // are undone before the earlier ones they may rest on.
            QCOMPARE(undone, QStringList({QStringLiteral("second"), QStringLiteral("first")}));
            QVERIFY(!outer.IsActive());
            QSqlQuery after = helper.NewQuery();
            // After the rollback the outer scope refuses further writes and its commit. Otherwise
            // "third" could be stored without the rows that belong with it.
            QVERIFY(!helper.Write(outer, after, insert, {{QStringLiteral("NAME"), QStringLiteral("third")}}, result));
            QString error;
            QVERIFY(!outer.Commit(&error));
            QVERIFY(!error.isEmpty());
            // Rolling back again must not repeat the restore steps. The total of 3 below is
            // "second", "first" and "late".
            outer.Rollback();
            // A restore step registered after the rollback runs at once.
            outer.OnRollback([&] { undone << QStringLiteral("late"); });
        }
        QCOMPARE(undone.size(), 3);
        QVERIFY(!connection->InTransactionScope());
        QCOMPARE(Text(QStringLiteral("select count(*) from SERIALIZATION")).toInt(), 0);

        // A committed joined save keeps its rows and drops its restore steps.
        {
            TTransactionScope outer;
            {
                TTransactionScope inner;
                QSqlQuery row = helper.NewQuery();
                QVERIFY(helper.Write(inner, row, insert, {{QStringLiteral("NAME"), QStringLiteral("kept")}}, result));
                inner.OnRollback([&] { undone << QStringLiteral("kept"); });
                // The commit of a joined scope leaves the real commit to the owner.
                QVERIFY(inner.Commit());
            }
            QVERIFY(outer.Commit());
        }
        // Still 3: the step "kept" was dropped by the commit and did not run.
        QCOMPARE(undone.size(), 3);
        QCOMPARE(Text(QStringLiteral("select NAME from SERIALIZATION")), QStringLiteral("kept"));
    }

    void scopeInsideOneThatCouldNotBegin()
    {
        TConnectionFb *connection = ConnectLocal();
        QVERIFY(connection->IsOpen());
        QObject service;
        TServiceHelper helper(&service);
        TResultRec result;
        const QString insert = QStringLiteral("execute procedure SERIALIZATION_INSERT_UPDATE(0, 0, 'inner', '', 1, "
                                              "0, 0, 0, 0, 1)");
        QSqlDatabase db = connection->Connection();
        // A transaction of someone else keeps the scope from beginning its own.
        QVERIFY(db.transaction());
        {
            TTransactionScope outer;
            QVERIFY(!outer.IsActive());
            QVERIFY(!outer.IsOwner());
            const QString reason = outer.ErrorText();
            QVERIFY(!reason.isEmpty());
            // The foreign transaction ends here, so from now on a begin would succeed. The inner
            // scope below must fail because of the outer one, not because of the database.
            QVERIFY(db.rollback());
            // The way is free again, yet a save inside the failed one must not commit a part of itself alone.
            {
                TTransactionScope inner;
                QVERIFY(!inner.IsActive());
                QSqlQuery row = helper.NewQuery();
                QVERIFY(!helper.Write(inner, row, insert, {}, result));
                QVERIFY(!inner.Commit());
            }
            QString error;
            QVERIFY(!outer.Commit(&error));
            // The commit repeats the reason kept from the failed begin, so the caller learns the
            // original cause.
            QCOMPARE(error, reason);
        }
        QVERIFY(!connection->InTransactionScope());
        QCOMPARE(Text(QStringLiteral("select count(*) from SERIALIZATION")).toInt(), 0);
        // Once it has ended, the next save runs as ever.
        TTransactionScope next;
        QVERIFY(next.IsOwner() && next.IsActive());
        QSqlQuery row = helper.NewQuery();
        QVERIFY(helper.Write(next, row, insert, {}, result));
        QVERIFY(next.Commit());
        QCOMPARE(Text(QStringLiteral("select count(*) from SERIALIZATION")).toInt(), 1);
    }

    void scopeWithoutConnection()
    {
        // The instance exists but has never been connected, so there is nothing to begin.
        TTransactionScope scope(TConnectionFb::Instance());
        QVERIFY(!scope.IsActive());
        QCOMPARE(scope.ErrorText(), strtxtNoDbConnection);
        bool restored = false;
        // No transaction will ever be rolled back here, so the step runs at once. A caller that
        // changed its state before registering gets it back in this case too.
        scope.OnRollback([&] { restored = true; });
        QVERIFY(restored);
        QVERIFY(!scope.Commit());
        QVERIFY(!TConnectionFb::Instance()->InTransactionScope());
    }

    void exportMetadataLocal()
    {
        const QString file = m_data->Path() + QStringLiteral("metadata.sql");
        QVERIFY(!TConnectionFb::Instance()->ExportMetadata(file)); // not connected
        TConnectionFb *connection = ConnectLocal();
        QVERIFY(connection->IsOpen());

        QString program;
        QStringList arguments;
        QProcessEnvironment environment;
        // Fills in the program, arguments and environment without starting anything, so the call
        // can be checked on its own.
        QVERIFY(connection->MetadataExportCall(file, program, arguments, environment));
        QCOMPARE(arguments, QStringList({QStringLiteral("-x"), QStringLiteral("-o"), file, connection->Path()}));
        // Command lines can be read by other processes, so the password is handed over in the
        // environment.
        QVERIFY(!arguments.join(u' ').contains(connection->Password()));
        QCOMPARE(environment.value(QStringLiteral("ISC_PASSWORD")), connection->Password());
        // The tool shares the file with this process's client settings and lock folder.
        QCOMPARE(environment.value(QStringLiteral("FIREBIRD")), TFirebirdClient::SetUpClientFolder());
        QCOMPARE(environment.value(QStringLiteral("FIREBIRD_LOCK")), TFirebirdClient::SetUpLockFolder());

        // The connection is not let go while the tool runs: the same attachment before and after.
        const QString attachment = Text(QStringLiteral("select CURRENT_CONNECTION from RDB$DATABASE"));
        QVERIFY(connection->ExportMetadata(file));
        QFile script(file);
        QVERIFY(script.open(QIODevice::ReadOnly));
        QVERIFY(script.readAll().contains("CREATE OR ALTER PROCEDURE WEIGHT_NBR_SELECT_NEW"));
        QVERIFY(connection->IsOpen());
        QCOMPARE(Text(QStringLiteral("select CURRENT_CONNECTION from RDB$DATABASE")), attachment);

        // The variable names the tool to run, and a path that does not exist makes the start fail.
        // The earlier script is removed first, so it cannot pass for a new one.
        qputenv("QUARVEL_ISQL", "/no/such/isql-fb");
        QFile::remove(file);
        QVERIFY(!connection->ExportMetadata(file));
        // The variable belongs to the whole process and would break a later export if it stayed
        // set.
        qunsetenv("QUARVEL_ISQL");
        QVERIFY(connection->IsOpen());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// after the class because Q_OBJECT stands in a source file.
QTEST_GUILESS_MAIN(TestConnectionFb)
#include "TestConnectionFb.moc"
