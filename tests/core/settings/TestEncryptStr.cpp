/*
 * Pins down TEncryptStr from outside: what is encrypted must decrypt with the same key, and the
 * output must keep its length, alphabet and stored form. Scramble and PackText are also tested
 * alone with their inverses, so a failure can be traced to one step. The last test covers
 * CommonStartKey(), which takes the key from an environment variable shared by the whole process.
 */
#include "uEncryptStr.h"

#include <QTest>

class TestEncryptStr : public QObject
{
    Q_OBJECT
private slots:
    void roundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QStringLiteral("masterkey");
        QTest::newRow("polish") << QStringLiteral("Zażółć gęślą jaźń");
        QTest::newRow("1 byte") << QStringLiteral("a");
        QTest::newRow("2 bytes") << QStringLiteral("ab");
        QTest::newRow("3 bytes") << QStringLiteral("abc");
        QTest::newRow("4 bytes") << QStringLiteral("abcd");
        // Six bytes in UTF-8, four for the first character and two for the rest, so eight
        // characters are expected.
        QTest::newRow("4-byte character") << QString::fromUtf8("\xF0\x9F\x98\x80 x");
        QTest::newRow("100 bytes") << QString(100, QLatin1Char('#'));
        // The explicit length keeps the zero character, at which the text would otherwise end.
        QTest::newRow("control characters") << QString::fromLatin1("\x01\x00\x7f", 3);
    }

    void roundTrips()
    {
        QFETCH(QString, text);
        // Both ends of the 16-bit range, the top bit alone, and the default.
        for (const quint16 key :
             {quint16(0), quint16(1), quint16(0x8000), quint16(65535), TEncryptStr::DefaultStartKey}) {
            const QString scrambled = TEncryptStr::EncryptText(text, key);
            QCOMPARE(TEncryptStr::DecryptText(scrambled, key), text);
            const QByteArray bytes = text.toUtf8();
            const qsizetype n = bytes.size();
            // Three bytes become four characters, and a rest of one or two bytes becomes one
            // character more than its size. 100 bytes give 4 * 33 + 2 = 134.
            QCOMPARE(scrambled.size(), 4 * (n / 3) + (n % 3 == 0 ? 0 : n % 3 + 1));
            for (const QChar c : scrambled)
                QVERIFY2(QByteArray(TEncryptStr::PackTable).contains(char(c.unicode())), qPrintable(scrambled));
            // Empty text encrypts to empty text, so the two differ only when there is something to
            // encrypt.
            if (n > 0)
                QVERIFY(scrambled != QString::fromUtf8(bytes));
        }
    }

    void outputLengths()
    {
        QCOMPARE(TEncryptStr::EncryptText("a", 1).size(), 2);
        QCOMPARE(TEncryptStr::EncryptText("ab", 1).size(), 3);
        QCOMPARE(TEncryptStr::EncryptText("abc", 1).size(), 4);
        QCOMPARE(TEncryptStr::EncryptText("abcd", 1).size(), 6);
    }

    void theTableHoldsNoBlankAndNoDuplicate()
    {
        const QByteArray table(TEncryptStr::PackTable);
        QCOMPARE(table.size(), 64);
        for (qsizetype i = 0; i < table.size(); ++i) {
            QVERIFY(table.at(i) > ' ' && table.at(i) < 127);
            // indexOf() finds the first position, so a repeated character fails at its second one.
            // Unpacking needs a single value per character.
            QCOMPARE(table.indexOf(table.at(i)), i);
        }
    }

    void stepsMatchTheirDefinition()
    {
        // Three bytes 0x01 0x02 0x03 form v = 0x030201: six-bit groups 1, 8, 48, 0 from the low end.
        const QByteArray table(TEncryptStr::PackTable);
        const QString packed = TEncryptStr::PackText(QByteArray("\x01\x02\x03", 3));
        QCOMPARE(packed, QString() + QChar(table[1]) + QChar(table[8]) + QChar(table[48]) + QChar(table[0]));
        QCOMPARE(TEncryptStr::UnpackText(packed), QByteArray("\x01\x02\x03", 3));
        // The first byte is XOR-ed with the start key's high byte.
        QCOMPARE(TEncryptStr::Scramble("A", 0x2100), QByteArray("`"));
        // XOR undoes itself: 0x41 ^ 0x21 = 0x60, and 0x60 ^ 0x21 = 0x41.
        QCOMPARE(TEncryptStr::Unscramble("`", 0x2100), QByteArray("A"));
    }

    // A round trip would not notice a change made to both directions alike; the fixed text does.
    void goldenVector()
    {
        // Text stored by earlier versions must stay readable: this value may never change.
        QCOMPARE(TEncryptStr::EncryptText(QStringLiteral("masterkey"), TEncryptStr::DefaultStartKey),
                 QStringLiteral("FrLQjD8RBgjQ"));
        QCOMPARE(TEncryptStr::DecryptText(QStringLiteral("FrLQjD8RBgjQ"), TEncryptStr::DefaultStartKey),
                 QStringLiteral("masterkey"));
    }

    void garbageIsSafe()
    {
        QCOMPARE(TEncryptStr::UnpackText("x"), QByteArray()); // a lone character gives nothing
        QCOMPARE(TEncryptStr::UnpackText(" \t<>").size(), 3); // unknown characters count as 0
        QCOMPARE(TEncryptStr::UnpackText(" \t<>"), QByteArray(3, '\0'));
        // Five UTF-16 units, as the last character takes two: four give three bytes and the lone
        // fifth gives nothing.
        QCOMPARE(TEncryptStr::UnpackText(QString::fromUtf8("ąę€😀")).size(), 3);
        // Anything decrypts to some text without reading out of range.
        (void)TEncryptStr::DecryptText(QString::fromUtf8("\xF0\x9F\x98\x80 ~~~ ąę \x01"), 1234);
        QVERIFY(TEncryptStr::DecryptText(QString(), 1).isEmpty());
    }

    void commonStartKey()
    {
        const QByteArray old = qgetenv("QUARVEL_SCRAMBLE_KEY");
        // qgetenv() returns an empty array for an unset variable as well as for an empty one, so
        // this flag decides how to restore it.
        const bool hadOld = qEnvironmentVariableIsSet("QUARVEL_SCRAMBLE_KEY");
        quint16 key = 1;
        QString error;
        qunsetenv("QUARVEL_SCRAMBLE_KEY");
        QVERIFY(TEncryptStr::CommonStartKey(key, &error));
        QCOMPARE(key, TEncryptStr::DefaultStartKey);
        qputenv("QUARVEL_SCRAMBLE_KEY", "65535");
        QVERIFY(TEncryptStr::CommonStartKey(key, &error));
        QCOMPARE(key, quint16(65535));
        // Too large, negative, followed by letters, and empty. A variable that is set but empty is
        // an error, while an unset one means the default.
        for (const char *bad : {"65536", "-1", "12ab", ""}) {
            qputenv("QUARVEL_SCRAMBLE_KEY", bad);
            // A value no row could produce, to show that a refusal leaves the caller's key alone.
            key = 7;
            error.clear();
            QVERIFY2(!TEncryptStr::CommonStartKey(key, &error), bad);
            QCOMPARE(key, quint16(7));
            QVERIFY(error.contains("QUARVEL_SCRAMBLE_KEY"));
        }
        if (hadOld)
            qputenv("QUARVEL_SCRAMBLE_KEY", old);
        else
            qunsetenv("QUARVEL_SCRAMBLE_KEY");
    }
};

QTEST_GUILESS_MAIN(TestEncryptStr)
#include "TestEncryptStr.moc"
