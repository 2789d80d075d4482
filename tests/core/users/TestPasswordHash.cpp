/*
 * Checks the stored text that TPasswordHash::Make builds, four fields joined by dollar signs
 * (scheme, iteration count, salt and hash), and how Verify and IsStoredForm treat it. One test
 * takes a fresh hash apart, one shows that the iteration count comes from the text, and a table
 * test feeds in damaged texts that both methods must refuse.
 */
#include "uPasswordHash.h"

#include <QElapsedTimer>
#include <QTest>

class TestPasswordHash : public QObject
{
    Q_OBJECT
private slots:
    void storedFormAndCheck()
    {
        QElapsedTimer timer;
        timer.start();
        // The blanks at both ends are deliberate: the checks below pass the same password without
        // them.
        const QString stored = TPasswordHash::Make(QStringLiteral("  Żółw 42 "));
        qInfo("one hash of %d iterations: %lld ms", TPasswordHash::DefaultIterations, timer.elapsed());
        const QStringList fields = stored.split(QLatin1Char('$'));
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields.at(0), QStringLiteral("pbkdf2-sha256"));
        QCOMPARE(fields.at(1).toInt(), TPasswordHash::DefaultIterations);
        QCOMPARE(QByteArray::fromBase64(fields.at(2).toLatin1()).size(), TPasswordHash::SaltBytes);
        QCOMPARE(QByteArray::fromBase64(fields.at(3).toLatin1()).size(), TPasswordHash::HashBytes);
        QVERIFY(!stored.contains(QStringLiteral("Żółw")));
        QVERIFY(TPasswordHash::IsStoredForm(stored));

        // Blanks at both ends do not count; anything else does.
        QVERIFY(TPasswordHash::Verify(QStringLiteral("Żółw 42"), stored));
        QVERIFY(TPasswordHash::Verify(QStringLiteral("\tŻółw 42  "), stored));
        QVERIFY(!TPasswordHash::Verify(QStringLiteral("żółw 42"), stored));
        QVERIFY(!TPasswordHash::Verify(QStringLiteral("Żółw  42"), stored));
        QVERIFY(!TPasswordHash::Verify(QString(), stored));

        // A fresh salt every time.
        QVERIFY(TPasswordHash::Make(QStringLiteral("Żółw 42")) != stored);
    }

    void iterationsAreReadFromTheStoredForm()
    {
        // A count other than the default shows that Make writes the count it was given.
        const QString stored = TPasswordHash::Make(QStringLiteral("secret"), 1000);
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
        QVERIFY(TPasswordHash::Verify(QStringLiteral("secret"), stored));
        QString changed = stored;
        // Salt and hash stay as they were, so only the count read from the text can make the check
        // fail.
        changed.replace(QStringLiteral("$1000$"), QStringLiteral("$1001$"));
        QVERIFY(!TPasswordHash::Verify(QStringLiteral("secret"), changed));
    }

    void malformedStoredForms_data()
    {
        QTest::addColumn<QString>("stored");
        // Ten iterations keep the table quick to build; most rows are this valid form with one
        // part spoiled.
        const QString good = TPasswordHash::Make(QStringLiteral("x"), 10);
        const QStringList f = good.split(QLatin1Char('$'));
        QTest::newRow("empty") << QString();
        QTest::newRow("clear text") << QStringLiteral("x");
        QTest::newRow("other scheme") << QStringList{QStringLiteral("pbkdf2-sha1"), f[1], f[2], f[3]}.join(u'$');
        QTest::newRow("no iterations") << QStringList{f[0], QStringLiteral("0"), f[2], f[3]}.join(u'$');
        // This number still fits a 32-bit int, so parsing alone does not refuse it; an upper limit
        // must.
        QTest::newRow("absurd iterations") << QStringList{f[0], QStringLiteral("2000000000"), f[2], f[3]}.join(u'$');
        QTest::newRow("bad base64") << QStringList{f[0], f[1], QStringLiteral("!!"), f[3]}.join(u'$');
        // Four base64 characters decode to just three bytes.
        QTest::newRow("short hash") << QStringList{f[0], f[1], f[2], QStringLiteral("AAAA")}.join(u'$');
        QTest::newRow("extra field") << good + QStringLiteral("$x");
    }

    void malformedStoredForms()
    {
        QFETCH(QString, stored);
        QVERIFY(!TPasswordHash::IsStoredForm(stored));
        // The password is the right one for the valid form, and equals the clear text row, so a
        // plain comparison would show up here.
        QVERIFY(!TPasswordHash::Verify(QStringLiteral("x"), stored));
    }
};

QTEST_GUILESS_MAIN(TestPasswordHash)
#include "TestPasswordHash.moc"
