/*
 * Tests how a layout is divided into pages and how those pages are printed and painted. Each test
 * loads a layout, adjusts rows, visibility, paper or pictures on it, builds a renderer over it and
 * calls Prepare(), which asks for the values and lays out the bands. Only then are page texts
 * read, pages printed or a page painted, so changes to the layout have to come before Prepare().
 * Printed results are read back from PDF files in a shared temporary directory; where the place or
 * size of ink matters, a page is painted on an image and its pixels are examined.
 */
#include "LayoutTestKit.h"
#include "uReportRenderer.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace LayoutTestKit;

namespace {

// A small page for paging: 100 x 100 mm with 10 mm margins, so 80 mm of height for the bands.
QByteArray PagingLayout(double summaryHeight)
{
    // The argument sets the height of the summary band alone. Its text stays 6 mm high, so it is
    // the band's height, not its text, that decides whether the summary still fits on a page.
    return QStringLiteral(R"(<layout version="1">
  <page paper="custom" width="100" height="100">
    <title height="10"><text x="0" y="0" w="80" h="10">Title</text></title>
    <page-header height="8"><text x="0" y="0" w="80" h="8">Header</text></page-header>
    <master name="Rows" height="6"><text x="0" y="0" w="80" h="6">Row [N]</text></master>
    <summary height="%1"><text x="0" y="0" w="80" h="6">Sum</text></summary>
    <page-footer height="6"><text x="0" y="0" w="80" h="6">Footer</text></page-footer>
  </page>
</layout>)")
        .arg(summaryHeight)
        .toUtf8();
}

// Prints pages that are already prepared; the caller must have run Prepare(). No paper size or
// orientation is set on the printer here, so what the PDF shows of them comes from Print().
// Callers get only a bool, so the message of a failed print goes to the test log.
bool PrintPdf(const TReportRenderer &renderer, const QString &path, int passes = 1)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const TResultRec result = renderer.Print(printer, passes);
    if (!result.Ok)
        qWarning("%s", qPrintable(result.Message));
    return result.Ok;
}

} // namespace

class TestReportRenderer : public QObject
{
    Q_OBJECT

private slots:
    void ShippedLayoutsPrintTheirValues_data();
    void ShippedLayoutsPrintTheirValues();
    void PaperAndOrientationReachThePrinter_data();
    void PaperAndOrientationReachThePrinter();
    void MasterBandMovesToNewPagesWithHeader_data();
    void MasterBandMovesToNewPagesWithHeader();
    void PageNumbersCountTheWholeRun();
    void ValuesAreAskedWithBandAndRow();
    void HiddenBandsAndObjectsAndTallBands();
    void PassesRepeatThePages();
    void PaintsOnAnImage();
    void LongLineIsSetSmallerNotCut();
    void LongReportTitleKeepsItsEnds_data();
    void LongReportTitleKeepsItsEnds();
    void PrintTellsItsProgressAndStops();

private:
    // Shared by the whole run. Tests use file names of their own, while the rows of one test may
    // write over the same file.
    QTemporaryDir m_dir;
};

void TestReportRenderer::ShippedLayoutsPrintTheirValues_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("texts");
    // The number of pictures expected in the PDF: 3 for the logo and both photos, fewer for
    // layouts without a place for them.
    QTest::addColumn<int>("images");
    // Polish and German letters and typographic quotes are expected from all four layouts, so a
    // font or encoding that loses them is noticed in each.
    const QStringList letters = {"Przedsiębiorstwo Żwirowe „Łąka”", "Zażółć gęślą jaźń", "Ärger über Öl? Straße frei!"};
    // The weights belong together: 42180 - 14020 = 28160.
    const QStringList single = letters + QStringList{"Weighing receipt No 4711",
                                                     "42180 kg",
                                                     "14020 kg",
                                                     "28160 kg",
                                                     "Jürgen Größ",
                                                     "Manual tare",
                                                     "Anna Kowalczyk"};
    const QStringList series =
        letters + QStringList{"Weight ticket", "2026/12/17/3", "4711", "4712", "4713", "Total amount", "330", "207"};
    QTest::newRow("graphic") << "receipt_graphic.fr3"
                             << "receipt_values.txt" << single << 3;
    QTest::newRow("matrix") << "receipt_matrix.fr3"
                            << "receipt_values.txt" << single << 0;
    QTest::newRow("series graphic") << "receipt_series_graphic.fr3"
                                    << "series_values.txt" << series << 1;
    QTest::newRow("series matrix") << "receipt_series_matrix.fr3"
                                   << "series_values.txt" << series << 0;
}

void TestReportRenderer::ShippedLayoutsPrintTheirValues()
{
    QFETCH(QString, file);
    QFETCH(QString, values);
    QFETCH(QStringList, texts);
    QFETCH(int, images);
    TReportLayout layout;
    QVERIFY(layout.LoadFromFile(ShippedLayout(file)).Ok);
    TReceiptValues fixture;
    QString error;
    // Apply works on the layout and so has to run before Prepare(). It is skipped if loading
    // fails, which leaves the loading error in the message.
    QVERIFY2(fixture.Load(Fixture(values), &error) && fixture.Apply(layout, &error), qPrintable(error));
    // A logo and two photos where the layout has room for them.
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    // Objects that a layout lacks are skipped, so the same code serves the layouts with and
    // without pictures.
    for (const char *name : {"LOGO_VALUE", "PHOTO_VALUE_1", "PHOTO_VALUE_2"})
        if (TReportObject *object = layout.FindObject(QLatin1String(name)))
            object->Picture = photo;
    if (TReportObject *caption = layout.FindObject(QStringLiteral("PHOTO_CAPTION_1")))
        caption->SetText(QStringLiteral("Kamera 1 – wjazd"));

    TReportRenderer renderer(layout);
    renderer.SetValueFunc(fixture.Func());
    QVERIFY(renderer.Prepare().Ok);
    const QString pdf = m_dir.filePath(file + QStringLiteral(".pdf"));
    QVERIFY(PrintPdf(renderer, pdf));
    QVERIFY(PdfInfo(pdf, QStringLiteral("Page size")).contains(QLatin1String("(A4)")));
    const QString text = PdfText(pdf);
    for (const QString &expected : texts)
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing in:\n") + text));
    // The caption is expected only where the photos are, that is with 3 images; a layout with a
    // single picture is not asked for it.
    if (images > 1)
        QVERIFY2(text.contains(QStringLiteral("Kamera 1 – wjazd")), qPrintable(text));
    QCOMPARE(PdfImageCount(pdf), images);
}

void TestReportRenderer::PaperAndOrientationReachThePrinter_data()
{
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<int>("orientation");
    // A point is 1/72 inch, so 210 mm gives 210 / 25.4 * 72 = 595 points, 297 mm gives 842 and 148
    // mm gives 420.
    QTest::addColumn<QString>("size"); // pdfinfo's points, width x height
    QTest::newRow("A4 portrait") << QPageSize(QPageSize::A4) << int(QPageLayout::Portrait) << "595 x 842";
    QTest::newRow("A5 landscape") << QPageSize(QPageSize::A5) << int(QPageLayout::Landscape) << "595 x 420";
    // The custom size is given upright and landscape turns it, so the long side becomes the width.
    QTest::newRow("custom 210x297 landscape")
        << QPageSize(QSizeF(210, 297), QPageSize::Millimeter) << int(QPageLayout::Landscape) << "842 x 595";
    // A custom size that is wider than high must stay so in portrait and not be set upright; the
    // result is as large as A5 landscape.
    QTest::newRow("custom 210x148 portrait")
        << QPageSize(QSizeF(210, 148), QPageSize::Millimeter) << int(QPageLayout::Portrait) << "595 x 420";
}

void TestReportRenderer::PaperAndOrientationReachThePrinter()
{
    QFETCH(QPageSize, paper);
    QFETCH(int, orientation);
    QFETCH(QString, size);
    TReportLayout layout;
    QVERIFY(layout.LoadFromFile(ShippedLayout(QStringLiteral("receipt_graphic.fr3"))).Ok);
    // The paper of the loaded layout is replaced before Prepare(), so the same bands are laid out
    // for each paper in turn.
    layout.Page().PageSize = paper;
    layout.Page().Orientation = static_cast<QPageLayout::Orientation>(orientation);
    TReportRenderer renderer(layout);
    QVERIFY(renderer.Prepare().Ok);
    const QString pdf = m_dir.filePath(QStringLiteral("paper.pdf"));
    QVERIFY(PrintPdf(renderer, pdf));
    // Only the start is compared, because the page size line goes on after the two numbers.
    QVERIFY2(PdfInfo(pdf, QStringLiteral("Page size")).startsWith(size),
             qPrintable(PdfInfo(pdf, QStringLiteral("Page size"))));
}

void TestReportRenderer::MasterBandMovesToNewPagesWithHeader_data()
{
    QTest::addColumn<double>("summaryHeight");
    // Nine rows take 54 of the 56 mm on the first page. Eleven rows take exactly the 66 mm of a
    // later page, so a band that just fits must not be moved. After 9 + 4 * 11 = 53 rows, 7 are
    // left for the sixth page.
    QTest::addColumn<QList<int>>("rowsPerPage");
    // Counted from 0, like the page argument of PageText().
    QTest::addColumn<int>("summaryPage");
    // First page: 80 - 6 footer - 10 title - 8 header = 56 mm, 9 rows; later pages 66 mm, 11 rows; 60 rows.
    QTest::newRow("summary fits") << 20.0 << QList<int>{9, 11, 11, 11, 11, 7} << 5;
    // The 7 rows on the sixth page take 42 of 66 mm and leave 24. A summary of 20 mm fits there;
    // one of 30 mm goes to a seventh page that has a header and footer but no rows.
    QTest::newRow("summary moves on") << 30.0 << QList<int>{9, 11, 11, 11, 11, 7, 0} << 6;
}

void TestReportRenderer::MasterBandMovesToNewPagesWithHeader()
{
    QFETCH(double, summaryHeight);
    QFETCH(QList<int>, rowsPerPage);
    QFETCH(int, summaryPage);
    TReportLayout layout;
    const TResultRec loaded = layout.LoadFromData(PagingLayout(summaryHeight), QStringLiteral("paging"));
    QVERIFY2(loaded.Ok, qPrintable(loaded.Message));
    layout.FindBand(QStringLiteral("Rows"))->RowCount = 60;
    TReportRenderer renderer(layout);
    renderer.SetValueFunc([](const QString &, const TReportBand &, int row) { return row + 1; });
    QVERIFY(renderer.Prepare().Ok);
    QCOMPARE(renderer.PageCount(), rowsPerPage.size());

    // Runs on across the pages, so a row lost or printed twice at a page break upsets every text
    // after it. It ends one past the last row, at 61.
    int next = 1;
    for (int page = 0; page < renderer.PageCount(); ++page) {
        // The page text lists the bands from top to bottom: the title on the first page only, the
        // header and footer on each page, the summary after the last row.
        QStringList expected;
        if (page == 0)
            expected << QStringLiteral("Title");
        expected << QStringLiteral("Header");
        for (int i = 0; i < rowsPerPage.at(page); ++i)
            expected << QStringLiteral("Row %1").arg(next++);
        if (page == summaryPage)
            expected << QStringLiteral("Sum");
        expected << QStringLiteral("Footer");
        QCOMPARE(renderer.PageText(page), expected.join(QLatin1Char('\n')));
    }
    QCOMPARE(next, 61);
    // Bands lie on the page inside the margins: the footer at the bottom, rows one under the other.
    const TReportPreparedPage &second = renderer.Page(1);
    // The header starts at the 10 mm margin and the first row 8 mm lower, at 18. The footer stands
    // at 100 - 10 - 6 = 84 mm, however many rows are above it.
    QCOMPARE(second.Bands.first().Origin, QPointF(10, 10));
    QCOMPARE(second.Bands.at(1).Origin, QPointF(10, 18));
    QCOMPARE(second.Bands.last().Origin, QPointF(10, 84));

    const QString pdf = m_dir.filePath(QStringLiteral("paging.pdf"));
    QVERIFY(PrintPdf(renderer, pdf));
    // A form feed separates the pages in the extracted text. Empty parts are dropped, so one after
    // the last page does not count as a page.
    const QStringList pdfPages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pdfPages.size(), rowsPerPage.size());
    for (const QString &text : pdfPages)
        QVERIFY(text.contains(QLatin1String("Header")) && text.contains(QLatin1String("Footer")));
    // The first two pages hold 9 + 11 = 20 rows, so the third begins with row 21.
    QVERIFY(pdfPages.at(2).contains(QLatin1String("Row 21")));
}

void TestReportRenderer::PageNumbersCountTheWholeRun()
{
    QByteArray xml = PagingLayout(20);
    // Puts the page fields into the footer, which is printed on each page. Its text must match the
    // one in PagingLayout exactly, or nothing is replaced.
    xml.replace("<text x=\"0\" y=\"0\" w=\"80\" h=\"6\">Footer</text>",
                "<text x=\"0\" y=\"0\" w=\"80\" h=\"6\">Page [Page] of [TotalPages]</text>");
    TReportLayout layout;
    QVERIFY(layout.LoadFromData(xml, QStringLiteral("numbers")).Ok);
    TReportBand *rows = layout.FindBand(QStringLiteral("Rows"));
    // With 60 rows there are 6 pages. With none, the title, header, summary and footer still make
    // one page, numbered "Page 1 of 1".
    for (const int count : {60, 0}) {
        rows->RowCount = count;
        TReportRenderer renderer(layout);
        // This function answers any name with row + 1, so correct page numbers show that the
        // renderer fills in [Page] and [TotalPages] itself.
        renderer.SetValueFunc([](const QString &, const TReportBand &, int row) { return row + 1; });
        QVERIFY(renderer.Prepare().Ok);
        QCOMPARE(renderer.PageCount(), count ? 6 : 1);
        // The first page must already name the total, although that is known only when the last
        // page has been laid out.
        for (int page = 0; page < renderer.PageCount(); ++page)
            QVERIFY(renderer.PageText(page).endsWith(
                QStringLiteral("Page %1 of %2").arg(page + 1).arg(renderer.PageCount())));
    }
}

void TestReportRenderer::ValuesAreAskedWithBandAndRow()
{
    // A doubled bracket stands for a plain one, so "[[x]" prints as "[x]" and is not asked for as
    // a value. [A] and [a] differ only in case and must be asked for as two names.
    const QByteArray xml = R"(<layout version="1"><page>
  <title height="5"><text w="50" h="5">[A] [[x] [a]</text></title>
  <master name="M" height="5"><text w="50" h="5">[B]</text></master>
  <summary height="5"><text w="50" h="5">[C][Unknown]</text></summary>
</page></layout>)";
    TReportLayout layout;
    QVERIFY(layout.LoadFromData(xml, QStringLiteral("values")).Ok);
    layout.FindBand(QStringLiteral("M"))->RowCount = 2;
    QStringList asked;
    TReportRenderer renderer(layout);
    // Each request is noted as name@band:row. An unnamed band leaves its part empty, so the
    // title's first field becomes "A@:-1".
    renderer.SetValueFunc([&asked](const QString &name, const TReportBand &band, int row) -> QVariant {
        asked << QStringLiteral("%1@%2:%3").arg(name, band.Name).arg(row);
        if (name == QLatin1String("Unknown"))
            return QVariant();
        return name.toUpper() + QString::number(row);
    });
    QVERIFY(renderer.Prepare().Ok);
    // Outside a master band the row is -1; inside it rows count from 0. The fields are asked for
    // in the order in which they stand in the report, each once per printed row.
    QCOMPARE(asked, QStringList({"A@:-1", "a@:-1", "B@M:0", "B@M:1", "C@:-1", "Unknown@:-1"}));
    // The answers are in upper case, so [A] and [a] both print A-1. The invalid QVariant for
    // Unknown prints as nothing and leaves "C-1" alone on its line.
    QCOMPARE(renderer.PageText(0), QStringLiteral("A-1 [x] A-1\nB0\nB1\nC-1"));
}

void TestReportRenderer::HiddenBandsAndObjectsAndTallBands()
{
    const QByteArray xml = R"(<layout version="1"><page paper="custom" width="60" height="60">
  <master name="Hidden" height="5"><text w="40" h="5">hidden band</text></master>
  <master name="None" height="5"><text w="40" h="5">no rows</text></master>
  <master name="Tall" height="100"><text w="40" h="5">tall</text><text name="Gone" w="40" h="5">gone</text></master>
  <master name="After" height="5"><text w="40" h="5">after</text></master>
</page></layout>)";
    TReportLayout layout;
    QVERIFY(layout.LoadFromData(xml, QStringLiteral("hidden")).Ok);
    // These two bands must leave neither text nor an empty page behind, so the tall band is the
    // first thing on page 0.
    layout.FindBand(QStringLiteral("Hidden"))->Visible = false;
    // Tall and After keep the row count they were loaded with and print once.
    layout.FindBand(QStringLiteral("None"))->RowCount = 0;
    // Hiding one object leaves the rest of its band in place: "tall" is still printed.
    layout.FindObject(QStringLiteral("Gone"))->Visible = false;
    TReportRenderer renderer(layout);
    QVERIFY(renderer.Prepare().Ok);
    // A band taller than the page stands alone on its page; the next band goes on.
    QCOMPARE(renderer.PageCount(), 2);
    QCOMPARE(renderer.PageText(0), QStringLiteral("tall"));
    QCOMPARE(renderer.PageText(1), QStringLiteral("after"));
}

void TestReportRenderer::PassesRepeatThePages()
{
    TReportLayout layout;
    QVERIFY(layout.LoadFromData(PagingLayout(20), QStringLiteral("passes")).Ok);
    // Nine rows fit on the first page and three go to the second, so three passes give 2 * 3 = 6
    // pages.
    layout.FindBand(QStringLiteral("Rows"))->RowCount = 12;
    TReportRenderer renderer(layout);
    QVERIFY(renderer.Prepare().Ok);
    QCOMPARE(renderer.PageCount(), 2);
    const QString pdf = m_dir.filePath(QStringLiteral("passes.pdf"));
    QVERIFY(PrintPdf(renderer, pdf, 3));
    QCOMPARE(PdfPages(pdf), 6);
}

void TestReportRenderer::PaintsOnAnImage()
{
    const QByteArray xml = R"(<layout version="1"><page paper="custom" width="50" height="50" margin-left="5"
        margin-top="5" margin-right="5" margin-bottom="5">
  <title height="20"><line x1="0" y1="10" x2="40" y2="10" width="1"/></title>
</page></layout>)";
    TReportLayout layout;
    QVERIFY(layout.LoadFromData(xml, QStringLiteral("image")).Ok);
    TReportRenderer renderer(layout);
    QVERIFY(renderer.Prepare().Ok);
    // 10 pixels per millimetre: the line runs at y = 15 mm from x = 5 to 45 mm.
    QImage image(500, 500, QImage::Format_RGB32);
    // The image has to state its resolution, because the renderer turns millimetres into pixels
    // with it: 10 pixels per mm are 10000 per metre.
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.PaintPage(painter, 0);
    // The painter must be finished before the pixels are read.
    painter.end();
    // Three probes: the middle of the line, a point 3 mm above it, and a point level with it but 2
    // mm from the paper's edge, before the line begins at 5 mm.
    QCOMPARE(image.pixelColor(250, 150), QColor(Qt::black));
    QCOMPARE(image.pixelColor(250, 120), QColor(Qt::white));
    QCOMPARE(image.pixelColor(20, 150), QColor(Qt::white));
}

// A centred line that does not wrap and is wider than its box is set smaller: it starts inside the box instead of
// being cut off at both ends.
void TestReportRenderer::LongLineIsSetSmallerNotCut()
{
    // The line has no spaces to break at, and at 12 points bold it is wider than its 20 mm box.
    // The bars mark its two ends.
    const QByteArray xml = R"(<layout version="1"><page paper="custom" width="50" height="50" margin-left="5"
        margin-top="5" margin-right="5" margin-bottom="5">
  <title height="20"><text x="10" y="0" w="20" h="10" size="12" bold="true" align="center">|--------------------|</text></title>
</page></layout>)";
    TReportLayout layout;
    QVERIFY(layout.LoadFromData(xml, QStringLiteral("fit")).Ok);
    TReportRenderer renderer(layout);
    QVERIFY(renderer.Prepare().Ok);
    // 10 pixels per millimetre: the box runs from x = 150 to 350, y = 50 to 150; its padding is 5 pixels wide.
    QImage image(500, 500, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.PaintPage(painter, 0);
    painter.end();
    // The bars at both ends show as tall strokes near the box's edges; cut off, only the middle would show.
    const auto tallStrokeIn = [&image](int from, int to) {
        // Looks in each column for an unbroken run of 15 dark pixels, 1.5 mm high. A bar gives
        // such a run, while the thin hyphens do not; a light pixel starts the count again.
        for (int x = from; x < to; ++x) {
            int run = 0;
            for (int y = 50; y < 150; ++y) {
                run = image.pixelColor(x, y).lightness() < 128 ? run + 1 : 0;
                if (run >= 15)
                    return true;
            }
        }
        return false;
    };
    // The outer 3 mm on each side of the box. A stroke in both strips means that both ends of the
    // line were painted.
    QVERIFY(tallStrokeIn(150, 180));
    QVERIFY(tallStrokeIn(320, 350));
}

// A long print tells how far it got after each page and stops when told to: not Ok, with no message.
void TestReportRenderer::PrintTellsItsProgressAndStops()
{
    TReportLayout layout;
    QVERIFY(layout.LoadFromData(PagingLayout(20), QStringLiteral("progress")).Ok);
    layout.FindBand(QStringLiteral("Rows"))->RowCount = 60;
    TReportRenderer renderer(layout);
    renderer.SetValueFunc([](const QString &, const TReportBand &, int row) { return row + 1; });
    QVERIFY(renderer.Prepare().Ok);
    QCOMPARE(renderer.PageCount(), 6);

    QList<int> told;
    // Prints two passes of the 6 pages, 12 in all, and notes each progress call. The callback
    // returns false to stop: at page stopAt, or at once if the total is not 12, so a wrong total
    // fails the full run too. The list is cleared first, so each run has its own record.
    const auto printTo = [&](const QString &name, int stopAt) {
        told.clear();
        QPdfWriter writer(m_dir.filePath(name));
        return renderer.Print(writer, 2, [&told, stopAt](int done, int total) {
            told << done;
            return total == 12 && done != stopAt;
        });
    };
    // The count of finished pages is never -1, so this run goes to the end.
    const TResultRec whole = printTo(QStringLiteral("whole.pdf"), -1);
    QVERIFY(whole.Ok);
    QCOMPARE(told.size(), 12);
    QCOMPARE(told.last(), 12);
    const TResultRec stopped = printTo(QStringLiteral("stopped.pdf"), 3);
    QVERIFY(!stopped.Ok);
    QVERIFY(stopped.Message.isEmpty());
    // The count starts at 1 and includes the page just finished. After the refusal at 3 no further
    // call may come.
    QCOMPARE(told, (QList<int>{1, 2, 3}));
}

// The shipped report's title line with a long German title and long dates, on a coarse, the screen's and a printer's
// resolution: set smaller, it keeps both its ends inside its box instead of being cut off at the box's edges. On a
// coarse device the glyphs' widths shrink least in step with the size.
void TestReportRenderer::LongReportTitleKeepsItsEnds_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("period");
    const QString longDates = QStringLiteral("von 1 Dezember 2026 00:00:00 bis 31 Dezember 2026 23:59:59");
    for (const int dpi : {72, 96, 300}) {
        // The added letters lengthen the line in steps, so that it is set in different sizes at
        // each of the three resolutions: 15 rows in all.
        for (const int extra : {0, 3, 9, 15, 24})
            QTest::addRow("%d dpi, %d more", dpi, extra) << dpi << longDates + QString(extra, QLatin1Char('W'));
    }
}

void TestReportRenderer::LongReportTitleKeepsItsEnds()
{
    QFETCH(int, dpi);
    QFETCH(QString, period);
    TReportLayout layout;
    QVERIFY(layout.LoadFromFile(ShippedLayout(QStringLiteral("rep_weight_04_A4.fr3"))).Ok);
    TReportRenderer renderer(layout);
    renderer.SetValueFunc([&period](const QString &name, const TReportBand &, int) -> QVariant {
        // Only the two fields of the title line get a value. Other names get an invalid QVariant
        // and stay blank.
        if (name == QLatin1String("txt_report_period"))
            return QStringLiteral("BERICHT FÜR DEN ZEITRAUM");
        return name == QLatin1String("report_period") ? QVariant(period) : QVariant();
    });
    QVERIFY(renderer.Prepare().Ok);
    const double pxPerMm = dpi / 25.4;
    // As wide as A4 but only 60 mm high, since the title's box ends at 33 mm; what lies lower
    // falls outside the image. At 300 dpi this makes 2480 x 709 pixels.
    QImage image(qRound(210 * pxPerMm), qRound(60 * pxPerMm), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.PaintPage(painter, 0);
    painter.end();
    // The title's box: 10 to 200 mm across, 26.5 to 33 mm down the page (10 mm margins).
    const int top = qCeil(26.5 * pxPerMm) + 1;
    // Both limits are rounded inwards and moved one more pixel in, so that ink right at the box's
    // upper and lower edges is not counted. At 72 dpi this leaves the rows 77 to 92.
    const int bottom = qFloor(33 * pxPerMm) - 1;
    const auto inkIn = [&](int x) {
        // The limit of 160 lies above middle grey, so that the grey edges of smoothed glyphs count
        // as ink too.
        for (int y = top; y <= bottom; ++y)
            if (image.pixelColor(x, y).lightness() < 160)
                return true;
        return false;
    };
    int first = -1;
    int last = -1;
    // Finds the outermost columns with ink over the full width of the box. At 72 dpi it scans x =
    // 28 to 567, and the check below accepts ink from 31 to 564.
    for (int x = qFloor(10 * pxPerMm); x <= qCeil(200 * pxPerMm); ++x) {
        if (inkIn(x)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    // A title that was not painted at all is caught here, before its missing positions are
    // compared.
    QVERIFY(first >= 0);
    // A cut line has ink up to the box's edges; a line that fits leaves at least the padding free.
    QVERIFY2(first > qCeil(10 * pxPerMm) + 1 && last < qFloor(200 * pxPerMm) - 1,
             qPrintable(QStringLiteral("ink from %1 to %2 px").arg(first).arg(last)));
}

// Creates the application object, which fonts and printers need, before the tests run. The include
// below supplies the meta-object code for a Q_OBJECT class defined in a .cpp.
QTEST_MAIN(TestReportRenderer)
#include "TestReportRenderer.moc"
