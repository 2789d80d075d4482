#pragma once

#include "cItemWeighting.h"
#include "uObjectList.h"
#include "uReportLayout.h"
#include "uReportOutput.h"
#include "uReportRenderer.h"
#include "uTextPrintout.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TFilePicture;
class TItemWeighingSeries;
class TLicence;
class TReportPage;
class TScale;
class TServiceReceipt;
class TServiceSeries;
class TServiceCustomScale;
class TWeightingAttribTypeValue;

// Where a receipt's data comes from besides the weighing row: the photos, the rows of the weighing's series, the
// attribute values in display order and the active licensee record. The manager starts with the program's readers
// (the series service, the weighings list and licence managers); a reader left empty gives nothing.
struct TReceiptSources
{
    std::function<void(int weighingId, TObjectList<TFilePicture> &pictures)> LoadPhotos;
    std::function<void(int weighingId, TObjectList<TItemWeighingSeries> &rows)> LoadSeriesRows;
    std::function<void(int weighingId, TObjectList<TWeightingAttribTypeValue> &values)> LoadAttributeValues;
    std::function<const TLicence *()> ActiveLicence;
};

// Prints the receipt of a stored weighing, or of the series it belongs to, with one of our layouts: silently on the
// scale's receipt printer (graphic through QPrinter, dot-matrix as raw bytes through lp) or in the preview. Created
// on first use, freed at shutdown; it keeps the last weighing, rows, pictures and layout until the next print.
class TManagerReceipt : public QObject
{
    Q_OBJECT
public:
    static TManagerReceipt *Instance();

    // Reads the weighing (and for a series receipt the series' weighings), chooses the layout by the scale's
    // receipt settings, fills it in and prints it: direct on the scale's printer with its copies, else in the
    // preview. A weighing of a scale that is not configured, a missing layout and every error of the database, the
    // layout or the printer print nothing; the cause goes to the exception log, nothing is shown and nothing is
    // raised.
    void PrintReceipt(int weighingId, bool isSeries, bool direct);
    // The first part of a print: reads the weighing and its data, loads the layout (layoutFile, or the one the
    // scale's receipt settings choose when it is empty) and prepares its pages. A failure is logged and returned.
    TResultRec PrepareReceipt(int weighingId, bool isSeries, const QString &layoutFile = QString());
    // The second part: the prepared pages on the scale's printer (direct) or in the preview. A failure is logged
    // and returned.
    TResultRec OutputReceipt(bool direct);

    // Sets the layout up for the loaded weighing before its pages are prepared: the page by the scale's receipt
    // size, the attribute bands by the number of values, the alibi band, the logo and the photo bands, and the
    // series band's rows. Nothing without a weighing or a scale.
    void PrepareReport();
    // The value of a layout variable (name compared case-blind) as text, seriesRow being the series band's current
    // row (-1 outside it); an invalid QVariant for a name that is no receipt variable.
    QVariant GetReportValue(const QString &name, int seriesRow = -1);
    // The sum over the series rows of the gross (1), tare (2) or net (3) values; 0 for any other kind.
    double SeriesTotal(int kind) const;

    // The folder of the shipped layouts, ending in "/"; the program's reports folder unless a test sets another.
    QString ReportsFolder() const { return m_reportsFolder; }
    void SetReportsFolder(const QString &folder) { m_reportsFolder = folder; }
    // The readers of photos, series rows, attribute values and the licensee.
    TReceiptSources &Sources() { return m_sources; }
    // Printers, preview and the lp program; tests replace their factories.
    TReportOutput &Output() { return *m_output; }
    // The layout of the last print and its prepared pages.
    TReportLayout &Report() { return m_report; }
    const TReportRenderer &Renderer() const { return m_renderer; }
    // The dot-matrix bytes of the last dot-matrix print.
    QByteArray LastTextPrintout() const { return m_lastTextPrintout; }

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

    // What the last print worked on (kept until the next print).
    bool IsSeries = false;
    TWeighting &Weighing() { return *m_weighing; }
    TScale *Scale = nullptr;
    const TLicence *Licensee = nullptr;
    TObjectList<TWeightingAttribTypeValue> AttributeValues;
    TServiceReceipt *ServiceReceipt;
    TTextPrintoutOptions DotMatrixOptions;
    TObjectList<TFilePicture> Pictures;
    TObjectList<TItemWeighingSeries> SeriesRows;
    TServiceSeries *ServiceSeries;
    // The weighing store, for the photos printed on a graphic receipt.
    TServiceCustomScale *ServiceCustomScale;

private:
    TManagerReceipt();
    ~TManagerReceipt() override;
    friend void FreeManagerReceipt();

    TResultRec LoadData(int weighingId, bool isSeries);
    TResultRec LoadLayout(const QString &layoutFile);
    TResultRec Fail(const QString &errorClass, const QString &message);
    // A weight with the scale's Accuracy decimals, the general form without a scale.
    QString WeightText(double value) const;
    QString UnitName();

    std::unique_ptr<TWeighting> m_weighing;
    QString m_reportsFolder;
    TReceiptSources m_sources;
    TReportOutput *m_output;
    TReportLayout m_report;
    TReportRenderer m_renderer{m_report};
    QByteArray m_lastTextPrintout;
};

// Frees the receipt manager; nothing when it was never created.
void FreeManagerReceipt();
