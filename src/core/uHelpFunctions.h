#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAbstractItemView;
class QDateTime;
class QImage;
class QIODevice;
class QWidget;
struct TFormatNumRec;
struct TResultRec;
struct TSearcherInput;

// Routines shared by every subsystem. They keep no state between calls (the scratch folder aside, which is made
// once per run). Folder paths always end in "/".
class THelpFunctions
{
public:
    // Removes the blanks, characters with codes 0 to 32, from both ends (QString::trimmed() removes other ones).
    static QString StripBlanks(const QString &text);

    // Folders and files. The data folder is $QUARVEL_DATA_DIR, else the shared data location + "Kadmerix/Ombrel/";
    // asking for any path below it creates the data folder and its subfolders database/ (owner only), logs/,
    // custom_receipt/ and logos/ when they are missing. The log and language files themselves are never created.
    static QString GetDataFolder();
    static QString GetDatabaseFolder();
    static QString GetLanguageDbFile();
    static QString GetExceptionLogFile();
    static QString GetCustomReceiptFolder();
    static QString GetLogosFolder();
    // The folder of the running program and the files shipped with it.
    static QString GetProgramFolder();
    static QString GetReportsFolder();
    static QString GetReportLocalizationFolder();
    static QString GetCameraHelpExePath();
    // A private scratch folder (owner only) for list exports, snapshots and previews; made on first use and
    // removed when the program ends.
    static QString GetInternetCacheFolder();

    // Weights by a scale's accuracy. decimals >= 0: fixed-point text with exactly that many decimals, the default
    // locale's decimal separator and no group separators, rounded half away from zero at the first dropped digit
    // of the value's 18-digit expansion and cut to at most 15 significant digits; an integer part of more than 15
    // digits gives the exponent form. decimals < 0: the shortest general form with up to 15 significant digits.
    // The workstation's number format without group separators: how numbers are shown, typed and read back.
    static QLocale NumberLocale();
    static QString FloatToText(double value, int decimals);
    static QString FloatToText2(double value) { return FloatToText(value, 2); }
    // The value of FloatToText's text: what a weight is stored and compared as.
    static double RoundValue(double value, int decimals);
    static double RoundValue2(double value) { return RoundValue(value, 2); }

    // Series numbers: format 0 is today's date as "yyyy/MM/dd/" followed by the running number; other formats have
    // no prefix. "Today" comes from the default clock.
    static QString GetSeriesNumberPrefix(int seriesFormat);
    static void ParseSeriesNumber(const QString &text, int seriesFormat, TFormatNumRec &result);

    // The serial port names (ttyS0, ttyUSB0...) sorted as text. With no ports, returns 0 and leaves the list alone;
    // otherwise replaces the list's content (when one is given) and returns the count.
    static int GetComPorts(QStringList *list);

    // Size in KiB rounded to the nearest, halves to even; 0 for a missing file.
    static int GetFileSizeKB(const QString &path);
    // Copies source over target; false when the source is missing or the copy fails.
    static bool CopyFileOverwrite(const QString &source, const QString &target);
    // Creates the folder with its missing parents; true when it exists. A relative name whose first part does not
    // exist gives false.
    static bool ForceDirectories(const QString &path);
    // Writes a file through write, given the open device, beside the target and then puts it in its place, so a failed
    // write keeps the file that was there. Every file the program saves for the user goes this way and so gets the
    // same permissions: a new file those of the user's umask (read and write for all, less the umask), a replaced
    // file its own. False with the reason in error when write returned false or the file could not be written or
    // replaced.
    static bool WriteFileInPlace(const QString &path, const std::function<bool(QIODevice &device)> &write,
                                 QString &error);
    // Asks the desktop to open the file (QDesktopServices). With the program's opener installed (InstallFileOpener),
    // that is the desktop's opener xdg-open, in the environment of started programs, and OpenFile waits for its
    // verdict on a local event loop that leaves user input for later: the opener tells by its exit code whether it
    // found and started an application for the file, which a detached start would never learn. True then when it
    // ended with success, or when it still runs after OpenerVerdictMs (on some desktops it runs the application in
    // its foreground and ends only when that one closes, so it has found one); false when it is not installed or
    // could not start, or it ended with an error (no application for the file's type, or the one it chose failed).
    // Always false when the file is missing.
    static bool OpenFile(const QString &path);
    static constexpr int OpenerVerdictMs = 3000;
    // Starts a program on its own (it outlives this process) in the environment of started programs
    // (TProcessEnvironment). False when it did not start.
    static bool StartProgram(const QString &program, const QStringList &arguments,
                             const QString &workingFolder = QString());
    // Lets the local files that the rest of the program hands to the desktop (QDesktopServices::openUrl) go the way
    // OpenFile takes, in the environment of started programs. The program installs it at its start; without it the
    // desktop is asked in this process's own environment.
    static void InstallFileOpener();
    // Rewinds the stream and decodes it as a JPEG image into picture; false for an empty stream or an undecodable
    // one, leaving picture unchanged.
    static bool LoadJpegFromStream(QImage &picture, QIODevice &stream);
    // The locale's short date, a blank and its short time; empty for a null date-time ("no date").
    static QString DateTimeToText(const QDateTime &value);
    // A date format with its year widened to four digits ("dd.MM.yy" gives "dd.MM.yyyy"), so that a typed year is
    // never guessed; a format that has a four-digit year stays.
    static QString WithFullYear(QString format);
    // The application title followed by " - a.b.c.d" from the application version: 32767 in every part when there
    // is no version, 0 in every part when it cannot be read.
    static QString GetTitleWithVersion();

    // Moves form, keeping its size, so that its centre lies over the centre of window.
    static void CenterWindowOn(QWidget *form, const QWidget *window);
    // Gives the control the focus when it can take it: visible, enabled, in a shown window.
    static void SafeSetFocus(QWidget *control);
    // Shows the row a validation result names: with expand, opens a collapsed parent row under the cursor and moves
    // to its first child; then moves to the top-level row index when it exists, to its first visible text column,
    // and gives the view the focus.
    static void FocusGridRow(QAbstractItemView *grid, int row, bool expand);

    static void MakeSearcherInput(int dataType, int kind, TSearcherInput &input, bool onlyActive);
    // Replaces the 18 Polish diacritic letters by their plain letters (the LCD terminal shows ASCII only).
    static QString StripPolishDiacritics(const QString &text);
    // Appends to list the non-empty pieces of text between delimiters; CR and LF end a piece as well; a piece in
    // single or double quotes may hold delimiters and loses its quotes. The list is not cleared first.
    static void SplitText(QChar delimiter, const QString &text, QStringList &list);
    // 1..8 give 1, 2, 4 ... 128; anything else 0.
    static quint8 IndexToBitMask(int number);

    // Code 0, Message and Notice empty, Ok false, Value null.
    static void InitResultRec(TResultRec &result);
    // False for the built-in ids 1 to 300; true for null, 0, negative ids and ids above 300.
    static bool IsUserDefinedId(const QVariant &id);
};
