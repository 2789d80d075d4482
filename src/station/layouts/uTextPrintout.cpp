/*
 * Converts prepared report pages to text on a grid of character cells, either as Unicode lines or
 * as bytes for a dot-matrix printer. Each page gets its own grid, onto which texts and lines are
 * drawn; reading the grid back turns the marked line directions of each cell into one character.
 * PageLines and Build share this path, so both show the same rows, and Build adds escape sequences
 * and converts the characters. The pages must have been prepared by the renderer beforehand, as
 * nothing here prepares them.
 */
#include "uTextPrintout.h"

#include "uReportRenderer.h"

#include <QtEndian>

#include <iconv.h>

#include <cerrno>
#include <cmath>

namespace {

// The sides of a cell that a line leaves through, as bits that can be combined. Where lines meet,
// their bits are joined: Right and Down together make 10, an upper left corner.
enum : quint8
{
    Up = 1,
    Down = 2,
    Left = 4,
    Right = 8
};

// A cell keeps its text and its lines apart until the rows are read, so the order of drawing does
// not decide which of them shows.
struct TCell
{
    char32_t Char = U' ';
    bool Bold = false;
    quint8 Lines = 0;
};

// Rounds to the nearest column of 2.54 mm: 3 mm becomes column 1 and 4 mm column 2. Edges of
// neighbouring boxes at the same position therefore fall on the same cell.
int ToColumn(double mm)
{
    return static_cast<int>(std::lround(mm / TTextPrintout::ColumnMm));
}

int ToRow(double mm)
{
    return static_cast<int>(std::lround(mm / TTextPrintout::LineMm));
}

// A cell with a single side, the end of a line, gets the full line character. The default stands
// for all four sides but would also answer 0, so callers ask only for cells that have lines.
char32_t BoxChar(quint8 lines)
{
    switch (lines) {
    case Left | Right:
    case Left:
    case Right:
        return U'─';
    case Up | Down:
    case Up:
    case Down:
        return U'│';
    case Right | Down:
        return U'┌';
    case Left | Down:
        return U'┐';
    case Right | Up:
        return U'└';
    case Left | Up:
        return U'┘';
    case Up | Down | Right:
        return U'├';
    case Up | Down | Left:
        return U'┤';
    case Left | Right | Down:
        return U'┬';
    case Left | Right | Up:
        return U'┴';
    default:
        return U'┼';
    }
}

// Any meeting of a horizontal and a vertical line becomes a plus, whatever its shape.
char32_t PlainChar(quint8 lines)
{
    const bool horizontal = lines & (Left | Right);
    const bool vertical = lines & (Up | Down);
    return horizontal && vertical ? U'+' : horizontal ? U'-' : U'|';
}

// The code page 852 byte of a box character, 0 for any other character.
char BoxByte(char32_t c)
{
    switch (c) {
    case U'─':
        return '\xC4';
    case U'│':
        return '\xB3';
    case U'┌':
        return '\xDA';
    case U'┐':
        return '\xBF';
    case U'└':
        return '\xC0';
    case U'┘':
        return '\xD9';
    case U'├':
        return '\xC3';
    case U'┤':
        return '\xB4';
    case U'┬':
        return '\xC2';
    case U'┴':
        return '\xC1';
    case U'┼':
        return '\xC5';
    default:
        return 0;
    }
}

// Wraps or cuts the text to lines of at most width characters.
QList<std::u32string> FitText(const QString &text, int width, bool wrap)
{
    QList<std::u32string> lines;
    // No room gives no lines, whereas an empty text with room gives one empty line.
    if (width <= 0)
        return lines;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        // Counted in whole code points, so that a character outside the basic plane takes one cell
        // and is not split in two.
        const QList<uint> ucs = paragraph.toUcs4();
        std::u32string line(ucs.begin(), ucs.end());
        if (!wrap) {
            lines.append(line.substr(0, width));
            continue;
        }
        while (static_cast<int>(line.size()) > width) {
            // Break at the last blank that leaves a non-empty line; a word longer than the line is cut.
            int cut = width;
            // The search starts at the character just after a full line, as a blank there costs no
            // cell; it exists because the line is longer than width. With width 5, "ab cdefg"
            // breaks at index 2 into "ab" and "cdefg". The cut is at least 1, so the loop always
            // gets shorter.
            for (int i = width; i > 0; --i)
                if (line[i] == U' ') {
                    cut = i;
                    break;
                }
            lines.append(line.substr(0, cut));
            line = line.substr(cut);
            // The blanks at the break are dropped, so the next line starts with a word.
            while (!line.empty() && line.front() == U' ')
                line.erase(0, 1);
        }
        lines.append(line);
    }
    return lines;
}

class TCharGrid
{
public:
    TCharGrid(int columns, int rows)
        : m_columns(columns)
        , m_rows(rows)
        , m_cells(static_cast<size_t>(columns) * rows)
    {}

    // Gives null outside the grid. Drawing goes through here, so whatever reaches past the paper
    // is dropped cell by cell.
    TCell *At(int column, int row)
    {
        if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
            return nullptr;
        return &m_cells[static_cast<size_t>(row) * m_columns + column];
    }

    void Mark(int column, int row, quint8 lines)
    {
        if (TCell *cell = At(column, row))
            cell->Lines |= lines;
    }

    void HorizontalLine(int row, int from, int to)
    {
        if (from > to)
            std::swap(from, to);
        // A line within one cell would get no bits from the loop below and vanish, so it is marked
        // with both sides.
        if (from == to) {
            Mark(from, row, Left | Right);
            return;
        }
        // From column 3 to 5, the cells get Right, then Left and Right, then Left. The open ends
        // let a vertical line that starts there form a corner instead of a cross.
        for (int column = from; column <= to; ++column)
            Mark(column, row, (column > from ? Left : 0) | (column < to ? Right : 0));
    }

    void VerticalLine(int column, int from, int to)
    {
        if (from > to)
            std::swap(from, to);
        if (from == to) {
            Mark(column, from, Up | Down);
            return;
        }
        for (int row = from; row <= to; ++row)
            Mark(column, row, (row > from ? Up : 0) | (row < to ? Down : 0));
    }

    void Text(const TReportPreparedObject &prepared)
    {
        const TReportObject &object = *prepared.Object;
        const QRectF rect = prepared.PageRect();
        const int c0 = ToColumn(rect.left());
        // A box is at least one cell wide and high, so its opposite sides do not fall on each
        // other. The right side stands on column c1 and the bottom on row r1, while text stays
        // before both.
        const int c1 = std::max(c0 + 1, ToColumn(rect.right()));
        const int r0 = ToRow(rect.top());
        const int r1 = std::max(r0 + 1, ToRow(rect.bottom()));
        if (object.Frame & FrameTop)
            HorizontalLine(r0, c0, c1);
        if (object.Frame & FrameBottom)
            HorizontalLine(r1, c0, c1);
        if (object.Frame & FrameLeft)
            VerticalLine(c0, r0, r1);
        if (object.Frame & FrameRight)
            VerticalLine(c1, r0, r1);

        // Only the left and top sides take room from the text. With c0 = 2, c1 = 12 and a left
        // side, the text has 9 cells, columns 3 to 11. A framed box one row high has a height of 0
        // left and shows its frame only.
        const int left = (object.Frame & FrameLeft) ? c0 + 1 : c0;
        const int top = (object.Frame & FrameTop) ? r0 + 1 : r0;
        const int width = c1 - left;
        const int height = r1 - top;
        if (width <= 0 || height <= 0)
            return;
        QList<std::u32string> lines = FitText(prepared.Text, width, object.WordWrap);
        // Lines that do not fit are dropped from the end, which also keeps the row offsets below
        // from turning negative.
        if (lines.size() > height)
            lines.resize(height);
        int row = top;
        if (object.Alignment & Qt::AlignBottom)
            row = top + height - lines.size();
        else if (object.Alignment & Qt::AlignVCenter)
            row = top + (height - lines.size()) / 2;
        for (const std::u32string &line : lines) {
            // Not negative, as FitText keeps lines within width. A text of 4 in 9 cells has 5
            // free: right alignment moves it by 5, centring by 2.
            const int free = width - static_cast<int>(line.size());
            int column = left;
            if (object.Alignment & Qt::AlignRight)
                column += free;
            else if (object.Alignment & Qt::AlignHCenter)
                column += free / 2;
            for (size_t i = 0; i < line.size(); ++i)
                if (TCell *cell = At(column + static_cast<int>(i), row)) {
                    cell->Char = line[i];
                    cell->Bold = object.Bold;
                }
            ++row;
        }
    }

    void Line(const TReportPreparedObject &prepared)
    {
        const QLineF line = prepared.Object->Line.translated(prepared.BandOrigin);
        const int x1 = ToColumn(line.x1());
        const int x2 = ToColumn(line.x2());
        const int y1 = ToRow(line.y1());
        const int y2 = ToRow(line.y2());
        // Judged after rounding, so a slightly slanted line whose ends fall on the same row counts
        // as horizontal.
        if (y1 == y2)
            HorizontalLine(y1, x1, x2);
        else if (x1 == x2)
            VerticalLine(x1, y1, y2);
    }

    // The rows as cells, lines turned into characters, trailing blanks and blank rows dropped.
    QList<QList<TCell>> Rows(bool boxCharacters) const
    {
        QList<QList<TCell>> rows;
        for (int r = 0; r < m_rows; ++r) {
            QList<TCell> row;
            for (int c = 0; c < m_columns; ++c) {
                TCell cell = m_cells[static_cast<size_t>(r) * m_columns + c];
                // A line wins over text in the same cell and is not printed bold.
                if (cell.Lines) {
                    cell.Char = boxCharacters ? BoxChar(cell.Lines) : PlainChar(cell.Lines);
                    cell.Bold = false;
                }
                row.append(cell);
            }
            while (!row.isEmpty() && row.last().Char == U' ')
                row.removeLast();
            // Blank rows between others are kept as empty ones, so the rows below keep their
            // vertical position.
            rows.append(row);
        }
        while (!rows.isEmpty() && rows.last().isEmpty())
            rows.removeLast();
        return rows;
    }

private:
    int m_columns;
    int m_rows;
    std::vector<TCell> m_cells;
};

// The grid covers the whole paper, margins included: A4 upright, 210 by 297 mm, gives 83 columns
// and 70 rows. The page index must be in range; both callers see to that.
QList<QList<TCell>> PageCells(const TReportRenderer &renderer, int page, bool boxCharacters)
{
    const QSizeF size = renderer.PageLayout().fullRect(QPageLayout::Millimeter).size();
    TCharGrid grid(ToColumn(size.width()), ToRow(size.height()));
    for (const TReportPreparedObject &prepared : renderer.Page(page).Objects) {
        if (prepared.Object->Kind == TReportObjectKind::Text)
            grid.Text(prepared);
        else if (prepared.Object->Kind == TReportObjectKind::Line)
            grid.Line(prepared);
    }
    return grid.Rows(boxCharacters);
}

} // namespace

QStringList TTextPrintout::PageLines(const TReportRenderer &renderer, int page, bool boxCharacters)
{
    QStringList lines;
    if (page < 0 || page >= renderer.PageCount())
        return lines;
    for (const QList<TCell> &row : PageCells(renderer, page, boxCharacters)) {
        QString line;
        for (const TCell &cell : row) {
            const char32_t c = cell.Char;
            line += QString::fromUcs4(&c, 1);
        }
        lines.append(line);
    }
    return lines;
}

QByteArray TTextPrintout::ResetSequence(int printerModel)
{
    switch (printerModel) {
    case 1:
        return QByteArrayLiteral("\x1b@"); // ESC @: initialise
    case 2:
        // The literal is split because a hex escape runs on through following hex digits, and E
        // would be read as part of it. The same holds for the other split sequences.
        return QByteArrayLiteral("\x1b"
                                 "E"); // ESC E: reset
    case 3:
        return QByteArrayLiteral("\x12"); // DC2: 10 characters per inch (the Proprinter has no reset command)
    default:
        // An unknown model gets an empty sequence, so Build can append it without asking.
        return QByteArray();
    }
}

QByteArray TTextPrintout::BoldOnSequence(int printerModel)
{
    switch (printerModel) {
    case 1:
    case 3:
        return QByteArrayLiteral("\x1b"
                                 "E"); // ESC E: emphasized
    case 2:
        return QByteArrayLiteral("\x1b(s3B"); // stroke weight bold
    default:
        return QByteArray();
    }
}

QByteArray TTextPrintout::BoldOffSequence(int printerModel)
{
    switch (printerModel) {
    case 1:
    case 3:
        return QByteArrayLiteral("\x1b"
                                 "F");
    case 2:
        return QByteArrayLiteral("\x1b(s0B");
    default:
        return QByteArray();
    }
}

TResultRec TTextPrintout::Build(const TReportRenderer &renderer, const TTextPrintoutOptions &options, QByteArray &bytes)
{
    TResultRec result;
    bytes.clear();
    const char *codePage = options.Oem ? "IBM852" : "CP1250";
    // The byte order is named so that iconv expects no byte order mark; encode swaps each
    // character to match.
    iconv_t converter = iconv_open(codePage, "UTF-32LE");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        result.Message = QStringLiteral("the code page %1 is not available").arg(QString::fromLatin1(codePage));
        return result;
    }
    const auto encode = [&](char32_t c) -> char {
        // Both code pages agree with ASCII below 0x80, so these need no conversion.
        if (c < 0x80)
            return static_cast<char>(c);
        const quint32 in = qToLittleEndian(static_cast<quint32>(c));
        char *inPtr = const_cast<char *>(reinterpret_cast<const char *>(&in));
        size_t inLeft = sizeof(in);
        char out[8];
        char *outPtr = out;
        size_t outLeft = sizeof(out);
        // Puts the converter back to its initial state, so a character that failed does not affect
        // the next one.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || outPtr - out != 1)
            return '?';
        return out[0];
    };

    const int model = options.PrinterModel;
    bytes += ResetSequence(model);
    for (int page = 0; page < renderer.PageCount(); ++page) {
        for (const QList<TCell> &row : PageCells(renderer, page, options.BoxCharacters)) {
            // Bold is switched off at the end of each row, so every row may start from plain.
            bool bold = false;
            for (const TCell &cell : row) {
                // Bold ends with the bold text and starts at its first character, not at a blank before it.
                if (bold && !cell.Bold) {
                    bytes += BoldOffSequence(model);
                    bold = false;
                } else if (!bold && cell.Bold && cell.Char != U' ') {
                    bytes += BoldOnSequence(model);
                    bold = true;
                }
                // Box characters bypass the converter and go out as code page 852 bytes even with
                // Windows-1250 text, which has no such characters.
                const char box = options.BoxCharacters ? BoxByte(cell.Char) : 0;
                bytes += box ? box : encode(cell.Char);
            }
            if (bold)
                bytes += BoldOffSequence(model);
            bytes += "\r\n";
        }
        if (options.FormFeed)
            bytes += '\f';
    }
    iconv_close(converter);
    result.Ok = true;
    result.Code = bytes.size();
    return result;
}
