/*
 * Writes lists as delimited text and tells the list format from a file name. WriteDelimitedList
 * pulls one row at a time from a callback, so the list need not be in memory as a whole, and sends
 * the header and each row through DelimitedLine. The writer knows nothing of TListFileFormat: the
 * caller passes the separator and the quoting that suit it. The only state is the installed path
 * chooser.
 */
#include "uGridExport.h"

#include "frmAppMessages.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uSaveFileDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Shared by ChooseListPath and SetListPathChooser; while it is empty the save dialog is used.
TListPathChooser &Chooser()
{
    static TListPathChooser chooser;
    return chooser;
}

const char *const LineEnd = "\r\n";

} // namespace

TListFileFormat ListFileFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toUpper();
    // A name ending in a point has no extension, so "list.csv." is None.
    if (QFileInfo(path).fileName().endsWith(QLatin1Char('.')))
        return TListFileFormat::None;
    if (suffix == QLatin1String("TXT"))
        return TListFileFormat::Txt;
    if (suffix == QLatin1String("CSV"))
        return TListFileFormat::Csv;
    if (suffix == QLatin1String("XLS"))
        return TListFileFormat::Xls;
    return TListFileFormat::None;
}

TListFileFormat ChosenListFileFormat(const QString &path)
{
    const TListFileFormat format = ListFileFormatOf(path);
    // Only this function shows a message; ListFileFormatOf can be asked silently.
    if (format == TListFileFormat::None)
        ShowWarningMessage(FormatMessage(strtxtFormWeightingList024, QDir::toNativeSeparators(path)));
    return format;
}

QString DelimitedLine(const QStringList &values, const QString &separator, bool quoted, const QList<int> &numbers)
{
    QStringList cells;
    cells.reserve(values.size());
    // Between quotes, separators and line breaks may stay as they are, and numbers is not needed:
    // a"b becomes "a""b".
    if (quoted) {
        for (QString value : values)
            cells << QLatin1Char('"') + value.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
        return cells.join(separator);
    }
    const QString decimalPoint = THelpFunctions::NumberLocale().decimalPoint();
    const QString otherSeparator = separator == QLatin1String(",") ? QStringLiteral(";") : QStringLiteral(",");
    // The pair comes first in the pattern, so CRLF becomes one blank and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (int i = 0; i < values.size(); ++i) {
        QString value = values.at(i);
        // This must come before the separator is exchanged, which would turn "12,50" into "12;50"
        // instead of "12.50".
        if (numbers.contains(i) && decimalPoint == separator)
            value.replace(decimalPoint, QStringLiteral("."));
        // Replacing an empty text would insert the other separator around every character.
        if (!separator.isEmpty())
            value.replace(separator, otherSeparator);
        cells << value.replace(lineBreak, QStringLiteral(" "));
    }
    return cells.join(separator);
}

bool WriteDelimitedList(const QString &path, const QStringList &header,
                        const std::function<bool(QStringList &row)> &nextRow, const QString &separator, bool quoted,
                        const QList<int> &numbers, QString &error)
{
    return THelpFunctions::WriteFileInPlace(
        path,
        [&](QIODevice &file) {
            file.write("\xEF\xBB\xBF");
            // The header is all text, so no number positions are passed.
            file.write(DelimitedLine(header, separator, quoted).toUtf8());
            file.write(LineEnd);
            QStringList row;
            while (nextRow(row)) {
                file.write(DelimitedLine(row, separator, quoted, numbers).toUtf8());
                file.write(LineEnd);
                // Each call of nextRow gets an empty row and can simply append its values.
                row.clear();
            }
            return true;
        },
        error);
}

QString ChooseListPath(QWidget *parent, const QString &title)
{
    if (Chooser())
        return Chooser()(parent, title);
    return ChooseSaveFileName(parent, TFileKind::ListExport, title,
                              {QCoreApplication::translate("TGridExport", "Text file (*.txt)"),
                               QCoreApplication::translate("TGridExport", "Csv file (*.csv)"),
                               QCoreApplication::translate("TGridExport", "Excel file (*.xls)")});
}

void SetListPathChooser(TListPathChooser chooser)
{
    Chooser() = std::move(chooser);
}
