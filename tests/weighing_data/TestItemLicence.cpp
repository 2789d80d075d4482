/*
 * Runs one setter check over five properties by name, then covers copying a record and editing the
 * copy through a line edit. Access by name goes through Qt's property system, the same route by
 * which the edit is bound, so a renamed property breaks both.
 */
#include "cItemLicence.h"

#include <QLineEdit>
#include <QTest>

// The licensee header record: which setters mark modified, the copy, and binding to an edit by property name.
class TestItemLicence : public QObject
{
    Q_OBJECT

private slots:
    // The title is the one row that must not mark the record; its new value is still stored.
    void setters_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("same");
        QTest::addColumn<QVariant>("other");
        QTest::addColumn<bool>("marks");
        QTest::newRow("title") << QByteArray("LicenceName") << QVariant("Licence 1") << QVariant("Licence 2") << false;
        QTest::newRow("address") << QByteArray("Address") << QVariant("Main St 1") << QVariant("Main St 2") << true;
        QTest::newRow("phone") << QByteArray("Phone") << QVariant("123") << QVariant("124") << true;
        QTest::newRow("location") << QByteArray("Location") << QVariant("Gdańsk") << QVariant("Gdynia") << true;
        QTest::newRow("active") << QByteArray("IsActive") << QVariant(true) << QVariant(false) << true;
    }

    void setters()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, same);
        QFETCH(QVariant, other);
        QFETCH(bool, marks);
        TLicence licence;
        // For a declared property this returns true only if the value could be written, so a
        // misspelt name in the table fails here rather than passing unnoticed.
        QVERIFY(licence.setProperty(property, same));
        // The flag is cleared once the first value is in place; repeating that value must leave it
        // clear.
        licence.SetIsModified(false);
        licence.setProperty(property, same);
        QVERIFY(!licence.IsModified());
        licence.setProperty(property, other);
        QCOMPARE(licence.property(property), other);
        QCOMPARE(licence.IsModified(), marks);
    }

    void copyAndBinding()
    {
        TLicence licence;
        licence.SetName(QStringLiteral("ACME"));
        licence.SetIsActive(true);
        licence.SetLicenceName(QStringLiteral("Licence 1"));
        licence.SetAddress(QStringLiteral("Main St 1"));
        TLicence copy;
        copy.Assign(licence);
        QVERIFY(copy.IsActive());
        QCOMPARE(copy.LicenceName(), QStringLiteral("Licence 1"));
        QCOMPARE(copy.Address(), QStringLiteral("Main St 1"));
        QCOMPARE(copy.Name(), QStringLiteral("ACME"));

        // Clearing the flag after the copy lets the last check prove that the edit marked the
        // record.
        copy.SetIsModified(false);
        QLineEdit edit;
        copy.BindControl(&edit, QStringLiteral("Address"));
        // Binding fills the edit from the record at once, before any typing.
        QCOMPARE(edit.text(), QStringLiteral("Main St 1"));
        edit.setText(QStringLiteral("Harbour 5"));
        QTest::keyClick(&edit, Qt::Key_Tab);
        // Setting text from code does not emit this signal, and the edit is not shown, so Tab may
        // move no focus. Emitting it directly makes certain that the binding is told to write
        // back.
        emit edit.editingFinished();
        QCOMPARE(copy.Address(), QStringLiteral("Harbour 5"));
        QVERIFY(copy.IsModified());
    }
};

QTEST_MAIN(TestItemLicence)
#include "TestItemLicence.moc"
