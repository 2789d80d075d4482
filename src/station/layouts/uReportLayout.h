#pragma once

#include "uTypes.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QXmlStreamReader;

// Our page layouts: an XML file that places texts, pictures and lines on bands, the bands on a page. A layout holds
// no scripts and no expressions; the texts hold [NAME] variables whose values the renderer asks for. All sizes are
// in millimetres, font sizes in points. The format is described in the README.

enum class TReportBandKind
{
    Title,
    PageHeader,
    MasterData,
    Summary,
    PageFooter
};

enum class TReportObjectKind
{
    Text,
    Picture,
    Line
};

// The sides of a text's frame.
enum TReportFrameSide
{
    FrameNone = 0,
    FrameLeft = 1,
    FrameTop = 2,
    FrameRight = 4,
    FrameBottom = 8,
    FrameAll = FrameLeft | FrameTop | FrameRight | FrameBottom
};

// One piece of a text: literal text, or a variable to be asked for.
struct TReportTextPart
{
    bool IsVariable = false;
    // The literal text, or the variable's name as written.
    QString Text;
};

// A text, a picture or a line, placed relative to the top-left corner of its band.
class TReportObject
{
public:
    TReportObjectKind Kind = TReportObjectKind::Text;
    QString Name;
    bool Visible = true;
    // Position and size within the band. A line runs from Rect's top-left to its bottom-right corner (Line gives it
    // as written).
    QRectF Rect;
    QLineF Line;
    // Pen width of frames and lines.
    double LineWidth = 0.2;

    // Texts.
    QString Content;
    QList<TReportTextPart> Parts;
    QString FontFamily = QStringLiteral("DejaVu Sans");
    double FontSize = 10.0;
    bool Bold = false;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop;
    int Frame = FrameNone;
    bool WordWrap = false;

    // Pictures: set from code before preparing; a null picture prints nothing.
    QImage Picture;
    bool KeepAspect = true;

    // Replaces a text's content by literal text (no variables), as code does for captions.
    void SetText(const QString &text);

    // Splits a text's content into literal text and [NAME] variables; "[[" stands for "[". False with a reason for
    // a "[" that opens no variable (an unknown character, a missing "]").
    static bool ParseContent(const QString &content, QList<TReportTextPart> &parts, QString *reason);
};

class TReportBand
{
public:
    TReportBandKind Kind = TReportBandKind::MasterData;
    QString Name;
    double Height = 0.0;
    bool Visible = true;
    // How often a master band prints; code sets it (0 prints it not at all). Other bands print once.
    int RowCount = 1;
    std::vector<std::unique_ptr<TReportObject>> Objects;

    TReportObject *FindObject(const QString &name) const;
};

// The page: paper, orientation and margins. Paper is A4, A5 or custom (Width x Height, as the paper sheet stands
// in portrait).
class TReportPage
{
public:
    QString Name;
    QPageSize PageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QMarginsF Margins = QMarginsF(10, 10, 10, 10);

    QPageLayout PageLayout() const;
    // The page's size as it is printed (orientation applied) and the area inside the margins, in millimetres.
    QSizeF FullSize() const;
    QRectF ContentRect() const;
};

// A layout read from a file: the page, the bands in the order title, page header, master bands, summary, page
// footer, and their objects, each reachable by name.
class TReportLayout
{
public:
    // The version of the format this program writes and reads.
    static constexpr int FormatVersion = 1;
    // A layout file is a few kilobytes; anything beyond this is not one.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

    TReportLayout();
    ~TReportLayout();
    TReportLayout(const TReportLayout &) = delete;
    TReportLayout &operator=(const TReportLayout &) = delete;

    // Reads a layout, replacing what was held. An error (a file that cannot be read, not XML, an unknown element or
    // attribute, a bad value, bands out of order) names the file and line; the layout is then left empty. Only a
    // regular file up to MaxFileBytes is read; anything else is refused by name without being opened.
    TResultRec LoadFromFile(const QString &path);
    TResultRec LoadFromData(const QByteArray &data, const QString &sourceName);

    QString SourceName() const { return m_sourceName; }
    TReportPage &Page() { return m_page; }
    const TReportPage &Page() const { return m_page; }
    const std::vector<std::unique_ptr<TReportBand>> &Bands() const { return m_bands; }

    // Finds by name (exact, case-sensitive); null when there is none.
    TReportBand *FindBand(const QString &name) const;
    TReportObject *FindObject(const QString &name) const;
    // The names of every variable the layout asks for, each once, in the order they first appear.
    QStringList VariableNames() const;

private:
    void Clear();
    bool ReadLayout(QXmlStreamReader &xml, QString &error);
    bool ReadPage(QXmlStreamReader &xml, QString &error);
    bool ReadBand(QXmlStreamReader &xml, TReportBandKind kind, QString &error);
    bool ReadObject(QXmlStreamReader &xml, TReportBand &band, QString &error);

    QString m_sourceName;
    // The line an error belongs to when the reader has moved past it.
    qint64 m_errorLine = -1;
    TReportPage m_page;
    std::vector<std::unique_ptr<TReportBand>> m_bands;
};
