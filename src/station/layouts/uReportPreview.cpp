#include "uReportPreview.h"

#include "uReportRenderer.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

void TReportPreviewDialog::Show(TReportRenderer &renderer)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(renderer.PageLayout());
    QPrintPreviewDialog dialog(&printer, m_parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&renderer](QPrinter *target) { renderer.Print(*target); });
    dialog.exec();
}
