#include "cManagerReceipt.h"

#include "cItemScale.h"
#include "uReportLayout.h"

#include <QFileInfo>

QString TManagerReceipt::TemplateFile(const TScale &scale, bool isSeries, const QString &reportsFolder)
{
    const bool graphic = scale.ReceiptPrintGraphic();
    if (isSeries)
        return reportsFolder +
               (graphic ? QStringLiteral("receipt_series_graphic.fr3") : QStringLiteral("receipt_series_matrix.fr3"));
    const QString custom = scale.ReceiptCustomPath();
    if (!custom.isEmpty() && QFileInfo::exists(custom))
        return custom;
    return reportsFolder + (graphic ? QStringLiteral("receipt_graphic.fr3") : QStringLiteral("receipt_matrix.fr3"));
}

void TManagerReceipt::ApplyPage(TReportPage &page, const TScale &scale)
{
    switch (scale.IdReceiptWeight()) {
    case 1:
        if (scale.Receipt90Degree()) {
            page.PageSize = QPageSize(QSizeF(210, 297), QPageSize::Millimeter);
            page.Orientation = QPageLayout::Landscape;
        } else {
            page.PageSize = QPageSize(QPageSize::A4);
            page.Orientation = QPageLayout::Portrait;
        }
        break;
    case 2:
        if (scale.Receipt90Degree()) {
            page.PageSize = QPageSize(QSizeF(210, 148), QPageSize::Millimeter);
            page.Orientation = QPageLayout::Portrait;
        } else {
            page.PageSize = QPageSize(QPageSize::A5);
            page.Orientation = QPageLayout::Landscape;
        }
        break;
    default:
        break;
    }
}

TReportPrintTarget TManagerReceipt::PrintTarget(const TScale &scale)
{
    TReportPrintTarget target;
    target.DefaultPrinter = scale.ReceiptDefaultPrinter();
    target.PrinterName = scale.ReceiptPrinterName();
    target.Copies = scale.ReceiptCopyNbr();
    return target;
}

TTextPrintoutOptions TManagerReceipt::TextOptions(const TScale &scale)
{
    TTextPrintoutOptions options;
    options.PrinterModel = scale.IdReceiptESC();
    options.BoxCharacters = scale.ReceiptIsSymGraphic();
    options.Oem = scale.ReceiptIsOEM();
    options.FormFeed = scale.ReceiptIsEndOfPage();
    return options;
}
