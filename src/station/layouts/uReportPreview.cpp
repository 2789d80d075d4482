/*
 * Shows prepared pages on screen and sends them to a printer or a PDF file. The view is one tall
 * widget with the pages stacked in it, and the scroll area moves it; the current page is worked
 * out from the scroll position, not stored. Page tops, hit tests and painting all derive from
 * PageSize, so a zoom changes them together. Printing and saving share PrintWithProgress. View and
 * window hold the renderer by reference, so it must outlive both.
 */
#include "uReportPreview.h"

#include "uReportRenderer.h"
#include "uSaveFileDialog.h"
#include "uScreenFit.h"
#include "uToolBarFit.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Room between pages and around them, in pixels.
constexpr int PageGap = 12;
// Screen pixels per millimetre at zoom 1.
constexpr double PixelsPerMm = 96.0 / 25.4;

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// TReportPagesView

TReportPagesView::TReportPagesView(const TReportRenderer &renderer, QWidget *parent)
    : QWidget(parent)
    , m_renderer(renderer)
{
    // paintEvent fills the whole exposed area itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateSize();
}

void TReportPagesView::SetZoom(double zoom)
{
    // Starting at 1, the seventh step of 1.25 would give about 4.77 and is held at 4.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    UpdateSize();
    update();
}

QSize TReportPagesView::PageSize() const
{
    const QSizeF mm = m_renderer.PageLayout().fullRect(QPageLayout::Millimeter).size();
    // The size depends on zoom, not on the screen's resolution: A4 portrait at zoom 1 is 794 x
    // 1123 pixels.
    return QSize(qRound(mm.width() * PixelsPerMm * m_zoom), qRound(mm.height() * PixelsPerMm * m_zoom));
}

void TReportPagesView::UpdateSize()
{
    const QSize page = PageSize();
    // Without pages the view keeps the size of one, so it does not shrink to a strip.
    const int pages = std::max(1, m_renderer.PageCount());
    // Each page brings the gap above it, and one more gap closes the column. Two A4 pages at zoom
    // 1 take 2 * 1135 + 12 = 2282 pixels in height.
    setFixedSize(page.width() + 2 * PageGap, pages * (page.height() + PageGap) + PageGap);
}

int TReportPagesView::PageTop(int index) const
{
    return PageGap + index * (PageSize().height() + PageGap);
}

int TReportPagesView::PageAt(int y) const
{
    const int step = PageSize().height() + PageGap;
    // The border between two pages lies in the middle of their gap. With A4 at zoom 1 the second
    // page starts at 1147, but heights from 1141 on already count as index 1. Heights outside the
    // column give the first or last page, and an empty report gives 0.
    return std::clamp((y - PageGap / 2) / std::max(1, step), 0, std::max(0, m_renderer.PageCount() - 1));
}

void TReportPagesView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    // Holds the pages of this paint only; a partial repaint lists just those it touched.
    m_lastPainted.clear();
    if (m_renderer.PageCount() == 0)
        return;
    const QSize page = PageSize();
    const int first = PageAt(event->rect().top());
    // Looks one page height further than needed; the intersection test in the loop drops a page
    // that is not exposed.
    const int last = PageAt(event->rect().bottom() + page.height());
    for (int index = first; index <= last && index < m_renderer.PageCount(); ++index) {
        const QRect rect(PageGap, PageTop(index), page.width(), page.height());
        if (!rect.intersects(event->rect()))
            continue;
        painter.fillRect(rect, Qt::white);
        // Each page starts from the untouched painter; otherwise shifts and scales would add up
        // from page to page.
        painter.save();
        painter.translate(rect.topLeft());
        // The renderer paints at the device's resolution: scale its millimetres to the zoom.
        const double deviceMm = logicalDpiX() / 25.4;
        // At zoom 1 a 96 dpi screen gives a factor of 1, and a 120 dpi screen gives 0.8, which
        // keeps the drawing within the white sheet.
        painter.scale(PixelsPerMm * m_zoom / deviceMm, PixelsPerMm * m_zoom / deviceMm);
        m_renderer.PaintPage(painter, index);
        painter.restore();
        m_lastPainted.append(index);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// TReportPreviewWindow

TReportPreviewWindow::TReportPreviewWindow(const TReportRenderer &renderer, QWidget *parent)
    : QDialog(parent)
    , m_renderer(renderer)
{
    setWindowTitle(tr("Print preview"));
    setObjectName(QStringLiteral("ReportPreviewWindow"));
    ResizeWithinScreen(this, QSize(900, 1000));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *toolBar = new QToolBar(this);
    layout->addWidget(toolBar);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    m_view = new TReportPagesView(renderer);
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll);

    QAction *print = toolBar->addAction(tr("Print..."), this, &TReportPreviewWindow::Print);
    print->setObjectName(QStringLiteral("actPrint"));
    QAction *pdf = toolBar->addAction(tr("Save as PDF..."), this, &TReportPreviewWindow::AskPdf);
    pdf->setObjectName(QStringLiteral("actSavePdf"));
    toolBar->addSeparator();
    toolBar->addAction(tr("Zoom in"), this, [this] { m_view->SetZoom(m_view->Zoom() * 1.25); })
        ->setObjectName(QStringLiteral("actZoomIn"));
    toolBar->addAction(tr("Zoom out"), this, [this] { m_view->SetZoom(m_view->Zoom() / 1.25); })
        ->setObjectName(QStringLiteral("actZoomOut"));
    toolBar->addSeparator();
    // The navigation actions pass their index unchecked, even -1 or one past the end, and rely on
    // GoToPage to clamp it.
    toolBar->addAction(tr("First page"), this, [this] { GoToPage(0); })->setObjectName(QStringLiteral("actFirst"));
    toolBar->addAction(tr("Previous page"), this, [this] { GoToPage(CurrentPage() - 1); })
        ->setObjectName(QStringLiteral("actPrevious"));
    m_pageLabel = new QLabel(toolBar);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    toolBar->addWidget(m_pageLabel);
    toolBar->addAction(tr("Next page"), this, [this] { GoToPage(CurrentPage() + 1); })
        ->setObjectName(QStringLiteral("actNext"));
    toolBar->addAction(tr("Last page"), this, [this] { GoToPage(m_renderer.PageCount() - 1); })
        ->setObjectName(QStringLiteral("actLast"));
    toolBar->addSeparator();
    toolBar->addAction(tr("Close"), this, &QDialog::accept)->setObjectName(QStringLiteral("actClose"));
    KeepToolBarCommandsVisible(toolBar);
    // Keeps the label right when the person scrolls by hand. The direct call after it sets the
    // first text, as nothing has scrolled yet.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { UpdatePageLabel(); });
    UpdatePageLabel();
}

int TReportPreviewWindow::PageCount() const
{
    return m_renderer.PageCount();
}

int TReportPreviewWindow::CurrentPage() const
{
    // The added gap moves the test point from the viewport's edge into the page below it. After
    // GoToPage(1) with A4 at zoom 1, the bar stands at 1141 and the point at 1153, which is index
    // 1.
    return m_view->PageAt(m_scroll->verticalScrollBar()->value() + PageGap);
}

void TReportPreviewWindow::GoToPage(int index)
{
    index = std::clamp(index, 0, std::max(0, m_renderer.PageCount() - 1));
    // Leaves half a gap visible above the page.
    m_scroll->verticalScrollBar()->setValue(m_view->PageTop(index) - PageGap / 2);
    UpdatePageLabel();
}

void TReportPreviewWindow::UpdatePageLabel()
{
    m_pageLabel->setText(tr("Page %1 of %2").arg(CurrentPage() + 1).arg(m_renderer.PageCount()));
}

void TReportPreviewWindow::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog opens with the report's own paper, orientation and margins.
    printer.setPageLayout(m_renderer.PageLayout());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TResultRec printed = PrintWithProgress(printer);
    // An empty message means the person stopped the printing, which needs no warning.
    if (!printed.Ok && !printed.Message.isEmpty())
        QMessageBox::warning(this, windowTitle(), printed.Message);
}

TResultRec TReportPreviewWindow::PrintWithProgress(QPagedPaintDevice &device)
{
    // A long report (thousands of pages) shows how far it got and can be stopped.
    QProgressDialog progress(tr("Printing..."), tr("Cancel"), 0, m_renderer.PageCount(), this);
    // For a modal dialog setValue also processes events, which is how a click on Cancel gets
    // through while the pages are being printed.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // The renderer calls this back with its progress, and false asks it to stop. The lambda may
    // hold the dialog by reference because Print runs to its end before the dialog goes.
    return m_renderer.Print(device, 1, [&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    });
}

void TReportPreviewWindow::AskPdf()
{
    const QString path = ChooseSaveFileName(this, TFileKind::ReportPdf, tr("Save as PDF"), {tr("PDF files (*.pdf)")});
    if (!path.isEmpty())
        SavePdf(path);
}

bool TReportPreviewWindow::SavePdf(const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    const TResultRec printed = PrintWithProgress(writer);
    // An empty message tells a stop by the person from a real error; only the error gets a message
    // box, and both return false.
    if (!printed.Ok) {
        if (printed.Message.isEmpty())
            QFile::remove(path); // stopped: no half a document
        else
            QMessageBox::warning(this, windowTitle(), printed.Message);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------

void TReportPreviewDialog::Show(TReportRenderer &renderer)
{
    // exec returns when the window is closed, so the window can live on the stack and the renderer
    // is needed no longer than this call.
    TReportPreviewWindow window(renderer, m_parent);
    window.exec();
}
