/*
 * Runs external programs and turns their output into test data. The spreadsheet reader is a Python
 * script passed on the command line; it prints JSON, which is parsed here. A failed run gives an
 * empty string and so an empty array.
 */
#include "TTestSpreadsheet.h"

#include <QJsonDocument>
#include <QProcess>

QString RunTestProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start also ends here, because waitForFinished() then returns false.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QJsonArray ReadBackSpreadsheet(const QString &path)
{
    // Values travel as text made by str(), so 5 in an .xls file comes back as "5.0" with type
    // "float". An empty cell has the text "None" from openpyxl but "" from xlrd. An .xls date is a
    // plain number until the workbook's datemode turns it into a date.
    static const char *script = R"(
import json, sys
path = sys.argv[1]
out = []
if path.lower().endswith('.xlsx'):
    import openpyxl
    book = openpyxl.load_workbook(path, read_only=True)
    for sheet in book.worksheets:
        rows = [[[type(c).__name__, str(c)] for c in row] for row in sheet.iter_rows(values_only=True)]
        out.append({'name': sheet.title, 'rows': rows})
else:
    import xlrd
    book = xlrd.open_workbook(path)
    for sheet in book.sheets():
        rows = []
        for r in range(sheet.nrows):
            row = []
            for c in sheet.row(r):
                if c.ctype == xlrd.XL_CELL_DATE:
                    row.append(['datetime', str(xlrd.xldate.xldate_as_datetime(c.value, book.datemode))])
                else:
                    row.append([{0: 'NoneType', 1: 'str', 2: 'float'}.get(c.ctype, str(c.ctype)), str(c.value)])
            rows.append(row)
        out.append({'name': sheet.name, 'rows': rows})
print(json.dumps(out))
)";
    return QJsonDocument::fromJson(RunTestProgram(QStringLiteral("/usr/bin/python3"),
                                                  {QStringLiteral("-c"), QString::fromUtf8(script), path})
                                       .toUtf8())
        .array();
}
