#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The format a list file is written in, chosen by the file's extension (any case).
enum class TListFileFormat
{
    None,
    Txt,
    Csv,
    Xls,
};

// ".txt", ".csv" and ".xls" in any case; anything else None.
TListFileFormat ListFileFormatOf(const QString &path);
// The same for a chosen list file; None after a warning that names the file and the three extensions, so that a list
// is never left unwritten without a word.
TListFileFormat ChosenListFileFormat(const QString &path);

// One line of a CSV or TXT list: the values joined by the separator; in CSV each value between double quotes with
// its own quotes doubled, in TXT as it stands.
QString DelimitedLine(const QStringList &values, const QString &separator, bool quoted);

// Writes a list as text (UTF-8 with a byte order mark, CRLF line ends): the header, then the rows that nextRow gives
// until it returns false. The file is replaced only when everything was written; false with the reason in error
// otherwise.
bool WriteDelimitedList(const QString &path, const QStringList &header,
                        const std::function<bool(QStringList &row)> &nextRow, const QString &separator, bool quoted,
                        QString &error);

// The list save dialog (ChooseSaveFileName): a name that does not end in ".txt", ".csv" or ".xls" gets the extension
// of the chosen file type, a question before an existing file is replaced.
// Returns the chosen path, empty when cancelled. Tests install their own chooser.
using TListPathChooser = std::function<QString(QWidget *parent, const QString &title)>;
QString ChooseListPath(QWidget *parent, const QString &title);
void SetListPathChooser(TListPathChooser chooser);
