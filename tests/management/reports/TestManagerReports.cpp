/*
 * Runs weighing reports on fixture data from the criteria to the finished output. The shared
 * manager checks the criteria, fills its table, and passes it to a preview or to a file writer;
 * the tests then read back pages, PDF or files. Two hooks stand in for the user: a preview factory
 * that records what was rendered, and a file chooser that answers with a preset path. Both are
 * installed after the session and fixture exist, and the manager is freed before the session. The
 * later tests, on permissions, sheets and RTF widths, pass hand-made tables directly to the
 * writers.
 */
#include "ReportFixture.h"
#include "TTestSession.h"
#include "TTestSpreadsheet.h"
#include "cItemLicence.h"
#include "cManagerReports.h"
#include "cReportWriters.h"
#include "uClock.h"
#include "uFormatMessage.h"
#include "uGridExport.h"
#include "uMessageKeys.h"
#include "uReportRenderer.h"
#include "uReportTable.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <utility>

using namespace ReportFixture;

namespace {

// Records what the preview was given: the layout, every page's text and a PDF of the pages.
struct TPreviewRecord
{
    int Shown = 0;
    QString Layout;
    QStringList Pages;
    // Input from the test, not a result: the path to print to, or empty for no PDF.
    QString Pdf;
};

class TRecordingPreview : public IReportPreview
{
public:
    explicit TRecordingPreview(TPreviewRecord &record)
        : m_record(record)
    {}
    void Show(TReportRenderer &renderer) override
    {
        ++m_record.Shown;
        m_record.Layout = QFileInfo(renderer.Layout().SourceName()).fileName();
        // Cleared first, so the record describes the latest preview and does not mix the pages of
        // two runs.
        m_record.Pages.clear();
        for (int i = 0; i < renderer.PageCount(); ++i)
            m_record.Pages.append(renderer.PageText(i));
        if (!m_record.Pdf.isEmpty()) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_record.Pdf);
            renderer.Print(printer);
        }
    }

private:
    // The factory gives the preview away in a unique_ptr, so the results live in a record outside
    // it that can be read after the run.
    TPreviewRecord &m_record;
};

} // namespace

// The report runs on the fixture: the checks and the layout by column count, what the layout is given, the PDF of a
// preview; the export by file ending, read back by independent readers.
class TestManagerReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    TPreviewRecord m_preview;
    // The chooser's answer; an empty path means the user cancelled.
    QString m_chosenFile;
    // Each call appends four entries: title, filters joined with ";;", proposed name and known
    // endings. An empty list proves that the chooser was not asked.
    QStringList m_chooserCalls;
    // One folder serves the whole class, so files from an earlier test or data row can still be
    // there.
    QTemporaryDir m_dir;

    static TManagerReports *Reports() { return TManagerReports::Instance(); }

    // Offers the weighing type's fields and checks those given, in offered order.
    void Check(const QList<int> &fields, int sortField = ReportFieldWeightNbr)
    {
        TInputForReport &criteria = Reports()->Criteria;
        criteria.SetIdWeightingType(WeighingType);
        // Kind 3 uses the start and stop exactly as stored, here all of February 2024.
        criteria.SetDateType(3);
        criteria.SetDateStart(QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
        criteria.SetDateStop(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
        criteria.SetIdSortField(sortField);
        // The offered fields depend on the weighing type, so they are loaded after it is set. A
        // number that is not offered is passed over without an error.
        Reports()->LoadReportFields();
        for (TReportField *field : Reports()->ReportFields)
            field->SetChecked(fields.contains(field->IdField()));
    }

private slots:
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        QVERIFY(Create(*m_session));
        // Expected texts such as 12.50 rely on this scale showing two places.
        TManagerScales::Instance()->FindScale(2)->SetAccuracy(2);
        // A fresh record also clears the PDF path, so only a test that sets one prints.
        m_preview = TPreviewRecord();
        Reports()->ReportsFolder = QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR);
        Reports()->Output.SetPreviewFactory(
            [this](QWidget *) { return std::unique_ptr<IReportPreview>(new TRecordingPreview(m_preview)); });
        m_chooserCalls.clear();
        Reports()->SaveFileChooser = [this](const QString &title, const QStringList &filters, const QString &proposed,
                                            const QStringList &known) {
            m_chooserCalls << title << filters.join(QStringLiteral(";;")) << proposed << known.join(QLatin1Char(' '));
            return m_chosenFile;
        };
    }

    void cleanup()
    {
        // The manager holds lambdas that capture this object and works on the session's data, so
        // it goes before the session.
        FreeManagerReports();
        m_session.reset();
    }

    void ChecksComeFirst_data()
    {
        QTest::addColumn<int>("weighingType");
        QTest::addColumn<int>("sortField");
        QTest::addColumn<QList<int>>("fields");
        // The message as its catalogue number: the texts load with the session, after the data.
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("layout");
        // Type and sort are both missing here while the four fields are fine; message 9 shows that
        // the type is checked first.
        QTest::newRow("no type before no sort") << 0 << 0 << QList<int>{-7, -2, -5, -3} << 9 << "";
        QTest::newRow("no sort") << WeighingType << 0 << QList<int>{-7, -2, -5, -3} << 37 << "";
        // Three and sixteen fields fall just outside the limits and give the same message. Four
        // and fifteen are the accepted ends, and the count picks the layout with two digits, so 4
        // gives "04".
        QTest::newRow("3 fields") << WeighingType << -7 << QList<int>{-7, -2, -3} << 46 << "";
        QTest::newRow("16 fields") << WeighingType << -7
                                   << QList<int>{-7, -6, -2, -5, -4, -3, 301, 302, 303, 304, 305, 306, 307, 308, 309, 1}
                                   << 46 << "";
        QTest::newRow("4 fields") << WeighingType << -7 << QList<int>{-7, -2, -5, -3} << 0 << "rep_weight_04_A4.fr3";
        QTest::newRow("15 fields") << WeighingType << -7
                                   << QList<int>{-7, -6, -2, -5, -4, -3, 301, 302, 303, 304, 305, 306, 307, 308, 309}
                                   << 0 << "rep_weight_15_A4.fr3";
    }

    void ChecksComeFirst()
    {
        QFETCH(int, weighingType);
        QFETCH(int, sortField);
        QFETCH(QList<int>, fields);
        QFETCH(int, message);
        QFETCH(QString, layout);
        const QHash<int, QString> texts = {
            {0, QString()}, {9, strtxtManagerReports009}, {37, strtxtManagerReports037}, {46, strtxtManagerReports046}};
        Check(fields, sortField);
        // Replaced only now, because Check needs the real type to have any fields to offer.
        Reports()->Criteria.SetIdWeightingType(weighingType);
        TResultRec result;
        Reports()->ShowReport(result);
        QCOMPARE(result.Message, texts.value(message));
        QCOMPARE(result.Ok, message == 0);
        // For a refused run the expected layout is empty, which shows that the preview was not
        // reached.
        QCOMPARE(m_preview.Layout, layout);
        // The table never outlives a run.
        QVERIFY(!Reports()->DataTable.IsOpen());
    }

    void MissingLayoutAndNothingFound()
    {
        Check({-7, -2, -5, -3});
        // The temporary folder holds no layout for four columns, so the run fails before any
        // preview and gives no message.
        Reports()->ReportsFolder = m_dir.path();
        TResultRec result;
        Reports()->ShowReport(result);
        QVERIFY(!result.Ok);
        QVERIFY(result.Message.isEmpty());
        QCOMPARE(m_preview.Shown, 0);

        // A layout that does not load goes to the exception log, without a message and without a preview.
        QFile broken(m_dir.filePath(QStringLiteral("rep_weight_04_A4.fr3")));
        // The elements are left unclosed, so the file is found and can be read but is not
        // well-formed.
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("<layout version=\"1\"><page>") > 0);
        broken.close();
        Reports()->ShowReport(result);
        QVERIFY(!result.Ok);
        QVERIFY(result.Message.isEmpty());
        QCOMPARE(m_preview.Shown, 0);
        QVERIFY(!Reports()->DataTable.IsOpen());
        broken.remove();

        Reports()->ReportsFolder = QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR);
        // The period starts in 2030 with an open end, later than any weighing in the fixture. The
        // layout is available again, so the message can only be about the missing rows.
        Reports()->Criteria.SetDateStart(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
        Reports()->Criteria.SetDateStop(QDateTime());
        Reports()->ShowReport(result);
        QCOMPARE(result.Message, strtxtManagerReports010);
        Reports()->ExportToExcel(result);
        QCOMPARE(result.Message, strtxtManagerReports010);
        // The export looks for rows before it asks for a file, so the user is not made to choose a
        // name for nothing.
        QVERIFY(m_chooserCalls.isEmpty());
    }

    void WhatTheLayoutShows()
    {
        Check({-2, -5, -4, -3}, ReportFieldDate);
        Reports()->Criteria.SetSortDescending(true);
        // Without a start the period text shows "---" in its place.
        Reports()->Criteria.SetDateStart(QDateTime());
        m_preview.Pdf = m_dir.filePath(QStringLiteral("report.pdf"));
        TResultRec result;
        Reports()->ShowReport(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(m_preview.Shown, 1);
        const QHash<QString, QString> &vars = Reports()->LastVariables;
        QCOMPARE(vars.value("COL1"), strtxtManagerReports029);
        QCOMPARE(vars.value("COL2"), strtxtManagerReports032);
        QCOMPARE(vars.value("COL4"), strtxtManagerReports030);
        QVERIFY(
            vars.value("report_period").startsWith(FormatMessage(strtxtManagerReports012, QVariantList{"---", ""})));
        // No licence source is set in this test, so the name is empty and the report still runs.
        QCOMPARE(vars.value("licence_name"), QString());
        QCOMPARE(vars.value("scale_name"), strtxtManagerReports017);
        QCOMPARE(vars.value("weighting_type"), QStringLiteral("Report type"));
        QCOMPARE(vars.value("sorting"), FormatMessage(strtxtManagerReports035, QVariantList{strtxtManagerReports029}));
        QCOMPARE(vars.value("txt_sum"), strtxtManagerReports025);

        // Weights are printed with the locale's decimal sign, so the expected texts are built with
        // it: 12.50 or 12,50.
        const QString point = QLocale().decimalPoint();
        const auto number = [&point](const char *whole, const char *fraction) {
            return QString::fromLatin1(whole) + point + QString::fromLatin1(fraction);
        };
        const QString page = m_preview.Pages.value(0);
        QVERIFY2(page.contains(strtxtManagerReports043 + number("39", "50")), qPrintable(page));
        QVERIFY(page.contains(strtxtManagerReports045 + number("31", "25")));
        // Formatted weights at the scale's places; general text without a scale. Newest first.
        QVERIFY(page.contains(number("12", "50") + u'\n' + number("2", "25") + u'\n' + number("10", "25")));
        QVERIFY(page.indexOf(QStringLiteral("3/2024")) < 0);
        QVERIFY(page.indexOf(number("7", "00")) < page.indexOf(number("12", "50")));

        // An outside program reads the printed PDF, so this check does not lean on the renderer's
        // own page text. The "-" sends the text to standard output.
        const QString pdf = RunTestProgram(QStringLiteral("pdftotext"), {m_preview.Pdf, QStringLiteral("-")});
        // One page in all, so both the page number and the page count are 1.
        const QString pages =
            strtxtManagerReports026 + QStringLiteral(" 1 ") + strtxtManagerReports027 + QStringLiteral(" 1");
        QVERIFY2(pdf.contains(pages), qPrintable(pdf));
        QVERIFY(pdf.contains(number("12", "50")));
        QVERIFY(pdf.contains(strtxtManagerReports043 + number("39", "50")));
    }

    void NoWeightColumnAndLicensee()
    {
        // Four fields pass the count check, but none of them is a weight. That is why the sum
        // label is empty and neither total appears on the page.
        Check({-7, -6, -2, 307});
        TLicence licence;
        licence.SetName(QStringLiteral("Gravel & Sons"));
        licence.SetAddress(QStringLiteral("Quarry Road 1"));
        // The lambda returns the address of a local object, so it is valid only until this test
        // ends; cleanup frees the manager before another run could call it.
        Reports()->LicenceSource = [&licence] { return &licence; };
        TResultRec result;
        Reports()->ShowReport(result);
        QVERIFY(result.Ok);
        QCOMPARE(Reports()->LastVariables.value("txt_sum"), QString());
        QCOMPARE(Reports()->LastVariables.value("licence_address"), QStringLiteral("Quarry Road 1"));
        const QString page = m_preview.Pages.value(0);
        // The name reaches the page with a plain "&", not as an escaped entity.
        QVERIFY(page.startsWith(QStringLiteral("Gravel & Sons\nQuarry Road 1")));
        QVERIFY(!page.contains(strtxtManagerReports043));
        QVERIFY(!page.contains(strtxtManagerReports045));
    }

    void ExportByEnding_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::newRow("xls") << "a.xls"
                             << "xls";
        // An ending that is not recognised falls back to xls, and the XLSX row shows that upper
        // case is accepted.
        QTest::newRow("other ending") << "a.dat"
                                      << "xls";
        QTest::newRow("xlsx") << "a.XLSX"
                              << "xlsx";
        QTest::newRow("html") << "a.html"
                              << "html";
        QTest::newRow("htm") << "a.htm"
                             << "html";
        QTest::newRow("rtf") << "a.rtf"
                             << "rtf";
    }

    void ExportByEnding()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        // Three columns export; the export has no column limit of its own.
        Check({-7, -2, -5, 306});
        Reports()->ReportFields.At(0)->SetChecked(true);
        // Check ticked four fields, and taking the date away leaves three, a count that ShowReport
        // refuses.
        for (TReportField *field : Reports()->ReportFields)
            if (field->IdField() == ReportFieldDate)
                field->SetChecked(false);
        m_chosenFile = m_dir.filePath(file);
        TResultRec result;
        Reports()->ExportToExcel(result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(m_chooserCalls.value(0), strtxtManagerReports049);
        QVERIFY(m_chooserCalls.value(1).startsWith(QStringLiteral("Excel files (*.xls)")));
        // The proposed name is a fixed text plus today's date by the default clock, year first.
        QCOMPARE(m_chooserCalls.value(2),
                 strtxtFormReportCreator003 + TClock::Default()->Now().date().toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(!Reports()->DataTable.IsOpen());

        QFile written(m_chosenFile);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        if (kind == QLatin1String("html")) {
            QVERIFY(bytes.contains("<th>" + strtxtManagerReports028.toUtf8() + "</th>"));
            // Either spelling of the apostrophe is valid HTML, and the weight may carry a point or
            // a comma, so both forms are accepted.
            QVERIFY(bytes.contains("<td>O&#x27;Brien_%</td>") || bytes.contains("<td>O'Brien_%</td>"));
            QVERIFY(bytes.contains(">12.5<") || bytes.contains(">12,5<"));
            return;
        }
        if (kind == QLatin1String("rtf")) {
            QVERIFY(bytes.startsWith("{\\rtf1"));
            QVERIFY(bytes.contains("O'Brien_%\\cell"));
            return;
        }
        // The first bytes show the real format whatever the file is called: a.dat must begin like
        // a.xls, while an xlsx is a ZIP archive and begins with PK.
        QVERIFY(bytes.startsWith(kind == QLatin1String("xls") ? QByteArray("\xD0\xCF\x11\xE0", 4) : QByteArray("PK")));
        const QJsonArray sheets = ReadBackSpreadsheet(m_chosenFile);
        QCOMPARE(sheets.size(), 1);
        const QJsonObject sheet = sheets.at(0).toObject();
        QCOMPARE(sheet.value("name").toString(), strtxtManagerReports047);
        const QJsonArray rows = sheet.value("rows").toArray();
        // A header and three weighings. A cell is read back as a pair, its type first and its text
        // second.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).toArray().at(0).toArray().at(1).toString(), strtxtManagerReports028);
        const QJsonArray first = rows.at(1).toArray();
        QCOMPARE(first.at(0).toArray().at(1).toString(), QStringLiteral("1/2024"));
        // The weight is stored as a number at its own precision, 12.5, and not as the text 12.50
        // that the printed report shows.
        QCOMPARE(first.at(1).toArray().at(0).toString(), QStringLiteral("float"));
        QCOMPARE(first.at(1).toArray().at(1).toString(), QStringLiteral("12.5"));
        QCOMPARE(first.at(2).toArray().at(1).toString(), QStringLiteral("O'Brien_%"));
    }

    void ExportCancelledOrUnwritable()
    {
        Check({-7, -2, -5, -3});
        // Cancelling is not an error: the result is not Ok, but there is no message to show. The
        // failed writes below must bring one.
        m_chosenFile.clear();
        TResultRec result;
        Reports()->ExportToExcel(result);
        QVERIFY(!result.Ok);
        QVERIFY(result.Message.isEmpty());

        // A target that cannot be written (a folder of that name) stays as it was.
        const QString blocked = m_dir.filePath(QStringLiteral("blocked.xls"));
        // The folder inside keeps "blocked.xls" from being empty, so it cannot simply be replaced
        // by a file.
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
        m_chosenFile = blocked;
        Reports()->ExportToExcel(result);
        QVERIFY(!result.Ok);
        QVERIFY(!result.Message.isEmpty());
        QVERIFY(QFileInfo(blocked + QStringLiteral("/inside")).isDir());

        // A target in a folder that cannot be written keeps the file that was there.
        const QString folder = m_dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        m_chosenFile = folder + QStringLiteral("/old.xls");
        QFile old(m_chosenFile);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        // Only the folder loses its write permission; old.xls could still be opened and
        // overwritten. Its unchanged content shows that a failed export does not empty the old
        // file first.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Root is not held back by permissions, so the probe tries a real write and the test is
        // skipped if that succeeds.
        if (QFileInfo(folder).isWritable() && QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
            QSKIP("the folder stays writable (running as root)");
        Reports()->ExportToExcel(result);
        // Given back before the checks, since a failing check leaves the function at once and the
        // temporary folder could then not be removed.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!result.Ok);
        QVERIFY(!result.Message.isEmpty());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // Every file an export writes gets the same permissions, whatever its format: a new one those of the user's
    // umask, a replaced one its own.
    void ExportedFilesFollowTheUmask_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("replacing");
        // The last two endings go through the delimited list writer and the others through the
        // report writer, and both have to follow the same rule.
        for (const char *name : {"a.xls", "a.xlsx", "a.html", "a.rtf", "a.csv", "a.txt"}) {
            QTest::addRow("%s, new", name) << QString::fromLatin1(name) << false;
            QTest::addRow("%s, replacing", name) << QString::fromLatin1(name) << true;
        }
    }
    void ExportedFilesFollowTheUmask()
    {
        QFETCH(QString, file);
        QFETCH(bool, replacing);
        TReportTable table;
        table.Open({{QStringLiteral("field_3"), QMetaType::fromType<QString>(), QStringLiteral("Number"), 10, true}});
        table.AppendRow({QStringLiteral("N1")});
        const QString path = m_dir.filePath(file);
        // The folder is shared by all data rows, and the row before may have left a file of this
        // name.
        QFile::remove(path);
        // This is 0664, which differs from the 0640 of a new file, so the replacing case cannot
        // pass by taking the umask's result.
        const QFile::Permissions old =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther;
        if (replacing) {
            QFile existing(path);
            QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("old") == 3);
            existing.close();
            QVERIFY(existing.setPermissions(old));
        }
        // The umask belongs to the whole process, so it is put back before the first check that
        // could leave the function. A new file opened with 0666 under 027 ends up as 0640.
        const mode_t umask = ::umask(027);
        bool written = false;
        const bool list = file.endsWith(QLatin1String(".csv")) || file.endsWith(QLatin1String(".txt"));
        if (list) {
            QString error;
            bool more = true;
            const auto next = [&more](QStringList &row) {
                row << QStringLiteral("N1");
                // The first call returns true with one row and sets the flag to false, so the
                // second call ends the list.
                return std::exchange(more, false);
            };
            written = WriteDelimitedList(path, {QStringLiteral("Number")}, next, QStringLiteral(";"),
                                         file.endsWith(QLatin1String(".csv")), {}, error);
        } else {
            written = WriteReportFile(path, ReportFormatOfFile(path), table, QStringLiteral("Sheet")).Ok;
        }
        ::umask(umask);
        QVERIFY(written);
        // Qt also reports what the current user may do, as separate flags. The mask keeps owner,
        // group and others only.
        const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                       QFile::ExeOther;
        QCOMPARE(QFile::permissions(path) & all,
                 replacing ? old : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }

    void XlsGoesOnInFurtherSheets()
    {
        TReportTable table;
        // The id column is marked as not shown, and the read-back rows begin with "Number", so it
        // is left out of the file.
        table.Open({{QStringLiteral("id_weighing"), QMetaType::fromType<int>(), QString(), 0, false},
                    {QStringLiteral("field_3"), QMetaType::fromType<QString>(), QStringLiteral("Number"), 70, true},
                    {QStringLiteral("field_7"), QMetaType::fromType<double>(), QStringLiteral("Net"), 35, true},
                    {QStringLiteral("field_8"), QMetaType::fromType<QDateTime>(), QStringLiteral("Date"), 70, true}});
        const QDateTime start(QDate(2024, 2, 1), QTime(6, 0));
        for (int i = 0; i < 70000; ++i)
            table.AppendRow({i + 1, QStringLiteral("N%1").arg(i + 1), i * 0.5, start.addSecs(i * 60)});
        const QString path = m_dir.filePath(QStringLiteral("big.xls"));
        // The title holds characters that Excel does not allow in a sheet name. The colon, slash
        // and brackets are dropped, which gives "Weighing report export1", and the second sheet
        // adds " (2)".
        QVERIFY(WriteReportFile(path, TReportFileFormat::Xls, table, QStringLiteral("Weighing report: export/[1]")).Ok);
        const QJsonArray sheets = ReadBackSpreadsheet(path);
        QCOMPARE(sheets.size(), 2);
        QCOMPARE(sheets.at(0).toObject().value("name").toString(), QStringLiteral("Weighing report export1"));
        QCOMPARE(sheets.at(1).toObject().value("name").toString(), QStringLiteral("Weighing report export1 (2)"));
        // Runs on across the sheets, so a row lost or repeated at the break shifts each value
        // after it. Row 0 is skipped because the header is repeated on every sheet.
        int next = 1;
        for (const QJsonValue &sheet : sheets) {
            const QJsonArray rows = sheet.toObject().value("rows").toArray();
            QCOMPARE(rows.at(0).toArray().at(0).toArray().at(1).toString(), QStringLiteral("Number"));
            for (int r = 1; r < rows.size(); ++r, ++next) {
                const QJsonArray row = rows.at(r).toArray();
                QCOMPARE(row.at(0).toArray().at(1).toString(), QStringLiteral("N%1").arg(next));
                QCOMPARE(row.at(1).toArray().at(1).toString().toDouble(), (next - 1) * 0.5);
                QCOMPARE(row.at(2).toArray().at(0).toString(), QStringLiteral("datetime"));
                QCOMPARE(row.at(2).toArray().at(1).toString(),
                         start.addSecs((next - 1) * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            }
        }
        // It starts at 1 and moves on once per row, so 70001 means that all 70000 rows were read.
        QCOMPARE(next, 70001);
        // An xls sheet ends at 65536 rows. The header takes one, so the first sheet holds 65535
        // weighings and the second the remaining 4465.
        QCOMPARE(sheets.at(0).toObject().value("rows").toArray().size(), 65536);
    }

    // The RTF table takes the printable width of its page (A4, upright for up to eight columns, turned for more), the
    // columns in proportion to their shown widths, the same in every row.
    void RtfTableFitsThePage_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<bool>("turned");
        QTest::newRow("four columns") << QList<int>{70, 35, 110, 200} << false;
        QTest::newRow("eight columns") << QList<int>{35, 35, 35, 40, 70, 110, 110, 200} << false;
        QTest::newRow("fifteen wide columns") << QList<int>(15, 200) << true;
        // A column without a width counts as 20, so the shares are 20, 70 and 70 of 160, and the
        // first gets an eighth of the page.
        QTest::newRow("a column without a width") << QList<int>{0, 70, 70} << false;
    }

    void RtfTableFitsThePage()
    {
        QFETCH(QList<int>, widths);
        QFETCH(bool, turned);
        // The hidden id column comes first in the table but must not get a cell, so each row has
        // as many edges as there are widths.
        QList<TReportTable::TColumn> columns{{QStringLiteral("id_weighing"), QMetaType::fromType<int>(), {}, 0, false}};
        for (int i = 0; i < widths.size(); ++i)
            columns.append({TReportTable::FieldName(301 + i), QMetaType::fromType<QString>(),
                            QStringLiteral("Column %1").arg(i + 1), widths.at(i), true});
        TReportTable table;
        table.Open(columns);
        table.AppendRow(QVariantList{1} + QVariantList(widths.size(), QStringLiteral("a value")));
        table.AppendRow(QVariantList{2} + QVariantList(widths.size(), QStringLiteral("another value")));
        const QString rtf = QString::fromLatin1(ReportToRtf(table));

        // Returns the number behind the first occurrence of a control word, or -1 if the word is
        // missing.
        const auto control = [&rtf](const QString &word) {
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("\\\\%1(\\d+)").arg(word)).match(rtf);
            return match.hasMatch() ? match.captured(1).toInt() : -1;
        };
        const int paper = control(QStringLiteral("paperw"));
        const int printable = paper - control(QStringLiteral("margl")) - control(QStringLiteral("margr"));
        // RTF measures in twips, twentieths of a point, and A4 is 11906 by 16838 of them. A turned
        // page swaps the two and also needs the landscape word.
        QCOMPARE(paper, turned ? 16838 : 11906);
        QCOMPARE(control(QStringLiteral("paperh")), turned ? 11906 : 16838);
        QCOMPARE(rtf.contains(QLatin1String("\\landscape")), turned);
        QVERIFY(printable > 0);

        // Each row starts with \trowd, so the part before the first one is dropped. The header and
        // two data rows remain.
        const QStringList rows = rtf.split(QStringLiteral("\\trowd")).mid(1);
        const QRegularExpression cellEdge(QStringLiteral("\\\\cellx(\\d+)"));
        QCOMPARE(rows.size(), 3);
        double shownTotal = 0;
        // The same minimum of 20 is applied here as in the cell check below, so that the shares
        // add up to the whole.
        for (int width : widths)
            shownTotal += std::max(width, 20);
        for (const QString &row : rows) {
            QList<int> edges;
            for (const QRegularExpressionMatch &match : cellEdge.globalMatch(row))
                edges << match.captured(1).toInt();
            QCOMPARE(edges.size(), widths.size());
            QVERIFY2(edges.last() <= printable, qPrintable(QStringLiteral("%1 > %2").arg(edges.last()).arg(printable)));
            // Rounding may cost less than one twip per column, so a table of four columns ends at
            // most 3 twips short of the printable width.
            QVERIFY(edges.last() > printable - widths.size());
            for (int i = 0; i < edges.size(); ++i) {
                // \cellx gives the right edge of a cell counted from the row's start, so a width
                // is the difference from the edge before. For widths 70, 35, 110 and 200 the
                // second cell must take 35/415 of the printable width, give or take one twip.
                const int cell = edges.at(i) - (i == 0 ? 0 : edges.at(i - 1));
                QVERIFY(qAbs(cell - printable * std::max(widths.at(i), 20) / shownTotal) <= 1.0);
            }
        }
    }
};

// Page rendering and QPrinter need a GUI application, so the full main is used here.
QTEST_MAIN(TestManagerReports)
#include "TestManagerReports.moc"
