#include "uHelpFunctions.h"
#include "uProcessEnvironment.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

// What a program this process starts sees of a variable the process set for itself: a noted variable as the process
// got it (its start value, or not there at all), whatever the process made of it since; a variable nobody noted as
// it is now.
class TestProcessEnvironment : public QObject
{
    Q_OBJECT

    QTemporaryDir m_scratch;

private slots:
    void startedProgramsSeeNotedVariablesAsTheyWere_data()
    {
        QTest::addColumn<bool>("setAtStart");
        QTest::addColumn<bool>("noted");
        QTest::addColumn<QString>("seen");
        const QString unset = QStringLiteral("<unset>");
        QTest::newRow("noted, not set at the start") << false << true << unset;
        QTest::newRow("noted, set at the start") << true << true << QStringLiteral("start");
        QTest::newRow("not noted") << true << false << QStringLiteral("changed");
    }
    void startedProgramsSeeNotedVariablesAsTheyWere()
    {
        QFETCH(bool, setAtStart);
        QFETCH(bool, noted);
        QFETCH(QString, seen);
        // A variable of its own for each row: the notes last for the whole process.
        const QByteArray name = "QUARVEL_TEST_" + QByteArray(QTest::currentDataTag()).toHex().toUpper();
        if (setAtStart)
            qputenv(name, "start");
        else
            qunsetenv(name);
        if (noted)
            TProcessEnvironment::KeepStartValues({name.constData()});
        qputenv(name, "changed");
        // A later note keeps the first one.
        if (noted)
            TProcessEnvironment::KeepStartValues({name.constData()});

        const QProcessEnvironment environment = TProcessEnvironment::ForPrograms();
        QCOMPARE(environment.value(QString::fromLatin1(name), QStringLiteral("<unset>")), seen);
        QVERIFY(environment.contains(QStringLiteral("PATH")));

        const QString file = m_scratch.filePath(QString::fromLatin1(name));
        QVERIFY(THelpFunctions::StartProgram(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("printf '%s' \"${%1-<unset>}\" > %2.part && mv %2.part %2")
                                       .arg(QString::fromLatin1(name), file)}));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), 30000);
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(written.readAll()), seen);
        QCOMPARE(qgetenv(name), QByteArray("changed"));
    }
};

QTEST_MAIN(TestProcessEnvironment)
#include "TestProcessEnvironment.moc"
