/*
 * Tests that a prepared report reaches a printer, a preview window or, as raw bytes, an lp
 * program. Before each test init() builds a fresh two-page report, which the printing and preview
 * tests hand to a TReportOutput of their own. Hooks on that object keep the tests off real
 * devices: a factory supplies a printer that writes PDF, a preview records page texts, and a shell
 * script takes the place of lp. Raw jobs run on after SendRaw returns, so those tests wait for
 * RawJobFinished before they read what the script stored.
 */
#include "LayoutTestKit.h"
#include "TTestDataDir.h"
#include "uReportOutput.h"
#include "uReportPreview.h"
#include "uReportRenderer.h"

#include <QApplication>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace LayoutTestKit;

namespace {

// Each row of the band is 100 mm high. Even along the 210 mm side of A5, two rows do not fit
// between the margins, so two rows make two pages.
const QByteArray TwoPageLayout = R"(<layout version="1"><page paper="A5">
  <master name="M" height="100"><text w="50" h="10">Page [N]</text></master>
</page></layout>)";

// Opens no window: it copies the page texts into a list owned by the test. The list is held by
// reference, so it must outlive the preview.
class TRecordingPreview : public IReportPreview
{
public:
    explicit TRecordingPreview(QStringList &record)
        : m_record(record)
    {}
    void Show(TReportRenderer &renderer) override
    {
        for (int page = 0; page < renderer.PageCount(); ++page)
            m_record << renderer.PageText(page);
    }

private:
    QStringList &m_record;
};

} // namespace

class TestReportOutput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void DirectPrintGoesToTheTargetPrinter_data();
    void DirectPrintGoesToTheTargetPrinter();
    void PrinterThatIsNotThereIsAnError();
    void PreviewGetsThePreparedPages();
    void PrintPreviewDialogShowsThePages();
    void RawBytesGoToLp_data();
    void RawBytesGoToLp();
    void LpFailureIsReportedAndLogged();
    void LpThatCannotStartIsAnError();

private:
    QString WriteFakeLp();

    // The renderer is built on the layout, so it is declared after it and destroyed before it.
    std::unique_ptr<TReportLayout> m_layout;
    std::unique_ptr<TReportRenderer> m_renderer;
    // QtTest runs all tests on one object, so files written here by one test are still there for
    // the next.
    QTemporaryDir m_dir;
};

void TestReportOutput::init()
{
    // The old renderer goes first, because the next line destroys the layout it was built on.
    m_renderer.reset();
    m_layout = std::make_unique<TReportLayout>();
    QVERIFY(m_layout->LoadFromData(TwoPageLayout, QStringLiteral("two pages")).Ok);
    m_layout->FindBand(QStringLiteral("M"))->RowCount = 2;
    m_renderer = std::make_unique<TReportRenderer>(*m_layout);
    // Rows count from 0, so [N] gives "Page 1" and "Page 2", the texts the tests look for.
    m_renderer->SetValueFunc([](const QString &, const TReportBand &, int row) { return row + 1; });
    QVERIFY(m_renderer->Prepare().Ok);
    QCOMPARE(m_renderer->PageCount(), 2);
}

void TestReportOutput::DirectPrintGoesToTheTargetPrinter_data()
{
    QTest::addColumn<bool>("useDefault");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("printer");
    // PrinterName is filled in for this row too, so the expected name shows that DefaultPrinter
    // wins over it.
    QTest::newRow("default printer, one copy") << true << 1 << "OfficeLaser";
    QTest::newRow("named printer, three copies") << false << 3 << "Scale 2 receipts";
}

void TestReportOutput::DirectPrintGoesToTheTargetPrinter()
{
    QFETCH(bool, useDefault);
    QFETCH(int, copies);
    QFETCH(QString, printer);
    const QString pdf = m_dir.filePath(QStringLiteral("direct.pdf"));
    QStringList made;
    TReportOutput output;
    output.SetDefaultPrinterFunc([] { return QStringLiteral("OfficeLaser"); });
    // Notes what was asked for, then returns a printer that writes to a PDF file, so nothing is
    // sent to a real device.
    output.SetPrinterFactory([&](const QString &name, int count) {
        made << QStringLiteral("%1 x%2").arg(name).arg(count);
        auto target = std::make_unique<QPrinter>(QPrinter::HighResolution);
        target->setOutputFormat(QPrinter::PdfFormat);
        target->setOutputFileName(pdf);
        target->setCopyCount(count);
        return target;
    });
    TReportPrintTarget target;
    target.DefaultPrinter = useDefault;
    target.PrinterName = QStringLiteral("Scale 2 receipts");
    target.Copies = copies;
    const TResultRec result = output.PrintDirect(*m_renderer, target);
    QVERIFY2(result.Ok, qPrintable(result.Message));
    // A single entry means the factory was asked once, whatever the number of copies. The second
    // row gives "Scale 2 receipts x3" and then 2 * 3 = 6 pages in the file.
    QCOMPARE(made, QStringList{QStringLiteral("%1 x%2").arg(printer).arg(copies)});
    // A PDF file cannot hold copies itself: it gets the pages once per copy.
    QCOMPARE(PdfPages(pdf), 2 * copies);
    QVERIFY(PdfText(pdf).contains(QLatin1String("Page 2")));
    // No dialog was shown.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestReportOutput::PrinterThatIsNotThereIsAnError()
{
    // With no factory set, the built-in lookup has to find out that the printer is missing.
    TReportOutput output;
    TReportPrintTarget target;
    target.PrinterName = QStringLiteral("No such printer 25");
    TResultRec result = output.PrintDirect(*m_renderer, target);
    QVERIFY(!result.Ok);
    QVERIFY2(result.Message.contains(QLatin1String("\"No such printer 25\" is not available")),
             qPrintable(result.Message));

    bool factoryAsked = false;
    // An empty name means that there is no default printer. PrintDirect must give up on it before
    // it asks the factory, which is why factoryAsked has to stay false.
    output.SetDefaultPrinterFunc([] { return QString(); });
    output.SetPrinterFactory([&](const QString &, int) {
        factoryAsked = true;
        return std::unique_ptr<QPrinter>();
    });
    target.DefaultPrinter = true;
    result = output.PrintDirect(*m_renderer, target);
    QVERIFY(!result.Ok);
    QCOMPARE(result.Message, QStringLiteral("there is no default printer"));
    QVERIFY(!factoryAsked);
}

void TestReportOutput::PreviewGetsThePreparedPages()
{
    QStringList shown;
    // A non-null marker that is never dereferenced: the comparison with nullptr below fails if the
    // factory was not called at all.
    QWidget *parentSeen = reinterpret_cast<QWidget *>(1);
    TReportOutput output;
    output.SetPreviewFactory([&](QWidget *parent) {
        parentSeen = parent;
        return std::make_unique<TRecordingPreview>(shown);
    });
    QVERIFY(output.ShowPreview(*m_renderer).Ok);
    QCOMPARE(parentSeen, nullptr);
    QCOMPARE(shown, QStringList({"Page 1", "Page 2"}));
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestReportOutput::PrintPreviewDialogShowsThePages()
{
    // The program's own preview: a modal preview window, closed here as soon as it is up.
    int pagesShown = -1;
    // ShowPreview returns only once the modal window is closed, so the closing is queued
    // beforehand and runs inside the window's event loop.
    QTimer::singleShot(0, this, [&pagesShown] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *window = qobject_cast<TReportPreviewWindow *>(modal))
            pagesShown = window->PageCount();
        // Another kind of modal widget is closed as well; the test then fails on -1 instead of
        // waiting for a user.
        if (modal)
            modal->close();
    });
    TReportOutput output;
    QVERIFY(output.ShowPreview(*m_renderer).Ok);
    QCOMPARE(pagesShown, 2);
}

// Writes a script that stores its arguments, one per line, in "args" and its standard input in
// "bytes". If a file named "fail" lies beside it, it prints an error and exits with 1. Returns an
// empty path if the script cannot be written.
QString TestReportOutput::WriteFakeLp()
{
    const QString path = m_dir.filePath(QStringLiteral("lp"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    script.write("#!/bin/sh\n"
                 "dir=$(dirname \"$0\")\n"
                 "printf '%s\\n' \"$@\" > \"$dir/args\"\n"
                 "cat > \"$dir/bytes\"\n"
                 "if [ -f \"$dir/fail\" ]; then echo 'lp: The printer or class does not exist.' >&2; exit 1; fi\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The mark of an earlier test would make this job fail. A test that wants the failure must
    // create the mark after this call.
    QFile::remove(m_dir.filePath(QStringLiteral("fail")));
    return path;
}

void TestReportOutput::RawBytesGoToLp_data()
{
    QTest::addColumn<bool>("useDefault");
    QTest::addColumn<QStringList>("arguments");
    // The printer name contains a space and must still arrive as one argument; split in two, it
    // would fill two lines of "args".
    QTest::newRow("named printer") << false << QStringList{"-d", "Matrix -1", "-n", "2", "-o", "raw"};
    QTest::newRow("default destination") << true << QStringList{"-n", "2", "-o", "raw"};
}

void TestReportOutput::RawBytesGoToLp()
{
    QFETCH(bool, useDefault);
    QFETCH(QStringList, arguments);
    TReportOutput output;
    output.SetLpProgram(WriteFakeLp());
    QSignalSpy finished(&output, &TReportOutput::RawJobFinished);
    TReportPrintTarget target;
    target.DefaultPrinter = useDefault;
    target.PrinterName = QStringLiteral("Matrix -1");
    target.Copies = 2;
    // The data has an escape, non-ASCII bytes and a zero in the middle. The explicit length keeps
    // what follows the zero, and the - 1 drops only the terminator of the literal.
    static const char raw[] = "\x1b@Receipt \xb9\x9c\xb3\r\n\0after a zero\f";
    const QByteArray bytes(raw, sizeof(raw) - 1);
    QVERIFY(output.SendRaw(bytes, target).Ok);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().at(0).toBool(), true);

    // The script has ended by now, so both of its files are complete.
    QFile args(m_dir.filePath(QStringLiteral("args")));
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), arguments);
    QFile sent(m_dir.filePath(QStringLiteral("bytes")));
    QVERIFY(sent.open(QIODevice::ReadOnly));
    QCOMPARE(sent.readAll(), bytes);
}

void TestReportOutput::LpFailureIsReportedAndLogged()
{
    TTestDataDir dataDir;
    dataDir.EnableExceptionLog();
    TReportOutput output;
    output.SetLpProgram(WriteFakeLp());
    // Created after WriteFakeLp(), which removes it. The script only checks that it exists, so it
    // stays empty.
    QFile fail(m_dir.filePath(QStringLiteral("fail")));
    QVERIFY(fail.open(QIODevice::WriteOnly));
    fail.close();
    QSignalSpy finished(&output, &TReportOutput::RawJobFinished);
    TReportPrintTarget target;
    target.PrinterName = QStringLiteral("Gone");
    // Ok here means only that lp was started; its failure arrives later with the signal.
    QVERIFY(output.SendRaw(QByteArrayLiteral("x\r\n"), target).Ok);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(finished.first().at(1).toString().contains(QLatin1String("does not exist")));
    const QString log = dataDir.ExceptionLogText();
    QVERIFY2(log.contains(QLatin1String("ERawPrint")) && log.contains(QLatin1String("does not exist")),
             qPrintable(log));
}

void TestReportOutput::LpThatCannotStartIsAnError()
{
    TReportOutput output;
    // Nothing creates this file, so the process cannot start, and SendRaw itself returns the
    // error.
    output.SetLpProgram(m_dir.filePath(QStringLiteral("missing-lp")));
    const TResultRec result = output.SendRaw(QByteArrayLiteral("x"), TReportPrintTarget());
    QVERIFY(!result.Ok);
    QVERIFY(result.Message.contains(QLatin1String("missing-lp could not be started")));
}

QTEST_MAIN(TestReportOutput)
#include "TestReportOutput.moc"
