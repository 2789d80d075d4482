#pragma once

#include "uTypes.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class TReportRenderer;

// Where a printout goes without asking anybody: the system's default printer or a named one, with copies.
struct TReportPrintTarget
{
    bool DefaultPrinter = false;
    QString PrinterName;
    int Copies = 1;
};

// A preview of prepared pages. The program's preview is a print preview dialog; tests put their own in.
class IReportPreview
{
public:
    virtual ~IReportPreview() = default;
    // Shows the pages and returns when the person closed the preview.
    virtual void Show(TReportRenderer &renderer) = 0;
};

// Sends prepared pages to their printer: graphic pages through QPrinter, dot-matrix bytes through the CUPS "lp"
// program as a raw job. Printers, previews and the lp program are made through replaceable factories, so that
// tests print to PDF files and record what lp was given. Everything runs on the calling thread; lp runs as a
// separate process whose end is reported through RawJobFinished and, when it failed, the exception log.
class TReportOutput : public QObject
{
    Q_OBJECT
public:
    // Makes the printer for a printer name and copy count; null when there is none.
    using TPrinterFactory = std::function<std::unique_ptr<QPrinter>(const QString &printerName, int copies)>;
    using TPreviewFactory = std::function<std::unique_ptr<IReportPreview>(QWidget *parent)>;
    using TDefaultPrinterFunc = std::function<QString()>;

    explicit TReportOutput(QObject *parent = nullptr);
    ~TReportOutput() override;

    // Null restores the program's own: a high-resolution QPrinter set to the printer and copies; the print preview
    // dialog; the system's default printer; "lp" from the path.
    void SetPrinterFactory(TPrinterFactory factory);
    void SetPreviewFactory(TPreviewFactory factory);
    void SetDefaultPrinterFunc(TDefaultPrinterFunc func);
    void SetLpProgram(const QString &program);
    QString LpProgram() const { return m_lpProgram; }

    // The printer name a target resolves to: the default printer's name, or the target's.
    QString ResolvePrinterName(const TReportPrintTarget &target) const;

    // Prints the prepared pages on the target's printer, without a dialog. A printer that is not valid (unknown,
    // or no default printer) is an error and prints nothing. A printer that cannot make copies itself gets the
    // pages as often as copies asks.
    TResultRec PrintDirect(TReportRenderer &renderer, const TReportPrintTarget &target);
    // Shows the prepared pages in a preview, from which the person may print.
    TResultRec ShowPreview(TReportRenderer &renderer, QWidget *parent = nullptr);

    // Starts "lp [-d PRINTER] -n COPIES -o raw" with the bytes on its standard input; without a printer name
    // (DefaultPrinter), lp takes the default destination. Errors in starting are returned; the job's end comes
    // through RawJobFinished.
    TResultRec SendRaw(const QByteArray &bytes, const TReportPrintTarget &target);

signals:
    void RawJobFinished(bool ok, const QString &message);

private:
    TPrinterFactory m_printerFactory;
    TPreviewFactory m_previewFactory;
    TDefaultPrinterFunc m_defaultPrinter;
    QString m_lpProgram;
};
