/*
 * Pins down a small message formatter that replaces %s and %d from left to right with the given
 * arguments and turns %% into a percent sign. One test passes the arguments as a list, the other
 * directly in the call.
 */
#include "uFormatMessage.h"

#include <QTest>

class TestFormatMessage : public QObject
{
    Q_OBJECT
private slots:
    void fillsPlaceholdersInOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("address") << "An error has occurred while connecting to the %s:%d!"
                                 << QVariantList{QStringLiteral("srv"), 3050}
                                 << "An error has occurred while connecting to the srv:3050!";
        // Inserted text is not scanned again: the codes inside the first argument stay as they
        // are, and the 7 goes to the %d of the original text.
        QTest::newRow("argument holding a code stays literal")
            << "Scale named %s already exist (%d)" << QVariantList{QStringLiteral("%s%d%%"), 7}
            << "Scale named %s%d%% already exist (7)";
        QTest::newRow("percent") << "100%% of %s" << QVariantList{QStringLiteral("x")} << "100% of x";
        // A placeholder without an argument becomes empty text; surplus arguments are ignored.
        QTest::newRow("missing argument") << "from %s to %s" << QVariantList{QStringLiteral("a")} << "from a to ";
        QTest::newRow("no arguments") << "%d fields" << QVariantList{} << " fields";
        QTest::newRow("extra arguments") << "Camera %d" << QVariantList{2, QStringLiteral("x"), 9} << "Camera 2";
        QTest::newRow("other codes and a final percent stay")
            << "%x %5d 50%" << QVariantList{QStringLiteral("unused")} << "%x %5d 50%";
        // The fraction is cut off, not rounded: 12.9 gives 12.
        QTest::newRow("integer of a decimal") << "%d" << QVariantList{12.9} << "12";
        QTest::newRow("negative") << "%d" << QVariantList{-4} << "-4";
        QTest::newRow("text for %d") << "nr %d" << QVariantList{QStringLiteral("A12")} << "nr A12";
    }

    void fillsPlaceholdersInOrder()
    {
        QFETCH(QString, text);
        QFETCH(QVariantList, args);
        QFETCH(QString, expected);
        QCOMPARE(FormatMessage(text, args), expected);
    }

    // Literals, numbers and QString can be mixed in one call, and a call without arguments returns
    // the text unchanged.
    void takesArgumentsDirectly()
    {
        QCOMPARE(FormatMessage(QStringLiteral("%s:%d"), "srv", 3050), QStringLiteral("srv:3050"));
        QCOMPARE(FormatMessage(QStringLiteral("User: %s"), QStringLiteral("Łukasz")), QStringLiteral("User: Łukasz"));
        QCOMPARE(FormatMessage(QStringLiteral("plain")), QStringLiteral("plain"));
    }
};

QTEST_MAIN(TestFormatMessage)
#include "TestFormatMessage.moc"
