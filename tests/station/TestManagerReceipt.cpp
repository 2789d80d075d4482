/*
 * Checks how TManagerReceipt turns a stored weighing into a receipt, from the choice of layout
 * file to a printed PDF, a preview or raw bytes handed to lp. Some tests call its static helpers
 * with a local scale, some fill the manager's state by hand and read variables or prepared bands,
 * and the rest call PrintReceipt on rows inserted into a test database. The clock, printers,
 * photos, attribute values, licensee and lp program are replaced by fixtures, so results do not
 * depend on the machine. The manager and scale 2 are shared by the tests, so the set-up before
 * each data row starts a new manager and puts the scale's settings back.
 */
#include "LayoutTestKit.h"
#include "TManualClock.h"
#include "TTestSession.h"
#include "cItemFile.h"
#include "cItemLicence.h"
#include "cItemScale.h"
#include "cItemWeighingSeries.h"
#include "cItemWeightingType.h"
#include "cManagerReceipt.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "uConnectionFb.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uReportLayout.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace LayoutTestKit;

class TestManagerReceipt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs init and cleanup around each data row, not just around each test function,
    // whereas initTestCase and cleanupTestCase run once for the whole class.
    void init();
    void cleanup();
    void TemplateChoice_data();
    void TemplateChoice();
    void PageByReceiptSize_data();
    void PageByReceiptSize();
    void PrinterAndDotMatrixSettings();
    void Variables_data();
    void Variables();
    void PrepareReportSetsBandsAndPictures_data();
    void PrepareReportSetsBandsAndPictures();
    void DirectPrintShowsTheReceipt_data();
    void DirectPrintShowsTheReceipt();
    void SeriesReceiptListsTheRowsWithTotals();
    void PreviewGetsThePreparedPages();
    void DotMatrixReceiptGoesToLp();
    void FailuresPrintNothingAndAreLogged_data();
    void FailuresPrintNothingAndAreLogged();

private:
    TManagerReceipt *Manager() { return TManagerReceipt::Instance(); }
    // The configured scale that receipts of weighing 301 use. It belongs to TManagerScales and
    // outlives a single test, unlike the local TScale objects some tests build.
    TScale *Scale2() { return TManagerScales::Instance()->FindScale(2); }
    // The manager with a weighing, scale, licensee, twelve attribute values and three series rows set directly.
    void SetUpState(const QString &variant);
    // Readers of the photos, attribute values and licensee from fixtures (the series rows come from the database).
    void UseFixtureSources(const QList<QByteArray> &photos);
    // A printer factory writing PDF files into the test folder, recording "name xCopies".
    void PrintToPdf(const QString &pdf);
    // Returns the path of the script, or an empty string if the file cannot be created.
    QString WriteFakeLp();

    std::unique_ptr<TTestSession> m_session;
    // TClock keeps only the raw pointer passed to SetDefault, so this object must stay alive until
    // cleanupTestCase clears the default.
    std::unique_ptr<TManualClock> m_clock;
    std::unique_ptr<QTemporaryDir> m_dir;
    // SetUpState points the manager's Scale here. init does not reset it, so a setting that
    // SetUpState leaves alone, such as the logo or paper size, stays as the last test set it.
    TScale m_scale;
    // Handed to the manager by pointer, both through the ActiveLicence source and directly in
    // SetUpState, so it is a member and not a local.
    TLicence m_licence;
    // One entry for each call of the factory from PrintToPdf. An empty list therefore means that
    // this factory was not asked for a printer.
    QStringList m_printers;
};

namespace {

// Equal to the CREATION_DATE of weighing 301 in the database, and the base from which SeriesRow
// counts its dates.
const QDateTime WeighedAt(QDate(2026, 12, 17), QTime(8, 1, 2));
// The manual clock stands at this time, which makes the printing date on the receipt a value that
// can be compared exactly.
const QDateTime PrintedAt(QDate(2026, 12, 17), QTime(9, 15));

// Encodes a plain 64 x 48 picture in memory. The format decides what the receipt does with it: the
// tests expect JPEG photos to be shown and a PNG photo to stay hidden.
QByteArray ImageBytes(const char *format, QColor color)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Loads the bytes through a read-only buffer, as if they came from a file. The object is created
// on the heap, and the callers here pass it straight to a TObjectList.
TFilePicture *Photo(const QByteArray &bytes, const QString &caption)
{
    auto *picture = new TFilePicture;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    picture->LoadContent(buffer);
    picture->SetCaption(caption);
    return picture;
}

TWeightingAttribTypeValue *TextValue(const QString &name, const QString &value)
{
    auto *attribute = new TWeightingAttribTypeValue;
    attribute->SetName(name);
    attribute->SetIdDictDataType(17);
    attribute->SetAttrValue(value);
    return attribute;
}

// Net and date are derived from the arguments: position 2 with gross 110 and tare 41 gives net 69
// and a date 1200 seconds after WeighedAt, 08:21:02.
TItemWeighingSeries *SeriesRow(int position, double gross, double tare, const QString &nbr)
{
    auto *row = new TItemWeighingSeries;
    row->Position = position;
    row->ValueGross = gross;
    row->ValueTare = tare;
    row->ValueNet = gross - tare;
    row->WeighingNbr = nbr;
    row->SetCreationDate(WeighedAt.addSecs(600 * position));
    return row;
}

} // namespace

// Installs the clock before the session is opened, so that code reading the default clock from
// then on gets 09:15. When a check here fails, Qt Test runs none of the test functions.
void TestManagerReceipt::initTestCase()
{
    m_clock = std::make_unique<TManualClock>(PrintedAt);
    TClock::SetDefault(m_clock.get());
    m_session = std::make_unique<TTestSession>();
    QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
    // FailuresPrintNothingAndAreLogged reads this log to find out why nothing was printed.
    m_session->Data->EnableExceptionLog();
    // 301: a weighing of the test scale in a series; 302: of a scale nobody configured.
    QVERIFY2(m_session->Exec(QStringLiteral("insert into WEIGHT_SERIES (ID, NAME, ID_AUTHOR) values (301, "
                                            "'2026/12/17/3', 1)")),
             qPrintable(m_session->Failure()));
    // Gross 100 less tare 40 gives net 60, the figures the direct print test looks for on the
    // page. The series named here has been inserted just above; series and weighing happen to
    // share the id 301.
    QVERIFY2(m_session->Exec(QStringLiteral(
                 "insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_NET, VALUE_GROSS, "
                 "VALUE_TARE, VALUE_REAL, ALIBI_NBR, ID_UNIT, IS_HAND_TARE, ID_SERIES, CREATION_DATE, ID_AUTHOR) "
                 "values (301, '4711', 2, 1, 60, 100, 40, 60, 7, 23, 1, 301, '2026-12-17 08:01:02', 1)")),
             qPrintable(m_session->Failure()));
    // Two more weighings of the series: gross 100, 110 and 120 in all.
    QVERIFY2(m_session->Exec(QStringLiteral(
                 "insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_NET, VALUE_GROSS, "
                 "VALUE_TARE, VALUE_REAL, ID_UNIT, ID_SERIES, CREATION_DATE, ID_AUTHOR) values "
                 "(303, '4713', 2, 1, 69, 110, 41, 69, 23, 301, '2026-12-17 08:11:02', 1)")),
             qPrintable(m_session->Failure()));
    // With this row the series adds up to tare 40 + 41 + 42 = 123 and net 60 + 69 + 78 = 207,
    // which the series receipt must show along with gross 330.
    QVERIFY2(m_session->Exec(QStringLiteral(
                 "insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_NET, VALUE_GROSS, "
                 "VALUE_TARE, VALUE_REAL, ID_UNIT, ID_SERIES, CREATION_DATE, ID_AUTHOR) values "
                 "(304, '4714', 2, 1, 78, 120, 42, 78, 23, 301, '2026-12-17 08:21:02', 1)")),
             qPrintable(m_session->Failure()));
    // ID_SCALE is null, so no configured scale can match. The "scale" failure row prints this
    // weighing and expects the log to say so.
    QVERIFY2(m_session->Exec(QStringLiteral(
                 "insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, VALUE_NET, VALUE_GROSS, VALUE_TARE, ID_UNIT, "
                 "ID_AUTHOR) values (302, '4712', null, 1, 1, 0, 23, 1)")),
             qPrintable(m_session->Failure()));
    // init and several tests use the result of Scale2() without testing for null, so a missing
    // scale has to stop the run here.
    QVERIFY(Scale2());
}

// Frees the manager while the session still exists. The default clock is cleared last: m_clock
// goes away with the test object, and TClock would otherwise keep a pointer to it.
void TestManagerReceipt::cleanupTestCase()
{
    FreeManagerReceipt();
    m_session.reset();
    TClock::SetDefault(nullptr);
}

// Gives each data row a new folder, a new manager and known scale settings. Replacing m_dir also
// deletes the previous folder, so a receipt.pdf from an earlier row cannot be mistaken for output
// of this one.
void TestManagerReceipt::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_printers.clear();
    // Must come before the first Manager() call below; otherwise the folder and factories would be
    // set on the instance that is about to be freed.
    FreeManagerReceipt();
    Manager()->SetReportsFolder(QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR "/"));
    // A fixed name keeps the result independent of the printers installed; the "default printer"
    // row expects to find it in m_printers.
    Manager()->Output().SetDefaultPrinterFunc([] { return QStringLiteral("Default printer"); });
    // A preview or a printer that a test did not ask for fails it.
    Manager()->Output().SetPreviewFactory([](QWidget *) {
        // qFail is called directly because the QFAIL macro contains a bare return, which does not
        // fit a lambda that has to return a pointer.
        QTest::qFail("no preview was expected", __FILE__, __LINE__);
        return std::unique_ptr<IReportPreview>();
    });
    PrintToPdf(m_dir->filePath(QStringLiteral("receipt.pdf")));
    // Freeing the manager does not touch this scale, so what a test changes on it must be put back
    // here. For example, a failure row leaves a custom layout path behind, and the direct print
    // test leaves two copies. A new test that changes a setting not listed here would leave it
    // changed for the tests after it.
    TScale *scale = Scale2();
    scale->SetReceiptPrintGraphic(true);
    scale->SetPhotoPrint(true);
    scale->SetLogoPrint(false);
    scale->SetReceiptCustomPath(QString());
    scale->SetReceiptDefaultPrinter(false);
    scale->SetReceiptPrinterName(QStringLiteral("Scale 2 receipts"));
    scale->SetReceiptCopyNbr(1);
    // Size 1 without the turn is A4 portrait, as PageByReceiptSize checks.
    scale->SetIdReceiptWeight(1);
    scale->SetReceipt90Degree(false);
    scale->SetReceiptIsAlibiInfo(true);
    scale->SetAccuracy(0);
    scale->SetReceiptFooter1(QStringLiteral("Dziękujemy – Vielen Dank für Ihren Einkauf"));
    // The Polish and German letters are there to test text encoding: the PDF test searches for
    // this name, and the dot-matrix test for the bytes of "Łąka".
    m_licence.SetName(QStringLiteral("Przedsiębiorstwo Żwirowe „Łąka” Sp. z o.o."));
    m_licence.SetAddress(QStringLiteral("Große Straße 5, Gießen"));
    m_licence.SetPhone(QStringLiteral("+48 61 555 01 02"));
    m_licence.SetLocation(QStringLiteral("Września"));
    // Two JPEG photos, so a graphic receipt is expected to hold two images per copy; the logo is
    // switched off above and adds none.
    UseFixtureSources({ImageBytes("JPG", Qt::red), ImageBytes("JPG", Qt::blue)});
}

// Reopens the database after the "connection" failure row has closed it. It is done here and not
// in the test because a failed QVERIFY returns from the test function at once and would skip it,
// leaving later tests without a connection.
void TestManagerReceipt::cleanup()
{
    if (!TConnectionFb::Instance()->IsOpen())
        TConnectionFb::Instance()->Connect(QString(), QString(), QString(), QString(), true);
}

// The readers ignore the id they are given, so each weighing gets the same photos and values.
void TestManagerReceipt::UseFixtureSources(const QList<QByteArray> &photos)
{
    TReceiptSources &sources = Manager()->Sources();
    // The list is captured by value because the reader runs later, inside PrintReceipt, when the
    // argument may be gone. The counter starts anew with each load, so the captions are "Kamera
    // 1", "Kamera 2" each time.
    sources.LoadPhotos = [photos](int, TObjectList<TFilePicture> &pictures) {
        int number = 0;
        for (const QByteArray &bytes : photos)
            pictures.Add(Photo(bytes, QStringLiteral("Kamera %1").arg(++number)));
    };
    sources.LoadAttributeValues = [](int, TObjectList<TWeightingAttribTypeValue> &values) {
        values.Add(TextValue(QStringLiteral("Kierowca"), QStringLiteral("Jürgen Wąsowicz")));
        values.Add(TextValue(QStringLiteral("Towar"), QStringLiteral("Żwir płukany")));
    };
    // Returns the address of the member and not a copy, so a change to m_licence shows in the next
    // receipt.
    sources.ActiveLicence = [this]() -> const TLicence * { return &m_licence; };
}

// Replaces real printers by a QPrinter in PDF mode. The path is captured by value and stays fixed
// until init installs a factory for the next folder.
void TestManagerReceipt::PrintToPdf(const QString &pdf)
{
    Manager()->Output().SetPrinterFactory([this, pdf](const QString &name, int copies) {
        // Recorded as soon as a printer is asked for, before anything is drawn. Two copies on
        // "Scale 2 receipts" give "Scale 2 receipts x2".
        m_printers << QStringLiteral("%1 x%2").arg(name).arg(copies);
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setCopyCount(copies);
        return printer;
    });
}

// Three rules are covered: a series receipt ignores the custom path, a single receipt takes it if
// the file exists, and otherwise the graphic flag picks one of the shipped layouts.
void TestManagerReceipt::TemplateChoice_data()
{
    QTest::addColumn<bool>("graphic");
    QTest::addColumn<bool>("series");
    QTest::addColumn<QString>("custom"); // "present", "missing" or empty
    QTest::addColumn<QString>("expected");
    QTest::newRow("graphic") << true << false << ""
                             << "receipt_graphic.fr3";
    QTest::newRow("matrix") << false << false << ""
                            << "receipt_matrix.fr3";
    QTest::newRow("graphic, custom") << true << false << "present"
                                     << "custom";
    QTest::newRow("matrix, custom") << false << false << "present"
                                    << "custom";
    // The path is still configured but the file is gone. The shipped layout of the same kind must
    // be used, so deleting a custom layout does not stop printing.
    QTest::newRow("custom removed") << true << false << "missing"
                                    << "receipt_graphic.fr3";
    QTest::newRow("matrix custom removed") << false << false << "missing"
                                           << "receipt_matrix.fr3";
    QTest::newRow("series graphic, never custom") << true << true << "present"
                                                  << "receipt_series_graphic.fr3";
    QTest::newRow("series matrix, never custom") << false << true << "present"
                                                 << "receipt_series_matrix.fr3";
}

// TemplateFile is static and gets all it needs as arguments, so neither a weighing nor the
// database is involved.
void TestManagerReceipt::TemplateChoice()
{
    QFETCH(bool, graphic);
    QFETCH(bool, series);
    QFETCH(QString, custom);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString customPath = dir.filePath(QStringLiteral("my receipt.fr3"));
    // Opening for writing creates an empty file, which is enough because the choice depends on the
    // file being there and not on its contents. For "missing" the path is set below without a file
    // behind it.
    if (custom == QLatin1String("present")) {
        QFile file(customPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    TScale scale;
    scale.SetReceiptPrintGraphic(graphic);
    scale.SetReceiptCustomPath(custom.isEmpty() ? QString() : customPath);
    // The trailing slash is needed: the expected path is made by joining folder and file name
    // directly.
    const QString folder = QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR "/");
    const QString chosen = TManagerReceipt::TemplateFile(scale, series, folder);
    QCOMPARE(chosen, expected == QLatin1String("custom") ? customPath : folder + expected);
    // A shipped layout must also load without error. The custom file is empty, so loading it would
    // prove nothing.
    if (expected != QLatin1String("custom")) {
        TReportLayout layout;
        QVERIFY(layout.LoadFromFile(chosen).Ok);
    }
}

void TestManagerReceipt::PageByReceiptSize_data()
{
    QTest::addColumn<int>("idReceiptWeight");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<QSizeF>("printedSize"); // millimetres as printed, orientation applied
    QTest::addColumn<int>("orientation");
    QTest::newRow("A4") << 1 << false << QSizeF(210, 297) << int(QPageLayout::Portrait);
    QTest::newRow("A4 turned") << 1 << true << QSizeF(297, 210) << int(QPageLayout::Landscape);
    // An unturned A5 receipt lies on its side: the 148 x 210 sheet in landscape measures 210 x
    // 148.
    QTest::newRow("A5") << 2 << false << QSizeF(210, 148) << int(QPageLayout::Landscape);
    QTest::newRow("A5 turned") << 2 << true << QSizeF(210, 148) << int(QPageLayout::Portrait);
    // Other values keep the layout's page (set to 100 x 80 portrait below).
    QTest::newRow("3 keeps the layout's") << 3 << false << QSizeF(100, 80) << int(QPageLayout::Portrait);
    QTest::newRow("3 turned keeps it too") << 3 << true << QSizeF(100, 80) << int(QPageLayout::Portrait);
    QTest::newRow("0 keeps the layout's") << 0 << false << QSizeF(100, 80) << int(QPageLayout::Portrait);
}

void TestManagerReceipt::PageByReceiptSize()
{
    QFETCH(int, idReceiptWeight);
    QFETCH(bool, rotated);
    QFETCH(QSizeF, printedSize);
    QFETCH(int, orientation);
    TReportPage page;
    // This size is neither A4 nor A5, so the rows with ids 0 and 3 can tell a page left alone from
    // one that was set.
    page.PageSize = QPageSize(QSizeF(100, 80), QPageSize::Millimeter);
    TScale scale;
    scale.SetIdReceiptWeight(idReceiptWeight);
    scale.SetReceipt90Degree(rotated);
    TManagerReceipt::ApplyPage(page, scale);
    QCOMPARE(int(page.Orientation), orientation);
    const QSizeF size = page.FullSize();
    // Half a millimetre leaves room for rounding to whole points: 100 mm is 283.46 points, and 283
    // points are 99.84 mm.
    QVERIFY2(qAbs(size.width() - printedSize.width()) < 0.5 && qAbs(size.height() - printedSize.height()) < 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
}

// Checks which scale setting ends up in which print option. Oem is the only flag set to false, so
// mixing it up with one of the other two would fail the last check.
void TestManagerReceipt::PrinterAndDotMatrixSettings()
{
    TScale scale;
    scale.SetReceiptDefaultPrinter(true);
    scale.SetReceiptPrinterName(QStringLiteral("Matrix"));
    scale.SetReceiptCopyNbr(3);
    scale.SetIdReceiptESC(2);
    scale.SetReceiptIsSymGraphic(true);
    scale.SetReceiptIsOEM(false);
    scale.SetReceiptIsEndOfPage(true);
    const TReportPrintTarget target = TManagerReceipt::PrintTarget(scale);
    QVERIFY(target.DefaultPrinter);
    // The name is passed on even though the default printer is wanted, so the flag and not an
    // empty name tells which printer to use.
    QCOMPARE(target.PrinterName, QStringLiteral("Matrix"));
    QCOMPARE(target.Copies, 3);
    const TTextPrintoutOptions options = TManagerReceipt::TextOptions(scale);
    QCOMPARE(options.PrinterModel, 2);
    QVERIFY(options.BoxCharacters && !options.Oem && options.FormFeed);
}

// An empty variant gives the base state, and each named variant changes one thing in it. The
// values are set in the manager itself, so no database row is read for them.
void TestManagerReceipt::SetUpState(const QString &variant)
{
    TManagerReceipt *manager = Manager();
    TWeighting &weighing = manager->Weighing();
    weighing.SetId(301);
    weighing.SetNbr(QStringLiteral("4711"));
    weighing.SetValueGross(100);
    // Tare and net have fractions so that rounding becomes visible: with accuracy 0 the tare
    // prints as 40, with accuracy 2 the net keeps both decimals of 59.75.
    weighing.SetValueTare(40.25);
    weighing.SetValueNet(59.75);
    weighing.SetIdUnit(23);
    // 0 stands for a weighing without an alibi number; its number, label and notice must then come
    // out empty.
    weighing.SetAlibiNbr(variant == QLatin1String("alibi 0") ? 0 : 7);
    weighing.SetIsHandTare(variant != QLatin1String("indicator tare"));
    weighing.SetIdAuthor(1);
    weighing.SetCreationDate(WeighedAt);
    weighing.SetSeriesName(QStringLiteral("2026/12/17/3"));
    m_scale.SetAccuracy(variant == QLatin1String("accuracy 2") ? 2 : 0);
    m_scale.SetReceiptIsAlibiInfo(variant != QLatin1String("no alibi info"));
    m_scale.SetReceiptFooter4(QStringLiteral("Stopka 4"));
    manager->Scale = variant == QLatin1String("no scale") ? nullptr : &m_scale;
    manager->Licensee = variant == QLatin1String("no licensee") ? nullptr : &m_licence;
    manager->IsSeries = variant == QLatin1String("series");
    // The lists are cleared first because the totals depend on them: three rows left over from
    // before would turn 330 into 660.
    manager->AttributeValues.Clear();
    // Two more than the ten attribute places of the receipt, to show that the surplus is left out.
    for (int i = 1; i <= 12; ++i)
        manager->AttributeValues.Add(TextValue(QStringLiteral("Cecha %1").arg(i), QStringLiteral("wartość %1").arg(i)));
    manager->SeriesRows.Clear();
    // Filled in for the single-receipt variants too, so the S_ variables can be read without the
    // "series" variant.
    manager->SeriesRows.Add(SeriesRow(1, 100, 40, QStringLiteral("4709")));
    manager->SeriesRows.Add(SeriesRow(2, 110, 41, QStringLiteral("4710")));
    manager->SeriesRows.Add(SeriesRow(3, 120, 42, QStringLiteral("4711")));
}

// Each row names a variant for SetUpState, a variable, a band row and the expected value. Row -1
// means outside the series band; rows inside it count from 0.
void TestManagerReceipt::Variables_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<QVariant>("expected"); // invalid: the variable is unset
    const auto add = [](const char *tag, const char *variant, const char *name, int row, const QVariant &expected) {
        QTest::newRow(tag) << QString::fromUtf8(variant) << QString::fromUtf8(name) << row << expected;
    };
    const QString kg = QStringLiteral(" kg");
    add("licensee name", "", "F_001_VALUE", -1, QStringLiteral("Przedsiębiorstwo Żwirowe „Łąka” Sp. z o.o."));
    add("names are case-blind", "", "f_001_value", -1, QStringLiteral("Przedsiębiorstwo Żwirowe „Łąka” Sp. z o.o."));
    add("licensee location", "", "F_004_VALUE", -1, QStringLiteral("Września"));
    // An empty QString in a QVariant still counts as valid. These rows therefore expect a known
    // variable with nothing to show, unlike the rows with a plain QVariant(), where the name
    // itself has no value.
    add("no licensee: empty name", "no licensee", "F_001_VALUE", -1, QString());
    add("no licensee: empty location", "no licensee", "F_004_VALUE", -1, QString());
    add("single receipt title", "", "F_010_VALUE", -1, FormatMessage(strtxtManagerReports001, QStringLiteral("4711")));
    add("series receipt title", "series", "F_010_VALUE", -1, strtxtManagerReports062);
    add("printing date", "", "F_011_VALUE", -1, THelpFunctions::DateTimeToText(PrintedAt));
    add("first attribute name", "", "F_020_TEXT", -1, QStringLiteral("Cecha 1"));
    // The attributes run from F_020 to F_029, so the tenth is F_029. F_030 is unset even though
    // the state holds twelve values.
    add("tenth attribute value", "", "F_029_VALUE", -1, QStringLiteral("wartość 10"));
    add("no eleventh attribute", "", "F_030_VALUE", -1, QVariant());
    add("gross with unit, accuracy 0", "", "F_040_VALUE", -1, QStringLiteral("100") + kg);
    add("tare rounded to accuracy 0", "", "F_041_VALUE", -1, QStringLiteral("40") + kg);
    add("net with accuracy 2", "accuracy 2", "F_042_VALUE", -1, THelpFunctions::FloatToText(59.75, 2) + kg);
    // Accuracy comes from the scale. Without one, the weighing's own values are still printed,
    // formatted with -1 places.
    add("without a scale, the general form", "no scale", "F_041_VALUE", -1,
        THelpFunctions::FloatToText(40.25, -1) + kg);
    add("weighing date", "", "F_043_VALUE", -1, THelpFunctions::DateTimeToText(WeighedAt));
    add("hand tare", "", "F_044_TEXT", -1, strtxtManagerReports052);
    add("indicator tare", "indicator tare", "F_044_TEXT", -1, QString());
    add("alibi 7 text", "", "F_045_TEXT", -1, strtxtManagerReports050);
    add("alibi 7 value", "", "F_045_VALUE", -1, QStringLiteral("7"));
    add("alibi 0 text", "alibi 0", "F_045_TEXT", -1, QString());
    add("alibi 0 value", "alibi 0", "F_045_VALUE", -1, QString());
    add("author", "", "F_046_VALUE", -1, TManagerUsers::Instance()->GetUserNameById(1));
    add("alibi notice", "", "F_060_TEXT", -1, strtxtManagerReports051);
    add("alibi notice, alibi 0", "alibi 0", "F_060_TEXT", -1, QString());
    add("alibi notice switched off", "no alibi info", "F_060_TEXT", -1, QString());
    add("fourth footer", "", "F_073_VALUE", -1, QStringLiteral("Stopka 4"));
    add("footer without a scale", "no scale", "F_073_VALUE", -1, QString());
    add("series name", "", "S_000_VALUE", -1, QStringLiteral("2026/12/17/3"));
    add("gross heading with unit", "", "S_003_TEXT", -1,
        FormatMessage(strtxtManagerReports056 + QStringLiteral(" [%s]"), QStringLiteral("kg")));
    add("row 0 position", "", "S_001_VALUE", 0, QStringLiteral("1."));
    // Row 1 is the second row and has position 2, hence 2 x 600 = 1200 seconds after WeighedAt.
    add("row 1 date", "", "S_002_VALUE", 1, THelpFunctions::DateTimeToText(WeighedAt.addSecs(1200)));
    add("row 2 gross", "", "S_003_VALUE", 2, QStringLiteral("120"));
    add("row 2 tare", "", "S_004_VALUE", 2, QStringLiteral("42"));
    add("row 2 net", "", "S_005_VALUE", 2, QStringLiteral("78"));
    add("row 0 number", "", "S_006_VALUE", 0, QStringLiteral("4709"));
    // The state has rows 0 to 2, so 3 is the first index past the end. The result is empty but
    // valid, and the same goes for a row variable read outside the band.
    add("outside the rows", "", "S_001_VALUE", 3, QString());
    add("outside the band", "", "S_003_VALUE", -1, QString());
    // Row 0 has gross 100, yet its value is empty here: unlike F_041 above, the row values need a
    // scale.
    add("row value without a scale", "no scale", "S_003_VALUE", 0, QString());
    add("gross total of 100, 110, 120", "", "S_011_VALUE", -1, QStringLiteral("330"));
    // 60 + 69 + 78, the net values that SeriesRow derives from gross and tare.
    add("net total", "", "S_013_VALUE", -1, QStringLiteral("207"));
    add("unknown name", "", "F_099_VALUE", -1, QVariant());
    add("no variable at all", "", "WEIGHT", -1, QVariant());
}

void TestManagerReceipt::Variables()
{
    QFETCH(QString, variant);
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(QVariant, expected);
    SetUpState(variant);
    const QVariant value = Manager()->GetReportValue(name, row);
    // Validity is compared first because toString() gives an empty text both for an unset variable
    // and for an empty one.
    QCOMPARE(value.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(value.toString(), expected.toString());
    // Column 1 is gross, 100 + 110 + 120. Column 4 has no total and gives 0. Both hold for each
    // variant, even without a scale.
    QCOMPARE(Manager()->SeriesTotal(1), 330.0);
    QCOMPARE(Manager()->SeriesTotal(4), 0.0);
}

// The attribute counts lie above, within and at the bottom of the range of ten bands: 12 fills
// them all, 3 leaves seven hidden and 0 hides all ten.
void TestManagerReceipt::PrepareReportSetsBandsAndPictures_data()
{
    QTest::addColumn<int>("attributes");
    QTest::addColumn<int>("alibi");
    QTest::addColumn<QString>("photos"); // "jpeg jpeg", "png jpeg", "" ...
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("alibiBand");
    QTest::addColumn<QList<bool>>("photoBands");
    QTest::newRow("twelve values, alibi, two JPEG photos, logo")
        << 12 << 7 << "jpeg jpeg" << true << true << QList<bool>{true, true};
    QTest::newRow("three values, no alibi, no photos, logo missing")
        << 3 << 0 << "" << false << false << QList<bool>{false, false};
    // The JPEG keeps its second place: band 1 stays empty, and the later photo does not move up
    // into it.
    QTest::newRow("a PNG photo stays hidden") << 0 << 1 << "png jpeg" << false << true << QList<bool>{false, true};
}

// Loads the layout by hand and calls PrepareReport alone, so the bands and pictures can be
// inspected without printing.
void TestManagerReceipt::PrepareReportSetsBandsAndPictures()
{
    QFETCH(int, attributes);
    QFETCH(int, alibi);
    QFETCH(QString, photos);
    QFETCH(bool, logo);
    QFETCH(bool, alibiBand);
    QFETCH(QList<bool>, photoBands);
    SetUpState(QString());
    TManagerReceipt *manager = Manager();
    // Deletes from the end, so the first values remain and the bands from 1 up to the count are
    // the ones expected to be visible.
    while (manager->AttributeValues.Count() > attributes)
        manager->AttributeValues.Delete(manager->AttributeValues.Count() - 1);
    manager->Weighing().SetAlibiNbr(alibi);
    manager->Pictures.Clear();
    // An empty photo list must give no pictures at all, which is why empty parts are skipped. The
    // kind doubles as the caption, so the check below can tell the two photos apart.
    for (const QString &kind : photos.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        manager->Pictures.Add(Photo(ImageBytes(kind == QLatin1String("png") ? "PNG" : "JPG", Qt::green), kind));
    const QString logoPath = m_dir->filePath(QStringLiteral("logo.png"));
    if (logo) {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::black);
        QVERIFY(image.save(logoPath));
    }
    // Logo printing is on and the path set in each row, even where no file was saved. A missing
    // logo file must leave the picture empty, with the rest of the report still prepared.
    m_scale.SetLogoPrint(true);
    m_scale.SetLogoPath(logoPath);
    m_scale.SetReceiptPrintGraphic(true);
    m_scale.SetPhotoPrint(true);
    // A5 differs from the A4 page stored in the shipped layout, so the page checks show that
    // PrepareReport has changed it.
    m_scale.SetIdReceiptWeight(2);
    m_scale.SetReceipt90Degree(false);

    TReportLayout &layout = manager->Report();
    QVERIFY(layout.LoadFromFile(ShippedLayout(QStringLiteral("receipt_graphic.fr3"))).Ok);
    manager->PrepareReport();

    QCOMPARE(layout.Page().PageSize.id(), QPageSize::A5);
    QCOMPARE(layout.Page().Orientation, QPageLayout::Landscape);
    for (int i = 1; i <= 10; ++i) {
        const TReportBand *band = layout.FindBand(QStringLiteral("MasterDataAttr_%1").arg(i));
        QVERIFY(band);
        // With 3 attributes, bands 1 to 3 are visible with one row and bands 4 to 10 are hidden
        // with none; with 12, all ten are visible.
        QCOMPARE(band->Visible, i <= attributes);
        QCOMPARE(band->RowCount, i <= attributes ? 1 : 0);
    }
    QCOMPARE(layout.FindBand(QStringLiteral("MasterDataAlibi"))->Visible, alibiBand);
    QCOMPARE(layout.FindObject(QStringLiteral("LOGO_VALUE"))->Picture.isNull(), !logo);
    for (int i = 1; i <= 2; ++i) {
        const bool shown = photoBands.at(i - 1);
        QCOMPARE(layout.FindBand(QStringLiteral("MasterDataPhoto%1").arg(i))->RowCount, shown ? 1 : 0);
        QCOMPARE(layout.FindObject(QStringLiteral("PHOTO_VALUE_%1").arg(i))->Picture.isNull(), !shown);
        // Band numbers start at 1 and list indexes at 0. In the "png jpeg" row only band 2 is
        // checked, against the caption of picture 1, "jpeg".
        if (shown)
            QCOMPARE(layout.FindObject(QStringLiteral("PHOTO_CAPTION_%1").arg(i))->Content,
                     manager->Pictures.At(i - 1)->Caption());
    }

    // Without a weighing nothing is touched.
    QVERIFY(layout.LoadFromFile(ShippedLayout(QStringLiteral("receipt_graphic.fr3"))).Ok);
    // Id 0 means that no weighing is loaded. The layout was read afresh just before, so what is
    // checked below are its own stored values.
    manager->Weighing().SetId(0);
    manager->PrepareReport();
    QCOMPARE(layout.Page().PageSize.id(), QPageSize::A4);
    // With 3 or 0 attributes a prepared report would have 0 rows in this band, so the 1 shows that
    // PrepareReport left the layout alone.
    QCOMPARE(layout.FindBand(QStringLiteral("MasterDataAttr_10"))->RowCount, 1);
}

void TestManagerReceipt::DirectPrintShowsTheReceipt_data()
{
    QTest::addColumn<bool>("useDefault");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("printer");
    QTest::newRow("default printer") << true << 1 << "Default printer x1";
    QTest::newRow("named printer, two copies") << false << 2 << "Scale 2 receipts x2";
}

// Runs the whole path for a single receipt: weighing and scale from the database and managers,
// photos and attributes from the fixtures, output through the PDF factory. The last argument of
// PrintReceipt selects direct printing, the middle one a series.
void TestManagerReceipt::DirectPrintShowsTheReceipt()
{
    QFETCH(bool, useDefault);
    QFETCH(int, copies);
    QFETCH(QString, printer);
    Scale2()->SetReceiptDefaultPrinter(useDefault);
    Scale2()->SetReceiptCopyNbr(copies);
    Manager()->PrintReceipt(301, false, true);

    QCOMPARE(m_printers, QStringList{printer});
    const QString pdf = m_dir->filePath(QStringLiteral("receipt.pdf"));
    // The receipt fits on one page, so the page count equals the number of copies.
    QCOMPARE(PdfPages(pdf), copies);
    const QString text = PdfText(pdf);
    // The weights come from database row 301, net 60, and not from SetUpState with its 59.75. The
    // other texts show that title, licensee, attributes, photo captions and the alibi label reach
    // the page.
    for (const QString &expected :
         {FormatMessage(strtxtManagerReports001, QStringLiteral("4711")), QStringLiteral("100 kg"),
          QStringLiteral("60 kg"), QStringLiteral("Przedsiębiorstwo Żwirowe „Łąka”"), QStringLiteral("Große Straße"),
          QStringLiteral("Jürgen Wąsowicz"), QStringLiteral("Kamera 2"), strtxtManagerReports050})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in:\n") + text));
    // Two photos on each copy: 2 images for one copy, 4 for two.
    QCOMPARE(PdfImageCount(pdf), 2 * copies);
    // Direct printing must not leave a window open.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// The three rows are read from the database. 330, 123 and 207 are the totals of gross, tare and
// net, while 110 is the gross value of weighing 4713 alone.
void TestManagerReceipt::SeriesReceiptListsTheRowsWithTotals()
{
    Manager()->PrintReceipt(301, true, true);
    const QString pdf = m_dir->filePath(QStringLiteral("receipt.pdf"));
    const QString text = PdfText(pdf);
    for (const QString &expected : {strtxtManagerReports062, QStringLiteral("2026/12/17/3"), QStringLiteral("4711"),
                                    QStringLiteral("4713"), QStringLiteral("4714"), QStringLiteral("110"),
                                    QStringLiteral("330"), QStringLiteral("123"), QStringLiteral("207")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in:\n") + text));
    // Series receipts carry no photos.
    QCOMPARE(PdfImageCount(pdf), 0);
    // The photo source would have supplied two pictures, so an empty list shows that it was not
    // used for a series.
    QVERIFY(Manager()->Pictures.IsEmpty());
    QCOMPARE(Manager()->Report().FindBand(QStringLiteral("MasterDataSeries"))->RowCount, 3);
}

// Stands in for the preview window and copies the text of the pages while Show runs, so the test
// does not need the renderer afterwards. The list is held by reference and must outlive the
// preview.
class TRecordingPreview : public IReportPreview
{
public:
    explicit TRecordingPreview(QStringList &pages)
        : m_pages(pages)
    {}
    void Show(TReportRenderer &renderer) override
    {
        for (int i = 0; i < renderer.PageCount(); ++i)
            m_pages << renderer.PageText(i);
    }

private:
    QStringList &m_pages;
};

void TestManagerReceipt::PreviewGetsThePreparedPages()
{
    QStringList pages;
    // Replaces the factory from init, which would fail the test as soon as a preview is requested.
    Manager()->Output().SetPreviewFactory(
        [&pages](QWidget *) { return std::unique_ptr<IReportPreview>(new TRecordingPreview(pages)); });
    Manager()->PrintReceipt(301, false, false);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.first().contains(FormatMessage(strtxtManagerReports001, QStringLiteral("4711"))));
    // A preview must not ask for a printer, not even to find out the page size.
    QVERIFY(m_printers.isEmpty());
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Writes a shell script that takes the place of lp. It saves its arguments and its standard input
// as the files args and bytes in its own folder, where the test reads them back. Each argument
// goes on a line of its own, so a printer name with a space stays in one piece.
QString TestManagerReceipt::WriteFakeLp()
{
    const QString path = m_dir->filePath(QStringLiteral("lp"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    script.write("#!/bin/sh\n"
                 "dir=$(dirname \"$0\")\n"
                 "printf '%s\\n' \"$@\" > \"$dir/args\"\n"
                 "cat > \"$dir/bytes\"\n");
    // Close before the script is run: the text may still be buffered, and Linux refuses to execute
    // a file that is open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Sends a receipt as text for a dot-matrix printer: the bytes go to the lp program and no QPrinter
// is involved.
void TestManagerReceipt::DotMatrixReceiptGoesToLp()
{
    TScale *scale = Scale2();
    scale->SetReceiptPrintGraphic(false);
    scale->SetReceiptPrinterName(QStringLiteral("Matrix 1"));
    scale->SetReceiptCopyNbr(2);
    scale->SetIdReceiptESC(1);
    scale->SetReceiptIsOEM(true);
    scale->SetReceiptIsSymGraphic(false);
    scale->SetReceiptIsEndOfPage(true);
    Manager()->Output().SetLpProgram(WriteFakeLp());
    // The spy has to be connected before printing starts. wait() reacts only to a signal that
    // arrives while it is waiting, so the job must finish after PrintReceipt has returned.
    QSignalSpy finished(&Manager()->Output(), &TReportOutput::RawJobFinished);
    Manager()->PrintReceipt(301, false, true);
    QVERIFY(finished.wait(10000));
    QVERIFY(m_printers.isEmpty());
    // Dot-matrix receipts carry no photos.
    QVERIFY(Manager()->Pictures.IsEmpty());

    QFile args(m_dir->filePath(QStringLiteral("args")));
    QVERIFY(args.open(QIODevice::ReadOnly));
    // The number of copies is passed to lp with -n, so the bytes are sent only once. The raw
    // option asks for them to reach the printer unfiltered, which escape sequences need.
    QCOMPARE(QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({"-d", "Matrix 1", "-n", "2", "-o", "raw"}));
    QFile sent(m_dir->filePath(QStringLiteral("bytes")));
    QVERIFY(sent.open(QIODevice::ReadOnly));
    const QByteArray bytes = sent.readAll();
    QCOMPARE(bytes, Manager()->LastTextPrintout());
    QVERIFY(bytes.startsWith(TTextPrintout::ResetSequence(1)));
    // Comes from the end-of-page setting switched on above.
    QVERIFY(bytes.endsWith('\f'));
    // "Łąka" in code page 852.
    QVERIFY(bytes.contains(QByteArray("\x9d\xa5ka")));
}

// The second column is a part of the expected log message, enough to tell the causes apart without
// fixing the full wording.
void TestManagerReceipt::FailuresPrintNothingAndAreLogged_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("logged");
    QTest::newRow("unknown weighing") << "unknown"
                                      << "there is no weighing 999";
    QTest::newRow("scale not configured") << "scale"
                                          << "which is not configured";
    QTest::newRow("closed connection") << "connection"
                                       << "weighing 301 cannot be read";
    // The file exists, so it is chosen, and then it fails to load. There is no fallback to the
    // shipped layout in this case; that happens only when the custom file is missing.
    QTest::newRow("custom layout not ours") << "custom"
                                            << "custom.fr3";
    // Opening a pipe that has no writer would block, so the kind of file must be checked before it
    // is opened for reading.
    QTest::newRow("custom layout a named pipe") << "pipe"
                                                << "custom.pipe: the layout is not a regular file";
    // Reading this device does not come to an end, so here too the check has to come before the
    // read.
    QTest::newRow("custom layout an endless device") << "device"
                                                     << "/dev/zero: the layout is not a regular file";
    QTest::newRow("shipped layout missing") << "missing"
                                            << "receipt_graphic.fr3 does not exist";
    QTest::newRow("printer not available") << "printer"
                                           << "is not available";
}

// Sets up one cause of failure per row and then prints directly. In each case there must be no
// PDF, no recorded printer and a log entry that names the cause.
void TestManagerReceipt::FailuresPrintNothingAndAreLogged()
{
    QFETCH(QString, failure);
    QFETCH(QString, logged);
    // Weighing 301 prints correctly by itself, so in the rows that keep this id the failure comes
    // from what is changed below.
    int id = 301;
    if (failure == QLatin1String("unknown"))
        id = 999;
    else if (failure == QLatin1String("scale"))
        id = 302;
    else if (failure == QLatin1String("connection"))
        TConnectionFb::Instance()->Disconnect();
    else if (failure == QLatin1String("custom")) {
        const QString custom = m_dir->filePath(QStringLiteral("custom.fr3"));
        QFile file(custom);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Well-formed XML with the expected root element but just a bare page in it, so the row
        // tests the check of the contents and not the XML parser.
        file.write("<?xml version=\"1.0\"?>\n<TfrxReport Version=\"6.0\">\n<TfrxReportPage Name=\"Page1\"/>\n"
                   "</TfrxReport>\n");
        file.close();
        Scale2()->SetReceiptCustomPath(custom);
    } else if (failure == QLatin1String("pipe")) {
        const QString custom = m_dir->filePath(QStringLiteral("custom.pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(custom).constData(), 0600), 0);
        Scale2()->SetReceiptCustomPath(custom);
    } else if (failure == QLatin1String("device")) {
        Scale2()->SetReceiptCustomPath(QStringLiteral("/dev/zero"));
    } else if (failure == QLatin1String("missing"))
        Manager()->SetReportsFolder(m_dir->path() + QLatin1Char('/'));
    else if (failure == QLatin1String("printer"))
        Manager()->Output().SetPrinterFactory([](const QString &, int) { return std::unique_ptr<QPrinter>(); });

    // The log grows over the whole run. Remembering its length here limits the search below to
    // what this print adds, so a message from an earlier row cannot satisfy the check.
    const int logBefore = m_session->Data->ExceptionLogText().size();
    Manager()->PrintReceipt(id, false, true);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("receipt.pdf"))));
    QVERIFY(m_printers.isEmpty());
    const QString log = m_session->Data->ExceptionLogText().mid(logBefore);
    QVERIFY2(log.contains(logged), qPrintable(log));
    // The entry must also name the class it came from, so that it can be traced in a log shared
    // with other parts of the program.
    QVERIFY2(log.contains(QLatin1String("TManagerReceipt")), qPrintable(log));
}

// Creates the QApplication that QPrinter and the check for open windows rely on. The moc file is
// included below because the Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_MAIN(TestManagerReceipt)
#include "TestManagerReceipt.moc"
