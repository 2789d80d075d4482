#include "TTestSession.h"
#include "cItemWeightingType.h"
#include "cManagerDictionaries.h"
#include "frmAttributeComboBox.h"
#include "uConnectionFb.h"

#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// A combo box attribute editor over a dictionary of 10,000 active items, the chosen one among them: built with the
// items read from the database each time, and from the manager's cache.
class AttributeComboBench : public QObject
{
    Q_OBJECT

    static constexpr int ItemCount = 10000;
    std::unique_ptr<TTestSession> m_session;

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        QVERIFY2(m_session->Exec(QStringLiteral("insert into DICTIONARIES (ID, NAME) values (301, 'Many')")),
                 qPrintable(m_session->Failure()));
        QSqlDatabase db = TConnectionFb::Instance()->Connection();
        QVERIFY(db.transaction());
        QSqlQuery insert(db);
        QVERIFY(insert.prepare(
            QStringLiteral("insert into DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY) values (:ID, :NAME, 301)")));
        for (int i = 0; i < ItemCount; ++i) {
            insert.bindValue(QStringLiteral(":ID"), 1000 + i);
            insert.bindValue(QStringLiteral(":NAME"), QStringLiteral("Item %1").arg(i));
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        }
        QVERIFY(db.commit());
    }
    void cleanupTestCase() { m_session.reset(); }

    void build_data()
    {
        QTest::addColumn<bool>("fromDatabase");
        QTest::newRow("read from the database") << true;
        QTest::newRow("from the cache") << false;
    }
    void build()
    {
        QFETCH(bool, fromDatabase);
        TWeightingAttribTypeValue value;
        value.SetIdDictDataType(16);
        value.SetIdKind(301);
        value.SetAttrValue(1000 + ItemCount / 2);
        TManagerDictionaries::Instance()->GetDictionaries();
        QWidget parent;
        QBENCHMARK
        {
            if (fromDatabase)
                TManagerDictionaries::Instance()->NeedsLoad = true;
            std::unique_ptr<TFormAttributeComboBox> form(
                TFormAttributeComboBox::CreateForDictionary(&parent, &value, true, true, 1));
            QCOMPARE(form->comboBox->count(), ItemCount + 1);
        }
    }
};

QTEST_MAIN(AttributeComboBench)
#include "AttributeComboBench.moc"
