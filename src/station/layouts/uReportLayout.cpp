/*
 * Turns the XML text of a report layout into a page and an ordered list of bands that own their
 * objects, or into one error message with source name and line. LoadFromFile bounds what it reads
 * and passes the bytes to LoadFromData, which runs ReadLayout, ReadPage, ReadBand and ReadObject,
 * nested like the elements. These share one stream reader and one error string: a level that
 * returns false stops the whole load, and the layout is then emptied. A text's content is split
 * into literal and variable parts while loading, so VariableNames only has to walk the finished
 * bands. Lookups by name hand out plain pointers that stay owned by the bands.
 */
#include "uReportLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Attribute reading: every attribute of an element must be known, every value well-formed.

class TAttributeReader
{
public:
    // Must be built while xml stands on the start element, because the attributes and the
    // element's name are taken from the reader's current position. Checking the names against
    // known stops at the first stranger.
    TAttributeReader(const QXmlStreamReader &xml, const QStringList &known, QString &error)
        : m_attributes(xml.attributes())
        , m_error(error)
        , m_element(xml.name().toString())
    {
        for (const QXmlStreamAttribute &attribute : m_attributes) {
            if (!known.contains(attribute.name().toString())) {
                Fail(QStringLiteral("unknown attribute \"%1\" of <%2>").arg(attribute.name().toString(), m_element));
                break;
            }
        }
    }

    // Turns false at the first failure and stays so. Callers can therefore read a run of values in
    // a row and test once at the end.
    bool Ok() const { return m_ok; }
    bool Has(const QString &name) const { return m_attributes.hasAttribute(name); }
    // The fallback stands in for an absent attribute only; one written as name="" gives an empty
    // string.
    QString Text(const QString &name, const QString &fallback = QString()) const
    {
        return Has(name) ? m_attributes.value(name).toString() : fallback;
    }

    // Returns a value even on failure, namely fallback, so a caller can't tell a refused number
    // from its default except through Ok().
    double Number(const QString &name, double fallback, bool required = false)
    {
        if (!Has(name)) {
            if (required)
                Fail(QStringLiteral("<%1> needs the attribute \"%2\"").arg(m_element, name));
            return fallback;
        }
        bool ok = false;
        // This conversion follows the C locale whatever the system's settings: "12.5" is read,
        // "12,5" is refused.
        const double value = m_attributes.value(name).trimmed().toDouble(&ok);
        // Both limits are accepted: 0 and 10000 pass, -0.1 and 10000.5 do not. Callers that need a
        // narrower range, such as the font size, test it themselves afterwards.
        if (!ok || value < 0 || value > 10000) {
            Fail(QStringLiteral("bad value \"%1\" of \"%2\": a number from 0 to 10000 is expected")
                     .arg(m_attributes.value(name).toString(), name));
            return fallback;
        }
        return value;
    }

    // Only the exact lower-case words count, with blanks around them ignored; "True", "1" or an
    // empty value is an error, not a false.
    bool Boolean(const QString &name, bool fallback)
    {
        if (!Has(name))
            return fallback;
        const QString value = m_attributes.value(name).trimmed().toString();
        if (value == QLatin1String("true"))
            return true;
        if (value == QLatin1String("false"))
            return false;
        Fail(QStringLiteral("bad value \"%1\" of \"%2\": true or false is expected").arg(value, name));
        return fallback;
    }

    // One of the given words; returns its index, or fallback.
    int Choice(const QString &name, const QStringList &words, int fallback)
    {
        if (!Has(name))
            return fallback;
        const QString value = m_attributes.value(name).trimmed().toString();
        // The result is a position in words, which callers use as an index into a table or compare
        // with a fixed number. Reordering a caller's list therefore changes the meaning of its
        // results.
        const int index = words.indexOf(value);
        if (index < 0)
            Fail(QStringLiteral("bad value \"%1\" of \"%2\": one of %3 is expected")
                     .arg(value, name, words.join(QStringLiteral(", "))));
        return index < 0 ? fallback : index;
    }

    // Keeps the first message only, so a follow-up failure can't hide the cause. With
    // align="middle" size="x" the size is read first, and its message is the one reported.
    void Fail(const QString &message)
    {
        if (m_ok)
            m_error = message;
        m_ok = false;
    }

private:
    QXmlStreamAttributes m_attributes;
    // Refers to the caller's string, which must outlive this object; a failure is visible there at
    // once.
    QString &m_error;
    QString m_element;
    bool m_ok = true;
};

// Drops line breaks and the indentation around them at both ends of an element's text, so that a text may be
// written on lines of its own; blanks that stand on the text's line are kept.
QString StripLayoutIndent(const QString &text)
{
    // The blanks at the front go only if a line break is among them. "\n    Total [SUM]\n  "
    // becomes "Total [SUM]", while "  kg " has no line break and stays as it is.
    int start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    if (!text.left(start).contains(QLatin1Char('\n')))
        start = 0;
    // Stops at start, so a text of nothing but blanks and line breaks ends up empty: for "\n  "
    // start and end both reach 3.
    int end = text.size();
    while (end > start && text.at(end - 1).isSpace())
        --end;
    // One line break anywhere in the tail drops the whole tail: "kg \n" becomes "kg", the blank
    // before the break included.
    if (!text.mid(end).contains(QLatin1Char('\n')))
        end = text.size();
    return text.mid(start, end - start);
}

bool IsNameChar(QChar c)
{
    // Spelled out as ASCII ranges because QChar's own letter test would also accept letters such
    // as "ä", which are not allowed in a variable name.
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('.');
}

// The position in this list has two uses in ReadPage: it is cast to TReportBandKind, and it gives
// the order in which bands may follow each other. The list and the enumeration must be changed
// together.
const QStringList BandElements = {QStringLiteral("title"), QStringLiteral("page-header"), QStringLiteral("master"),
                                  QStringLiteral("summary"), QStringLiteral("page-footer")};

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Objects, bands, page

bool TReportObject::ParseContent(const QString &content, QList<TReportTextPart> &parts, QString *reason)
{
    // Collects plain characters in literal and flushes them when a variable begins or the content
    // ends. "Net: [NET] kg" gives the literal "Net: ", the variable NET and the literal " kg". A
    // "]" that closes nothing is plain text.
    parts.clear();
    QString literal;
    int i = 0;
    while (i < content.size()) {
        const QChar c = content.at(i);
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // Has to come before the variable scan, which would refuse the second bracket as a bad
        // name character. "[[x]" becomes the literal "[x]".
        if (i + 1 < content.size() && content.at(i + 1) == QLatin1Char('[')) {
            literal += QLatin1Char('[');
            i += 2;
            continue;
        }
        int end = i + 1;
        while (end < content.size() && IsNameChar(content.at(end)))
            ++end;
        // Refuses three cases: the content ends before the bracket closes, a character that can't
        // stand in a name comes first, as in "[NET kg]", or the name is empty, as in "[]". The
        // reported position counts from 1.
        if (end >= content.size() || content.at(end) != QLatin1Char(']') || end == i + 1) {
            if (reason)
                *reason = QStringLiteral("\"[\" at position %1 opens no variable: write [NAME] with letters, digits, "
                                         "\"_\" and \".\", or \"[[\" for a bracket")
                              .arg(i + 1);
            // Drops the parts found so far, so a failed parse leaves no half-split text behind.
            parts.clear();
            return false;
        }
        // Empty literals are left out: "[A][B]" gives two parts, not three or more.
        if (!literal.isEmpty())
            parts.append({false, literal});
        literal.clear();
        parts.append({true, content.mid(i + 1, end - i - 1)});
        i = end + 1;
    }
    if (!literal.isEmpty())
        parts.append({false, literal});
    return true;
}

void TReportObject::SetText(const QString &text)
{
    // Unlike ParseContent, takes the text as it stands: "[NET]" set here remains a literal and is
    // not listed by VariableNames. An empty text leaves no part at all.
    Content = text;
    Parts.clear();
    if (!text.isEmpty())
        Parts.append({false, text});
}

// Compares names exactly and returns the first match or null. The band keeps ownership, so the
// pointer dies with the band, for instance at the next load. An empty name would match the first
// unnamed object.
TReportObject *TReportBand::FindObject(const QString &name) const
{
    for (const auto &object : Objects)
        if (object->Name == name)
            return object.get();
    return nullptr;
}

QPageLayout TReportPage::PageLayout() const
{
    return QPageLayout(PageSize, Orientation, Margins, QPageLayout::Millimeter);
}

QSizeF TReportPage::FullSize() const
{
    // Takes the orientation into account: A4 is 210 by 297 mm upright and 297 by 210 mm in
    // landscape.
    return PageLayout().fullRect(QPageLayout::Millimeter).size();
}

QRectF TReportPage::ContentRect() const
{
    // The area inside the margins in millimetres, measured from the paper's corner. A4 portrait
    // with margins of 10 mm gives 190 by 277 mm at (10, 10). Margins too large for the paper make
    // a side zero or negative, which ReadPage detects with isValid().
    const QSizeF full = FullSize();
    return QRectF(Margins.left(), Margins.top(), full.width() - Margins.left() - Margins.right(),
                  full.height() - Margins.top() - Margins.bottom());
}

// ---------------------------------------------------------------------------------------------------------------
// The layout

TReportLayout::TReportLayout() = default;
TReportLayout::~TReportLayout() = default;

void TReportLayout::Clear()
{
    // Returns page and bands to their initial state but leaves the source name and the error line
    // alone; LoadFromData relies on this when it clears before it builds its message.
    m_page = TReportPage();
    m_bands.clear();
}

TResultRec TReportLayout::LoadFromFile(const QString &path)
{
    // Only a regular file of a layout's size is opened: a named pipe would block the program and a device such as
    // /dev/zero would never end.
    const QFileInfo info(path);
    // Stays empty as long as nothing speaks against the file. A missing file passes the first
    // checks on purpose, so that open() below supplies the system's own reason.
    QString refusal;
    if (info.exists() && !info.isFile())
        refusal = QStringLiteral("the layout is not a regular file");
    else if (info.size() > MaxFileBytes)
        refusal = QStringLiteral("the layout is larger than %1 bytes").arg(MaxFileBytes);
    QFile file(path);
    QByteArray data;
    // The file is tested again once it is open, since the path may have changed after info was
    // taken. Reading one byte more than the limit reveals a file that is too large without reading
    // all of it.
    if (refusal.isEmpty()) {
        if (!file.open(QIODevice::ReadOnly))
            refusal = QStringLiteral("the layout cannot be read: %1").arg(file.errorString());
        else if (file.isSequential())
            refusal = QStringLiteral("the layout is not a regular file");
        else if ((data = file.read(MaxFileBytes + 1)).size() > MaxFileBytes)
            refusal = QStringLiteral("the layout is larger than %1 bytes").arg(MaxFileBytes);
    }
    // A refused file empties the layout just as a failed parse does, so the previously loaded one
    // is not kept in either case. This message has no line number because nothing was parsed.
    if (!refusal.isEmpty()) {
        Clear();
        m_sourceName = path;
        TResultRec result;
        result.Message = QStringLiteral("%1: %2").arg(path, refusal);
        return result;
    }
    return LoadFromData(data, path);
}

TResultRec TReportLayout::LoadFromData(const QByteArray &data, const QString &sourceName)
{
    Clear();
    m_sourceName = sourceName;
    // -1 means that the reader's current line is the place of the error; ReadObject sets a line of
    // its own for a bad text.
    m_errorLine = -1;
    QXmlStreamReader xml(data);
    QString error;
    TResultRec result;
    if (!ReadLayout(xml, error)) {
        // The lower levels return false without a message when the XML itself is malformed, so the
        // reader's own description is fetched here.
        if (error.isEmpty())
            error = xml.hasError() ? xml.errorString() : QStringLiteral("the layout cannot be read");
        // Throws away the page and the bands that were already complete when the error came, so
        // callers find either a whole layout or an empty one.
        Clear();
        result.Message = QStringLiteral("%1:%2: %3")
                             .arg(sourceName)
                             .arg(m_errorLine >= 0 ? m_errorLine : xml.lineNumber())
                             .arg(error);
        return result;
    }
    result.Ok = true;
    return result;
}

bool TReportLayout::ReadLayout(QXmlStreamReader &xml, QString &error)
{
    if (!xml.readNextStartElement()) {
        error = xml.hasError() ? xml.errorString() : QStringLiteral("the file holds no layout");
        return false;
    }
    if (xml.name() != QLatin1String("layout")) {
        error = QStringLiteral("<layout> expected, found <%1>: only layouts of this program can be read")
                    .arg(xml.name().toString());
        return false;
    }
    TAttributeReader attributes(xml, {QStringLiteral("version")}, error);
    if (!attributes.Ok())
        return false;
    bool ok = false;
    // A missing version is refused too: its empty text does not convert to a number.
    const int version = attributes.Text(QStringLiteral("version")).toInt(&ok);
    if (!ok || version < 1 || version > FormatVersion) {
        error = QStringLiteral("unsupported layout version \"%1\" (this program reads version %2)")
                    .arg(attributes.Text(QStringLiteral("version")))
                    .arg(FormatVersion);
        return false;
    }
    bool hasPage = false;
    // readNextStartElement() returns false at the parent's end tag as well as on malformed XML,
    // which is why the loops over child elements are followed by a look at hasError().
    while (xml.readNextStartElement()) {
        // After the page, any further child ends here, and the message speaks of a second page
        // even if the element has another name.
        if (xml.name() != QLatin1String("page") || hasPage) {
            error = hasPage ? QStringLiteral("a layout holds one <page>")
                            : QStringLiteral("unknown element <%1>").arg(xml.name().toString());
            return false;
        }
        hasPage = true;
        if (!ReadPage(xml, error))
            return false;
    }
    if (xml.hasError()) {
        error = xml.errorString();
        return false;
    }
    if (!hasPage) {
        error = QStringLiteral("the layout has no <page>");
        return false;
    }
    // Nothing may follow the layout element but comments and blanks.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            error = QStringLiteral("unknown element <%1>").arg(xml.name().toString());
            return false;
        }
    }
    // Reading on to the end also brings out malformed content behind the closing tag, which would
    // otherwise go unnoticed.
    if (xml.hasError()) {
        error = xml.errorString();
        return false;
    }
    return true;
}

bool TReportLayout::ReadPage(QXmlStreamReader &xml, QString &error)
{
    TAttributeReader attributes(xml,
                                {QStringLiteral("name"), QStringLiteral("paper"), QStringLiteral("width"),
                                 QStringLiteral("height"), QStringLiteral("orientation"), QStringLiteral("margin-left"),
                                 QStringLiteral("margin-top"), QStringLiteral("margin-right"),
                                 QStringLiteral("margin-bottom")},
                                error);
    // Values go straight into m_page before the attributes are known to be good; this works
    // because LoadFromData clears the page when the load fails.
    m_page.Name = attributes.Text(QStringLiteral("name"));
    const int paper = attributes.Choice(QStringLiteral("paper"),
                                        {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("custom")}, 0);
    // 2 is the position of "custom" in the list above, and 1 is that of "A5". Without the
    // attribute the paper is A4.
    if (paper == 2) {
        const double width = attributes.Number(QStringLiteral("width"), 0, true);
        const double height = attributes.Number(QStringLiteral("height"), 0, true);
        if (attributes.Ok() && (width < 10 || height < 10))
            attributes.Fail(QStringLiteral("a custom paper needs a width and a height of at least 10 mm"));
        m_page.PageSize = QPageSize(QSizeF(width, height), QPageSize::Millimeter);
    } else {
        // A size given with a named paper is an error instead of being ignored, so the writer of a
        // layout learns that it has no effect.
        if (attributes.Has(QStringLiteral("width")) || attributes.Has(QStringLiteral("height")))
            attributes.Fail(QStringLiteral("width and height belong to paper=\"custom\" only"));
        m_page.PageSize = QPageSize(paper == 1 ? QPageSize::A5 : QPageSize::A4);
    }
    // Landscape swaps the sides of a custom paper too: width="100" height="150" gives a page 150
    // mm wide and 100 mm high.
    m_page.Orientation = attributes.Choice(QStringLiteral("orientation"),
                                           {QStringLiteral("portrait"), QStringLiteral("landscape")}, 0) == 1
                             ? QPageLayout::Landscape
                             : QPageLayout::Portrait;
    m_page.Margins = QMarginsF(
        attributes.Number(QStringLiteral("margin-left"), 10), attributes.Number(QStringLiteral("margin-top"), 10),
        attributes.Number(QStringLiteral("margin-right"), 10), attributes.Number(QStringLiteral("margin-bottom"), 10));
    // Needs size, orientation and margins in place, so it comes after all three. A5 landscape is
    // 148 mm high; a top margin of 80 and a bottom margin of 70 leave -2 mm and are refused.
    if (attributes.Ok() && !m_page.ContentRect().isValid())
        attributes.Fail(QStringLiteral("the margins leave no room on the page"));
    if (!attributes.Ok())
        return false;

    int lastKind = -1;
    while (xml.readNextStartElement()) {
        const int kind = BandElements.indexOf(xml.name().toString());
        if (kind < 0) {
            error = QStringLiteral("unknown element <%1>").arg(xml.name().toString());
            return false;
        }
        const bool repeatable = kind == static_cast<int>(TReportBandKind::MasterData);
        // Kinds may be skipped but never go back. Title, master, master, summary has the positions
        // 0, 2, 2, 3 and passes; a page-header (1) after a master (2) fails, and so does a second
        // title.
        if (kind < lastKind || (kind == lastKind && !repeatable)) {
            error = QStringLiteral("<%1> is out of order: bands go title, page-header, master, summary, page-footer, "
                                   "each once but master")
                        .arg(xml.name().toString());
            return false;
        }
        lastKind = kind;
        if (!ReadBand(xml, static_cast<TReportBandKind>(kind), error))
            return false;
    }
    // Gives no message of its own for malformed XML; LoadFromData fills it in.
    return !xml.hasError();
}

bool TReportLayout::ReadBand(QXmlStreamReader &xml, TReportBandKind kind, QString &error)
{
    TAttributeReader attributes(xml, {QStringLiteral("name"), QStringLiteral("height")}, error);
    auto band = std::make_unique<TReportBand>();
    band->Kind = kind;
    band->Name = attributes.Text(QStringLiteral("name"));
    // Required, but 0 is accepted as a height.
    band->Height = attributes.Number(QStringLiteral("height"), 0, true);
    if (!attributes.Ok())
        return false;
    // Only names that are given must be unique; any number of bands may go unnamed.
    if (!band->Name.isEmpty() && FindBand(band->Name)) {
        error = QStringLiteral("a second band named \"%1\"").arg(band->Name);
        return false;
    }
    while (xml.readNextStartElement()) {
        if (!ReadObject(xml, *band, error))
            return false;
    }
    if (xml.hasError())
        return false;
    // The band joins the list only when it is complete. Until then FindBand and the layout's
    // FindObject don't see it, so ReadObject has to search the band under construction separately.
    m_bands.push_back(std::move(band));
    return true;
}

bool TReportLayout::ReadObject(QXmlStreamReader &xml, TReportBand &band, QString &error)
{
    const QString element = xml.name().toString();
    // Kept now because reading the text moves the reader to the closing tag, which may be several
    // lines further down.
    const qint64 startLine = xml.lineNumber();
    auto object = std::make_unique<TReportObject>();
    if (element == QLatin1String("text")) {
        object->Kind = TReportObjectKind::Text;
        TAttributeReader attributes(
            xml,
            {QStringLiteral("name"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"), QStringLiteral("h"),
             QStringLiteral("font"), QStringLiteral("size"), QStringLiteral("bold"), QStringLiteral("align"),
             QStringLiteral("valign"), QStringLiteral("frame"), QStringLiteral("frame-width"), QStringLiteral("wrap")},
            error);
        object->Name = attributes.Text(QStringLiteral("name"));
        // A missing x or y means 0, while width and height must be written. The rectangle is not
        // compared with the band's height.
        object->Rect =
            QRectF(attributes.Number(QStringLiteral("x"), 0), attributes.Number(QStringLiteral("y"), 0),
                   attributes.Number(QStringLiteral("w"), 0, true), attributes.Number(QStringLiteral("h"), 0, true));
        // An absent font, size or frame-width keeps the value a new object starts with.
        object->FontFamily = attributes.Text(QStringLiteral("font"), object->FontFamily);
        object->FontSize = attributes.Number(QStringLiteral("size"), object->FontSize);
        if (attributes.Ok() && (object->FontSize < 1 || object->FontSize > 200))
            attributes.Fail(QStringLiteral("bad value of \"size\": a font size from 1 to 200 points is expected"));
        object->Bold = attributes.Boolean(QStringLiteral("bold"), false);
        // The order of both tables must match the word lists given to Choice below; position 0,
        // left and top, is what an absent or unknown word yields.
        static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
        static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
        const int h = attributes.Choice(
            QStringLiteral("align"),
            {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right"), QStringLiteral("justify")}, 0);
        const int v = attributes.Choice(QStringLiteral("valign"),
                                        {QStringLiteral("top"), QStringLiteral("center"), QStringLiteral("bottom")}, 0);
        object->Alignment = horizontal[h] | vertical[v];
        object->WordWrap = attributes.Boolean(QStringLiteral("wrap"), false);
        object->LineWidth = attributes.Number(QStringLiteral("frame-width"), object->LineWidth);
        const QString frame = attributes.Text(QStringLiteral("frame"), QStringLiteral("none")).trimmed();
        if (frame == QLatin1String("all")) {
            object->Frame = FrameAll;
        } else if (frame != QLatin1String("none")) {
            // Sides may be separated by blanks, commas or both. An empty value gives no sides and
            // so adds no frame, without an error. "all" and "none" are understood only on their
            // own, not inside a list.
            const QStringList sides = frame.split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts);
            for (const QString &side : sides) {
                static const QStringList names = {QStringLiteral("left"), QStringLiteral("top"),
                                                  QStringLiteral("right"), QStringLiteral("bottom")};
                const int index = names.indexOf(side);
                if (index < 0) {
                    attributes.Fail(QStringLiteral("bad value \"%1\" of \"frame\": none, all or a list of left, top, "
                                                   "right and bottom is expected")
                                        .arg(frame));
                    break;
                }
                // The position in names is the bit number: "left, bottom" sets 1 and 8, together
                // 9. Naming a side twice changes nothing.
                object->Frame |= 1 << index;
            }
        }
        // Comes before the text is read, so that an attribute's error is reported at the opening
        // tag and isn't overwritten by one from the content.
        if (!attributes.Ok())
            return false;
        // Any element inside the text raises an error. On success the reader stands on the closing
        // tag, where the loop in ReadBand expects it.
        const QString content = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml.hasError()) {
            error = QStringLiteral("a <text> holds text only: %1").arg(xml.errorString());
            return false;
        }
        // Stripped before parsing, so the position in a bracket error counts from the first
        // character that is kept. Content still holds the brackets; Parts holds the split form.
        object->Content = StripLayoutIndent(content);
        QString reason;
        if (!TReportObject::ParseContent(object->Content, object->Parts, &reason)) {
            m_errorLine = startLine;
            error = QStringLiteral("bad text%1: %2")
                        .arg(object->Name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(object->Name), reason);
            return false;
        }
    } else if (element == QLatin1String("picture")) {
        object->Kind = TReportObjectKind::Picture;
        TAttributeReader attributes(xml,
                                    {QStringLiteral("name"), QStringLiteral("x"), QStringLiteral("y"),
                                     QStringLiteral("w"), QStringLiteral("h"), QStringLiteral("keep-aspect")},
                                    error);
        object->Name = attributes.Text(QStringLiteral("name"));
        object->Rect =
            QRectF(attributes.Number(QStringLiteral("x"), 0), attributes.Number(QStringLiteral("y"), 0),
                   attributes.Number(QStringLiteral("w"), 0, true), attributes.Number(QStringLiteral("h"), 0, true));
        object->KeepAspect = attributes.Boolean(QStringLiteral("keep-aspect"), true);
        if (!attributes.Ok())
            return false;
        // Moves to the picture's end tag, ignoring whatever it contains. Without this the loop in
        // ReadBand would take that end tag for the band's and stop early.
        xml.skipCurrentElement();
    } else if (element == QLatin1String("line")) {
        object->Kind = TReportObjectKind::Line;
        TAttributeReader attributes(xml,
                                    {QStringLiteral("name"), QStringLiteral("x1"), QStringLiteral("y1"),
                                     QStringLiteral("x2"), QStringLiteral("y2"), QStringLiteral("width")},
                                    error);
        object->Name = attributes.Text(QStringLiteral("name"));
        object->Line =
            QLineF(attributes.Number(QStringLiteral("x1"), 0, true), attributes.Number(QStringLiteral("y1"), 0, true),
                   attributes.Number(QStringLiteral("x2"), 0, true), attributes.Number(QStringLiteral("y2"), 0, true));
        // Normalized so that a line drawn from right to left also has a positive width: (50, 10)
        // to (10, 10) gives x 10, width 40 and height 0. The Line itself keeps its direction.
        object->Rect = QRectF(object->Line.p1(), object->Line.p2()).normalized();
        object->LineWidth = attributes.Number(QStringLiteral("width"), object->LineWidth);
        if (!attributes.Ok())
            return false;
        xml.skipCurrentElement();
    } else {
        error = QStringLiteral("unknown element <%1>").arg(element);
        return false;
    }
    // Object names are unique across the whole layout, not just within a band. The first search
    // covers the band being read, the second the bands already finished.
    if (!object->Name.isEmpty() && (band.FindObject(object->Name) || FindObject(object->Name))) {
        error = QStringLiteral("a second object named \"%1\"").arg(object->Name);
        return false;
    }
    band.Objects.push_back(std::move(object));
    return !xml.hasError();
}

// Returns null if no band has the name. An empty name would find the first unnamed band, so
// ReadBand tests for that before it asks.
TReportBand *TReportLayout::FindBand(const QString &name) const
{
    for (const auto &band : m_bands)
        if (band->Name == name)
            return band.get();
    return nullptr;
}

TReportObject *TReportLayout::FindObject(const QString &name) const
{
    // Goes through the bands in layout order and stops at the first hit.
    for (const auto &band : m_bands)
        if (TReportObject *object = band->FindObject(name))
            return object;
    return nullptr;
}

QStringList TReportLayout::VariableNames() const
{
    // The list keeps the order of first appearance, and the set answers quickly whether a name has
    // been met. "[A] [B] [A]" gives A, B. Names that differ only in case count as different.
    QStringList names;
    QSet<QString> seen;
    for (const auto &band : m_bands)
        for (const auto &object : band->Objects)
            for (const TReportTextPart &part : object->Parts)
                if (part.IsVariable && !seen.contains(part.Text)) {
                    seen.insert(part.Text);
                    names.append(part.Text);
                }
    return names;
}
