/*
 * Turns a stored weighing, or its series, into a printed or previewed receipt. PrepareReceipt
 * loads the data, then the layout, adjusts the layout's bands and pictures and has the renderer
 * prepare the pages; OutputReceipt then sends those pages out. The two halves share the members,
 * so the manager holds one receipt at a time and the next prepare replaces it. GetReportValue is
 * the renderer's way back to the loaded data: it turns a variable name from the layout into text.
 * Errors that stop a receipt go through Fail, which logs them and hands back a result that is not
 * Ok.
 */
#include "cManagerReceipt.h"

#include "cItemFile.h"
#include "cItemLicence.h"
#include "cItemScale.h"
#include "cItemWeighingSeries.h"
#include "cItemWeightingType.h"
#include "cManagerDictionaries.h"
#include "cManagerLicence.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "cManagerWeightingList.h"
#include "cServiceCustomScale.h"
#include "cServiceReceipt.h"
#include "cServiceWeightingSeries.h"
#include "uClock.h"
#include "uExceptionLog.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

TManagerReceipt *g_instance = nullptr;

// Used both to set the band's row count and to recognise the band when a value is asked for, so it
// must match the band's name in the layout files.
const QString SeriesBandName = QStringLiteral("MasterDataSeries");
// Matches the ten attribute variables numbered 20 to 29 in GetReportValue; raising one without the
// other leaves bands without values.
constexpr int MaxAttributeBands = 10;

// A layout may leave a band out, so a null band is accepted. Visibility and row count change
// together, which also brings back a band that an earlier call had hidden.
void ShowBand(TReportBand *band, bool shown)
{
    if (!band)
        return;
    band->Visible = shown;
    band->RowCount = shown ? 1 : 0;
}

// The number of a variable named PREFIX_NNN_SUFFIX, or -1.
int VariableNumber(const QString &name, QLatin1String prefix, QLatin1String suffix)
{
    // The length test fixes the number at exactly three characters: F_040_TEXT has 2 + 3 + 5 = 10
    // and gives 40, while F_40_TEXT gives -1. The match is case-sensitive, so the caller passes an
    // upper-case name.
    if (name.size() != prefix.size() + 3 + suffix.size() || !name.startsWith(prefix) || !name.endsWith(suffix))
        return -1;
    bool ok = false;
    const int number = QStringView(name).mid(prefix.size(), 3).toInt(&ok);
    return ok ? number : -1;
}

} // namespace

TManagerReceipt *TManagerReceipt::Instance()
{
    if (!g_instance)
        g_instance = new TManagerReceipt();
    return g_instance;
}

void FreeManagerReceipt()
{
    // The global is emptied first, so Instance() cannot return the manager while it is being
    // destroyed.
    TManagerReceipt *instance = g_instance;
    g_instance = nullptr;
    delete instance;
}

TManagerReceipt::TManagerReceipt()
    : ServiceReceipt(new TServiceReceipt(this))
    , ServiceSeries(new TServiceSeries(this))
    , ServiceCustomScale(new TServiceCustomScale(this))
    , m_weighing(std::make_unique<TWeighting>())
    , m_reportsFolder(THelpFunctions::GetReportsFolder())
    , m_output(new TReportOutput(this))
{
    // A failed photo read is logged but does not stop the receipt, which then prints with whatever
    // pictures the list holds.
    m_sources.LoadPhotos = [this](int weighingId, TObjectList<TFilePicture> &pictures) {
        TResultRec result;
        ServiceCustomScale->LoadWeightingPhotos(weighingId, pictures, result);
        if (!result.Ok)
            LogException(this, QStringLiteral("EPhotos"), result.Message);
    };
    m_sources.LoadSeriesRows = [this](int weighingId, TObjectList<TItemWeighingSeries> &rows) {
        ServiceSeries->LoadSeriesWeightings(weighingId, 0, false, rows);
    };
    // The list and licence managers are looked up at each call, so creating the receipt manager
    // does not create them.
    m_sources.LoadAttributeValues = [](int weighingId, TObjectList<TWeightingAttribTypeValue> &values) {
        TManagerWeightingList::Instance()->LoadAttributeValues(weighingId, values);
    };
    m_sources.ActiveLicence = []() -> const TLicence * { return TManagerLicence::Instance()->GetActiveLicence(); };
    // Just the series band passes its row number on. Other bands get -1, for which the variables
    // of a single series row give empty text.
    m_renderer.SetValueFunc([this](const QString &name, const TReportBand &band, int row) {
        return GetReportValue(name, band.Name == SeriesBandName ? row : -1);
    });
}

TManagerReceipt::~TManagerReceipt()
{
    // Emptied while the layout and the other members that the renderer works with still exist.
    m_renderer.Clear();
}

// Gives callers one statement for logging a cause and returning it. Where a problem should not
// stop the receipt, as with an unreadable logo, the returned result is ignored and just the log
// entry remains.
TResultRec TManagerReceipt::Fail(const QString &errorClass, const QString &message)
{
    LogException(this, errorClass, message);
    TResultRec result;
    result.Message = message;
    return result;
}

void TManagerReceipt::PrintReceipt(int weighingId, bool isSeries, bool direct)
{
    // Both halves log their own failures, so the results need no further handling here.
    if (PrepareReceipt(weighingId, isSeries).Ok)
        OutputReceipt(direct);
}

TResultRec TManagerReceipt::PrepareReceipt(int weighingId, bool isSeries, const QString &layoutFile)
{
    // Cleared first, so that after a failure or a preview LastTextPrintout does not return the
    // bytes of an earlier receipt.
    m_lastTextPrintout.clear();
    TResultRec result = LoadData(weighingId, isSeries);
    // The data must come first, because the choice of layout reads the settings of the scale that
    // LoadData finds.
    if (result.Ok)
        result = LoadLayout(layoutFile);
    if (!result.Ok)
        return result;
    // Bands and pictures must be set before the pages are prepared, since the pages are made from
    // the layout as it stands at that moment.
    PrepareReport();
    result = m_renderer.Prepare();
    if (!result.Ok)
        return Fail(QStringLiteral("EReceiptPrepare"), result.Message);
    return result;
}

TResultRec TManagerReceipt::LoadData(int weighingId, bool isSeries)
{
    IsSeries = isSeries;
    // While Scale is null, OutputReceipt refuses to print. That matters when loading fails below,
    // because the renderer is not cleared until LoadLayout and may still hold the pages of the
    // previous receipt.
    Scale = nullptr;
    Licensee = nullptr;
    Pictures.Clear();
    SeriesRows.Clear();
    AttributeValues.Clear();

    // A fresh record, so that nothing of the last receipt stays when this weighing cannot be read.
    m_weighing = std::make_unique<TWeighting>();
    // The id is the request: the service gets nothing else that tells it which weighing to read.
    m_weighing->SetId(weighingId);
    const TResultRec loaded = ServiceReceipt->LoadWeighing(*m_weighing);
    if (!loaded.Ok)
        return Fail(QStringLiteral("EReceiptWeighing"),
                    QStringLiteral("weighing %1 cannot be read: %2").arg(weighingId).arg(loaded.Message));
    Scale = TManagerScales::Instance()->FindScale(m_weighing->IdScale());
    if (!Scale)
        return Fail(QStringLiteral("EReceiptScale"),
                    QStringLiteral("weighing %1 belongs to scale %2, which is not configured")
                        .arg(weighingId)
                        .arg(m_weighing->IdScale()));
    // Photos are read just for a single graphic receipt, so on a series receipt Pictures stays
    // empty and PrepareReport hides the photo bands. The reader is tested because calling an empty
    // std::function throws.
    if (!isSeries && Scale->ReceiptPrintGraphic() && Scale->PhotoPrint() && weighingId > 0 && m_sources.LoadPhotos)
        m_sources.LoadPhotos(weighingId, Pictures);
    if (isSeries && m_sources.LoadSeriesRows)
        m_sources.LoadSeriesRows(weighingId, SeriesRows);
    if (m_sources.LoadAttributeValues)
        m_sources.LoadAttributeValues(weighingId, AttributeValues);
    if (m_sources.ActiveLicence)
        Licensee = m_sources.ActiveLicence();
    // Taken when the data is loaded, not when the receipt is output, so a change to the scale's
    // settings between the two halves does not reach DotMatrixOptions. The printer target, in
    // contrast, is read at output.
    DotMatrixOptions = TextOptions(*Scale);
    TResultRec result;
    result.Ok = true;
    return result;
}

TResultRec TManagerReceipt::LoadLayout(const QString &layoutFile)
{
    // Scale is dereferenced only when no layout file is given; LoadData must then have succeeded
    // before.
    const QString file = layoutFile.isEmpty() ? TemplateFile(*Scale, IsSeries, m_reportsFolder) : layoutFile;
    // Cleared before the file is checked, so a missing or unreadable layout leaves no pages of the
    // previous receipt to print.
    m_renderer.Clear();
    if (!QFileInfo::exists(file))
        return Fail(QStringLiteral("EReceiptLayout"), QStringLiteral("the receipt layout %1 does not exist").arg(file));
    const TResultRec loaded = m_report.LoadFromFile(file);
    if (!loaded.Ok)
        return Fail(QStringLiteral("EReceiptLayout"), loaded.Message);
    return loaded;
}

TResultRec TManagerReceipt::OutputReceipt(bool direct)
{
    TResultRec printed;
    // Catches a call without a successful prepare. This result is returned without a log entry,
    // unlike the failures below.
    if (!Scale || m_renderer.PageCount() == 0) {
        printed.Message = QStringLiteral("no receipt is prepared");
        return printed;
    }
    // Preview is decided before the kind of printer, so a dot-matrix receipt is previewed from its
    // rendered pages and no raw bytes are built.
    if (!direct) {
        printed = m_output->ShowPreview(m_renderer);
    } else if (Scale->ReceiptPrintGraphic()) {
        printed = m_output->PrintDirect(m_renderer, PrintTarget(*Scale));
    } else {
        // The bytes are sent only if they could be built. If not, the build's own message reaches
        // the common failure report below.
        printed = TTextPrintout::Build(m_renderer, DotMatrixOptions, m_lastTextPrintout);
        if (printed.Ok)
            printed = m_output->SendRaw(m_lastTextPrintout, PrintTarget(*Scale));
    }
    if (!printed.Ok)
        return Fail(QStringLiteral("EReceiptPrint"), QStringLiteral("the receipt of weighing %1 was not printed: %2")
                                                         .arg(m_weighing->Id())
                                                         .arg(printed.Message));
    return printed;
}

void TManagerReceipt::PrepareReport()
{
    if (m_weighing->Id() <= 0 || !Scale)
        return;
    // Just a page with this name takes the scale's paper size; a layout with another page name
    // keeps its own.
    if (m_report.Page().Name == QLatin1String("PageMain"))
        ApplyPage(m_report.Page(), *Scale);

    // With three values, bands 1 to 3 are shown and 4 to 10 are hidden. Values beyond the tenth
    // have neither a band nor a variable.
    for (int i = 1; i <= MaxAttributeBands; ++i)
        ShowBand(m_report.FindBand(QStringLiteral("MasterDataAttr_%1").arg(i)), i <= AttributeValues.Count());
    ShowBand(m_report.FindBand(QStringLiteral("MasterDataAlibi")),
             Scale->ReceiptIsAlibiInfo() && m_weighing->AlibiNbr() > 0);

    // The logo replaces the layout's picture only when the file can be read. An unreadable file is
    // logged, the layout keeps the picture it has, and the receipt still prints.
    if (TReportObject *logo = m_report.FindObject(QStringLiteral("LOGO_VALUE"));
        logo && Scale->LogoPrint() && QFileInfo::exists(Scale->LogoPath())) {
        QImageReader reader(Scale->LogoPath());
        QImage image;
        if (reader.read(&image))
            logo->Picture = image;
        else
            Fail(QStringLiteral("EReceiptLogo"), QStringLiteral("%1: %2").arg(Scale->LogoPath(), reader.errorString()));
    }

    const bool photos = Scale->ReceiptPrintGraphic() && Scale->PhotoPrint();
    for (int i = 1; i <= 2; ++i) {
        // Decided anew for each photo and set only by a successful decode, so a missing or damaged
        // first picture hides its own band and leaves the second alone. The view and caption
        // objects are optional in the layout.
        bool shown = false;
        if (photos && Pictures.Count() >= i) {
            TFilePicture *picture = Pictures.At(i - 1);
            QImage image;
            shown = THelpFunctions::LoadJpegFromStream(image, picture->PictureStream);
            if (shown) {
                if (TReportObject *view = m_report.FindObject(QStringLiteral("PHOTO_VALUE_%1").arg(i)))
                    view->Picture = image;
                if (TReportObject *caption = m_report.FindObject(QStringLiteral("PHOTO_CAPTION_%1").arg(i)))
                    caption->SetText(picture->Caption());
            }
        }
        ShowBand(m_report.FindBand(QStringLiteral("MasterDataPhoto%1").arg(i)), shown);
    }

    // Just the row count is set, and the band's visibility stays as in the layout. A single
    // receipt has no series rows, so the count is 0.
    if (TReportBand *series = m_report.FindBand(SeriesBandName))
        series->RowCount = SeriesRows.Count();
}

double TManagerReceipt::SeriesTotal(int kind) const
{
    double total = 0;
    for (const TItemWeighingSeries *row : SeriesRows) {
        switch (kind) {
        case 1:
            total += row->ValueGross;
            break;
        case 2:
            total += row->ValueTare;
            break;
        case 3:
            total += row->ValueNet;
            break;
        default:
            // An unknown kind gives up at the first row; without rows the total is 0 for every
            // kind.
            return 0;
        }
    }
    return total;
}

QString TManagerReceipt::WeightText(double value) const
{
    return THelpFunctions::FloatToText(value, Scale ? Scale->Accuracy() : -1);
}

QString TManagerReceipt::UnitName()
{
    return TManagerDictionaries::Instance()->GetUnitName(m_weighing->IdUnit());
}

QVariant TManagerReceipt::GetReportValue(const QString &variable, int seriesRow)
{
    // Names starting with F_ belong to the whole receipt and names with S_ to the series; _TEXT
    // asks for a caption and _VALUE for data. A known variable without data gives an empty string,
    // while an unknown one gives an invalid QVariant, so keep the two apart when adding cases.
    const QString name = variable.toUpper();
    const TWeighting &weighing = *m_weighing;
    const bool alibi = weighing.AlibiNbr() >= 1;

    if (name.startsWith(QLatin1String("F_"))) {
        if (const int n = VariableNumber(name, QLatin1String("F_"), QLatin1String("_TEXT")); n >= 0) {
            switch (n) {
            case 11:
                return strtxtManagerReports007;
            case 40:
                return strtxtManagerReports005;
            case 41:
                return strtxtManagerReports004;
            case 42:
                return strtxtManagerReports003;
            case 43:
                return strtxtManagerReports002;
            case 44:
                return weighing.IsHandTare() ? strtxtManagerReports052 : QString();
            case 45:
                return alibi ? strtxtManagerReports050 : QString();
            case 46:
                return strtxtManagerReports006;
            case 60:
                // Same condition as the alibi band in PrepareReport, so the text and the band
                // appear together.
                return Scale && Scale->ReceiptIsAlibiInfo() && alibi ? strtxtManagerReports051 : QString();
            default:
                // The number less 20 is the index: F_023_TEXT gives the name of the attribute at
                // index 3 and F_023_VALUE its value. With three or fewer values both are empty.
                if (n >= 20 && n <= 29)
                    return n - 20 < AttributeValues.Count() ? AttributeValues.At(n - 20)->Name() : QString();
                return {};
            }
        }
        if (const int n = VariableNumber(name, QLatin1String("F_"), QLatin1String("_VALUE")); n >= 0) {
            switch (n) {
            case 1:
                return Licensee ? Licensee->Name() : QString();
            case 2:
                return Licensee ? Licensee->Address() : QString();
            case 3:
                return Licensee ? Licensee->Phone() : QString();
            case 4:
                return Licensee ? Licensee->Location() : QString();
            case 10:
                return IsSeries ? strtxtManagerReports062 : FormatMessage(strtxtManagerReports001, weighing.Nbr());
            case 11:
                // The time at which the receipt is prepared; the weighing's own creation time is
                // variable 43.
                return THelpFunctions::DateTimeToText(TClock::Default()->Now());
            case 40:
                return WeightText(weighing.ValueGross()) + QLatin1Char(' ') + UnitName();
            case 41:
                return WeightText(weighing.ValueTare()) + QLatin1Char(' ') + UnitName();
            case 42:
                return WeightText(weighing.ValueNet()) + QLatin1Char(' ') + UnitName();
            case 43:
                return THelpFunctions::DateTimeToText(weighing.CreationDate());
            case 45:
                return alibi ? QString::number(weighing.AlibiNbr()) : QString();
            case 46:
                return TManagerUsers::Instance()->GetUserNameById(weighing.IdAuthor());
            case 70:
                return Scale ? Scale->ReceiptFooter1() : QString();
            case 71:
                return Scale ? Scale->ReceiptFooter2() : QString();
            case 72:
                return Scale ? Scale->ReceiptFooter3() : QString();
            case 73:
                return Scale ? Scale->ReceiptFooter4() : QString();
            default:
                if (n >= 20 && n <= 29)
                    return n - 20 < AttributeValues.Count() ? AttributeValues.At(n - 20)->AttrValueAsString()
                                                            : QString();
                return {};
            }
        }
        return {};
    }

    if (name.startsWith(QLatin1String("S_"))) {
        if (const int n = VariableNumber(name, QLatin1String("S_"), QLatin1String("_TEXT")); n >= 0) {
            // Joined to the caption before formatting, so that the unit's name fills the
            // placeholder. The unit is that of the loaded weighing and heads the column for all
            // rows of the series.
            const QString unit = QStringLiteral(" [%s]");
            switch (n) {
            case 0:
                return strtxtManagerReports061;
            case 1:
                return strtxtManagerReports054;
            case 2:
                return strtxtManagerReports055;
            case 3:
                return FormatMessage(strtxtManagerReports056 + unit, UnitName());
            case 4:
                return FormatMessage(strtxtManagerReports057 + unit, UnitName());
            case 5:
                return FormatMessage(strtxtManagerReports058 + unit, UnitName());
            case 6:
                return strtxtManagerReports060;
            case 10:
                return strtxtManagerReports059;
            default:
                return {};
            }
        }
        if (const int n = VariableNumber(name, QLatin1String("S_"), QLatin1String("_VALUE")); n >= 0) {
            // The series name and the totals are answered before the row is checked, so they can
            // also stand in bands outside the series rows.
            if (n == 0)
                return weighing.SeriesName();
            // The number less 10 is the kind for SeriesTotal: S_012_VALUE asks for kind 2, the sum
            // of the tares.
            if (n >= 11 && n <= 13)
                return WeightText(SeriesTotal(n - 10));
            if (n < 1 || n > 6)
                return {};
            // Outside the series band the row is -1, so a valid row variable gives empty text
            // there instead of reading past the list.
            if (seriesRow < 0 || seriesRow >= SeriesRows.Count())
                return QString();
            const TItemWeighingSeries *row = SeriesRows.At(seriesRow);
            if (n == 1)
                return QString::number(row->Position) + QLatin1Char('.');
            if (!Scale)
                return QString();
            switch (n) {
            case 2:
                return THelpFunctions::DateTimeToText(row->CreationDate());
            case 3:
                return WeightText(row->ValueGross);
            case 4:
                return WeightText(row->ValueTare);
            case 5:
                return WeightText(row->ValueNet);
            // Just 6 arrives here, because other numbers were returned above or have their own
            // case.
            default:
                return row->WeighingNbr;
            }
        }
    }
    return {};
}

QString TManagerReceipt::TemplateFile(const TScale &scale, bool isSeries, const QString &reportsFolder)
{
    const bool graphic = scale.ReceiptPrintGraphic();
    if (isSeries)
        return reportsFolder +
               (graphic ? QStringLiteral("receipt_series_graphic.fr3") : QStringLiteral("receipt_series_matrix.fr3"));
    // The custom file serves graphic and dot-matrix receipts alike, as the way of printing is
    // still chosen by ReceiptPrintGraphic. If the file does not exist, the shipped layout is used
    // without an error.
    const QString custom = scale.ReceiptCustomPath();
    if (!custom.isEmpty() && QFileInfo::exists(custom))
        return custom;
    return reportsFolder + (graphic ? QStringLiteral("receipt_graphic.fr3") : QStringLiteral("receipt_matrix.fr3"));
}

void TManagerReceipt::ApplyPage(TReportPage &page, const TScale &scale)
{
    // Each known size sets both page size and orientation, so nothing of the layout's own page is
    // mixed with the scale's choice.
    switch (scale.IdReceiptWeight()) {
    case 1:
        if (scale.Receipt90Degree()) {
            page.PageSize = QPageSize(QSizeF(210, 297), QPageSize::Millimeter);
            page.Orientation = QPageLayout::Landscape;
        } else {
            page.PageSize = QPageSize(QPageSize::A4);
            page.Orientation = QPageLayout::Portrait;
        }
        break;
    case 2:
        if (scale.Receipt90Degree()) {
            page.PageSize = QPageSize(QSizeF(210, 148), QPageSize::Millimeter);
            page.Orientation = QPageLayout::Portrait;
        } else {
            page.PageSize = QPageSize(QPageSize::A5);
            page.Orientation = QPageLayout::Landscape;
        }
        break;
    default:
        break;
    }
}

TReportPrintTarget TManagerReceipt::PrintTarget(const TScale &scale)
{
    // Carries both the default-printer flag and the printer name, whichever applies; the choice
    // between them is made where the target is used.
    TReportPrintTarget target;
    target.DefaultPrinter = scale.ReceiptDefaultPrinter();
    target.PrinterName = scale.ReceiptPrinterName();
    target.Copies = scale.ReceiptCopyNbr();
    return target;
}

TTextPrintoutOptions TManagerReceipt::TextOptions(const TScale &scale)
{
    // Works from the scale alone and touches no state of the manager, so the options can be built
    // without a loaded receipt.
    TTextPrintoutOptions options;
    options.PrinterModel = scale.IdReceiptESC();
    options.BoxCharacters = scale.ReceiptIsSymGraphic();
    options.Oem = scale.ReceiptIsOEM();
    options.FormFeed = scale.ReceiptIsEndOfPage();
    return options;
}
