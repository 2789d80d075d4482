#pragma once

#include "uTypes.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

class TReportTable;

enum class TReportFileFormat
{
    Xls,
    Xlsx,
    Html,
    Rtf
};

// The format of a file name: .htm and .html HTML, .rtf RTF, .xlsx XLSX, anything else XLS (any letter case).
TReportFileFormat ReportFormatOfFile(const QString &path);

// Writes the table's visible columns, captions as the header row and one row per table row with typed cells, in
// the format given. The file is written in place as every file the program saves (THelpFunctions::WriteFileInPlace),
// so a failed write keeps the file that was there; Message then says why.
TResultRec WriteReportFile(const QString &path, TReportFileFormat format, const TReportTable &table,
                           const QString &sheetName);

// A cell as the report shows it: empty for null, numbers and dates in the program's formats.
QString ReportCellText(const QVariant &value);

// The bytes of the formats written by our own code.
QByteArray ReportToHtml(const TReportTable &table);
QByteArray ReportToRtf(const TReportTable &table);
QByteArray ReportToXls(const TReportTable &table, const QString &sheetName);

// The sheet name of a spreadsheet: at most 31 characters, without []:*?/\.
QString ReportSheetName(const QString &name);
// A spreadsheet sheet holds at most this many data rows below its header row; further rows go to further sheets.
inline constexpr int XlsRowsPerSheet = 65535;
