// Renders a receipt layout: of a stored weighing as the program prints it, or with values from a text file for
// looking at and checking layouts by hand without a database. To PDF, to the dot-matrix bytes, into the preview or
// on a printer.

#include "ReceiptValues.h"
#include "cItemScale.h"
#include "cManagerDictionaries.h"
#include "cManagerLicence.h"
#include "cManagerReceipt.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "cManagerWeightingList.h"
#include "cServiceReceipt.h"
#include "dmLang.h"
#include "uConnectionFb.h"
#include "uFirebirdClient.h"
#include "uFrmResource.h"
#include "uReportOutput.h"
#include "uTextPrintout.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Prints the message to standard error and returns the exit code, so that callers can write
// "return Fail(...)" and standard output stays free for --grid.
int Fail(const QString &message)
{
    QTextStream(stderr) << "quarvel-receipt: " << message << Qt::endl;
    return 1;
}

// A write that takes fewer bytes than given counts as a failure, like a file that cannot be
// opened. error is set only on failure.
bool WriteBytes(const QString &path, const QByteArray &bytes, QString &error)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
    return false;
}

// Shared by the stored weighing and the values file. The renderer has to be prepared already; this
// only sends its pages to a PDF printer.
TResultRec WritePdf(const TReportRenderer &renderer, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return renderer.Print(printer);
}

// Frees the shared managers that PrintWeighing uses. The receipt manager goes first, the database
// connection after the managers, and the settings last. Each way out of PrintWeighing has to call
// it once the settings object exists, and any text still needed from a manager has to be copied
// beforehand.
void FreeWorkstation()
{
    FreeManagerReceipt();
    FreeManagerWeightingList();
    FreeManagerLicence();
    FreeManagerScales();
    FreeManagerUsers();
    FreeManagerDictionaries();
    FreeConnectionFb();
    FreeManagerSettings();
}

// The weighing the user names: by its database id, or by the number the program shows (the newest of the weighings
// with that number). 0 when there is none; the reason in error.
int ChooseWeighing(int weighingId, const QString &number, QString &error)
{
    // Without a number the id is returned unchecked and the database is not asked.
    if (number.isEmpty())
        return weighingId;
    QList<int> ids;
    TServiceReceipt service;
    const TResultRec found = service.FindWeighingIds(number, ids);
    if (!found.Ok) {
        error = found.Message;
        return 0;
    }
    if (ids.isEmpty()) {
        error = QStringLiteral("there is no weighing with the number %1").arg(number);
        return 0;
    }
    // Numbers can repeat, so the choice is reported. Taking the first entry as the newest relies
    // on the order in which FindWeighingIds returns the ids.
    if (ids.size() > 1)
        QTextStream(stderr) << "quarvel-receipt: " << ids.size() << " weighings have the number " << number
                            << "; the newest is printed (id " << ids.first() << ")" << Qt::endl;
    return ids.first();
}

// A stored weighing's receipt, as the program prints it: the workstation's settings (read from a copy, since
// reading adds missing keys) and database, the scale's receipt settings and layout (or --layout). The weighing is
// named by its id, or by its number when number is not empty.
int PrintWeighing(int weighingId, const QString &number, bool series, const QString &layoutFile, const QString &pdf,
                  const QString &text, bool preview, bool print)
{
    // Declared first and therefore destroyed last: the folder with the settings copy is removed
    // only after everything that reads it is gone.
    QTemporaryDir scratch;
    const QString settingsFile = TManagerSettings::DefaultFileName();
    const QString copy = scratch.filePath(QStringLiteral("settings.kdx"));
    // No manager has been created yet, so this failure returns without FreeWorkstation. The
    // message names the original file, which the user can do something about, not the copy.
    if (!QFile::exists(settingsFile) || !QFile::copy(settingsFile, copy))
        return Fail(QStringLiteral("no settings file %1 (see QUARVEL_DATA_DIR)").arg(settingsFile));
    TManagerSettings *settings = TManagerSettings::Instance();
    settings->SetFileName(copy);
    // The scales manager has a settings file of its own to be told about; both have to point to
    // the copy or the original could be changed.
    TManagerScales::Instance()->SetSettingsFile(copy);
    if (!settings->Load().Ok) {
        FreeWorkstation();
        return Fail(QStringLiteral("the settings file %1 cannot be read").arg(settingsFile));
    }
    const TItemSettings *values = settings->Settings;
    // The catalogue is given a pointer to this dispatcher. Being declared after it, the catalogue
    // is destroyed first.
    TLangDispatcher language;
    language.SetActiveLanguage(values->IdLanguage());
    TFormResources catalogue(&language);
    if (!TConnectionFb::Instance()->Connect(values->DbServer(), values->DbPath(), values->DbUser(),
                                            values->DbPassword(), values->DbIsLocal())) {
        // The reason is copied before FreeWorkstation frees the connection it comes from.
        const QString reason = TConnectionFb::Instance()->LastError();
        FreeWorkstation();
        return Fail(QStringLiteral("the database did not open: %1").arg(reason));
    }
    QString chooseError;
    weighingId = ChooseWeighing(weighingId, number, chooseError);
    // An id from the command line is already checked to be positive, so 0 here means that the
    // number was not found or the search failed, with the reason in chooseError.
    if (weighingId <= 0) {
        FreeWorkstation();
        return Fail(chooseError);
    }

    TManagerReceipt *receipt = TManagerReceipt::Instance();
    // When the reports folder does not exist, as when running from a build tree, the layouts of
    // the source tree are used.
    if (!QFileInfo::exists(receipt->ReportsFolder()))
        receipt->SetReportsFolder(QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR));
    // Everything below works on the pages prepared here. The outputs follow in a fixed order (PDF,
    // text, print, preview), several can be asked for at once, and each runs only while result is
    // still Ok.
    TResultRec result = receipt->PrepareReceipt(weighingId, series, layoutFile);
    QString error = result.Message;
    if (result.Ok && !pdf.isEmpty()) {
        result = WritePdf(receipt->Renderer(), pdf);
        error = result.Message;
    }
    if (result.Ok && !text.isEmpty()) {
        QByteArray bytes;
        // The dot-matrix options come from the receipt manager, not from --model, --oem, --box or
        // --form-feed, which this path does not read.
        result = TTextPrintout::Build(receipt->Renderer(), receipt->DotMatrixOptions, bytes);
        error = result.Message;
        // WriteBytes reports through its return value and error, so result has to be marked as
        // failed by hand.
        if (result.Ok && !WriteBytes(text, bytes, error))
            result.Ok = false;
    }
    if (result.Ok && print) {
        // As the program prints: on the scale's printer, graphic or through lp; wait for lp to take the job.
        bool rawDone = receipt->Scale->ReceiptPrintGraphic();
        // Connected before the job is started, so that its end cannot be missed. rawDone starts as
        // true for graphic printing, which sends no raw job, and then nothing is waited for.
        QObject::connect(&receipt->Output(), &TReportOutput::RawJobFinished, &receipt->Output(),
                         [&](bool ok, const QString &message) {
                             if (!ok)
                                 error = message;
                             rawDone = true;
                             QCoreApplication::quit();
                         });
        result = receipt->OutputReceipt(true);
        error = result.Message;
        // The event loop runs only to receive the signal and is ended by the quit() in the
        // handler. It is not entered when the job is already done, because that quit() would have
        // come too early to end it.
        if (result.Ok && !rawDone)
            QCoreApplication::exec();
        // A raw job can fail after OutputReceipt has returned Ok; the handler then leaves its
        // reason in error, and this turns it into a failure.
        result.Ok = result.Ok && error.isEmpty();
    }
    if (result.Ok && preview)
        result = receipt->OutputReceipt(false);
    FreeWorkstation();
    return result.Ok ? 0 : Fail(error);
}

} // namespace

int main(int argc, char *argv[])
{
    // The database client, once and before anything uses it.
    TFirebirdClient::Setup();
    // Qt chooses its platform while QApplication is constructed, so the raw arguments are searched
    // before the parser exists. This flag, not the parser, decides later whether the preview is
    // shown.
    bool preview = false;
    for (int i = 1; i < argc; ++i)
        preview = preview || QByteArray(argv[i]) == "--preview";
    // Without a preview no window is needed, and the offscreen platform lets the program run
    // without a display. A platform set in the environment is kept.
    if (!preview && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quarvel-receipt"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Renders a receipt layout with the values of a NAME=value file (see ReceiptValues.h for its lines)."));
    parser.addHelpOption();
    const QCommandLineOption layoutOption(QStringLiteral("layout"), QStringLiteral("The layout file."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption valuesOption(QStringLiteral("values"), QStringLiteral("The values file."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption weighingOption(
        QStringLiteral("weighing"),
        QStringLiteral("Prints the receipt of a stored weighing of this workstation's database."),
        QStringLiteral("ID"));
    const QCommandLineOption numberOption(
        QStringLiteral("number"),
        QStringLiteral("Prints the receipt of the stored weighing with this number, as the program shows it (the "
                       "newest of several)."),
        QStringLiteral("NUMBER"));
    const QCommandLineOption seriesOption(
        QStringLiteral("series"), QStringLiteral("With --weighing or --number: the receipt of the weighing's series."));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"), QStringLiteral("Writes a PDF file."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption textOption(QStringLiteral("text"), QStringLiteral("Writes the dot-matrix bytes."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption gridOption(QStringLiteral("grid"),
                                        QStringLiteral("Prints the dot-matrix pages as text on standard output."));
    // Declared so that the parser accepts and documents it; an unknown option would end the
    // program in process().
    const QCommandLineOption previewOption(QStringLiteral("preview"), QStringLiteral("Shows the print preview."));
    const QCommandLineOption printOption(QStringLiteral("print"),
                                         QStringLiteral("Prints on --printer, else on the default printer."));
    const QCommandLineOption rawOption(QStringLiteral("raw"),
                                       QStringLiteral("Sends the dot-matrix bytes to --printer through lp."));
    const QCommandLineOption printerOption(QStringLiteral("printer"), QStringLiteral("The printer's name."),
                                           QStringLiteral("NAME"));
    const QCommandLineOption copiesOption(QStringLiteral("copies"), QStringLiteral("Copies (1)."), QStringLiteral("N"),
                                          QStringLiteral("1"));
    const QCommandLineOption modelOption(QStringLiteral("model"),
                                         QStringLiteral("Escape codes: 0 none, 1 Epson, 2 HP PCL, 3 IBM (0)."),
                                         QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption oemOption(QStringLiteral("oem"), QStringLiteral("Code page 852 instead of 1250."));
    const QCommandLineOption boxOption(QStringLiteral("box"), QStringLiteral("Box characters for frames."));
    const QCommandLineOption formFeedOption(QStringLiteral("form-feed"), QStringLiteral("A form feed ends a page."));
    parser.addOptions({layoutOption, valuesOption, weighingOption, numberOption, seriesOption, pdfOption, textOption,
                       gridOption, previewOption, printOption, rawOption, printerOption, copiesOption, modelOption,
                       oemOption, boxOption, formFeedOption});
    parser.process(app);

    if (parser.isSet(weighingOption) && parser.isSet(numberOption))
        return Fail(QStringLiteral("--weighing and --number exclude each other"));
    if (parser.isSet(numberOption)) {
        const QString number = parser.value(numberOption).trimmed();
        // An empty number has to be stopped here: ChooseWeighing takes it to mean that the id
        // counts, and the id passed below is 0.
        if (number.isEmpty())
            return Fail(QStringLiteral("--number needs a weighing number"));
        // Only the layout, the series and the outputs are passed on. Printer, copies and the
        // escape code options apply to the values file path alone, since a stored weighing uses
        // its scale's settings.
        return PrintWeighing(0, number, parser.isSet(seriesOption), parser.value(layoutOption), parser.value(pdfOption),
                             parser.value(textOption), preview, parser.isSet(printOption));
    }
    if (parser.isSet(weighingOption)) {
        bool ok = false;
        const int weighingId = parser.value(weighingOption).toInt(&ok);
        // toInt gives 0 for text that is no number, and ids start at 1, so both tests lead to the
        // same message.
        if (!ok || weighingId <= 0)
            return Fail(QStringLiteral("--weighing needs a weighing id"));
        return PrintWeighing(weighingId, QString(), parser.isSet(seriesOption), parser.value(layoutOption),
                             parser.value(pdfOption), parser.value(textOption), preview, parser.isSet(printOption));
    }
    // From here on a layout is rendered without settings or database, and --layout is required.
    // For a stored weighing it is optional and replaces the scale's own layout.
    if (!parser.isSet(layoutOption))
        return Fail(QStringLiteral("--layout FILE is needed"));

    TReportLayout layout;
    const TResultRec loaded = layout.LoadFromFile(parser.value(layoutOption));
    if (!loaded.Ok)
        return Fail(loaded.Message);
    TReceiptValues values;
    QString error;
    // Apply runs only when Load has succeeded, and both come before Prepare because they change
    // row counts, pictures and texts of the layout. Without --values the tables stay empty and
    // each variable is looked up in vain.
    if (parser.isSet(valuesOption) &&
        (!values.Load(parser.value(valuesOption), &error) || !values.Apply(layout, &error)))
        return Fail(error);

    TReportRenderer renderer(layout);
    // The function holds a pointer to values, which therefore has to outlive the renderer.
    // Declared earlier, it is destroyed later.
    renderer.SetValueFunc(values.Func());
    const TResultRec prepared = renderer.Prepare();
    if (!prepared.Ok)
        return Fail(prepared.Message);

    TTextPrintoutOptions textOptions;
    // Text that is no number becomes 0, which the option's help describes as no escape codes.
    textOptions.PrinterModel = parser.value(modelOption).toInt();
    textOptions.Oem = parser.isSet(oemOption);
    textOptions.BoxCharacters = parser.isSet(boxOption);
    textOptions.FormFeed = parser.isSet(formFeedOption);
    TReportPrintTarget target;
    target.PrinterName = parser.value(printerOption);
    // The default printer is used exactly when --printer is missing or empty.
    target.DefaultPrinter = target.PrinterName.isEmpty();
    target.Copies = parser.value(copiesOption).toInt();

    // The outputs do not exclude each other. They run in the order PDF, text, raw, grid, print,
    // preview, and the first one to fail ends the program with the later ones not done.
    if (parser.isSet(pdfOption)) {
        const TResultRec printed = WritePdf(renderer, parser.value(pdfOption));
        if (!printed.Ok)
            return Fail(printed.Message);
    }
    // The bytes are built once for both options, so the file written by --text holds exactly what
    // --raw sends.
    if (parser.isSet(textOption) || parser.isSet(rawOption)) {
        QByteArray bytes;
        const TResultRec built = TTextPrintout::Build(renderer, textOptions, bytes);
        if (!built.Ok)
            return Fail(built.Message);
        if (parser.isSet(textOption) && !WriteBytes(parser.value(textOption), bytes, error))
            return Fail(error);
        if (parser.isSet(rawOption)) {
            TReportOutput output;
            int code = 0;
            // The handler runs inside exec() below and hands its outcome over in code, since a
            // slot cannot return from main. It prints the reason itself.
            QObject::connect(&output, &TReportOutput::RawJobFinished, &app, [&code](bool ok, const QString &message) {
                if (!ok)
                    QTextStream(stderr) << "quarvel-receipt: " << message << Qt::endl;
                code = ok ? 0 : 1;
                QCoreApplication::quit();
            });
            // A job that could not be started returns here, before the event loop is entered to
            // wait for its end.
            const TResultRec sent = output.SendRaw(bytes, target);
            if (!sent.Ok)
                return Fail(sent.Message);
            app.exec();
            // The message is already out, so the code is returned without Fail. Success goes on to
            // the outputs below.
            if (code != 0)
                return code;
        }
    }
    if (parser.isSet(gridOption)) {
        QTextStream out(stdout);
        for (int page = 0; page < renderer.PageCount(); ++page) {
            // Only the second and later pages get a heading, counted from 1, so a receipt of one
            // page is printed as bare text. Of the text options only --box affects this output.
            if (page > 0)
                out << QStringLiteral("---- page %1 ----").arg(page + 1) << Qt::endl;
            for (const QString &line : TTextPrintout::PageLines(renderer, page, textOptions.BoxCharacters))
                out << line << Qt::endl;
        }
    }
    if (parser.isSet(printOption)) {
        TReportOutput output;
        // Uses the same target as --raw but prints the rendered pages instead of the dot-matrix
        // bytes.
        const TResultRec printed = output.PrintDirect(renderer, target);
        if (!printed.Ok)
            return Fail(printed.Message);
    }
    if (preview) {
        TReportOutput output;
        output.ShowPreview(renderer);
    }
    return 0;
}
