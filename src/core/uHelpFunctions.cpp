/*
 * Shared static helpers for paths, files, numbers, texts and window placement. Every data path is
 * built on GetDataFolder, so merely asking for one may create folders on disk. Number texts are
 * written by FloatToText and read back by RoundValue through the same NumberLocale. A document to
 * open travels from OpenFile through QDesktopServices to TFileOpener and RunFileOpener, and the
 * verdict comes back in the fields of g_fileOpener. That route exists only after InstallFileOpener
 * has run; before that, OpenFile returns the answer of the desktop services.
 */
#include "uHelpFunctions.h"

#include "uClock.h"
#include "uProcessEnvironment.h"
#include "uTypes.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QWidget>

#include <charconv>
#include <cmath>
#include <memory>

namespace {

// Runs the desktop's opener on a local file and waits for its verdict (see OpenFile).
bool RunFileOpener(const QString &file)
{
    // Allocated on the heap and owned by the application object, because the process may still be
    // running when this function returns.
    auto *opener = new QProcess(QCoreApplication::instance());
    opener->setProcessEnvironment(TProcessEnvironment::ForPrograms());
    // The application it starts may outlive this process: no pipes to a process that is gone.
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    opener->start(QStringLiteral("xdg-open"), {file});
    if (!opener->waitForStarted()) {
        delete opener;
        return false;
    }
    // An opener that has already ended will not raise finished again, so waiting for it would use
    // up the whole timeout; hence the check before the loop.
    if (opener->state() != QProcess::NotRunning) {
        QEventLoop verdict;
        QObject::connect(opener, &QProcess::finished, &verdict, &QEventLoop::quit);
        // The loop is also the timer's context object: if the opener ends first, the pending call
        // is dropped together with the loop.
        QTimer::singleShot(THelpFunctions::OpenerVerdictMs, &verdict, &QEventLoop::quit);
        verdict.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (opener->state() != QProcess::NotRunning) {
        // Still running: it runs the application it chose in its foreground and ends when that one closes.
        QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
        return true;
    }
    // The exit code means something only after a normal exit, so a crashed opener counts as a
    // failure whatever its code.
    const bool opened = opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
    delete opener;
    return opened;
}

// Opens the local files handed to the desktop (QDesktopServices) with the desktop's opener and keeps its verdict for
// OpenFile, which the desktop services cannot pass on.
class TFileOpener : public QObject
{
    Q_OBJECT
public:
    // Set when Open has run. OpenFile clears it before each request, and Opened may be read only
    // while it is true.
    bool Handled = false;
    bool Opened = false;
public slots:
    void Open(const QUrl &url)
    {
        Handled = true;
        Opened = RunFileOpener(url.isLocalFile() ? url.toLocalFile() : url.toString());
    }
};

// Null until InstallFileOpener creates it; OpenFile checks for that.
TFileOpener *g_fileOpener = nullptr;

// Adds the closing slash only when it is missing; an empty path becomes "/".
QString WithSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// Creates folder when missing; a new folder gets the given permissions.
void MakeFolder(const QString &folder, QFile::Permissions permissions)
{
    if (QFileInfo(folder).isDir())
        return;
    // mkdir makes one level only, so the parent must exist by now. The permissions of a folder
    // that is already there are never touched.
    QDir().mkdir(folder, permissions);
}

} // namespace

QLocale THelpFunctions::NumberLocale()
{
    QLocale locale;
    // Adds to the locale's own number options instead of replacing them.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QString THelpFunctions::StripBlanks(const QString &text)
{
    // The text kept is the half-open range from first to last. In a text of blanks only, first
    // runs up to last, the second loop does nothing and the result is empty.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

// ---------------------------------------------------------------------------------------------------------------
// Folders and files

QString THelpFunctions::GetDataFolder()
{
    // A variable that is set but empty counts as not set.
    QString folder = qEnvironmentVariable("QUARVEL_DATA_DIR");
    if (folder.isEmpty())
        folder = WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
                 QStringLiteral("Kadmerix/Ombrel/");
    // cleanPath drops a trailing slash, so the slash has to be added after it.
    folder = WithSlash(QDir::cleanPath(folder));

    const QFile::Permissions standard = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // The data folder with its missing parents must come first, since MakeFolder creates just the
    // last level of a path.
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    // The database folder holds the local database and nobody else's business.
    MakeFolder(folder + QStringLiteral("database"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    MakeFolder(folder + QStringLiteral("logs"), standard);
    MakeFolder(folder + QStringLiteral("custom_receipt"), standard);
    MakeFolder(folder + QStringLiteral("logos"), standard);
    return folder;
}

QString THelpFunctions::GetDatabaseFolder()
{
    return GetDataFolder() + QStringLiteral("database/");
}

QString THelpFunctions::GetLanguageDbFile()
{
    return GetDatabaseFolder() + QStringLiteral("db_lang.kdx");
}

QString THelpFunctions::GetExceptionLogFile()
{
    return GetDataFolder() + QStringLiteral("logs/quarvel_exceptions.slog");
}

QString THelpFunctions::GetCustomReceiptFolder()
{
    return GetDataFolder() + QStringLiteral("custom_receipt/");
}

QString THelpFunctions::GetLogosFolder()
{
    return GetDataFolder() + QStringLiteral("logos/");
}

QString THelpFunctions::GetProgramFolder()
{
    // applicationDirPath needs the application object, so this folder and the paths built on it
    // can be asked for only once that object exists.
    return WithSlash(QCoreApplication::applicationDirPath());
}

QString THelpFunctions::GetReportsFolder()
{
    return GetProgramFolder() + QStringLiteral("reports/");
}

QString THelpFunctions::GetReportLocalizationFolder()
{
    return GetProgramFolder() + QStringLiteral("fr_localization/");
}

QString THelpFunctions::GetCameraHelpExePath()
{
    return GetProgramFolder() + QStringLiteral("cameraHelp/CameraHelpFile.exe");
}

QString THelpFunctions::GetInternetCacheFolder()
{
    // Made on first use (mode 0700) and removed at exit; made again if it could not be made before.
    static std::unique_ptr<QTemporaryDir> scratch;
    if (!scratch || !scratch->isValid())
        scratch = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quarvel-XXXXXX"));
    // With no private folder to be had, callers still get an existing path, and the next call
    // tries to make one again.
    if (!scratch->isValid())
        return WithSlash(QDir::tempPath());
    return WithSlash(scratch->path());
}

int THelpFunctions::GetFileSizeKB(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return 0;
    // lrint rounds halves to the even number in the default rounding mode: 1536 bytes (1.5) give
    // 2, 2560 bytes (2.5) also give 2, and 512 bytes give 0.
    return static_cast<int>(std::lrint(static_cast<double>(info.size()) / 1024.0));
}

bool THelpFunctions::CopyFileOverwrite(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isFile())
        return false;
    // QFile::copy never overwrites, so an existing target has to go first; if it cannot be
    // removed, nothing is copied.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return false;
    return QFile::copy(source, target);
}

// Recurses up to the nearest existing folder and creates the missing ones on the way back. For
// "/data/x/y" with only "/data" present, the calls go to "/data/x" and "/data", then x is made,
// then y.
bool THelpFunctions::ForceDirectories(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isDir())
        return true;
    QString folder = path;
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // No slash means a bare name that does not exist, which ends the recursion with false. A slash
    // at position 0 makes the root the parent, which exists and ends it with true.
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    const QString parent = slash == 0 ? QStringLiteral("/") : folder.left(slash);
    if (!ForceDirectories(parent))
        return false;
    // A failed mkdir is still a success when the folder exists now, for instance because another
    // process has just made it.
    return QDir().mkdir(folder) || QFileInfo(folder).isDir();
}

bool THelpFunctions::WriteFileInPlace(const QString &path, const std::function<bool(QIODevice &device)> &write,
                                      QString &error)
{
    QSaveFile file(path);
    // Each step runs only if the one before succeeded. Without a commit, QSaveFile discards its
    // temporary file when it goes out of scope, and the target stays as it was.
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool THelpFunctions::OpenFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // Without this reset, a request that never reaches the opener would return the verdict of an
    // earlier one.
    if (g_fileOpener)
        g_fileOpener->Handled = false;
    // The handler runs inside openUrl, so its verdict is ready on the next line. The path is made
    // absolute because the URL does not carry the current folder.
    const bool asked = QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    // Another handler of local files (a test's) has no verdict to give.
    return g_fileOpener && g_fileOpener->Handled ? g_fileOpener->Opened : asked;
}

bool THelpFunctions::StartProgram(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.setProcessEnvironment(TProcessEnvironment::ForPrograms());
    return process.startDetached();
}

void THelpFunctions::InstallFileOpener()
{
    if (!g_fileOpener)
        g_fileOpener = new TFileOpener();
    // Qt finds the slot by this name at run time, so renaming TFileOpener::Open means changing the
    // text here too; the compiler would not notice. Calling this again reuses the same opener.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), g_fileOpener, "Open");
}

bool THelpFunctions::LoadJpegFromStream(QImage &picture, QIODevice &stream)
{
    // A sequential device cannot be rewound, so it is refused before the seek.
    if (!stream.isOpen() || stream.isSequential() || !stream.seek(0) || stream.size() == 0)
        return false;
    QImageReader reader(&stream, "jpeg");
    // Decoded into a local image first, so that picture changes only after success.
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return false;
    picture = image;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Numbers and texts

QString THelpFunctions::FloatToText(double value, int decimals)
{
    const QLocale locale = NumberLocale();
    // Infinities and NaN have no digits to round, so they take the general form whatever decimals
    // says.
    if (decimals < 0 || !std::isfinite(value))
        return locale.toString(value, 'g', 15);

    // The magnitude's first 18 significant digits and the power of ten of the first one.
    char buffer[64];
    // Precision 17 in scientific form gives one digit before the point and 17 after it, the 18
    // digits that the rounding below works on. The sign is left out here and put back at the end.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 17);
    if (error != std::errc())
        return locale.toString(value, 'f', decimals);
    const std::string_view text(buffer, end - buffer); // d.ddddddddddddddddde[+-]xx
    QByteArray digits;
    digits.append(text[0]);
    digits.append(text.substr(2, 17).data(), 17);
    const std::string_view exponentText = text.substr(text.find('e') + 1);
    int exponent = 0;
    // from_chars does not accept a leading plus, so it is skipped; a minus is read as part of the
    // number.
    std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0), exponentText.data() + exponentText.size(),
                    exponent);

    // Digit i stands for 10^(exponent - i). Keep those down to the requested decimal place, at most 15.
    int keep = std::min(exponent + 1 + decimals, 15);
    // Even the first digit lies beyond the place after the last one shown, so it cannot round up:
    // 0.0004 with 2 decimals gives keep = -1 and ends as 0.00.
    if (keep < 0) {
        digits.clear();
        keep = 0;
    } else {
        const bool roundUp = digits.at(keep) >= '5';
        digits.truncate(keep);
        if (roundUp) {
            int i = keep - 1;
            // The carry turns trailing nines into zeros and raises the digit before them.
            while (i >= 0 && digits.at(i) == '9')
                digits[i--] = '0';
            if (i >= 0) {
                digits[i] = static_cast<char>(digits.at(i) + 1);
            } else {
                // All the kept digits were nines, or none was kept, so a new leading 1 appears one
                // power higher. 9.996 with 2 decimals goes from "999" to "1000" with exponent 1,
                // giving 10.00; 0.005 goes from no digits to "1" with exponent -2, giving 0.01.
                digits.prepend('1');
                ++exponent;
                ++keep;
            }
        }
    }
    // Positions before the first digit or after the last kept one read as 0. This supplies the
    // zeros after the point in 0.01 and those behind the 15-digit cut.
    const auto digitAt = [&](int i) {
        return i >= 0 && i < digits.size() ? QChar(QLatin1Char(digits.at(i))) : QChar(u'0');
    };
    // Holds for an empty digit string too, so -0.001 with 2 decimals shows as 0.00 without a minus
    // sign.
    const bool isZero = digits.count('0') == digits.size();
    const QString sign = value < 0 && !isZero ? locale.negativeSign() : QString();

    // Tested after rounding, because a carry can add an integer digit: 999999999999999.5 with 0
    // decimals becomes 1.00000000000000E+15.
    if (exponent + 1 > 15) {
        // Too large for fixed-point: d.dddddddddddddd with the power of ten.
        QString mantissa(digitAt(0));
        mantissa += locale.decimalPoint();
        for (int i = 1; i < 15; ++i)
            mantissa += digitAt(i);
        return sign + mantissa + QStringLiteral("E+") + QString::number(exponent);
    }

    QString result = sign;
    // With a negative exponent the loop below writes nothing, so the zero before the decimal point
    // comes from here.
    if (exponent < 0)
        result += u'0';
    for (int i = 0; i <= exponent; ++i)
        result += digitAt(i);
    if (decimals > 0) {
        result += locale.decimalPoint();
        // Decimal k stands for 10^-k, which is digit exponent + k.
        for (int k = 1; k <= decimals; ++k)
            result += digitAt(exponent + k);
    }
    return result;
}

double THelpFunctions::RoundValue(double value, int decimals)
{
    // Going through the text makes the stored number equal to the one shown: 0.125 with 2 decimals
    // becomes 0.13. Writing and reading must use the same locale, or the decimal separator would
    // not be understood.
    const QString text = FloatToText(value, decimals);
    bool ok = false;
    const double result = NumberLocale().toDouble(text, &ok);
    return ok ? result : value;
}

QString THelpFunctions::GetSeriesNumberPrefix(int seriesFormat)
{
    if (seriesFormat != 0)
        return QString();
    const QDate today = TClock::Default()->Now().date();
    return QStringLiteral("%1/%2/%3/")
        .arg(today.year(), 4, 10, QLatin1Char('0'))
        .arg(today.month(), 2, 10, QLatin1Char('0'))
        .arg(today.day(), 2, 10, QLatin1Char('0'));
}

void THelpFunctions::ParseSeriesNumber(const QString &text, int seriesFormat, TFormatNumRec &result)
{
    // Reset first, so each early return below leaves a default record and no remains of an earlier
    // parse.
    result = TFormatNumRec();
    const QString prefix = StripBlanks(GetSeriesNumberPrefix(seriesFormat));
    if (prefix.isEmpty())
        return;
    QString rest = text;
    const qsizetype at = rest.indexOf(prefix, 0, Qt::CaseInsensitive);
    // The prefix is optional: "12" alone and today's prefix followed by 12 both give 12. A number
    // carrying another day's prefix keeps its slashes, fails the conversion and stays a default
    // record.
    if (at >= 0)
        rest.remove(at, prefix.size());
    bool ok = false;
    const int number = StripBlanks(rest).toInt(&ok);
    if (!ok)
        return;
    result.Number = number;
    result.Prefix = prefix;
    result.IsValid = true;
}

int THelpFunctions::GetComPorts(QStringList *list)
{
    QStringList names;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports)
        names << port.portName();
    if (names.isEmpty())
        return 0;
    // Sorted as text, so ttyS10 comes before ttyS2.
    names.sort();
    if (list)
        *list = names;
    return names.size();
}

QString THelpFunctions::DateTimeToText(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    const QLocale locale;
    return locale.toString(value.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(value.time(), QLocale::ShortFormat);
}

QString THelpFunctions::WithFullYear(QString format)
{
    // Each run of y is replaced as a whole, so "yy" becomes one "yyyy" and not two.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return format;
}

QString THelpFunctions::GetTitleWithVersion()
{
    // The display name belongs to GUI applications; a console program falls back to its plain
    // application name.
    const QString title = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                              ? QGuiApplication::applicationDisplayName()
                              : QCoreApplication::applicationName();
    const QString version = QCoreApplication::applicationVersion();
    int parts[4] = {32767, 32767, 32767, 32767};
    if (!version.isEmpty()) {
        const QStringList texts = version.split(QLatin1Char('.'));
        // The limit of four parts also keeps the index into read within bounds.
        bool ok = texts.size() <= 4;
        int read[4] = {0, 0, 0, 0};
        for (qsizetype i = 0; ok && i < texts.size(); ++i) {
            const uint part = texts.at(i).toUInt(&ok);
            ok = ok && part <= 65535;
            read[i] = static_cast<int>(part);
        }
        // Parts that are not given stay 0, so "1.2" shows as 1.2.0.0. One part that is not a
        // number or exceeds 65535 turns all four into 0.
        for (int i = 0; i < 4; ++i)
            parts[i] = ok ? read[i] : 0;
    }
    return title + QString::asprintf(" - %d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
}

QString THelpFunctions::StripPolishDiacritics(const QString &text)
{
    // The two strings are paired by position: a letter added to one needs its counterpart at the
    // same place in the other.
    static const QString from = QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
    static const QString to = QStringLiteral("ACELNOSZZacelnoszz");
    QString result = text;
    for (QChar &c : result) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            c = to.at(i);
    }
    return result;
}

void THelpFunctions::SplitText(QChar delimiter, const QString &text, QStringList &list)
{
    const auto add = [&list](const QString &piece) {
        if (piece.isEmpty())
            return;
        const QChar first = piece.front();
        // Quotes are removed only when they enclose the whole piece: "b,c" loses them, while
        // x"y,z" keeps them. A piece made of just two quotes adds an empty text to the list,
        // whereas nothing between two delimiters adds no entry.
        if (piece.size() >= 2 && (first == u'"' || first == u'\'') && piece.back() == first)
            list << piece.mid(1, piece.size() - 2);
        else
            list << piece;
    };
    QString piece;
    // Holds the quote character that is open, null outside quotes. Only the same character closes
    // it, so an apostrophe inside double quotes is plain text. A quote that is never closed takes
    // the rest of the text into one piece.
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            piece += c;
        } else if (c == delimiter || c == u'\r' || c == u'\n') {
            add(piece);
            piece.clear();
        } else {
            if (c == u'"' || c == u'\'')
                quote = c;
            piece += c;
        }
    }
    // The last piece has no delimiter after it, so it is added here.
    add(piece);
}

quint8 THelpFunctions::IndexToBitMask(int number)
{
    // The range check keeps the shifted bit within the eight bits of the result.
    return number >= 1 && number <= 8 ? static_cast<quint8>(1u << (number - 1)) : 0;
}

// Sets these three fields only; whatever else the input holds stays as the caller left it.
void THelpFunctions::MakeSearcherInput(int dataType, int kind, TSearcherInput &input, bool onlyActive)
{
    input.DataType = dataType;
    input.Kind = kind;
    input.OnlyActive = onlyActive;
}

void THelpFunctions::InitResultRec(TResultRec &result)
{
    result.Code = 0;
    result.Message.clear();
    result.Ok = false;
    result.Notice.clear();
    result.Value = QVariant();
}

bool THelpFunctions::IsUserDefinedId(const QVariant &id)
{
    if (!id.isValid() || id.isNull())
        return true;
    // A value that does not convert to a number reads as 0 and so counts as user-defined.
    const qlonglong value = id.toLongLong();
    return value < 1 || value > 300;
}

// ---------------------------------------------------------------------------------------------------------------
// Windows and focus

void THelpFunctions::CenterWindowOn(QWidget *form, const QWidget *window)
{
    if (!form || !window)
        return;
    // A top-level window is measured with its frame. A child's own geometry is relative to its
    // parent, so it is mapped to the screen to bring both rectangles into the same coordinates.
    const QRect target =
        window->isWindow() ? window->frameGeometry() : QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QSize size = form->isWindow() ? form->frameGeometry().size() : form->size();
    // Integer division rounds towards zero, as the placement is defined.
    QPoint topLeft(target.left() + (target.width() - size.width()) / 2,
                   target.top() + (target.height() - size.height()) / 2);
    // move takes parent coordinates for a child widget, so the screen position is mapped back.
    if (!form->isWindow() && form->parentWidget())
        topLeft = form->parentWidget()->mapFromGlobal(topLeft);
    form->move(topLeft);
}

void THelpFunctions::SafeSetFocus(QWidget *control)
{
    // Qt remembers a focus request made to a hidden widget and grants it when the widget is shown,
    // and setFocus does not look at the focus policy; these tests rule out both.
    if (!control || !control->isVisible() || !control->isEnabled() || !control->window()->isVisible() ||
        control->focusPolicy() == Qt::NoFocus)
        return;
    control->setFocus();
}

void THelpFunctions::FocusGridRow(QAbstractItemView *grid, int row, bool expand)
{
    if (!grid || !grid->model())
        return;
    QAbstractItemModel *model = grid->model();
    QModelIndex current = grid->currentIndex();
    if (auto *tree = qobject_cast<QTreeView *>(grid); expand && tree && current.isValid()) {
        // In a tree model the children conventionally hang from column 0, while the cursor may be
        // in another column of the row.
        const QModelIndex group = current.siblingAtColumn(0);
        if (model->hasChildren(group) && !tree->isExpanded(group)) {
            tree->expand(group);
            current = model->index(0, 0, group);
            grid->setCurrentIndex(current);
        }
    }
    // A row out of range, such as -1, leaves the cursor where the expansion put it.
    if (row >= 0 && row < model->rowCount()) {
        // The first visible column that holds text, else the first visible one.
        int column = -1;
        const auto *tree = qobject_cast<QTreeView *>(grid);
        const auto *table = qobject_cast<QTableView *>(grid);
        for (int c = 0; c < model->columnCount(); ++c) {
            // Only tree and table views can hide columns here; in other views each column counts
            // as visible.
            if ((tree && tree->isColumnHidden(c)) || (table && table->isColumnHidden(c)))
                continue;
            if (column < 0)
                column = c;
            if (model->index(row, c).data().metaType().id() == QMetaType::QString) {
                column = c;
                break;
            }
        }
        // With all columns hidden there is no cell to move to, so the cursor stays and the view
        // only gets the focus.
        if (column >= 0) {
            const QModelIndex index = model->index(row, column);
            grid->setCurrentIndex(index);
            grid->scrollTo(index);
        }
    }
    grid->setFocus();
}

#include "uHelpFunctions.moc"
