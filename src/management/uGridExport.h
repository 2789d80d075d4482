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

// One line of a CSV or TXT list: the values joined by the separator. CSV puts each value between double quotes with
// its own quotes doubled. TXT has no quotes, so every line is kept to split into the columns it was written from:
// a number (numbers: the positions of the values that are numbers in the workstation's number format, a unit after
// them allowed) whose decimal separator is the field separator is written with a point ("12.50" where the grid shows
// "12,50"); in a text, the field separator becomes the other one of the two ("a, b" is written "a; b" with the comma,
// "a;b" is written "a,b" with the semicolon) and a line break a blank.
QString DelimitedLine(const QStringList &values, const QString &separator, bool quoted, const QList<int> &numbers = {});

// Writes a list as text (UTF-8 with a byte order mark, CRLF line ends): the header, then the rows that nextRow gives
// until it returns false, each as DelimitedLine writes it. The file is replaced only when everything was written;
// false with the reason in error otherwise.
bool WriteDelimitedList(const QString &path, const QStringList &header,
                        const std::function<bool(QStringList &row)> &nextRow, const QString &separator, bool quoted,
                        const QList<int> &numbers, QString &error);

// The list save dialog (ChooseSaveFileName): a name that does not end in ".txt", ".csv" or ".xls" gets the extension
// of the chosen file type, a question before an existing file is replaced.
// Returns the chosen path, empty when cancelled. Tests install their own chooser.
using TListPathChooser = std::function<QString(QWidget *parent, const QString &title)>;
QString ChooseListPath(QWidget *parent, const QString &title);
void SetListPathChooser(TListPathChooser chooser);
