/*
 * Checks the reader of receipt layouts: the shipped .fr3 files against the names the program
 * relies on, and small inline documents against the exact values or error messages they must give.
 * A layout is loaded with LoadFromFile() or LoadFromData(), either of which returns a TResultRec,
 * and is then examined through its page, bands, objects and variable names. Failed loads must name
 * the file, with the line where there is one, and leave no bands behind.
 */
#include "LayoutTestKit.h"
#include "uReportLayout.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace LayoutTestKit;

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each row
// that one adds. A new case therefore usually needs just a new row.
class TestReportLayout : public QObject
{
    Q_OBJECT

private slots:
    void ShippedLayoutsHaveTheirNamedParts_data();
    void ShippedLayoutsHaveTheirNamedParts();
    void ShippedLayoutsAskForEveryReceiptVariable();
    void ReadsPageBandsAndObjects();
    void ContentVariablesAndBrackets_data();
    void ContentVariablesAndBrackets();
    void ErrorsNameFileAndLine_data();
    void ErrorsNameFileAndLine();
    void MissingFileIsAnError();
    void OnlyRegularFilesAreRead_data();
    void OnlyRegularFilesAreRead();
};

void TestReportLayout::ShippedLayoutsHaveTheirNamedParts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("bands");
    QTest::addColumn<QStringList>("objects");
    // The two single-receipt layouts share these bands: MasterDataAttr_1 to MasterDataAttr_10 and
    // MasterDataAlibi. The graphic one adds the two photo bands.
    QStringList single;
    for (int i = 1; i <= 10; ++i)
        single << QStringLiteral("MasterDataAttr_%1").arg(i);
    single << QStringLiteral("MasterDataAlibi");
    QTest::newRow("graphic") << "receipt_graphic.fr3" << (single + QStringList{"MasterDataPhoto1", "MasterDataPhoto2"})
                             << QStringList{"LOGO_VALUE", "PHOTO_VALUE_1", "PHOTO_VALUE_2", "PHOTO_CAPTION_1",
                                            "PHOTO_CAPTION_2"};
    QTest::newRow("matrix") << "receipt_matrix.fr3" << single << QStringList();
    QTest::newRow("series graphic") << "receipt_series_graphic.fr3" << QStringList{"MasterDataSeries"}
                                    << QStringList{"LOGO_VALUE"};
    QTest::newRow("series matrix") << "receipt_series_matrix.fr3" << QStringList{"MasterDataSeries"} << QStringList();
}

// Looks up the listed names only, so a layout may hold further bands and objects without failing.
// Removing or renaming a listed one fails with its name as the message.
void TestReportLayout::ShippedLayoutsHaveTheirNamedParts()
{
    QFETCH(QString, file);
    QFETCH(QStringList, bands);
    QFETCH(QStringList, objects);
    TReportLayout layout;
    const TResultRec result = layout.LoadFromFile(ShippedLayout(file));
    QVERIFY2(result.Ok, qPrintable(result.Message));
    QCOMPARE(layout.Page().Name, QStringLiteral("PageMain"));
    for (const QString &name : bands) {
        const TReportBand *band = layout.FindBand(name);
        QVERIFY2(band, qPrintable(name));
        QCOMPARE(band->Kind, TReportBandKind::MasterData);
    }
    for (const QString &name : objects)
        QVERIFY2(layout.FindObject(name), qPrintable(name));
    // Every text uses the fonts that carry Polish and German letters.
    for (const auto &band : layout.Bands())
        for (const auto &object : band->Objects)
            if (object->Kind == TReportObjectKind::Text)
                QVERIFY(object->FontFamily.startsWith(QLatin1String("DejaVu Sans")));
}

// Compares the variables used by the shipped layouts with a fixed list, in both directions. A
// variable added to or dropped from the layouts needs the same change here.
void TestReportLayout::ShippedLayoutsAskForEveryReceiptVariable()
{
    QSet<QString> expected;
    // The number is padded with zeros to three digits: 1 gives F_001_VALUE and 45 gives
    // F_045_VALUE.
    for (int i : {1, 2, 3, 4, 10, 11, 45, 46, 70, 71, 72, 73})
        expected << QStringLiteral("F_%1_VALUE").arg(i, 3, 10, QLatin1Char('0'));
    for (int i : {11, 44, 45, 46, 60})
        expected << QStringLiteral("F_%1_TEXT").arg(i, 3, 10, QLatin1Char('0'));
    for (int i = 20; i <= 29; ++i)
        expected << QStringLiteral("F_%1_TEXT").arg(i, 3, 10, QLatin1Char('0'))
                 << QStringLiteral("F_%1_VALUE").arg(i, 3, 10, QLatin1Char('0'));
    for (int i = 40; i <= 43; ++i)
        expected << QStringLiteral("F_%1_TEXT").arg(i, 3, 10, QLatin1Char('0'))
                 << QStringLiteral("F_%1_VALUE").arg(i, 3, 10, QLatin1Char('0'));
    for (int i = 0; i <= 6; ++i)
        expected << QStringLiteral("S_%1_TEXT").arg(i, 3, 10, QLatin1Char('0'))
                 << QStringLiteral("S_%1_VALUE").arg(i, 3, 10, QLatin1Char('0'));
    expected << QStringLiteral("S_010_TEXT") << QStringLiteral("S_011_VALUE") << QStringLiteral("S_012_VALUE")
             << QStringLiteral("S_013_VALUE");

    // The names of the four files are merged, so a variable counts as used when at least one
    // layout asks for it.
    QSet<QString> used;
    const QStringList files = {"receipt_graphic.fr3", "receipt_matrix.fr3", "receipt_series_graphic.fr3",
                               "receipt_series_matrix.fr3"};
    for (const QString &file : files) {
        TReportLayout layout;
        QVERIFY(layout.LoadFromFile(ShippedLayout(file)).Ok);
        for (const QString &name : layout.VariableNames())
            used << name;
    }
    // The first difference catches a name in a layout that is not in the list, such as a misspelt
    // one; the second catches a listed name that no layout uses any more.
    QCOMPARE(used - expected, QSet<QString>());
    QCOMPARE(expected - used, QSet<QString>());
}

// Reads one document that has each kind of band and object and sets most attributes to values that
// are easy to tell apart, so that a mix-up of two attributes shows.
void TestReportLayout::ReadsPageBandsAndObjects()
{
    const QByteArray xml = R"(<?xml version="1.0"?>
<layout version="1">
  <page name="P" paper="custom" width="100" height="150" orientation="landscape" margin-left="5" margin-top="6"
        margin-right="7" margin-bottom="8">
    <title height="20"><text name="T" x="1" y="2" w="30" h="5" font="DejaVu Sans Mono" size="12" bold="true"
        align="right" valign="bottom" frame="left, bottom" frame-width="0.5" wrap="true">
        Total: [S_011_VALUE] kg
      </text></title>
    <page-header height="5"/>
    <master name="M1" height="6"><picture name="Pic" x="0" y="0" w="10" h="10" keep-aspect="false"/></master>
    <master name="M2" height="6"><line name="L" x1="0" y1="3" x2="50" y2="3" width="0.3"/></master>
    <summary height="4"/>
    <page-footer height="9"/>
  </page>
</layout>)";
    TReportLayout layout;
    const TResultRec result = layout.LoadFromData(xml, QStringLiteral("inline.fr3"));
    QVERIFY2(result.Ok, qPrintable(result.Message));
    QCOMPARE(layout.Page().Orientation, QPageLayout::Landscape);
    // The paper is given as 100 x 150 upright; landscape swaps the sides.
    QCOMPARE(layout.Page().FullSize(), QSizeF(150, 100));
    // The margins are not turned with the page. They are taken from the swapped size: 150 - 5 - 7
    // = 138 wide and 100 - 6 - 8 = 86 high, starting at (5, 6).
    QCOMPARE(layout.Page().ContentRect(), QRectF(5, 6, 138, 86));
    // The band container counts in size_t, and QCOMPARE wants the same type on both sides.
    QCOMPARE(layout.Bands().size(), size_t(6));
    const QList<TReportBandKind> kinds = {TReportBandKind::Title,      TReportBandKind::PageHeader,
                                          TReportBandKind::MasterData, TReportBandKind::MasterData,
                                          TReportBandKind::Summary,    TReportBandKind::PageFooter};
    // Bands keep the order of the document, and master bands may repeat.
    for (int i = 0; i < kinds.size(); ++i)
        QCOMPARE(layout.Bands().at(i)->Kind, kinds.at(i));

    const TReportObject *text = layout.FindObject(QStringLiteral("T"));
    QVERIFY(text);
    // The line breaks and indentation around the text in the XML are stripped, while the blanks
    // inside it stay.
    QCOMPARE(text->Content, QStringLiteral("Total: [S_011_VALUE] kg"));
    QCOMPARE(text->Rect, QRectF(1, 2, 30, 5));
    QCOMPARE(text->FontFamily, QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(text->FontSize, 12.0);
    QVERIFY(text->Bold && text->WordWrap);
    // The separate align and valign attributes end up in one set of Qt alignment flags.
    QCOMPARE(text->Alignment, Qt::AlignRight | Qt::AlignBottom);
    // The list in the attribute has a blank after the comma, which must not spoil the second side.
    QCOMPARE(text->Frame, FrameLeft | FrameBottom);
    QCOMPARE(text->LineWidth, 0.5);
    QVERIFY(!layout.FindObject(QStringLiteral("Pic"))->KeepAspect);
    QCOMPARE(layout.FindObject(QStringLiteral("L"))->Line, QLineF(0, 3, 50, 3));
    // The document gives no row count, so 1 is the default.
    QCOMPARE(layout.FindBand(QStringLiteral("M2"))->RowCount, 1);
    // Names are case-sensitive: "T" exists, "t" does not.
    QVERIFY(!layout.FindObject(QStringLiteral("t")));
    // Variable names are reported without their brackets.
    QCOMPARE(layout.VariableNames(), QStringList{QStringLiteral("S_011_VALUE")});
}

// A single "[" opens a variable and a doubled "[[" stands for a literal bracket. The expected
// shape lists the parts joined by "|", so it also fixes where one part ends and the next begins.
void TestReportLayout::ContentVariablesAndBrackets_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("shape"); // literal parts as they are, variables as {NAME}; "!" for an error
    QTest::newRow("plain") << "Gross"
                           << "Gross";
    // The lower-case name comes back as written; parsing does not change its case.
    QTest::newRow("variables") << "[F_040_TEXT]: [f_040_value]"
                               << "{F_040_TEXT}|: |{f_040_value}";
    // Read from the left, "[[" gives "[", then "kg] " is plain text, the next "[[" gives "[" again
    // and the remaining "[A]" is a variable. The literal pieces are merged into the one part "[kg]
    // [".
    QTest::newRow("escaped bracket") << "[[kg] [[[A]"
                                     << "[kg] [|{A}";
    // A "]" outside a variable needs no escape.
    QTest::newRow("closing bracket alone") << "a]b"
                                           << "a]b";
    // This row and the two below are rejected: a variable needs its closing bracket and a name
    // that is neither empty nor contains a blank.
    QTest::newRow("unterminated") << "[F_001_VALUE"
                                  << "!";
    QTest::newRow("empty name") << "[]"
                                << "!";
    QTest::newRow("blank in name") << "[F 001]"
                                   << "!";
}

void TestReportLayout::ContentVariablesAndBrackets()
{
    QFETCH(QString, content);
    QFETCH(QString, shape);
    QList<TReportTextPart> parts;
    QString reason;
    const bool ok = TReportObject::ParseContent(content, parts, &reason);
    if (shape == QLatin1String("!")) {
        QVERIFY(!ok);
        // The reason has to mention the doubled bracket, so that whoever edits a layout learns how
        // to write a literal one.
        QVERIFY(reason.contains(QLatin1String("[[")));
        return;
    }
    QVERIFY(ok);
    // Wraps variables in braces and joins the parts as the shape column does. This works as long
    // as no test content contains "|" or braces itself.
    QStringList pieces;
    for (const TReportTextPart &part : parts)
        pieces << (part.IsVariable ? QStringLiteral("{%1}").arg(part.Text) : part.Text);
    QCOMPARE(pieces.join(QLatin1Char('|')), shape);
}

// Each row gives a faulty document, the line the message must name and a piece of its text. Lines
// count from 1.
void TestReportLayout::ErrorsNameFileAndLine_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("fragment");
    const QByteArray head = "<layout version=\"1\">\n<page>\n";
    const QByteArray tail = "</page>\n</layout>\n";
    QTest::newRow("unknown element") << head + "<title height=\"5\">\n<box x=\"1\"/>\n</title>\n" + tail << 4
                                     << "unknown element <box>";
    QTest::newRow("unknown attribute") << head +
                                              "<title height=\"5\">\n<text w=\"1\" h=\"1\" colour=\"red\"/>\n"
                                              "</title>\n" +
                                              tail
                                       << 4 << "unknown attribute \"colour\"";
    // The empty line counts too: <master> is on 3 and <text> on 5. Numbers take a decimal point,
    // so "1,5" is refused.
    QTest::newRow("bad number") << head + "<master height=\"5\">\n\n<text x=\"1,5\" w=\"1\" h=\"1\"/>\n</master>\n" +
                                       tail
                                << 5 << "bad value \"1,5\" of \"x\"";
    QTest::newRow("negative size") << head + "<master height=\"-2\"/>\n" + tail << 3 << "bad value \"-2\"";
    QTest::newRow("bad boolean") << head + "<title height=\"5\">\n<text w=\"1\" h=\"1\" bold=\"yes\"/>\n</title>\n" +
                                        tail
                                 << 4 << "true or false";
    QTest::newRow("bad alignment") << head + "<title height=\"5\"><text w=\"1\" h=\"1\" align=\"middle\"/></title>\n" +
                                          tail
                                   << 3 << "bad value \"middle\" of \"align\"";
    // One unknown side makes the whole list invalid, although "left" is a proper value.
    QTest::newRow("bad frame") << head + "<title height=\"5\"><text w=\"1\" h=\"1\" frame=\"left,up\"/></title>\n" +
                                      tail
                               << 3 << "of \"frame\"";
    QTest::newRow("missing height") << head + "<summary/>\n" + tail << 3 << "needs the attribute \"height\"";
    // A detail band may not follow the summary. The line reported is that of the band that comes
    // too late, not of the one before it.
    QTest::newRow("bands out of order") << head + "<summary height=\"5\"/>\n<master height=\"5\"/>\n" + tail << 4
                                        << "<master> is out of order";
    // A repeated title is treated as an ordering error, unlike repeated master bands, which are
    // allowed.
    QTest::newRow("two titles") << head + "<title height=\"5\"/>\n<title height=\"5\"/>\n" + tail << 4
                                << "<title> is out of order";
    QTest::newRow("bad variable") << head +
                                         "<title height=\"5\">\n<text w=\"1\" h=\"1\">\nNo [F_010_VALUE\n</text>\n"
                                         "</title>\n" +
                                         tail
                                  << 4 << "opens no variable";
    // Object names are unique across the whole layout, not just within a band: here a picture in
    // the master band clashes with a text in the title. FindObject() looks up by name alone and
    // relies on this.
    QTest::newRow("same name twice") << head +
                                            "<title height=\"5\"><text name=\"A\" w=\"1\" h=\"1\"/></title>\n"
                                            "<master height=\"5\"><picture name=\"A\" w=\"1\" h=\"1\"/></master>\n" +
                                            tail
                                     << 4 << "a second object named \"A\"";
    // The rows from here on write their own opening lines, because the fault is in <page> or
    // <layout> itself.
    QTest::newRow("bad paper") << QByteArray("<layout version=\"1\">\n<page paper=\"Letter\">\n") + tail << 2
                               << "bad value \"Letter\" of \"paper\"";
    // Custom paper needs both sides; the width alone is not enough.
    QTest::newRow("custom without size") << QByteArray(
                                                "<layout version=\"1\">\n<page paper=\"custom\" width=\"80\">\n") +
                                                tail
                                         << 2 << "needs the attribute \"height\"";
    // An upright A5 sheet is 148 mm wide, less than the 200 that the two margins take together.
    QTest::newRow("margins fill the page")
        << QByteArray("<layout version=\"1\">\n<page paper=\"A5\" margin-left=\"100\" "
                      "margin-right=\"100\">\n") +
               tail
        << 2 << "the margins leave no room";
    QTest::newRow("newer version") << QByteArray("<layout version=\"2\">\n<page/>\n</layout>") << 1
                                   << "unsupported layout version \"2\"";
    // A missing version is refused like an unknown one, not taken as version 1.
    QTest::newRow("no version") << QByteArray("<layout>\n<page/>\n</layout>") << 1 << "unsupported layout version";
    QTest::newRow("another program's layout")
        << QByteArray("<?xml version=\"1.0\"?>\n<TfrxReport Version=\"4.0\">\n</TfrxReport>\n") << 2
        << "<layout> expected, found <TfrxReport>";
    QTest::newRow("not XML") << QByteArray("<layout version=\"1\">\n<page>\n<title height=\"5\">\n</page>") << 4
                             << "Opening and ending tag mismatch";
    QTest::newRow("no page") << QByteArray("<layout version=\"1\">\n</layout>") << 2 << "has no <page>";
    QTest::newRow("two pages") << QByteArray("<layout version=\"1\">\n<page/>\n<page/>\n</layout>") << 3
                               << "one <page>";
}

// The path handed to LoadFromData() is the name its messages begin with; the content comes from
// the byte array. The whole prefix is compared, as in "/data/custom.fr3:4: ".
void TestReportLayout::ErrorsNameFileAndLine()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, line);
    QFETCH(QString, fragment);
    TReportLayout layout;
    const TResultRec result = layout.LoadFromData(xml, QStringLiteral("/data/custom.fr3"));
    QVERIFY(!result.Ok);
    QVERIFY2(result.Message.startsWith(QStringLiteral("/data/custom.fr3:%1: ").arg(line)), qPrintable(result.Message));
    QVERIFY2(result.Message.contains(fragment), qPrintable(result.Message));
    // A failed load leaves nothing half-read behind.
    QVERIFY(layout.Bands().empty());
}

// The path lies in a new temporary folder, so the file certainly does not exist. Nothing was
// parsed, so the message has the path but no line number.
void TestReportLayout::MissingFileIsAnError()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone.fr3"));
    TReportLayout layout;
    const TResultRec result = layout.LoadFromFile(path);
    QVERIFY(!result.Ok);
    QVERIFY2(result.Message.startsWith(path + QLatin1String(": ")), qPrintable(result.Message));
}

void TestReportLayout::OnlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Opening a pipe for reading normally waits for a writer. None comes here, so a loader that
    // simply opened it would hang the test.
    QTest::newRow("named pipe") << "pipe"
                                << "not a regular file";
    // The device reports size 0 yet never runs out of data, so a size limit alone would not stop
    // it; the kind of file has to be checked.
    QTest::newRow("endless device") << "device"
                                    << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "not a regular file";
    QTest::newRow("too large") << "large"
                               << "larger than";
}

// A layout path naming a pipe, a device or a huge file is refused by name at once: nothing blocks and nothing is
// read into memory.
void TestReportLayout::OnlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("layout.fr3"));
    if (kind == QLatin1String("pipe")) {
        // Only the owner may read and write the pipe. The path is encoded for the system call,
        // which takes bytes instead of a QString.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
        path = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("folder")) {
        // Creates a folder under the layout's own name, so that the path itself leads to a folder.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("layout.fr3")));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte above the limit is the smallest size that must be refused. resize() sets the
        // length without the test having to write the content.
        QVERIFY(file.resize(TReportLayout::MaxFileBytes + 1));
    }
    TReportLayout layout;
    // A good layout is loaded first, so the final check on the bands shows that a refused file
    // also clears what was there before. On a fresh object it would hold anyway.
    QVERIFY(layout.LoadFromFile(ShippedLayout(QStringLiteral("receipt_graphic.fr3"))).Ok);
    const TResultRec result = layout.LoadFromFile(path);
    QVERIFY(!result.Ok);
    QVERIFY2(result.Message.startsWith(path + QLatin1String(": ")), qPrintable(result.Message));
    QVERIFY2(result.Message.contains(reason), qPrintable(result.Message));
    QVERIFY(layout.Bands().empty());
}

// The guiless main creates a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestReportLayout)
#include "TestReportLayout.moc"
