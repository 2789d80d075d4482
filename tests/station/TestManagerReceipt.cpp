#include "LayoutTestKit.h"
#include "cItemScale.h"
#include "cManagerReceipt.h"
#include "uReportLayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace LayoutTestKit;

class TestManagerReceipt : public QObject
{
    Q_OBJECT

private slots:
    void TemplateChoice_data();
    void TemplateChoice();
    void PageByReceiptSize_data();
    void PageByReceiptSize();
    void PrinterAndDotMatrixSettings();
};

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
    QTest::newRow("custom removed") << true << false << "missing"
                                    << "receipt_graphic.fr3";
    QTest::newRow("matrix custom removed") << false << false << "missing"
                                           << "receipt_matrix.fr3";
    QTest::newRow("series graphic, never custom") << true << true << "present"
                                                  << "receipt_series_graphic.fr3";
    QTest::newRow("series matrix, never custom") << false << true << "present"
                                                 << "receipt_series_matrix.fr3";
}

void TestManagerReceipt::TemplateChoice()
{
    QFETCH(bool, graphic);
    QFETCH(bool, series);
    QFETCH(QString, custom);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString customPath = dir.filePath(QStringLiteral("my receipt.fr3"));
    if (custom == QLatin1String("present")) {
        QFile file(customPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    TScale scale;
    scale.SetReceiptPrintGraphic(graphic);
    scale.SetReceiptCustomPath(custom.isEmpty() ? QString() : customPath);
    const QString folder = QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR "/");
    const QString chosen = TManagerReceipt::TemplateFile(scale, series, folder);
    QCOMPARE(chosen, expected == QLatin1String("custom") ? customPath : folder + expected);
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
    page.PageSize = QPageSize(QSizeF(100, 80), QPageSize::Millimeter);
    TScale scale;
    scale.SetIdReceiptWeight(idReceiptWeight);
    scale.SetReceipt90Degree(rotated);
    TManagerReceipt::ApplyPage(page, scale);
    QCOMPARE(int(page.Orientation), orientation);
    const QSizeF size = page.FullSize();
    QVERIFY2(qAbs(size.width() - printedSize.width()) < 0.5 && qAbs(size.height() - printedSize.height()) < 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
}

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
    QCOMPARE(target.PrinterName, QStringLiteral("Matrix"));
    QCOMPARE(target.Copies, 3);
    const TTextPrintoutOptions options = TManagerReceipt::TextOptions(scale);
    QCOMPARE(options.PrinterModel, 2);
    QVERIFY(options.BoxCharacters && !options.Oem && options.FormFeed);
}

QTEST_GUILESS_MAIN(TestManagerReceipt)
#include "TestManagerReceipt.moc"
