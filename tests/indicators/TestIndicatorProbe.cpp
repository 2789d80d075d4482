#include "PtyPair.h"
#include "SerialPortLink.h"
#include "TTestSession.h"
#include "TTestTool.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// quarvel-indicator-probe on the workstation of this test's session, which stands for the running program: the scales
// it lists, and a scale's line that the program holds.
class TestIndicatorProbe : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    QTemporaryDir m_scratch;
    PtyPair m_pty;
    QString m_symlink;
    int m_serialScale = 0;
    int m_tcpScale = 0;

    // Saves a scale of type 2 on the line through the probe; its id, 0 when it was not saved.
    static int SaveScale(const QString &name, const QStringList &line, QString &output)
    {
        if (RunTestTool(
                QStringLiteral(QUARVEL_INDICATOR_PROBE),
                QStringList{QStringLiteral("--save-scale"), name, QStringLiteral("--type"), QStringLiteral("2")} + line,
                output) != 0)
            return 0;
        return QRegularExpression(QStringLiteral("scale (\\d+) \"%1\" saved").arg(name))
            .match(output)
            .captured(1)
            .toInt();
    }

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        QString output;
        QVERIFY2(RunTestTool(QStringLiteral(QUARVEL_SETTINGS_INIT), {}, output) == 0, qPrintable(output));
        QVERIFY2(m_pty.isOpen(), qPrintable(m_pty.errorString()));
        // The line by a fixed name in a folder of its own, as scripts/run links the simulator's.
        m_symlink = m_scratch.filePath(QStringLiteral("indicator-sim"));
        QVERIFY2(m_pty.linkSlave(m_symlink), qPrintable(m_pty.errorString()));
        m_serialScale = SaveScale(QStringLiteral("Serial"), {QStringLiteral("--serial"), m_symlink}, output);
        QVERIFY2(m_serialScale > 0, qPrintable(output));
        m_tcpScale =
            SaveScale(QStringLiteral("Network"), {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:4001")}, output);
        QVERIFY2(m_tcpScale > 0, qPrintable(output));
    }

    void cleanupTestCase() { m_session.reset(); }

    // Each scale's line as its settings name it: a symlink stays the symlink, not the device behind it.
    void listsEachScaleWithItsLine()
    {
        QString output;
        QVERIFY2(RunTestTool(QStringLiteral(QUARVEL_INDICATOR_PROBE), {QStringLiteral("--list-scales")}, output) == 0,
                 qPrintable(output));
        QMap<int, QStringList> rows;
        for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            rows.insert(fields.first().toInt(), fields);
        }
        QCOMPARE(rows.value(m_serialScale),
                 (QStringList{QString::number(m_serialScale), QStringLiteral("Serial"), QStringLiteral("active"),
                              QStringLiteral("Rinstrum R420"), QStringLiteral("Port COM"), m_symlink}));
        QCOMPARE(rows.value(m_tcpScale), (QStringList{QString::number(m_tcpScale), QStringLiteral("Network"),
                                                      QStringLiteral("active"), QStringLiteral("Rinstrum R420"),
                                                      QStringLiteral("TCP/IP"), QStringLiteral("127.0.0.1:4001")}));
        QVERIFY2(!output.contains(m_pty.slavePath()), qPrintable(output));
    }

    // While the program holds the scale's line, the probe of that scale says that another program uses the port.
    void aLineTheProgramHoldsIsInUse()
    {
        TSerialPortLink program;
        TSerialSettings settings;
        settings.PortName = m_symlink;
        QVERIFY2(program.Open(settings), qPrintable(program.ErrorString()));
        QString output;
        QCOMPARE(RunTestTool(QStringLiteral(QUARVEL_INDICATOR_PROBE),
                             {QStringLiteral("--scale"), QString::number(m_serialScale)}, output, "q\n"),
                 0);
        QVERIFY2(output.contains(QStringLiteral(" port %1, ").arg(m_symlink)), qPrintable(output));
        QVERIFY2(output.contains(
                     QStringLiteral("no connection: The serial port %1 is in use by another program.").arg(m_symlink)),
                 qPrintable(output));
        QVERIFY(program.IsOpen());
    }
};

QTEST_GUILESS_MAIN(TestIndicatorProbe)
#include "TestIndicatorProbe.moc"
