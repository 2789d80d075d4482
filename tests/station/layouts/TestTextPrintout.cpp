/*
 * Pins down the plain-text form of a report to exact characters and bytes. A test writes a small
 * XML layout whose objects sit on a grid of character cells, loads it, has the renderer prepare
 * the pages and hands the renderer to TTextPrintout. That gives back either the lines of one page
 * as strings or the whole printout as bytes in the wanted code page. Row counts and value
 * functions have to be set before the pages are prepared.
 */
#include "uReportRenderer.h"
#include "uTextPrintout.h"

#include <QtTest>

namespace {

// Places in character cells: column c, row r, w columns, h rows.
QString Cell(int c, int r, int w, int h)
{
    // Positions are multiples of the printout's own cell size, so expected strings can be counted
    // off by hand: Cell(3, 0, 2, 1) covers columns 3 and 4 of the first line.
    return QStringLiteral("x=\"%1\" y=\"%2\" w=\"%3\" h=\"%4\"")
        .arg(c * TTextPrintout::ColumnMm)
        .arg(r * TTextPrintout::LineMm)
        .arg(w * TTextPrintout::ColumnMm)
        .arg(h * TTextPrintout::LineMm);
}

// A 40 x 20 cell page without margins holding the given objects in one title band.
QByteArray GridLayout(const QString &objects, const QString &extraBands = QString())
{
    // The objects and extra bands go in with one two-argument arg call, which replaces both
    // markers in a single pass, so a percent sign in either is not taken for a marker. The title
    // takes 10 of the 20 lines.
    return QStringLiteral(R"(<layout version="1"><page paper="custom" width="%1" height="%2" margin-left="0"
  margin-top="0" margin-right="0" margin-bottom="0"><title height="%3">%4</title>%5</page></layout>)")
        .arg(40 * TTextPrintout::ColumnMm)
        .arg(20 * TTextPrintout::LineMm)
        .arg(10 * TTextPrintout::LineMm)
        .arg(objects, extraBands)
        .toUtf8();
}

class TPrepared
{
public:
    explicit TPrepared(const QByteArray &xml)
        : renderer(layout)
    {
        const TResultRec loaded = layout.LoadFromData(xml, QStringLiteral("grid"));
        // A QVERIFY would merely leave the constructor and let the test go on with a layout that
        // failed to load, so the program stops here.
        if (!loaded.Ok)
            qFatal("%s", qPrintable(loaded.Message));
    }
    TReportRenderer &Prepare()
    {
        renderer.Prepare();
        return renderer;
    }
    // Declared before the renderer, which is built on it: members are destroyed in reverse order,
    // so the layout outlives the renderer.
    TReportLayout layout;
    TReportRenderer renderer;
};

} // namespace

class TestTextPrintout : public QObject
{
    Q_OBJECT

private slots:
    void PrinterModelSequences_data();
    void PrinterModelSequences();
    void CodePages_data();
    void CodePages();
    void FramesInBoxOrPlainCharacters();
    void TextsKeepAlignmentAndWrap();
    void FormFeedOnlyWhenAsked();
};

void TestTextPrintout::PrinterModelSequences_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("expected");
    // AB fills columns 0 and 1, x stands in column 3 and c in column 1 of the next line; the 18
    // empty lines below give no output.
    QTest::newRow("0 none") << 0 << QByteArray("AB x\r\n c\r\n");
    // The literals are cut after \x1b because a hex escape takes in all hex digits that follow: an
    // E or F right behind it would become part of the number.
    QTest::newRow("1 Epson") << 1
                             << QByteArray("\x1b@\x1b"
                                           "EAB\x1b"
                                           "F x\r\n c\r\n");
    QTest::newRow("2 HP PCL") << 2
                              << QByteArray("\x1b"
                                            "E\x1b(s3BAB\x1b(s0B x\r\n c\r\n");
    QTest::newRow("3 IBM") << 3
                           << QByteArray("\x12\x1b"
                                         "EAB\x1b"
                                         "F x\r\n c\r\n");
    QTest::newRow("unknown as none") << 9 << QByteArray("AB x\r\n c\r\n");
}

void TestTextPrintout::PrinterModelSequences()
{
    QFETCH(int, model);
    QFETCH(QByteArray, expected);
    TPrepared prepared(GridLayout(QStringLiteral("<text %1 bold=\"true\">AB</text><text %2>x</text><text %3>c</text>")
                                      .arg(Cell(0, 0, 2, 1), Cell(3, 0, 2, 1), Cell(1, 1, 2, 1))));
    TTextPrintoutOptions options;
    options.PrinterModel = model;
    QByteArray bytes;
    QVERIFY(TTextPrintout::Build(prepared.Prepare(), options, bytes).Ok);
    QCOMPARE(bytes, expected);
}

void TestTextPrintout::CodePages_data()
{
    QTest::addColumn<bool>("oem");
    QTest::addColumn<QByteArray>("expected");
    // ą ś ł Ä ß €, the euro sign missing from code page 852.
    QTest::newRow("IBM852") << true << QByteArray("\xa5\x98\x88\x8e\xe1?\r\n");
    QTest::newRow("CP1250") << false << QByteArray("\xb9\x9c\xb3\xc4\xdf\x80\r\n");
}

void TestTextPrintout::CodePages()
{
    QFETCH(bool, oem);
    QFETCH(QByteArray, expected);
    TPrepared prepared(GridLayout(QStringLiteral("<text %1>ąśłÄß€</text>").arg(Cell(0, 0, 10, 1))));
    TTextPrintoutOptions options;
    options.Oem = oem;
    QByteArray bytes;
    QVERIFY(TTextPrintout::Build(prepared.Prepare(), options, bytes).Ok);
    QCOMPARE(bytes, expected);
}

// A frame covers its far edge too: cells 5 wide at columns 0 and 5 have their sides in columns 0,
// 5 and 10, so the row is 11 characters long with 4 for each text. The line from column 0 to 3
// likewise gives four dashes.
void TestTextPrintout::FramesInBoxOrPlainCharacters()
{
    // Two framed cells side by side share their middle side; a line under them, a slanted line and a picture are
    // left out or drawn as the grid allows.
    const QString objects = QStringLiteral("<text %1 frame=\"all\">ab</text><text %2 frame=\"all\" align=\"right\">"
                                           "łc</text><line x1=\"0\" y1=\"%3\" x2=\"%4\" y2=\"%3\"/>"
                                           "<line x1=\"0\" y1=\"0\" x2=\"20\" y2=\"20\"/><picture %5/>")
                                .arg(Cell(0, 0, 5, 2), Cell(5, 0, 5, 2))
                                .arg(4 * TTextPrintout::LineMm)
                                .arg(3 * TTextPrintout::ColumnMm)
                                .arg(Cell(20, 0, 10, 5));
    TPrepared prepared(GridLayout(objects));
    TReportRenderer &renderer = prepared.Prepare();
    QCOMPARE(TTextPrintout::PageLines(renderer, 0, true),
             QStringList({"┌────┬────┐", "│ab  │  łc│", "└────┴────┘", "", "────"}));
    QCOMPARE(TTextPrintout::PageLines(renderer, 0, false),
             QStringList({"+----+----+", "|ab  |  łc|", "+----+----+", "", "----"}));

    TTextPrintoutOptions options;
    options.BoxCharacters = true;
    options.Oem = false;
    QByteArray bytes;
    QVERIFY(TTextPrintout::Build(renderer, options, bytes).Ok);
    // Box characters are code page 852's whatever the text's code page.
    QVERIFY(bytes.startsWith("\xda\xc4\xc4\xc4\xc4\xc2\xc4\xc4\xc4\xc4\xbf\r\n\xb3"
                             "ab  \xb3  \xb3"
                             "c\xb3\r\n"));
    // The \xb3 expected next is the letter ł in code page 1250. In the check above the same byte
    // is also the vertical box side, so of its four occurrences there the third is the letter.
    options.BoxCharacters = false;
    QVERIFY(TTextPrintout::Build(renderer, options, bytes).Ok);
    QVERIFY(bytes.startsWith("+----+----+\r\n|ab  |  \xb3"
                             "c|\r\n"));
}

// Ten columns take "one two" but not "one two three" with its 13 characters. The unwrapped text is
// cut at 10 and loses its trailing blank, "mid" gets (9 - 3) / 2 = 3 blanks, and "end" goes to the
// second of its two lines. The last text has room for two lines of 3 characters, so e to h are
// dropped.
void TestTextPrintout::TextsKeepAlignmentAndWrap()
{
    const QString objects =
        QStringLiteral("<text %1 wrap=\"true\">one two three fourteen</text>"
                       "<text %2>cut after ten characters</text>"
                       "<text %3 align=\"center\">mid</text>"
                       "<text %4 align=\"right\" valign=\"bottom\">end</text>"
                       "<text %5 wrap=\"true\">a b c d e f g h</text>")
            .arg(Cell(0, 0, 10, 3), Cell(0, 3, 10, 1), Cell(0, 4, 9, 1), Cell(0, 5, 10, 2), Cell(20, 0, 3, 2));
    TPrepared prepared(GridLayout(objects));
    QCOMPARE(TTextPrintout::PageLines(prepared.Prepare(), 0, false),
             QStringList({QStringLiteral("one two").leftJustified(20) + QStringLiteral("a b"),
                          QStringLiteral("three").leftJustified(20) + QStringLiteral("c d"), "fourteen", "cut after",
                          "   mid", "", "       end"}));
}

void TestTextPrintout::FormFeedOnlyWhenAsked()
{
    // 35 rows on pages of 20 lines, the first of which has a title of 10: 10, 20 and 5 rows.
    const QString master = QStringLiteral("<master name=\"M\" height=\"%1\"><text %2>[N]</text></master>")
                               .arg(TTextPrintout::LineMm)
                               .arg(Cell(0, 0, 5, 1));
    TPrepared prepared(GridLayout(QString(), master));
    // Row count and value function come before Prepare, which lays out the pages. The function
    // returns the zero-based row, so 0 to 34 are printed.
    prepared.layout.FindBand(QStringLiteral("M"))->RowCount = 35;
    prepared.renderer.SetValueFunc([](const QString &, const TReportBand &, int row) { return row; });
    TReportRenderer &renderer = prepared.Prepare();
    QCOMPARE(renderer.PageCount(), 3);

    TTextPrintoutOptions options;
    QByteArray bytes;
    QVERIFY(TTextPrintout::Build(renderer, options, bytes).Ok);
    QCOMPARE(bytes.count('\f'), 0);
    options.FormFeed = true;
    QVERIFY(TTextPrintout::Build(renderer, options, bytes).Ok);
    QCOMPARE(bytes.count('\f'), 3);
    // The last page gets its form feed too, right after its fifth row and without blank lines to
    // fill the page.
    QVERIFY(bytes.endsWith("34\r\n\f"));
    // The second page starts right after the first one's form feed, on its own first line.
    const QList<QByteArray> pages = bytes.split('\f');
    QVERIFY(pages.at(1).startsWith("10\r\n11\r\n"));
}

QTEST_GUILESS_MAIN(TestTextPrintout)
#include "TestTextPrintout.moc"
