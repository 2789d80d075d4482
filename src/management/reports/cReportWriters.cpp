/*
 * Turns a report table into the bytes of an HTML, RTF, XLS or XLSX document and puts them in a
 * file. WriteReportFile drives it: HTML, RTF and XLS are built whole in memory, while XLSX goes
 * through libxlsxwriter into a temporary file that is then copied. The writers all begin with the
 * list of visible columns, and a position in that list, not the table's own column index, is the
 * output column. HTML and RTF show cells as formatted text; the two spreadsheet formats keep
 * numbers and dates as numbers and leave null cells out. In XLS the sheets must be built before
 * the workbook globals, because the sheets fill the shared strings.
 */
#include "cReportWriters.h"

#include "uHelpFunctions.h"
#include "uReportTable.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTemporaryFile>
#include <QtEndian>

#include <xlsxwriter.h>

#include <cmath>
#include <vector>

namespace {

// The RTF export's page in twips: A4, 10 mm margins; tables of more columns than an upright page takes go on a
// turned one.
constexpr int RtfA4Short = 11906;
constexpr int RtfA4Long = 16838;
constexpr int RtfMargin = 567;
constexpr int RtfUprightColumns = 8;
// The width counted for a column shown without one of its own.
constexpr int RtfNarrowColumn = 20;

// Gives table column indexes in table order. Callers use the value to read the table and the
// position to number the output: with columns 0 and 2 visible, table column 2 becomes output
// column 1.
QList<int> VisibleColumns(const TReportTable &table)
{
    QList<int> columns;
    for (int c = 0; c < table.Columns().size(); ++c)
        if (table.Columns().at(c).Visible)
            columns.append(c);
    return columns;
}

// Days since 1899-12-30 with the time as a fraction: how spreadsheets store dates.
double SerialDate(const QVariant &value)
{
    // Counting from this day makes 1900-03-01 number 61, as spreadsheets have it with their extra
    // leap day in 1900. A day has 86400000 ms, so a time of 18:00 alone gives 0.75, and 1900-03-01
    // 18:00 gives 61.75.
    static const QDate epoch(1899, 12, 30);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return double(epoch.daysTo(value.toDate()));
    case QMetaType::QTime:
        return QTime(0, 0).msecsTo(value.toTime()) / 86400000.0;
    // Everything that is neither a plain date nor a plain time is converted as a date and time, so
    // callers test with IsDateLike first.
    default: {
        const QDateTime dt = value.toDateTime();
        return double(epoch.daysTo(dt.date())) + QTime(0, 0).msecsTo(dt.time()) / 86400000.0;
    }
    }
}

// Decides both the right alignment in HTML and the numeric cells in the spreadsheets. Other types,
// bool and the unsigned integers among them, are not counted here and are written as text.
bool IsNumber(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::Int || type == QMetaType::Double || type == QMetaType::LongLong;
}

// These three types are the ones SerialDate handles; each also has its own cell format, chosen by
// the spreadsheet writers.
bool IsDateLike(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime;
}

// Column widths in characters fitted to the header and the cells' texts.
std::vector<int> FittedWidths(const TReportTable &table, const QList<int> &columns)
{
    // Parallel to the columns list, so the width of output column i is widths[i]. Every row is
    // read once per column, which makes this a full pass over the table before anything is
    // written.
    std::vector<int> widths;
    for (int c : columns) {
        int width = int(table.Columns().at(c).Caption.size());
        for (int r = 0; r < table.RowCount(); ++r)
            width = std::max(width, int(ReportCellText(table.Value(r, c)).size()));
        // Two characters of air are added before the limits apply: a longest text of 10 gives 12,
        // one of 3 gives 6 rather than 5, and one of 200 gives 80.
        widths.push_back(std::clamp(width + 2, 6, 80));
    }
    return widths;
}

QString HtmlEscape(const QString &text)
{
    return text.toHtmlEscaped();
}

// Makes text plain ASCII that cannot be taken for RTF control words or groups, which is why the
// finished document can be converted with toLatin1 without losing characters.
QString RtfEscape(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\line ");
        } else if (u < 0x80) {
            out += c;
        } else {
            out += QStringLiteral("\\u%1?").arg(int(short(u)));
        }
    }
    return out;
}

// ---- BIFF8

class TRecordWriter
{
public:
    QByteArray Data;

    // Each record is a 16-bit type, a 16-bit body length and the body. The body must therefore be
    // complete before the call and no longer than 65535 bytes. The four bytes in front of it
    // matter to ReportToXls, which computes patch positions from them.
    void Record(quint16 type, const QByteArray &body)
    {
        U16(Data, type);
        U16(Data, quint16(body.size()));
        Data += body;
    }

    // The append functions are static and take the target array, so that a body can be put
    // together apart from Data. The wider ones convert to little-endian explicitly and give the
    // same bytes on any host.
    static void U8(QByteArray &b, quint8 v) { b.append(char(v)); }
    static void U16(QByteArray &b, quint16 v)
    {
        char bytes[2];
        qToLittleEndian(v, bytes);
        b.append(bytes, 2);
    }
    static void U32(QByteArray &b, quint32 v)
    {
        char bytes[4];
        qToLittleEndian(v, bytes);
        b.append(bytes, 4);
    }
    static void F64(QByteArray &b, double v)
    {
        char bytes[8];
        qToLittleEndian(v, bytes);
        b.append(bytes, 8);
    }
    // Text as UTF-16 (flag 1), with its length in 16 or 8 bits.
    static void Text16(QByteArray &b, const QString &text)
    {
        // The length counts UTF-16 units, not bytes: a text of 10 units takes 2 + 1 + 20 = 23
        // bytes.
        U16(b, quint16(text.size()));
        U8(b, 1);
        for (const QChar c : text)
            U16(b, c.unicode());
    }
    // The length has only 8 bits, so callers must keep the text to 255 units; it serves for the
    // font name and for sheet names, which ReportSheetName limits to 31.
    static void Text8(QByteArray &b, const QString &text)
    {
        U8(b, quint8(text.size()));
        U8(b, 1);
        for (const QChar c : text)
            U16(b, c.unicode());
    }
};

// Opens a substream: ReportToXls passes 0x0005 for the workbook globals and 0x0010 for a
// worksheet. Each substream opened this way has to be closed by an empty 0x000A record.
QByteArray Bof(quint16 kind)
{
    QByteArray b;
    TRecordWriter::U16(b, 0x0600);
    TRecordWriter::U16(b, kind);
    TRecordWriter::U16(b, 0x0DBB);
    TRecordWriter::U16(b, 0x07CC);
    TRecordWriter::U32(b, 0);
    TRecordWriter::U32(b, 0x06);
    return b;
}

// Cell formats: 15 general, 16 date, 17 date and time, 18 time (after the 15 style formats and the default).
constexpr quint16 XfGeneral = 15;
// These values are positions in the list of format records, so they hold only as long as
// ReportToXls writes the 15 style formats first and then these four in this order.
constexpr quint16 XfDate = 16;
constexpr quint16 XfDateTime = 17;
constexpr quint16 XfTime = 18;

// Builds one 20-byte format record using font 0 and the given number format index. A style record
// names no parent; a cell format has style record 0 as its parent.
QByteArray Xf(quint16 format, bool style)
{
    QByteArray b;
    TRecordWriter::U16(b, 0);
    TRecordWriter::U16(b, format);
    TRecordWriter::U16(b, style ? 0xFFF5 : 0x0001);
    TRecordWriter::U8(b, 0x20);
    TRecordWriter::U8(b, 0);
    TRecordWriter::U8(b, 0);
    TRecordWriter::U8(b, style ? 0 : 0xF8);
    TRecordWriter::U32(b, 0);
    TRecordWriter::U32(b, 0);
    TRecordWriter::U16(b, 0x20C0);
    return b;
}

// The shared strings with the CONTINUE records they need; a string never straddles two records.
void WriteSst(TRecordWriter &out, const QStringList &strings, quint32 total)
{
    // The limit applies to the body without its four-byte record header. The first body already
    // holds 8 bytes of counts: a string of 4000 characters takes 8003 bytes and brings it to 8011,
    // so a second one of that length opens a CONTINUE record.
    constexpr int MaxBody = 8224;
    QByteArray body;
    // The first count is the number of cells that refer to a string, the second the number of
    // distinct strings. With no strings at all the record is still written, with two zeros.
    TRecordWriter::U32(body, total);
    TRecordWriter::U32(body, quint32(strings.size()));
    quint16 type = 0x00FC;
    for (const QString &text : strings) {
        QByteArray one;
        TRecordWriter::Text16(one, text);
        if (body.size() + one.size() > MaxBody) {
            out.Record(type, body);
            body.clear();
            type = 0x003C;
        }
        body += one;
    }
    out.Record(type, body);
}

// Wraps the workbook stream in an OLE compound file of 512-byte sectors. After the header come the
// stream, one directory sector, the allocation table (FAT) and, for large files, the sectors
// listing further FAT sectors (DIFAT). Sector numbers start after the header, so sector 0 is the
// first of the stream.
QByteArray CompoundFile(QByteArray stream)
{
    constexpr quint32 Free = 0xFFFFFFFF, End = 0xFFFFFFFE, FatSect = 0xFFFFFFFD, DifSect = 0xFFFFFFFC;
    // Streams under 4096 bytes would belong in the mini stream: pad instead.
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    // Taken between the two paddings: the directory has to report at least 4096 bytes to keep the
    // stream out of the mini stream, but the filling up to a whole sector is not part of its
    // length.
    const quint32 size = quint32(stream.size());
    if (stream.size() % 512)
        stream.append(QByteArray(512 - stream.size() % 512, '\0'));
    const quint32 n = quint32(stream.size() / 512);
    quint32 fat = 1, difat = 0;
    // The FAT has 128 entries per sector and must also cover its own sectors, so the counts are
    // repeated until they stop growing. For n = 127 the first total is 129, which needs 2 FAT
    // sectors; the total is then 130, which still needs 2, and the loop ends.
    for (;;) {
        const quint32 total = n + 1 + fat + difat;
        const quint32 needFat = (total + 127) / 128;
        // The header lists the first 109 FAT sectors, and each DIFAT sector lists 127 more, its
        // last slot being the link to the next. So 109 need none, 110 to 236 need one and 237 need
        // two.
        const quint32 needDifat = needFat > 109 ? (needFat - 109 + 126) / 127 : 0;
        if (needFat == fat && needDifat == difat)
            break;
        fat = needFat;
        difat = needDifat;
    }
    const quint32 dirSector = n;
    const quint32 firstFat = n + 1;
    const quint32 firstDifat = n + 1 + fat;

    QByteArray header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0'));
    TRecordWriter::U16(header, 0x003E);
    TRecordWriter::U16(header, 0x0003);
    TRecordWriter::U16(header, 0xFFFE);
    // Sizes are given as powers of two: 9 stands for the 512-byte sectors used throughout this
    // function.
    TRecordWriter::U16(header, 9);
    TRecordWriter::U16(header, 6);
    header.append(QByteArray(6, '\0'));
    TRecordWriter::U32(header, 0);
    TRecordWriter::U32(header, fat);
    TRecordWriter::U32(header, dirSector);
    TRecordWriter::U32(header, 0);
    TRecordWriter::U32(header, 4096);
    TRecordWriter::U32(header, End);
    TRecordWriter::U32(header, 0);
    TRecordWriter::U32(header, difat ? firstDifat : End);
    TRecordWriter::U32(header, difat);
    // These 109 slots fill the header to exactly 512 bytes; a different count would shift every
    // sector behind it.
    for (quint32 i = 0; i < 109; ++i)
        TRecordWriter::U32(header, i < fat ? firstFat + i : Free);

    QByteArray dir;
    // Appends one directory entry of 128 bytes. The name field is fixed at 64 bytes, so a name can
    // have at most 31 characters with its terminating zero, and the length stored after it is in
    // bytes with that zero: 18 for "Workbook".
    const auto entry = [&dir](const QString &name, quint8 type, quint32 child, quint32 start, quint32 length) {
        QByteArray e;
        for (const QChar c : name)
            TRecordWriter::U16(e, c.unicode());
        e.append(QByteArray(64 - e.size(), '\0'));
        TRecordWriter::U16(e, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
        TRecordWriter::U8(e, type);
        TRecordWriter::U8(e, 1);
        TRecordWriter::U32(e, 0xFFFFFFFF);
        TRecordWriter::U32(e, 0xFFFFFFFF);
        TRecordWriter::U32(e, child);
        e.append(QByteArray(16 + 4 + 16, '\0'));
        TRecordWriter::U32(e, start);
        TRecordWriter::U32(e, length);
        TRecordWriter::U32(e, 0);
        dir += e;
    };
    // The root's child is entry 1, the workbook stream. It has no start sector of its own because
    // there is no mini stream.
    entry(QStringLiteral("Root Entry"), 5, 1, End, 0);
    entry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 0, size);
    // Two empty entries bring the directory to 4 * 128 = 512 bytes, the single sector counted for
    // it above.
    entry(QString(), 0, 0xFFFFFFFF, 0, 0);
    entry(QString(), 0, 0xFFFFFFFF, 0, 0);

    // Each entry holds the number of the sector that follows in the same chain. The stream's
    // sectors are consecutive, so entry i holds i + 1 and the last holds End; the directory is a
    // chain of one. FAT and DIFAT sectors carry their own marks, and the unused rest stays Free.
    std::vector<quint32> table(fat * 128, Free);
    for (quint32 i = 0; i < n; ++i)
        table[i] = i + 1 < n ? i + 1 : End;
    table[dirSector] = End;
    for (quint32 i = 0; i < fat; ++i)
        table[firstFat + i] = FatSect;
    for (quint32 i = 0; i < difat; ++i)
        table[firstDifat + i] = DifSect;
    QByteArray fatBytes;
    for (quint32 v : table)
        TRecordWriter::U32(fatBytes, v);

    QByteArray difatBytes;
    for (quint32 d = 0; d < difat; ++d) {
        for (quint32 i = 0; i < 127; ++i) {
            const quint32 index = 109 + d * 127 + i;
            TRecordWriter::U32(difatBytes, index < fat ? firstFat + index : Free);
        }
        TRecordWriter::U32(difatBytes, d + 1 < difat ? firstDifat + d + 1 : End);
    }
    // The order must match the sector numbers computed above, as no position is looked up here.
    return header + stream + dir + fatBytes + difatBytes;
}

} // namespace

TReportFileFormat ReportFormatOfFile(const QString &path)
{
    const QString name = path.toLower();
    if (name.endsWith(QLatin1String(".htm")) || name.endsWith(QLatin1String(".html")))
        return TReportFileFormat::Html;
    if (name.endsWith(QLatin1String(".rtf")))
        return TReportFileFormat::Rtf;
    if (name.endsWith(QLatin1String(".xlsx")))
        return TReportFileFormat::Xlsx;
    return TReportFileFormat::Xls;
}

QString ReportSheetName(const QString &name)
{
    QString out;
    for (const QChar c : name)
        if (!QStringLiteral("[]:*?/\\").contains(c))
            out += c;
    // Cutting comes after the filtering, so dropped characters do not use up the 31: "A/B" becomes
    // "AB".
    return out.left(31);
}

QByteArray ReportToHtml(const TReportTable &table)
{
    const QList<int> columns = VisibleColumns(table);
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>\n"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>");
    for (int c : columns)
        html += QStringLiteral("<th>") + HtmlEscape(table.Columns().at(c).Caption) + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n");
    for (int r = 0; r < table.RowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c : columns) {
            const QVariant value = table.Value(r, c);
            // Only numbers are aligned right; dates and text stay left. A null cell still gets its
            // td element, as leaving it out would shift the rest of the row.
            html += IsNumber(value) ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>");
            html += HtmlEscape(ReportCellText(value)) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    return html.toUtf8();
}

QByteArray ReportToRtf(const TReportTable &table)
{
    const QList<int> columns = VisibleColumns(table);
    // The page as the report layouts have it: A4 with 10 mm margins, upright for up to eight columns and turned for
    // more. The table takes the printable width, each column in proportion to the width it is shown with; a column
    // without a width of its own counts as a narrow one.
    const bool turned = columns.size() > RtfUprightColumns;
    const int paperWidth = turned ? RtfA4Long : RtfA4Short;
    const int paperHeight = turned ? RtfA4Short : RtfA4Long;
    const int printable = paperWidth - 2 * RtfMargin;
    // A column counts with at least the narrow width, which also keeps total above zero whenever
    // there is a column to divide for. With no visible column the division below is never reached.
    qint64 total = 0;
    for (int c : columns)
        total += std::max(table.Columns().at(c).DisplayWidth, RtfNarrowColumn);
    // The cells' right edges in twips from the left margin; the last one ends at the right margin.
    QString cells;
    // Edges come from the running sum, so rounding does not add up. Upright, the printable width
    // is 11906 - 2 * 567 = 10772; display widths 0, 60 and 120 count as 20, 60 and 120, and the
    // edges fall at 1077, 4308 and 10772.
    qint64 shown = 0;
    for (int c : columns) {
        shown += std::max(table.Columns().at(c).DisplayWidth, RtfNarrowColumn);
        cells += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx") +
                 QString::number(printable * shown / total);
    }
    cells += QLatin1Char('\n');
    // RTF has no table-wide column definition: every row states its cell borders and edges again,
    // so the same prefix is built once and put before each row.
    const QString rowStart = QStringLiteral("\\trowd\\trgaph60") + cells;
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\n");
    rtf += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%3\\margt%3\\margb%3%4\n")
               .arg(paperWidth)
               .arg(paperHeight)
               .arg(RtfMargin)
               .arg(turned ? QStringLiteral("\\landscape") : QString());
    rtf += QStringLiteral("\\sectd%1\\f0\\fs18\n").arg(turned ? QStringLiteral("\\lndscpsxn") : QString());
    // An estimate to spare repeated reallocation, about 40 characters a cell beside the row
    // prefix. It is capped at 2^28 characters so that a huge table does not claim the memory at
    // once; the text can still grow beyond it.
    rtf.reserve(int(std::min<qsizetype>(qsizetype(table.RowCount() + 1) * (rowStart.size() + columns.size() * 40),
                                        qsizetype(1) << 28)));
    // The caption row repeats at the top of every page.
    rtf += QStringLiteral("\\trowd\\trhdr\\trgaph60") + cells;
    for (int c : columns)
        rtf += QStringLiteral("\\pard\\intbl\\b ") + RtfEscape(table.Columns().at(c).Caption) +
               QStringLiteral("\\b0\\cell\n");
    rtf += QStringLiteral("\\row\n");
    for (int r = 0; r < table.RowCount(); ++r) {
        rtf += rowStart;
        for (int c : columns) {
            rtf += QLatin1String("\\pard\\intbl ");
            rtf += RtfEscape(ReportCellText(table.Value(r, c)));
            rtf += QLatin1String("\\cell\n");
        }
        rtf += QLatin1String("\\row\n");
    }
    rtf += QStringLiteral("}\n");
    return rtf.toLatin1();
}

// Builds the sheets, then the globals, and joins them in the opposite order, since the stream must
// begin with the globals. Dates go in as serial numbers with a date format, so the spreadsheet can
// calculate with them.
QByteArray ReportToXls(const TReportTable &table, const QString &sheetName)
{
    const QList<int> columns = VisibleColumns(table);
    const std::vector<int> widths = FittedWidths(table, columns);
    const int rows = table.RowCount();
    // Rounds up, and an empty table still gets one sheet with its header row. 65535 rows fit one
    // sheet, 65536 need two.
    const int sheetCount = std::max(1, (rows + XlsRowsPerSheet - 1) / XlsRowsPerSheet);
    const QString baseName = ReportSheetName(sheetName);

    QStringList strings;
    QHash<QString, quint32> stringIndex;
    quint32 stringTotal = 0;
    // Returns the index of a text in the shared strings, adding it on first use; stringTotal grows
    // on every call, repeated texts included. The lookup uses the full text although only its
    // first 8000 characters are stored.
    const auto sst = [&](const QString &text) {
        ++stringTotal;
        auto found = stringIndex.constFind(text);
        if (found != stringIndex.constEnd())
            return found.value();
        const quint32 index = quint32(strings.size());
        strings.append(text.left(8000));
        stringIndex.insert(text, index);
        return index;
    };

    // The sheets first, as their shared strings are collected.
    QList<QByteArray> sheets;
    for (int s = 0; s < sheetCount; ++s) {
        const int first = s * XlsRowsPerSheet;
        const int last = std::min(rows, first + XlsRowsPerSheet);
        TRecordWriter out;
        out.Record(0x0809, Bof(0x0010));
        QByteArray dim;
        TRecordWriter::U32(dim, 0);
        // One past the last row used. Ten data rows take rows 1 to 10 below the header in row 0,
        // which gives 11.
        TRecordWriter::U32(dim, quint32(last - first + 1));
        TRecordWriter::U16(dim, 0);
        TRecordWriter::U16(dim, quint16(columns.size()));
        TRecordWriter::U16(dim, 0);
        out.Record(0x0200, dim);
        for (int i = 0; i < columns.size(); ++i) {
            QByteArray info;
            TRecordWriter::U16(info, quint16(i));
            TRecordWriter::U16(info, quint16(i));
            // Widths are in 1/256 of a character: 12 becomes 3072. The upper limit of 80 in
            // FittedWidths gives 20480, well within 16 bits.
            TRecordWriter::U16(info, quint16(widths[size_t(i)] * 256));
            TRecordWriter::U16(info, XfGeneral);
            TRecordWriter::U16(info, 0);
            TRecordWriter::U16(info, 0);
            out.Record(0x007D, info);
        }
        const auto label = [&](quint16 row, quint16 col, const QString &text) {
            QByteArray b;
            TRecordWriter::U16(b, row);
            TRecordWriter::U16(b, col);
            TRecordWriter::U16(b, XfGeneral);
            TRecordWriter::U32(b, sst(text));
            out.Record(0x00FD, b);
        };
        for (int i = 0; i < columns.size(); ++i)
            label(0, quint16(i), table.Columns().at(columns.at(i)).Caption);
        for (int r = first; r < last; ++r) {
            // Rows are numbered anew on each sheet, after its header. The last row of a full sheet
            // gets 65535, the largest value 16 bits hold; table row 65535 starts the second sheet
            // as row 1.
            const quint16 row = quint16(r - first + 1);
            for (int i = 0; i < columns.size(); ++i) {
                const QVariant value = table.Value(r, columns.at(i));
                if (value.isNull())
                    continue;
                if (IsNumber(value) || IsDateLike(value)) {
                    QByteArray b;
                    TRecordWriter::U16(b, row);
                    TRecordWriter::U16(b, quint16(i));
                    quint16 xf = XfGeneral;
                    double number = value.toDouble();
                    if (IsDateLike(value)) {
                        number = SerialDate(value);
                        xf = value.typeId() == QMetaType::QDate   ? XfDate
                             : value.typeId() == QMetaType::QTime ? XfTime
                                                                  : XfDateTime;
                    }
                    TRecordWriter::U16(b, xf);
                    TRecordWriter::F64(b, number);
                    out.Record(0x0203, b);
                } else {
                    label(row, quint16(i), value.toString());
                }
            }
        }
        QByteArray window;
        TRecordWriter::U16(window, s == 0 ? 0x06B6 : 0x02B6);
        TRecordWriter::U16(window, 0);
        TRecordWriter::U16(window, 0);
        TRecordWriter::U32(window, 64);
        TRecordWriter::U16(window, 0);
        TRecordWriter::U16(window, 0);
        TRecordWriter::U32(window, 0);
        out.Record(0x023E, window);
        out.Record(0x000A, QByteArray());
        sheets.append(out.Data);
    }

    // The workbook globals, sheet offsets patched once their size is known.
    TRecordWriter globals;
    globals.Record(0x0809, Bof(0x0005));
    QByteArray codepage;
    TRecordWriter::U16(codepage, 1200);
    globals.Record(0x0042, codepage);
    QByteArray window1;
    for (quint16 v : {quint16(0), quint16(0), quint16(0x3000), quint16(0x2000), quint16(0x38), quint16(0), quint16(0),
                      quint16(1), quint16(0x258)})
        TRecordWriter::U16(window1, v);
    globals.Record(0x003D, window1);
    for (int f = 0; f < 4; ++f) {
        QByteArray font;
        for (quint16 v : {quint16(200), quint16(0), quint16(0x7FFF), quint16(400), quint16(0)})
            TRecordWriter::U16(font, v);
        font.append(QByteArray(4, '\0'));
        TRecordWriter::Text8(font, QStringLiteral("Arial"));
        globals.Record(0x0031, font);
    }
    // The order of these records defines the indexes behind the Xf constants: 0 to 14 are styles,
    // 15 general, 16 date (number format 14), 17 date and time (22), 18 time (21). WriteXlsx uses
    // the same number formats.
    for (int x = 0; x < 15; ++x)
        globals.Record(0x00E0, Xf(0, true));
    globals.Record(0x00E0, Xf(0, false));
    globals.Record(0x00E0, Xf(14, false));
    globals.Record(0x00E0, Xf(22, false));
    globals.Record(0x00E0, Xf(21, false));
    QByteArray style;
    TRecordWriter::U16(style, 0x8000);
    TRecordWriter::U8(style, 0);
    TRecordWriter::U8(style, 0xFF);
    globals.Record(0x0293, style);
    QList<int> offsetPositions;
    for (int s = 0; s < sheetCount; ++s) {
        // The suffix is kept whole and the base name shortened for it: " (2)" has 4 characters and
        // leaves 27, " (10)" has 5 and leaves 26. Without that, a long name would lose its number
        // in the cut to 31 and the sheets would share one name.
        const QString name = s == 0 ? baseName
                                    : ReportSheetName(baseName.left(31 - QStringLiteral(" (%1)").arg(s + 1).size()) +
                                                      QStringLiteral(" (%1)").arg(s + 1));
        QByteArray sheet;
        // Where this sheet's offset will stand: the next record begins at the present end of Data,
        // and its four-byte header comes before the body, which opens with the offset. The zero
        // written there is a placeholder of the right size, so patching moves nothing.
        offsetPositions.append(globals.Data.size() + 4);
        TRecordWriter::U32(sheet, 0);
        TRecordWriter::U16(sheet, 0);
        TRecordWriter::Text8(sheet, name);
        globals.Record(0x0085, sheet);
    }
    WriteSst(globals, strings, stringTotal);
    globals.Record(0x000A, QByteArray());

    QByteArray stream = globals.Data;
    // Offsets count from the start of the stream. With 2000 bytes of globals and sheets of 300 and
    // 500 bytes they are 2000 and 2300. The sheets must be appended in the same order afterwards,
    // and nothing may be put in between.
    quint32 offset = quint32(stream.size());
    for (int s = 0; s < sheetCount; ++s) {
        qToLittleEndian(offset, stream.data() + offsetPositions.at(s));
        offset += quint32(sheets.at(s).size());
    }
    for (const QByteArray &sheet : sheets)
        stream += sheet;
    return CompoundFile(stream);
}

namespace {

// XLSX through libxlsxwriter, streaming row by row.
bool WriteXlsx(const QString &path, const TReportTable &table, const QString &sheetName, QString &error)
{
    const QList<int> columns = VisibleColumns(table);
    const std::vector<int> widths = FittedWidths(table, columns);
    lxw_workbook_options options = {};
    // In this mode the library keeps just the current row in memory and writes it out when a later
    // one begins. Cells must therefore be written row by row from the top; going back to an
    // earlier row would lose the cell.
    options.constant_memory = LXW_TRUE;
    // Kept in a named array because options.tmpdir only points at its bytes. The library's own
    // temporary files thus go to the folder of the output file.
    const QByteArray tmpdir = QFileInfo(path).absolutePath().toLocal8Bit();
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    const QByteArray file = path.toLocal8Bit();
    lxw_workbook *workbook = workbook_new_opt(file.constData(), &options);
    if (!workbook) {
        error = QStringLiteral("cannot create the workbook");
        return false;
    }
    const QByteArray name = ReportSheetName(sheetName).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, name.constData());
    lxw_format *dateFormat = workbook_add_format(workbook);
    // The formats belong to the workbook and are released with it.
    format_set_num_format_index(dateFormat, 14);
    lxw_format *dateTimeFormat = workbook_add_format(workbook);
    format_set_num_format_index(dateTimeFormat, 22);
    lxw_format *timeFormat = workbook_add_format(workbook);
    format_set_num_format_index(timeFormat, 21);
    for (int i = 0; i < columns.size(); ++i)
        worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i), widths[size_t(i)], nullptr);
    for (int i = 0; i < columns.size(); ++i)
        worksheet_write_string(sheet, 0, lxw_col_t(i), table.Columns().at(columns.at(i)).Caption.toUtf8().constData(),
                               nullptr);
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant value = table.Value(r, columns.at(i));
            if (value.isNull())
                continue;
            const lxw_row_t row = lxw_row_t(r + 1);
            if (IsNumber(value)) {
                worksheet_write_number(sheet, row, lxw_col_t(i), value.toDouble(), nullptr);
            } else if (IsDateLike(value)) {
                lxw_format *format = value.typeId() == QMetaType::QDate   ? dateFormat
                                     : value.typeId() == QMetaType::QTime ? timeFormat
                                                                          : dateTimeFormat;
                worksheet_write_number(sheet, row, lxw_col_t(i), SerialDate(value), format);
            } else {
                worksheet_write_string(sheet, row, lxw_col_t(i), value.toString().toUtf8().constData(), nullptr);
            }
        }
    }
    // Closing assembles and writes the actual file, so many write errors show up only here. It
    // also frees the workbook, after which the sheet and format pointers must not be used.
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR) {
        error = QString::fromUtf8(lxw_strerror(closed));
        return false;
    }
    return true;
}

} // namespace

// Serves the HTML and RTF cells and the width fitting of the spreadsheets, whose text cells are
// written with toString() instead. Dates take the locale's short form and times its long form;
// integers and text go through the default case.
QString ReportCellText(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QLocale locale;
    switch (value.typeId()) {
    case QMetaType::Double:
        return THelpFunctions::FloatToText(value.toDouble(), -1);
    case QMetaType::QDateTime:
        return THelpFunctions::DateTimeToText(value.toDateTime());
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QTime:
        return locale.toString(value.toTime(), QLocale::LongFormat);
    default:
        return value.toString();
    }
}

TResultRec WriteReportFile(const QString &path, TReportFileFormat format, const TReportTable &table,
                           const QString &sheetName)
{
    TResultRec result;
    if (format == TReportFileFormat::Xlsx) {
        // The library writes to a file name: a private one in the scratch folder, whose bytes then go in place.
        QTemporaryFile workbook(THelpFunctions::GetInternetCacheFolder() + QStringLiteral("report-XXXXXX.xlsx"));
        QString error;
        if (!workbook.open()) {
            result.Message = QStringLiteral("%1: %2").arg(path, workbook.errorString());
            return result;
        }
        // Closing keeps the file and its name, so the library can open it by name. The file is
        // removed when workbook goes out of scope, on the error returns as well.
        workbook.close();
        if (!WriteXlsx(workbook.fileName(), table, sheetName, error)) {
            result.Message = QStringLiteral("%1: %2").arg(path, error);
            return result;
        }
        // Reopens the same temporary file and passes it on in pieces of 1 MiB, so a large workbook
        // is not held in memory as a whole.
        const auto copy = [&workbook](QIODevice &device) {
            if (!workbook.open())
                return false;
            while (!workbook.atEnd()) {
                const QByteArray chunk = workbook.read(1 << 20);
                // An empty piece before the end means a failed read; stopping here also prevents
                // an endless loop. A short write counts as a failure too.
                if (chunk.isEmpty() || device.write(chunk) != chunk.size())
                    return false;
            }
            return true;
        };
        if (!THelpFunctions::WriteFileInPlace(path, copy, error)) {
            result.Message = QStringLiteral("%1: %2").arg(path, error);
            return result;
        }
        result.Ok = true;
        return result;
    }
    QByteArray bytes;
    switch (format) {
    case TReportFileFormat::Html:
        bytes = ReportToHtml(table);
        break;
    case TReportFileFormat::Rtf:
        bytes = ReportToRtf(table);
        break;
    // XLS is the default case, as in ReportFormatOfFile. Sheet names exist only in the spreadsheet
    // formats, so HTML and RTF ignore sheetName.
    default:
        bytes = ReportToXls(table, sheetName);
        break;
    }
    QString error;
    // The document is complete before the target is touched, and a write that takes fewer bytes
    // than given is reported as failed.
    if (!THelpFunctions::WriteFileInPlace(
            path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); }, error)) {
        result.Message = QStringLiteral("%1: %2").arg(path, error);
        return result;
    }
    result.Ok = true;
    return result;
}
