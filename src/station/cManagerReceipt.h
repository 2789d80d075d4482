#pragma once

#include "uReportOutput.h"
#include "uTextPrintout.h"

#include <QString>

class TReportPage;
class TScale;

// Receipt printing: what a scale's receipt settings decide about a receipt. Printing a stored weighing's receipt
// comes with the weighing store.
class TManagerReceipt
{
public:
    // The layout of a receipt in reportsFolder (ending in "/"): series receipts always use the shipped series
    // layouts; a single receipt the scale's custom file when it is set and exists, else the shipped one. Graphic
    // or dot-matrix by ReceiptPrintGraphic.
    static QString TemplateFile(const TScale &scale, bool isSeries, const QString &reportsFolder);
    // The page by IdReceiptWeight: 1 A4 portrait, or 210 x 297 mm landscape with Receipt90Degree; 2 A5 landscape, or
    // 210 x 148 mm portrait with Receipt90Degree; any other value keeps the layout's page.
    static void ApplyPage(TReportPage &page, const TScale &scale);
    // The printer of a direct print: the default printer with ReceiptDefaultPrinter, else ReceiptPrinterName, with
    // ReceiptCopyNbr copies.
    static TReportPrintTarget PrintTarget(const TScale &scale);
    // The dot-matrix options: IdReceiptESC, ReceiptIsSymGraphic, ReceiptIsOEM, ReceiptIsEndOfPage.
    static TTextPrintoutOptions TextOptions(const TScale &scale);
};
