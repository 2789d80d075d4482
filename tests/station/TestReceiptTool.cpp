/*
 * Runs the receipt tool on three stored weighings and checks its exit code, its message and the
 * text of the PDF it writes. Setup is one chain: the session opens, the settings tool and the
 * probe run, and the scale id taken from the probe's output goes into the inserted rows. Every
 * data row then starts the tool once on these same weighings and names a PDF of its own, so the
 * rows do not depend on their order.
 */
#include "LayoutTestKit.h"
#include "TTestSession.h"
#include "TTestTool.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// quarvel-receipt prints a stored weighing named by its database id or by the number the program shows. The tools
// work on the local database while the program holds it open: this test's session is the program, the probe saves
// the scale and the receipt tool reads the weighings meanwhile.
class TestReceiptTool : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    QTemporaryDir m_scratch;

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        QString output;
        QVERIFY2(RunTestTool(QStringLiteral(QUARVEL_SETTINGS_INIT), {}, output) == 0, qPrintable(output));
        QVERIFY2(RunTestTool(QStringLiteral(QUARVEL_INDICATOR_PROBE),
                             {QStringLiteral("--save-scale"), QStringLiteral("Receipts"), QStringLiteral("--type"),
                              QStringLiteral("2"), QStringLiteral("--serial"), QStringLiteral("/dev/null"),
                              QStringLiteral("--decimals"), QStringLiteral("2")},
                             output) == 0,
                 qPrintable(output));
        // Without a match captured(1) is empty and toInt gives 0, so the check below covers a
        // failed match too.
        const int scale =
            QRegularExpression(QStringLiteral("scale (\\d+) \"Receipts\" saved")).match(output).captured(1).toInt();
        QVERIFY2(scale > 0, qPrintable(output));
        // Two weighings share the number 17 (the counter was set back); the later one is the newer.
        const QString insert = QStringLiteral(
            "insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_NET, VALUE_GROSS, VALUE_TARE, "
            "VALUE_REAL, ID_UNIT, CREATION_DATE, ID_AUTHOR, EDIT_DATE) values (?, ?, ?, 1, ?, ?, 0, ?, 23, ?, 1, ?)");
        // Net, gross and real are equal within a row and differ between rows, so 111, 222 or 333
        // in a receipt tells which weighing was printed.
        const QList<QVariantList> rows = {
            {301, QStringLiteral("17"), scale, 111.25, 111.25, 111.25, QStringLiteral("2026-12-17 08:00:00")},
            {302, QStringLiteral("17"), scale, 222.25, 222.25, 222.25, QStringLiteral("2026-12-17 09:00:00")},
            {303, QStringLiteral("18"), scale, 333.25, 333.25, 333.25, QStringLiteral("2026-12-17 10:00:00")},
        };
        for (QVariantList row : rows) {
            // A row has seven values for eight placeholders; the last one, EDIT_DATE, gets the
            // creation date again.
            row.append(row.last());
            QVERIFY2(m_session->Exec(insert, row), qPrintable(m_session->Failure()));
        }
    }

    void cleanupTestCase() { m_session.reset(); }

    void printsTheNamedWeighing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("printed");
        // The blanks around 18 must not keep the tool from finding the weighing.
        QTest::newRow("by its number") << QStringList{QStringLiteral("--number"), QStringLiteral(" 18 ")} << 0
                                       << QString() << QStringLiteral("333");
        QTest::newRow("a number two weighings have: the newer")
            << QStringList{QStringLiteral("--number"), QStringLiteral("17")} << 0
            << QStringLiteral("2 weighings have the number 17; the newest is printed (id 302)")
            << QStringLiteral("222");
        // Weighing 301 also has the number 17, but the id selects it directly, although 302 is
        // newer.
        QTest::newRow("by its database id") << QStringList{QStringLiteral("--weighing"), QStringLiteral("301")} << 0
                                            << QString() << QStringLiteral("111");
        QTest::newRow("a number no weighing has")
            << QStringList{QStringLiteral("--number"), QStringLiteral("99")} << 1
            << QStringLiteral("there is no weighing with the number 99") << QString();
    }

    void printsTheNamedWeighing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QFETCH(QString, printed);
        // The data tag names the file, so a PDF left by another row cannot upset the check that
        // none was written.
        const QString pdf = m_scratch.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        QString output;
        QCOMPARE(
            RunTestTool(QStringLiteral(QUARVEL_RECEIPT), arguments + QStringList{QStringLiteral("--pdf"), pdf}, output),
            exitCode);
        QVERIFY2(output.contains(said), qPrintable(output));
        // An empty printed marks the run that must fail: it may leave no file, and there is no
        // text to read.
        if (printed.isEmpty()) {
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        const QString text = LayoutTestKit::PdfText(pdf);
        QVERIFY2(text.contains(printed), qPrintable(text));
        // The expected weighing must be the only one: for id 302 the text has 222 and neither 111
        // nor 333.
        for (const QString &other : {QStringLiteral("111"), QStringLiteral("222"), QStringLiteral("333")})
            QVERIFY2(other == printed || !text.contains(other), qPrintable(text));
    }
};

QTEST_MAIN(TestReceiptTool)
#include "TestReceiptTool.moc"
