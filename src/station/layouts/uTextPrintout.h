#pragma once

#include "uTypes.h"

#include <QByteArray>
#include <QStringList>

class TReportRenderer;

// How a dot-matrix printer gets a layout: the prepared pages laid on a character grid.
struct TTextPrintoutOptions
{
    // The printer's escape codes: 0 none, 1 Epson ESC/P, 2 HP PCL, 3 IBM Proprinter; other values as 0.
    int PrinterModel = 0;
    // Frames and lines in the box characters of code page 852; otherwise "+", "-" and "|".
    bool BoxCharacters = false;
    // Text in code page 852 (IBM852, the printer's own set); otherwise Windows-1250.
    bool Oem = false;
    // A form feed ends every page; otherwise the pages follow each other without a break.
    bool FormFeed = false;
};

// Prepared pages as text for dot-matrix printers: 10 characters per inch, 6 lines per inch, positions rounded to
// the nearest cell and counted from the paper's top-left corner. Texts keep their alignment and word wrap in their
// cells; pictures are left out. A frame side or a line stands on the cells where its edge falls, so boxes that
// touch share their sides, and a framed text writes between its frame's sides: a framed text needs two lines of
// height. Lines run horizontally or vertically; slanted lines are left out. Lines end in CR LF.
class TTextPrintout
{
public:
    static constexpr double ColumnMm = 25.4 / 10;
    static constexpr double LineMm = 25.4 / 6;

    // One prepared page as lines of text (Unicode, box characters when asked), trailing blanks and trailing empty
    // lines dropped.
    static QStringList PageLines(const TReportRenderer &renderer, int page, bool boxCharacters);

    // Every prepared page as the bytes for the printer: the model's reset sequence first, bold texts between its
    // bold sequences, text converted to the chosen code page (a character the code page lacks prints as "?").
    static TResultRec Build(const TReportRenderer &renderer, const TTextPrintoutOptions &options, QByteArray &bytes);

    static QByteArray ResetSequence(int printerModel);
    static QByteArray BoldOnSequence(int printerModel);
    static QByteArray BoldOffSequence(int printerModel);
};
