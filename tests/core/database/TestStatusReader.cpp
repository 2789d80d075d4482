/*
 * Checks how the status number returned by a write procedure becomes a result record, a change to
 * the item and, on failure, a rollback. The first test feeds status numbers straight into
 * TStatusReader::Apply; the others send a real procedure call through WriteItem. In each case a
 * TTransactionScope is opened first and then passed to the reader. Closing the scope without a
 * commit undoes the rows and also the changes made to the item in memory.
 */
#include "TTestSession.h"
#include "cItemDictionary.h"
#include "uFormatMessage.h"
#include "uMessageKeys.h"
#include "uServiceHelper.h"
#include "uStatusReader.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QTest>

// The one reader of the write procedures' answers, on a real transaction.
class TestStatusReader : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;

private slots:
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
    }
    void cleanup() { m_session.reset(); }

    // The id column is what the item holds afterwards. The item starts with 7 and the procedure
    // reports 345, and just status 1, an insert, takes the reported id over.
    void statuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("notice");
        QTest::newRow("1 inserted") << 1 << true << 345 << QString() << QString();
        QTest::newRow("2 updated") << 2 << true << 7 << QString() << QString();
        QTest::newRow("3 deleted") << 3 << true << 7 << QString() << QString();
        QTest::newRow("4 deactivated") << 4 << true << 7 << QString() << QStringLiteral("notice");
        // For a duplicate the reader uses the text supplied by the caller, as the status alone
        // does not tell what was duplicated.
        QTest::newRow("-1 duplicate") << -1 << false << 7 << QStringLiteral("caller's text") << QString();
        QTest::newRow("-2 gone") << -2 << false << 7 << QStringLiteral("gone") << QString();
        QTest::newRow("unknown") << 17 << false << 7 << QStringLiteral("unknown") << QString();
    }

    void statuses()
    {
        QFETCH(int, status);
        QFETCH(bool, ok);
        QFETCH(int, id);
        QFETCH(QString, message);
        QFETCH(QString, notice);
        // "gone", "unknown" and "notice" in the table are markers, exchanged here for the
        // catalogue texts before comparing.
        if (message == QStringLiteral("gone"))
            message = strtxtRecordNoLongerExists;
        else if (message == QStringLiteral("unknown"))
            message = FormatMessage(strtxtUnknownProcedureStatus, 17, QStringLiteral("X_INSERT_UPDATE"));
        if (!notice.isEmpty())
            notice = strtxtDeactivationMessage001;

        QObject sender;
        const TServiceHelper helper(&sender);
        TTransactionScope scope;
        QVERIFY(scope.IsActive());
        TDictionary item;
        item.SetId(7);
        TResultRec result;
        QCOMPARE(TStatusReader::Apply(helper, scope, status, 345, QStringLiteral("X_INSERT_UPDATE"), item,
                                      QStringLiteral("caller's text"), result),
                 ok);
        QCOMPARE(result.Ok, ok);
        // Code carries the raw status, on failure as well, so -1 and -2 can still be told apart.
        QCOMPARE(result.Code, status);
        QCOMPARE(result.Message, message);
        // A failure without a text would leave the user with no explanation, so the message must
        // not be empty.
        QVERIFY(ok || !result.Message.isEmpty());
        QCOMPARE(result.Notice, notice);
        QCOMPARE(item.Id(), id);
        // A failure rolls the whole transaction back.
        QCOMPARE(scope.IsActive(), ok);
    }

    void failedWritePutsTheItemBack()
    {
        QObject sender;
        const TServiceHelper helper(&sender);
        TDictionary dictionary;
        dictionary.SetName(QStringLiteral("Colours"));
        auto *entry = new TDictionaryItem();
        dictionary.Items.Add(entry);
        TResultRec result;
        {
            TTransactionScope scope;
            // ID 0 requests a new row, and the id it receives is put into the dictionary.
            const TDbParams params = {{QStringLiteral("ID"), 0},
                                      {QStringLiteral("NAME"), QStringLiteral("Colours")},
                                      {QStringLiteral("IS_ACTIVE"), 1},
                                      {QStringLiteral("IS_DELETED"), 0},
                                      {QStringLiteral("ID_USER"), 1}};
            QVERIFY(TStatusReader::WriteItem(helper, scope, QStringLiteral("DICTIONARY_INSERT_UPDATE"), params,
                                             dictionary, QString(), result));
            QVERIFY(dictionary.Id() > 300);
            // The new id is passed down to the entry already in Items, which needs it as its
            // parent.
            QCOMPARE(entry->IdDictionary(), dictionary.Id());
            QVERIFY(!dictionary.IsModified());
            // A later write of the same save fails: no such procedure.
            QSqlQuery query = helper.NewQuery();
            // The first write succeeded, so this failure has to undo work that had already been
            // reported as done.
            QVERIFY(!helper.Write(scope, query, QStringLiteral("execute procedure NO_SUCH_PROCEDURE"), {}, result));
        }
        // Back to 0 and modified, the dictionary will be inserted by the next save. With the old
        // id it would point to a row that was rolled back.
        QCOMPARE(dictionary.Id(), 0);
        QVERIFY(dictionary.IsModified());
        // Only the dictionary's own id: its items restore their own fields in their own steps.
        QVERIFY(entry->IdDictionary() != 0);
        QCOMPARE(m_session->Scalar(QStringLiteral("select count(*) from DICTIONARIES where NAME = 'Colours'")).toInt(),
                 0);
    }

    // A text longer than its column (a path around the editors) is refused in the catalogue's words, not the
    // database's; nothing is stored.
    void textLongerThanItsColumnIsNamedPlainly()
    {
        QObject sender;
        const TServiceHelper helper(&sender);
        TDictionary dictionary;
        TResultRec result;
        {
            TTransactionScope scope;
            // The name has 101 characters, more than its column takes, so the database refuses the
            // call before a status comes back.
            const TDbParams params = {{QStringLiteral("ID"), 0},
                                      {QStringLiteral("NAME"), QString(101, QLatin1Char('x'))},
                                      {QStringLiteral("IS_ACTIVE"), 1},
                                      {QStringLiteral("IS_DELETED"), 0},
                                      {QStringLiteral("ID_USER"), 1}};
            QVERIFY(!TStatusReader::WriteItem(helper, scope, QStringLiteral("DICTIONARY_INSERT_UPDATE"), params,
                                              dictionary, QString(), result));
        }
        QCOMPARE(result.Message, strtxtTextTooLong);
        QCOMPARE(dictionary.Id(), 0);
        // Searching by the beginning of the name would also find a text that had been cut to fit.
        QCOMPARE(
            m_session->Scalar(QStringLiteral("select count(*) from DICTIONARIES where NAME starting 'xxx'")).toInt(),
            0);
    }
};

QTEST_GUILESS_MAIN(TestStatusReader)
#include "TestStatusReader.moc"
