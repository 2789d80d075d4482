/*
 * Turns a report layout into prepared pages in millimetres and paints them through QPainter, on
 * one device at a time. Prepare hands the page list to a builder, which first places the bands and
 * records one entry per visible object, and fills in the texts once the number of pages is known.
 * PaintPage scales such a page to device pixels, and Print calls it page by page for a paged
 * device. Prepared pages point into the layout's bands and objects, so those must stay in place
 * from Prepare until the last painting. Painting does not prepare anything itself: Prepare has to
 * come first.
 */
#include "uReportRenderer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <exception>

namespace {

// Horizontal room left between a text and its box's sides.
constexpr double TextPaddingMm = 0.5;

// Works for a single Build: it keeps references to the caller's layout, value function and page
// list. Vertical positions are millimetres counted from the top of the content rectangle, not of
// the paper; Place adds the margins.
class TPageBuilder
{
public:
    TPageBuilder(const TReportLayout &layout, const TReportValueFunc &valueFunc, QList<TReportPreparedPage> &pages)
        : m_layout(layout)
        , m_valueFunc(valueFunc)
        , m_pages(pages)
        , m_content(layout.Page().ContentRect())
    {
        // When several visible bands are of the same kind here, the last one wins and the others
        // are not placed.
        for (const auto &band : layout.Bands()) {
            if (!band->Visible)
                continue;
            if (band->Kind == TReportBandKind::Title)
                m_title = band.get();
            else if (band->Kind == TReportBandKind::PageHeader)
                m_header = band.get();
            else if (band->Kind == TReportBandKind::PageFooter)
                m_footer = band.get();
        }
        // The footer's room is reserved on every page before anything is placed: a content height
        // of 277 mm with a footer of 10 mm leaves 267 mm for the flowing bands.
        m_bottom = m_content.height() - (m_footer ? m_footer->Height : 0.0);
    }

    // Works in two passes, placing first and filling texts second. Master and summary bands flow
    // in the layout's own order, so a summary that stands before a master band in the layout is
    // also placed before it.
    void Build()
    {
        StartPage();
        for (const auto &band : m_layout.Bands()) {
            if (!band->Visible)
                continue;
            if (band->Kind == TReportBandKind::MasterData) {
                for (int row = 0; row < band->RowCount; ++row)
                    Flow(*band, row);
            } else if (band->Kind == TReportBandKind::Summary) {
                Flow(*band, -1);
            }
        }
        FinishPage();
        // The pages are counted now: texts are filled in afterwards, so that [Page] and [TotalPages] read them.
        const int total = m_pages.size();
        for (int index = 0; index < total; ++index) {
            TReportPreparedPage &page = m_pages[index];
            // Counts through the page's objects in step with the bands. This matches only because
            // Place appended the objects in the same order and skipped the same hidden ones, so
            // the value function must not change visibility or the objects of a band while the
            // texts are filled in.
            int next = 0;
            for (const TReportPreparedBand &band : page.Bands) {
                for (const auto &object : band.Band->Objects) {
                    if (!object->Visible)
                        continue;
                    TReportPreparedObject &prepared = page.Objects[next++];
                    if (object->Kind == TReportObjectKind::Text)
                        prepared.Text = Expand(*object, *band.Band, band.Row, index + 1, total);
                }
            }
        }
    }

private:
    // A new page begins with the title (first page only) and the page header.
    void StartPage()
    {
        // The page is appended before any band is placed, because Place writes to the last page of
        // the list.
        m_pages.append(TReportPreparedPage());
        m_y = 0;
        // The test for the first page relies on the list being empty when Build starts; Prepare
        // clears it.
        if (m_pages.size() == 1 && m_title)
            Place(*m_title, -1, m_y);
        if (m_header)
            Place(*m_header, -1, m_y);
        // Remembers where the flowing bands begin, so that Flow can tell a page without any of
        // them.
        m_pageStart = m_y;
    }

    void FinishPage()
    {
        // The footer has a fixed place and does not move the current position.
        if (m_footer)
            Place(*m_footer, -1, m_bottom, false);
    }

    // Places a band at the current position, on a new page when it does not fit on this one.
    void Flow(const TReportBand &band, int row)
    {
        // With the bottom at 267 and the position at 260, a band of 7 mm still fits and one of 8
        // mm goes to a new page. The second condition keeps a band on a page that has no flowing
        // band yet: without it, a band taller than the page would leave an empty page before it.
        // The small tolerance absorbs rounding in the summed heights.
        if (m_y + band.Height > m_bottom + 1e-6 && m_y > m_pageStart + 1e-6) {
            FinishPage();
            StartPage();
        }
        Place(band, row, m_y);
    }

    // Records the band and its visible objects on the last page, with texts still empty. The band
    // is recorded even when all its objects are hidden, since the text pass walks the bands.
    void Place(const TReportBand &band, int row, double y, bool advance = true)
    {
        TReportPreparedPage &page = m_pages.last();
        const QPointF origin(m_content.left(), m_content.top() + y);
        page.Bands.append({&band, row, origin});
        for (const auto &object : band.Objects) {
            if (!object->Visible)
                continue;
            TReportPreparedObject prepared;
            prepared.Object = object.get();
            prepared.BandOrigin = origin;
            page.Objects.append(prepared);
        }
        if (advance)
            m_y = y + band.Height;
    }

    // Joins the fixed parts and the variable values in order. Page and TotalPages are answered
    // here and do not reach the value function; without a value function the other variables add
    // nothing.
    QString Expand(const TReportObject &object, const TReportBand &band, int row, int page, int total) const
    {
        QString text;
        for (const TReportTextPart &part : object.Parts) {
            if (!part.IsVariable)
                text += part.Text;
            else if (part.Text == QLatin1String("Page"))
                text += QString::number(page);
            else if (part.Text == QLatin1String("TotalPages"))
                text += QString::number(total);
            else if (m_valueFunc)
                text += m_valueFunc(part.Text, band, row).toString();
        }
        return text;
    }

    const TReportLayout &m_layout;
    const TReportValueFunc &m_valueFunc;
    QList<TReportPreparedPage> &m_pages;
    QRectF m_content;
    const TReportBand *m_title = nullptr;
    const TReportBand *m_header = nullptr;
    const TReportBand *m_footer = nullptr;
    double m_bottom = 0;
    double m_y = 0;
    double m_pageStart = 0;
};

} // namespace

TReportRenderer::TReportRenderer(const TReportLayout &layout)
    : m_layout(layout)
    , m_pageLayout(layout.Page().PageLayout())
{}

void TReportRenderer::Clear()
{
    m_pages.clear();
}

TResultRec TReportRenderer::Prepare()
{
    TResultRec result;
    // The builder only appends, so the old pages have to go first.
    m_pages.clear();
    m_pageLayout = m_layout.Page().PageLayout();
    try {
        TPageBuilder(m_layout, m_valueFunc, m_pages).Build();
    } catch (const std::exception &e) {
        // A failure in the text pass would otherwise leave pages that are placed but only partly
        // filled in.
        m_pages.clear();
        result.Message = QStringLiteral("%1: preparing the pages failed: %2")
                             .arg(m_layout.SourceName(), QString::fromLocal8Bit(e.what()));
        return result;
    }
    result.Ok = true;
    // Build starts a page before it looks at the bands, so even a layout without bands gives at
    // least 1 here.
    result.Code = m_pages.size();
    return result;
}

QString TReportRenderer::PageText(int index) const
{
    QStringList lines;
    if (index >= 0 && index < m_pages.size())
        for (const TReportPreparedObject &object : m_pages.at(index).Objects)
            if (object.Object->Kind == TReportObjectKind::Text)
                lines.append(object.Text);
    return lines.join(QLatin1Char('\n'));
}

void TReportRenderer::PaintPage(QPainter &painter, int index, const QPointF &pageOrigin) const
{
    if (index < 0 || index >= m_pages.size() || !painter.device())
        return;
    // The scales are taken separately because a device may have different resolutions across and
    // down. At 600 dpi a millimetre is about 23.6 pixels.
    const double pxPerMm = painter.device()->logicalDpiX() / 25.4;
    const double pyPerMm = painter.device()->logicalDpiY() / 25.4;
    const auto toDevice = [&](const QRectF &mm) {
        return QRectF(pageOrigin.x() + mm.left() * pxPerMm, pageOrigin.y() + mm.top() * pyPerMm, mm.width() * pxPerMm,
                      mm.height() * pyPerMm);
    };
    const auto pointToDevice = [&](const QPointF &mm) {
        return QPointF(pageOrigin.x() + mm.x() * pxPerMm, pageOrigin.y() + mm.y() * pyPerMm);
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const TReportPreparedObject &prepared : m_pages.at(index).Objects) {
        const TReportObject &object = *prepared.Object;
        const QRectF rect = toDevice(prepared.PageRect());
        // The width is kept to at least one pixel: 0.1 mm at 96 dpi would be 0.38 pixel.
        QPen pen(Qt::black, std::max(1.0, object.LineWidth * pxPerMm));
        // Square caps reach half a pen width past the ends, which closes the corners where two
        // frame sides meet.
        pen.setCapStyle(Qt::SquareCap);
        switch (object.Kind) {
        case TReportObjectKind::Text: {
            QFont font(object.FontFamily);
            font.setPointSizeF(object.FontSize);
            font.setBold(object.Bold);
            painter.setPen(Qt::black);
            const QRectF inner = rect.adjusted(TextPaddingMm * pxPerMm, 0, -TextPaddingMm * pxPerMm, 0);
            int flags = static_cast<int>(object.Alignment);
            if (object.WordWrap) {
                flags |= Qt::TextWordWrap;
            } else if (inner.width() > 0) {
                // A line that does not wrap is set smaller rather than cut off at both ends (a long title in
                // another language, a long date). Widths do not shrink in step with the size (the glyphs are
                // fitted to the device's pixels), so the line is measured again at each smaller size.
                const auto widthOf = [&](const QFont &candidate) {
                    return QFontMetricsF(candidate, painter.device())
                        .boundingRect(QRectF(), flags, prepared.Text)
                        .width();
                };
                const qreal smallest = object.FontSize / 2;
                qreal width = widthOf(font);
                for (int step = 0; step < 10 && width > inner.width() && font.pointSizeF() > smallest; ++step) {
                    // For example, size 10 with a text 120 wide in a box of 100 gives 10 * 100 /
                    // 120 * 0.98, about 8.2. The factor aims slightly below the exact fit so that
                    // fewer rounds are needed. The size stops at half of the layout's, and a text
                    // still too wide then is clipped.
                    font.setPointSizeF(std::max(font.pointSizeF() * inner.width() / width * 0.98, smallest));
                    width = widthOf(font);
                }
            }
            painter.setFont(font);
            // The clip holds for the text alone; the frame is drawn after the restore, since half
            // of its pen width lies outside the box.
            painter.save();
            painter.setClipRect(rect);
            painter.drawText(inner, flags, prepared.Text);
            painter.restore();
            if (object.Frame != FrameNone) {
                painter.setPen(pen);
                if (object.Frame & FrameLeft)
                    painter.drawLine(rect.topLeft(), rect.bottomLeft());
                if (object.Frame & FrameTop)
                    painter.drawLine(rect.topLeft(), rect.topRight());
                if (object.Frame & FrameRight)
                    painter.drawLine(rect.topRight(), rect.bottomRight());
                if (object.Frame & FrameBottom)
                    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            }
            break;
        }
        case TReportObjectKind::Picture: {
            if (object.Picture.isNull() || rect.isEmpty())
                break;
            QRectF target = rect;
            if (object.KeepAspect) {
                // A picture of 200 by 100 pixels in a square box 50 wide becomes 50 by 25 and is
                // centred below.
                const QSizeF size = QSizeF(object.Picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
                target = QRectF(QPointF(), size);
                target.moveCenter(rect.center());
            }
            painter.drawImage(target, object.Picture);
            break;
        }
        case TReportObjectKind::Line:
            painter.setPen(pen);
            painter.drawLine(pointToDevice(object.Line.p1() + prepared.BandOrigin),
                             pointToDevice(object.Line.p2() + prepared.BandOrigin));
            break;
        }
    }
    painter.restore();
}

TResultRec TReportRenderer::Print(QPagedPaintDevice &device, int passes, const TPrintProgress &progress) const
{
    TResultRec result;
    // The page layout is set before the painter begins, so that the first page already has it.
    if (!device.setPageLayout(m_pageLayout)) {
        // A printer that refuses the margins still gets the paper and the orientation.
        device.setPageSize(m_pageLayout.pageSize());
        device.setPageOrientation(m_pageLayout.orientation());
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        result.Message = QStringLiteral("%1: printing could not start").arg(m_layout.SourceName());
        return result;
    }
    // Painting starts at the device's paintable area unless a printer paints on the full page.
    QPointF origin;
    const auto *printer = dynamic_cast<const QPrinter *>(&device);
    if (!printer || !printer->fullPage()) {
        const QPointF paintTopLeft = device.pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
        // Prepared positions count from the paper's corner, so the origin moves back by the
        // margins: a left margin of 5 mm at 600 dpi gives about -118 pixels.
        origin =
            QPointF(-paintTopLeft.x() * device.logicalDpiX() / 25.4, -paintTopLeft.y() * device.logicalDpiY() / 25.4);
    }
    bool first = true;
    const int total = std::max(1, passes) * int(m_pages.size());
    int done = 0;
    for (int pass = 0; pass < std::max(1, passes); ++pass) {
        for (int index = 0; index < m_pages.size(); ++index) {
            // Beginning the painter has already opened the first page; asking for another before
            // it would put out a blank one.
            if (!first && !device.newPage()) {
                painter.end();
                result.Message = QStringLiteral("%1: the printer took no new page").arg(m_layout.SourceName());
                return result;
            }
            first = false;
            PaintPage(painter, index, origin);
            // The progress is also asked after the very last page, and false there still makes the
            // result not Ok. Total covers the passes: 3 pages printed twice count up to 6.
            if (progress && !progress(++done, total)) {
                painter.end();
                return result;
            }
        }
    }
    if (!painter.end()) {
        result.Message = QStringLiteral("%1: printing could not be finished").arg(m_layout.SourceName());
        return result;
    }
    result.Ok = true;
    // Counts the pages of one pass, however many passes were printed.
    result.Code = m_pages.size();
    return result;
}
