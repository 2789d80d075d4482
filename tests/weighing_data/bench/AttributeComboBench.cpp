/*
 * Fills a test database once with 10,000 dictionary items and 10,000 elements, then times building
 * the editor form over them. Each data row of build() picks a data type and whether the
 * dictionaries are marked for reloading before every form. readElements() times the element query
 * without any widget, as a figure to set against the "elements" row. Both check the resulting
 * counts inside the timed rounds, so they rely on exactly the rows that initTestCase() inserts.
 */
#include "TTestSession.h"
#include "cItemWeightingType.h"
#include "cManagerDictionaries.h"
#include "cManagerElements.h"
#include "frmAttributeComboBox.h"
#include "uConnectionFb.h"

#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// A combo box attribute editor over 10,000 active entries, the chosen one among them: the elements of a type (read
// from the database for every combo), and the items of a dictionary read from the database each time or taken from
// the manager's cache.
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
        // One transaction spans all 20,000 inserts, so they are not committed row by row.
        QVERIFY(db.transaction());
        for (const QString &table : {QStringLiteral("insert into DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY) "
                                                    "values (:ID, :NAME, 301)"),
                                     QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) "
                                                    "values (:ID, :NAME, 2)")}) {
            QSqlQuery insert(db);
            QVERIFY(insert.prepare(table));
            for (int i = 0; i < ItemCount; ++i) {
                // Both tables get the ids 1000 to 10999; build() relies on this range for its
                // chosen value.
                insert.bindValue(QStringLiteral(":ID"), 1000 + i);
                insert.bindValue(QStringLiteral(":NAME"), QStringLiteral("Entry %1").arg(i));
                QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
            }
        }
        QVERIFY(db.commit());
    }
    // Qt Test calls this even after a failed initTestCase(); resetting an empty pointer does
    // nothing.
    void cleanupTestCase() { m_session.reset(); }

    void build_data()
    {
        QTest::addColumn<int>("dataType");
        QTest::addColumn<bool>("fromDatabase");
        QTest::newRow("elements") << 21 << true;
        QTest::newRow("dictionary read from the database") << 16 << true;
        QTest::newRow("dictionary from the cache") << 16 << false;
    }
    void build()
    {
        QFETCH(int, dataType);
        QFETCH(bool, fromDatabase);
        TWeightingAttribTypeValue value;
        value.SetIdDictDataType(dataType);
        // Data type 16 takes the dictionary 301, data type 21 the element type 2, matching the
        // inserted rows.
        value.SetIdKind(dataType == 16 ? 301 : 2);
        // 1000 + 10000 / 2 = 6000, the id of "Entry 5000", in the middle of the list.
        value.SetAttrValue(1000 + ItemCount / 2);
        // Called ahead of the timed loop, to keep a first load out of the cached row's rounds.
        TManagerDictionaries::Instance()->GetDictionaries();
        // Outlives the form of each round, which its unique_ptr deletes before the next one is
        // built.
        QWidget parent;
        QBENCHMARK
        {
            if (fromDatabase)
                TManagerDictionaries::Instance()->NeedsLoad = true;
            std::unique_ptr<TFormAttributeComboBox> form(
                dataType == 16 ? TFormAttributeComboBox::CreateForDictionary(&parent, &value, true, true, 1)
                               : TFormAttributeComboBox::CreateForElement(&parent, &value, true, true, 1));
            QCOMPARE(form->comboBox->count(), ItemCount + 1);
        }
    }

    // The element list alone, as the combo reads it: what of the combo's time is the database's.
    void readElements()
    {
        // Reused by all rounds: the exact count holds only if each call replaces the earlier
        // contents.
        TObjectList<TElement> elements;
        QBENCHMARK
        {
            TManagerElements::Instance()->GetActiveElements(2, 0, elements);
            QCOMPARE(elements.Count(), ItemCount);
        }
    }
};

QTEST_MAIN(AttributeComboBench)
#include "AttributeComboBench.moc"
