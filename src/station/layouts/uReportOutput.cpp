/*
 * Takes prepared pages to a printer, a preview or a raw lp job, each route going through a
 * replaceable function or program name held in a member. The constructor fills these four members
 * by way of the setters, so later calls find something to use without checking. PrintDirect and
 * ShowPreview work with the renderer and return when it or the preview is done. SendRaw returns
 * once lp is running, and the job's outcome follows through RawJobFinished.
 */
#include "uReportOutput.h"

#include "uExceptionLog.h"
#include "uProcessEnvironment.h"
#include "uReportPreview.h"
#include "uReportRenderer.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>

namespace {

std::unique_ptr<QPrinter> MakeSystemPrinter(const QString &printerName, int copies)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(printerName);
    // Without such a printer QPrinter keeps what it had, which may be a PDF writer with no file: no printer.
    if (printer->outputFormat() != QPrinter::NativeFormat || printer->printerName() != printerName)
        return nullptr;
    printer->setCopyCount(copies);
    return printer;
}

QString SystemDefaultPrinter()
{
    // With no default printer the name is empty, which PrintDirect turns into its own error text.
    return QPrinterInfo::defaultPrinter().printerName();
}

const QString DefaultLpProgram = QStringLiteral("lp");

} // namespace

TReportOutput::TReportOutput(QObject *parent)
    : QObject(parent)
{
    // Null and the empty string select the program's own, so the defaults are written down only in
    // the setters.
    SetPrinterFactory(nullptr);
    SetPreviewFactory(nullptr);
    SetDefaultPrinterFunc(nullptr);
    SetLpProgram(QString());
}

TReportOutput::~TReportOutput() = default;

void TReportOutput::SetPrinterFactory(TPrinterFactory factory)
{
    m_printerFactory = factory ? std::move(factory) : TPrinterFactory(MakeSystemPrinter);
}

void TReportOutput::SetPreviewFactory(TPreviewFactory factory)
{
    m_previewFactory = factory ? std::move(factory) : TPreviewFactory([](QWidget *parent) {
        return std::unique_ptr<IReportPreview>(new TReportPreviewDialog(parent));
    });
}

void TReportOutput::SetDefaultPrinterFunc(TDefaultPrinterFunc func)
{
    m_defaultPrinter = func ? std::move(func) : TDefaultPrinterFunc(SystemDefaultPrinter);
}

void TReportOutput::SetLpProgram(const QString &program)
{
    m_lpProgram = program.isEmpty() ? DefaultLpProgram : program;
}

QString TReportOutput::ResolvePrinterName(const TReportPrintTarget &target) const
{
    return target.DefaultPrinter ? m_defaultPrinter() : target.PrinterName;
}

TResultRec TReportOutput::PrintDirect(TReportRenderer &renderer, const TReportPrintTarget &target)
{
    TResultRec result;
    const QString name = ResolvePrinterName(target);
    if (name.isEmpty()) {
        result.Message = target.DefaultPrinter ? QStringLiteral("there is no default printer")
                                               : QStringLiteral("no printer is named");
        return result;
    }
    const int copies = std::max(1, target.Copies);
    std::unique_ptr<QPrinter> printer = m_printerFactory(name, copies);
    if (!printer || !printer->isValid()) {
        result.Message = QStringLiteral("the printer \"%1\" is not available").arg(name);
        return result;
    }
    // Copies are multiplied in one place only: by the printer if it can, otherwise by the
    // renderer's passes. For 3 copies that means 1 pass or 3 passes; doing both would give 9.
    const int passes = printer->supportsMultipleCopies() ? 1 : std::max(1, printer->copyCount());
    return renderer.Print(*printer, passes);
}

TResultRec TReportOutput::ShowPreview(TReportRenderer &renderer, QWidget *parent)
{
    TResultRec result;
    std::unique_ptr<IReportPreview> preview = m_previewFactory(parent);
    if (!preview) {
        result.Message = QStringLiteral("no preview is available");
        return result;
    }
    preview->Show(renderer);
    result.Ok = true;
    return result;
}

TResultRec TReportOutput::SendRaw(const QByteArray &bytes, const TReportPrintTarget &target)
{
    TResultRec result;
    QStringList arguments;
    // An empty name leaves out "-d", also when DefaultPrinter is false; m_defaultPrinter is not
    // asked here.
    const QString name = target.DefaultPrinter ? QString() : target.PrinterName;
    if (!name.isEmpty())
        arguments << QStringLiteral("-d") << name;
    arguments << QStringLiteral("-n") << QString::number(std::max(1, target.Copies)) << QStringLiteral("-o")
              << QStringLiteral("raw");

    // The process outlives this call, so it belongs to this object until one of the deleteLater
    // calls below disposes of it.
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setProcessEnvironment(TProcessEnvironment::ForPrograms());
    // Connected before the start, so that even an lp that ends at once is reported.
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus status) {
        const bool ok = status == QProcess::NormalExit && exitCode == 0;
        QString message;
        if (!ok) {
            message = QStringLiteral("%1 ended with code %2: %3")
                          .arg(m_lpProgram)
                          .arg(exitCode)
                          .arg(QString::fromLocal8Bit(process->readAllStandardError()).trimmed());
            LogException(this, QStringLiteral("ERawPrint"), message);
        }
        process->deleteLater();
        emit RawJobFinished(ok, message);
    });
    process->start(m_lpProgram, arguments);
    if (!process->waitForStarted()) {
        result.Message = QStringLiteral("%1 could not be started: %2").arg(m_lpProgram, process->errorString());
        // The failure is returned to the caller; without the disconnect, a late end of this
        // process could report the same job again.
        process->disconnect(this);
        process->deleteLater();
        return result;
    }
    // The write only queues the bytes. The channel closes after they are written, and that end of
    // input tells lp the job is complete.
    process->write(bytes);
    process->closeWriteChannel();
    result.Ok = true;
    return result;
}
