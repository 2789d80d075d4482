#pragma once

#include "uReportOutput.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QPagedPaintDevice;
class QScrollArea;
class TReportRenderer;

// The pages of a prepared report one under the other, at a zoom; paints only the pages in view, so a report of
// thousands of pages opens at once.
class TReportPagesView : public QWidget
{
    Q_OBJECT
public:
    explicit TReportPagesView(const TReportRenderer &renderer, QWidget *parent = nullptr);

    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    // The top of a page in the view's pixels.
    int PageTop(int index) const;
    // The page at a height of the view.
    int PageAt(int y) const;
    // The pages the last paint drew (for tests).
    QList<int> LastPainted() const { return m_lastPainted; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize PageSize() const;
    void UpdateSize();

    const TReportRenderer &m_renderer;
    double m_zoom = 1.0;
    QList<int> m_lastPainted;
};

// The program's report preview: a modal window over the prepared pages with zoom, page navigation, printing on a
// printer the person picks and saving as PDF.
class TReportPreviewWindow : public QDialog
{
    Q_OBJECT
public:
    explicit TReportPreviewWindow(const TReportRenderer &renderer, QWidget *parent = nullptr);

    TReportPagesView *View() const { return m_view; }
    int PageCount() const;
    int CurrentPage() const;
    void GoToPage(int index);
    // Writes every page to a PDF file; false with a message box when it cannot be written, false without one (and no
    // file) when the person stops it.
    bool SavePdf(const QString &path);

private:
    void UpdatePageLabel();
    void Print();
    TResultRec PrintWithProgress(QPagedPaintDevice &device);
    void AskPdf();

    const TReportRenderer &m_renderer;
    QScrollArea *m_scroll;
    TReportPagesView *m_view;
    QLabel *m_pageLabel;
};

// The preview of report runs and receipts: our preview window, shown modally.
class TReportPreviewDialog : public IReportPreview
{
public:
    explicit TReportPreviewDialog(QWidget *parent)
        : m_parent(parent)
    {}
    void Show(TReportRenderer &renderer) override;

private:
    QWidget *m_parent;
};
