#pragma once

#include "uReportLayout.h"

#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QVariant>

#include <functional>

class QPagedPaintDevice;
class QPainter;

// The value of one variable of a text: name as the layout writes it, the band being printed and its row (0 .. row
// count - 1 for a master band, -1 for the other bands). An invalid QVariant prints as nothing.
using TReportValueFunc = std::function<QVariant(const QString &name, const TReportBand &band, int row)>;

// One object as it stands on a prepared page: its band's top-left corner on the page (millimetres from the page's
// top-left corner) and, for texts, the text with every variable filled in.
struct TReportPreparedObject
{
    const TReportObject *Object = nullptr;
    QPointF BandOrigin;
    QString Text;

    QRectF PageRect() const { return Object->Rect.translated(BandOrigin); }
};

struct TReportPreparedBand
{
    const TReportBand *Band = nullptr;
    int Row = -1;
    QPointF Origin;
};

struct TReportPreparedPage
{
    QList<TReportPreparedBand> Bands;
    QList<TReportPreparedObject> Objects;
};

// Lays a layout's bands out on pages and paints them. On every page: the title (first page only), the page header,
// then the master bands each repeated for its rows, then the summary; the page footer stands at the bottom of each
// page. A band that does not fit in what is left above the footer starts a new page, which begins with the page
// header again. A band taller than a whole page is placed anyway (and cut at the page's end).
// The layout must outlive the renderer; pictures are painted as the layout holds them at painting time.
class TReportRenderer
{
public:
    explicit TReportRenderer(const TReportLayout &layout);

    void SetValueFunc(TReportValueFunc func) { m_valueFunc = std::move(func); }
    const TReportLayout &Layout() const { return m_layout; }

    // Prepares the pages with the layout's current page, bands, row counts and visibility, asking for the value of
    // every variable; replaces the pages prepared before. An error of the value function clears the pages.
    TResultRec Prepare();
    void Clear();

    int PageCount() const { return m_pages.size(); }
    const TReportPreparedPage &Page(int index) const { return m_pages.at(index); }
    // The page the pages were prepared for.
    QPageLayout PageLayout() const { return m_pageLayout; }
    // Every text of a prepared page, in placing order, one per line (for a quick look and for tests).
    QString PageText(int index) const;

    // Paints one prepared page at the painter's device resolution, the page's top-left corner at pageOrigin (device
    // pixels). A page index out of range paints nothing.
    void PaintPage(QPainter &painter, int index, const QPointF &pageOrigin = QPointF()) const;
    // Told after each page printed, with the pages done and the pages in all; false stops the print.
    using TPrintProgress = std::function<bool(int done, int total)>;
    // Gives the device the page layout and paints every prepared page on it, passes times over. A print stopped by
    // the progress is not Ok and has no message.
    TResultRec Print(QPagedPaintDevice &device, int passes = 1, const TPrintProgress &progress = {}) const;

private:
    const TReportLayout &m_layout;
    TReportValueFunc m_valueFunc;
    QList<TReportPreparedPage> m_pages;
    QPageLayout m_pageLayout;
};
