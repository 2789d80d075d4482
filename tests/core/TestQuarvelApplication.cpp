/*
 * Throws exceptions out of slots run by the event loop, then checks the exception log and that a
 * later timer still fires. Each test works in a data folder of its own, empties the log, arms the
 * throwing slot and a follow-up timer, waits for the flag that timer sets, and reads the log. main
 * creates a TQuarvelApplication itself, so the events pass through the class under test.
 */
#include "TTestDataDir.h"
#include "uHelpFunctions.h"
#include "uQuarvelApplication.h"

#include <QFile>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// A type of its own lets the test tell the thrown class from its base in the log; the unnamed
// namespace is part of the logged name.
struct TScaleFault : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

} // namespace

// The application object under its own event loop: an exception out of a slot is logged and the program goes on.
class TestQuarvelApplication : public QObject
{
    Q_OBJECT
private slots:
    void anExceptionInASlotIsLoggedAndTheLoopGoesOn_data()
    {
        QTest::addColumn<bool>("queued");
        QTest::newRow("timer slot") << false;
        QTest::newRow("queued slot") << true;
    }

    void anExceptionInASlotIsLoggedAndTheLoopGoesOn()
    {
        QFETCH(bool, queued);
        TTestDataDir data;
        const QString path = THelpFunctions::GetExceptionLogFile();
        {
            // Opening for writing creates or empties the file, so an older entry cannot satisfy
            // the check; the scope closes it before the exception is logged.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        QObject receiver;
        bool after = false;
        const auto fault = [] { throw TScaleFault("scale 3 lost its link"); };
        if (queued)
            QMetaObject::invokeMethod(&receiver, fault, Qt::QueuedConnection);
        else
            QTimer::singleShot(0, &receiver, fault);
        // Due after the throwing slot, so the flag shows that the loop outlived the exception.
        QTimer::singleShot(1, &receiver, [&after] { after = true; });
        QTRY_VERIFY(after);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString log = QString::fromLocal8Bit(file.readAll());
        QVERIFY2(log.contains(QStringLiteral("\r\nE.Message: scale 3 lost its link\r\n"
                                             "E.ClassName: (anonymous namespace)::TScaleFault\r\n"
                                             "------\r\nSender.ClassName: QObject\r\n")),
                 qPrintable(log));
    }

    void anUnknownExceptionIsLoggedToo()
    {
        TTestDataDir data;
        {
            QFile file(THelpFunctions::GetExceptionLogFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QObject receiver;
        bool after = false;
        // An int carries no message, so the log is checked for the type name alone.
        QTimer::singleShot(0, &receiver, [] { throw 42; });
        QTimer::singleShot(1, &receiver, [&after] { after = true; });
        QTRY_VERIFY(after);
        QFile file(THelpFunctions::GetExceptionLogFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\r\nE.ClassName: int\r\n"));
    }
};

int main(int argc, char *argv[])
{
    TQuarvelApplication app(argc, argv);
    TestQuarvelApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestQuarvelApplication.moc"
