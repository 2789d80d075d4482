// Renders a weighings report layout (reports/rep_weight_NN_A4.fr3) with generated rows: into the preview or a PDF.
// Each variable prints its own name, each cell "row.column", so a hand-edited layout can be looked at without a
// database.

#include "uReportLayout.h"
#include "uReportOutput.h"
#include "uReportRenderer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTextStream>

namespace {

int Fail(const QString &message)
{
    QTextStream(stderr) << "quarvel-layout-preview: " << message << Qt::endl;
    return 1;
}

// The part after this prefix is the column: "dsReportWeightings1.COL3" leaves "3".
const QString DataSetPrefix = QStringLiteral("dsReportWeightings1.COL");

} // namespace

int main(int argc, char *argv[])
{
    // Scans the raw arguments because Qt picks its platform plugin while QApplication is
    // constructed, before the parser can run. Both spellings count, "--pdf FILE" and "--pdf=FILE".
    bool preview = true;
    for (int i = 1; i < argc; ++i)
        preview = preview && QByteArray(argv[i]) != "--pdf" && !QByteArray(argv[i]).startsWith("--pdf=");
    // Writing a PDF needs no display, so the offscreen platform lets it run on a machine without
    // one. A platform already set in the environment is kept.
    if (!preview && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quarvel-layout-preview"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows a report layout with generated rows, or writes its PDF."));
    parser.addHelpOption();
    const QCommandLineOption layoutOption(QStringLiteral("layout"), QStringLiteral("The layout file."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption columnsOption(
        QStringLiteral("columns"), QStringLiteral("The shipped layout for N columns (4 to 15)."), QStringLiteral("N"));
    const QCommandLineOption rowsOption(QStringLiteral("rows"), QStringLiteral("Generated rows (60)."),
                                        QStringLiteral("N"), QStringLiteral("60"));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"), QStringLiteral("Writes a PDF file instead."),
                                       QStringLiteral("FILE"));
    parser.addOptions({layoutOption, columnsOption, rowsOption, pdfOption});
    parser.process(app);

    // --layout wins when both options are given. --columns is turned into a path relative to the
    // executable, two folders up, with the number padded to two digits: 4 gives
    // reports/rep_weight_04_A4.fr3.
    QString path = parser.value(layoutOption);
    if (path.isEmpty() && parser.isSet(columnsOption))
        path = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../../reports"))
                   .filePath(QStringLiteral("rep_weight_%1_A4.fr3")
                                 .arg(parser.value(columnsOption).toInt(), 2, 10, QLatin1Char('0')));
    if (path.isEmpty())
        return Fail(QStringLiteral("give --layout FILE or --columns N"));
    TReportLayout layout;
    const TResultRec loaded = layout.LoadFromFile(path);
    if (!loaded.Ok)
        return Fail(loaded.Message);
    const int rows = parser.value(rowsOption).toInt();
    // A layout without this band is still rendered, just without generated rows. The count has to
    // be set before Prepare, which lays out the pages.
    if (TReportBand *master = layout.FindBand(QStringLiteral("MasterDataWeightings")))
        master->RowCount = rows;
    // These three objects get their own names as text, so their place on the page can be seen. An
    // object the layout lacks is skipped.
    for (const char *memo : {"memoSumGross", "memoSumTare", "memoSumNet"})
        if (TReportObject *object = layout.FindObject(QString::fromLatin1(memo)))
            object->SetText(QString::fromLatin1(memo));

    TReportRenderer renderer(layout);
    // Rows are counted from 0 and shown from 1: row 0 of COL3 prints "1.3" and row 11 prints
    // "12.3". A name without the prefix is returned as it stands.
    renderer.SetValueFunc([](const QString &name, const TReportBand &, int row) -> QVariant {
        if (name.startsWith(DataSetPrefix))
            return QStringLiteral("%1.%2").arg(row + 1).arg(name.mid(DataSetPrefix.size()));
        return name;
    });
    const TResultRec prepared = renderer.Prepare();
    if (!prepared.Ok)
        return Fail(prepared.Message);
    // The PDF branch returns before the preview is reached, so one run gives either the file or
    // the window. Both use the pages made by Prepare above.
    if (parser.isSet(pdfOption)) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(parser.value(pdfOption));
        const TResultRec printed = renderer.Print(printer);
        if (!printed.Ok)
            return Fail(printed.Message);
        QTextStream(stdout) << renderer.PageCount() << " pages written to " << parser.value(pdfOption) << Qt::endl;
        return 0;
    }
    TReportOutput output;
    output.ShowPreview(renderer);
    return 0;
}
