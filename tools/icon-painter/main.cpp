// quarvel-icon-painter: draws the program's own images (32 x 32 PNG) with QPainter.
//   QT_QPA_PLATFORM=offscreen quarvel-icon-painter resources/icons
// The images are ours; rerun after changing a drawing and commit the PNG files.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// The drawings use fixed coordinates on a 32 by 32 grid. Changing this number alone would crop
// them or leave an empty border, not scale them.
constexpr int Size = 32;
const QColor Ink(0x2b, 0x3a, 0x55);
const QColor Blue(0x3d, 0x78, 0xc9);
const QColor LightBlue(0xb9, 0xd3, 0xf2);
const QColor Green(0x3c, 0x9a, 0x3c);
const QColor Red(0xd0, 0x3a, 0x2f);
const QColor Orange(0xf0, 0x9a, 0x2a);
const QColor Paper(0xfd, 0xfd, 0xf8);
const QColor Steel(0x8a, 0x95, 0xa5);

// Round caps and joins keep line ends and corners soft at this small size. The defaults give the
// outline colour shared by the drawings.
QPen InkPen(qreal width = 1.5, const QColor &color = Ink)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The gradient is in painter coordinates, not relative to the shape, so pass the rectangle of the
// shape that is filled. Outside it the end colours simply continue.
QLinearGradient Vertical(const QRectF &r, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// A sheet of paper with a folded corner.
void Page(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    // The fold grows with the sheet: a page 19 wide loses a corner of 5.7 by 5.7.
    const qreal fold = r.width() * 0.3;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(InkPen(1.2));
    p.setBrush(Paper);
    p.drawPath(path);
    // The outline already has the slanted edge; these two lines add the other sides of the turned
    // down triangle.
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// A window with a title bar.
void Window(QPainter &p, const QRectF &r, const QColor &title = Blue)
{
    p.setPen(InkPen(1.2));
    p.setBrush(Paper);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(title);
    // The inset of 0.6 is half the pen width, so the title bar does not paint over the visible
    // frame. Low windows get a lower bar: a height of 12 gives 4, while 26 stops at the limit of
    // 5.
    p.drawRect(QRectF(r.left() + 0.6, r.top() + 0.6, r.width() - 1.2, qMin(5.0, r.height() / 3)));
}

// The head point is the centre of the face, and all measures hang from it. At scale 1 the figure
// reaches from 4.2 above that point to 17 below it and is 15 wide, not counting the outline.
void Person(QPainter &p, const QPointF &head, qreal scale, const QColor &shirt)
{
    p.setPen(InkPen(1.1));
    p.setBrush(QColor(0xf3, 0xc9, 0x9f));
    p.drawEllipse(head, 4.2 * scale, 4.2 * scale);
    QPainterPath body;
    const QRectF b(head.x() - 7.5 * scale, head.y() + 5 * scale, 15 * scale, 12 * scale);
    body.moveTo(b.bottomLeft());
    body.lineTo(b.left(), b.top() + 4 * scale);
    // The control point is the square corner itself, which rounds the shoulder; the lower corners
    // stay sharp.
    body.quadTo(b.left(), b.top(), b.left() + 4 * scale, b.top());
    body.lineTo(b.right() - 4 * scale, b.top());
    body.quadTo(b.right(), b.top(), b.right(), b.top() + 4 * scale);
    body.lineTo(b.bottomRight());
    body.closeSubpath();
    p.setBrush(shirt);
    p.drawPath(body);
}

// A platform scale with its indicator.
void ScaleGlyph(QPainter &p, const QColor &display = QColor(0x7c, 0xe0, 0x7c))
{
    // The position is fixed, so a caller that wants the glyph elsewhere has to translate the
    // painter first.
    p.setPen(InkPen(1.2));
    p.setBrush(Vertical(QRectF(2, 23, 28, 6), QColor(0xd5, 0xdb, 0xe3), Steel));
    p.drawRoundedRect(QRectF(2, 23, 28, 6), 1.5, 1.5);
    // The post runs up to y 14, a little into the indicator, which ends at y 15. The indicator is
    // drawn afterwards and hides the joint.
    p.drawLine(QPointF(22, 23), QPointF(22, 14));
    p.setBrush(Vertical(QRectF(13, 3, 17, 12), QColor(0x55, 0x60, 0x70), QColor(0x2a, 0x30, 0x3a)));
    p.drawRoundedRect(QRectF(13, 3, 17, 12), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(display);
    p.drawRect(QRectF(15.5, 5.5, 12, 5));
    p.setBrush(QColor(0x20, 0x60, 0x20));
    // The three digit blocks start at 17, 20.6 and 24.2 and end at 26.4, inside the display, which
    // ends at 27.5.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(17 + i * 3.6, 6.5, 2.2, 3));
}

void Grid(QPainter &p, const QRectF &r, int rows, int cols, const QColor &header)
{
    p.setPen(InkPen(1.1));
    p.setBrush(Paper);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(header);
    // The header counts as one of the rows: a grid 22 high with 5 rows has a header and four lines
    // of 4.4 each. Both counts must be at least 1.
    const qreal rowH = r.height() / rows;
    p.drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, rowH));
    p.setPen(InkPen(0.8, Steel));
    // Starting at 1 leaves out the outer edge, which the frame has already drawn.
    for (int i = 1; i < rows; ++i)
        p.drawLine(QPointF(r.left(), r.top() + i * rowH), QPointF(r.right(), r.top() + i * rowH));
    for (int i = 1; i < cols; ++i)
        p.drawLine(QPointF(r.left() + i * r.width() / cols, r.top()),
                   QPointF(r.left() + i * r.width() / cols, r.bottom()));
}

// The point o is the left corner of the top face, not the corner of a bounding box. The box is 2 *
// s wide and reaches from s / 2 above o to 1.6 * s below it: o at (2, 16) with s 6.5 covers x 2 to
// 15 and y 12.75 to 26.4.
void Box(QPainter &p, const QPointF &o, qreal s, const QColor &c)
{
    const QPointF top[] = {o, o + QPointF(s, -s / 2), o + QPointF(2 * s, 0), o + QPointF(s, s / 2)};
    const QPointF left[] = {o, o + QPointF(s, s / 2), o + QPointF(s, 1.6 * s), o + QPointF(0, 1.1 * s)};
    const QPointF right[] = {o + QPointF(s, s / 2), o + QPointF(2 * s, 0), o + QPointF(2 * s, 1.1 * s),
                             o + QPointF(s, 1.6 * s)};
    p.setPen(InkPen(1.1));
    // Three shades of one colour make the faces read as lit from above: light top, plain left
    // side, dark right side.
    p.setBrush(c.lighter(130));
    p.drawPolygon(top, 4);
    p.setBrush(c);
    p.drawPolygon(left, 4);
    p.setBrush(c.darker(125));
    p.drawPolygon(right, 4);
}

void Gear(QPainter &p, const QPointF &c, qreal outer, qreal inner, int teeth, const QColor &color)
{
    QPainterPath path;
    // A step covers half a tooth, even steps on the outer radius and odd ones on the inner. Eight
    // teeth give 16 steps of 22.5 degrees.
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal a0 = (i * M_PI) / teeth;
        const qreal a1 = ((i + 1) * M_PI) / teeth;
        const qreal r = (i % 2 == 0) ? outer : inner;
        // Cutting 0.08 radians off both ends of a step makes the flanks slope. A step must stay
        // wider than 0.16, which holds up to 19 teeth; beyond that the two points would change
        // places.
        const QPointF p0 = c + QPointF(r * std::cos(a0 + 0.08), r * std::sin(a0 + 0.08));
        const QPointF p1 = c + QPointF(r * std::cos(a1 - 0.08), r * std::sin(a1 - 0.08));
        if (i == 0)
            path.moveTo(p0);
        else
            path.lineTo(p0);
        path.lineTo(p1);
    }
    path.closeSubpath();
    // The circle is in the same path as the outline, and the default odd-even fill leaves it open
    // as the hole. An inner radius of 10 gives a hole of radius 4.2.
    path.addEllipse(c, inner * 0.42, inner * 0.42);
    p.setPen(InkPen(1.1));
    p.setBrush(color);
    p.drawPath(path);
}

void Cylinder(QPainter &p, const QColor &c)
{
    const QRectF body(7, 6, 18, 20);
    p.setPen(InkPen(1.2));
    p.setBrush(Vertical(body, c.lighter(140), c));
    QPainterPath path;
    path.moveTo(body.left(), body.top() + 3);
    path.lineTo(body.left(), body.bottom() - 3);
    // Angles run counterclockwise from the right, so 180 plus a sweep of 180 goes from the left
    // side through the bottom to the right, which makes the rounded base.
    path.arcTo(QRectF(body.left(), body.bottom() - 6, body.width(), 6), 180, 180);
    // The path is left open on purpose: the fill closes it by itself, but no line is stroked
    // across the top, where the lid goes.
    path.lineTo(body.right(), body.top() + 3);
    p.drawPath(path);
    p.setBrush(c.lighter(160));
    // The lid comes last and covers the upper edge of the body; its middle lies at y 9, where the
    // two sides end.
    p.drawEllipse(QRectF(body.left(), body.top(), body.width(), 6));
}

void Cross(QPainter &p, const QRectF &r, const QColor &c, qreal width)
{
    // The rectangle holds the end points of the strokes. The round caps reach half the pen width
    // beyond it.
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void Badge(QPainter &p, const QPointF &c, const QColor &fill, const QString &text)
{
    p.setPen(InkPen(1.1));
    p.setBrush(fill);
    p.drawEllipse(c, 6.5, 6.5);
    // The text box is the square around the circle, 13 wide, so a text of one letter at 10 pixels
    // fits. The font stays set on the painter afterwards.
    QFont font;
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(c.x() - 6.5, c.y() - 6.5, 13, 13), Qt::AlignCenter, text);
}

void Swatch(QPainter &p, const QColor &a, const QColor &b)
{
    const QRectF r(3, 3, 26, 26);
    p.setPen(InkPen(1.2));
    p.setBrush(Vertical(r, a, b));
    p.drawRoundedRect(r, 4, 4);
    p.setPen(Qt::NoPen);
    // The translucent white strip lets the gradient show through and looks like a reflection, so
    // it has to follow the main fill.
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawRoundedRect(QRectF(6, 5, 20, 8), 3, 3);
}

using TDraw = std::function<void(QPainter &)>;

// The keys become the file names, so renaming one renames the image, and using a key twice would
// silently replace the earlier drawing. The functions get a fresh painter from main(), so they may
// leave pen, brush and font changed.
std::map<QString, TDraw> Drawings()
{
    std::map<QString, TDraw> d;
    d["application"] = [](QPainter &p) {
        // All strokes are white on a transparent ground, so this image needs a coloured background
        // to be seen.
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(16, 5), QPointF(16, 27));
        p.drawLine(QPointF(5, 9), QPointF(27, 9));
        p.drawLine(QPointF(10, 27), QPointF(22, 27));
        // drawArc() counts in sixteenths of a degree. Starting at 180 and sweeping 180 gives the
        // lower half, a pan whose rim lies at y 16, where the slanted lines below end.
        p.drawArc(QRectF(3, 12, 9, 8), 180 * 16, 180 * 16);
        p.drawArc(QRectF(20, 12, 9, 8), 180 * 16, 180 * 16);
        p.drawLine(QPointF(5, 9), QPointF(3, 16));
        p.drawLine(QPointF(5, 9), QPointF(12, 16));
        p.drawLine(QPointF(27, 9), QPointF(20, 16));
        p.drawLine(QPointF(27, 9), QPointF(29, 16));
    };
    d["scale"] = [](QPainter &p) { ScaleGlyph(p); };
    d["scale_automatic"] = [](QPainter &p) {
        // The amber display and the badge are what set this image apart from the plain scale.
        ScaleGlyph(p, QColor(0xff, 0xc8, 0x5a));
        Badge(p, QPointF(8, 10), Orange, QStringLiteral("A"));
    };
    d["weighings"] = [](QPainter &p) {
        Grid(p, QRectF(3, 5, 26, 22), 5, 3, LightBlue);
        p.setPen(Qt::NoPen);
        p.setBrush(Green);
        p.drawRect(QRectF(4, 15, 8, 3.5));
    };
    d["weighing_series"] = [](QPainter &p) {
        p.setPen(InkPen(1.2));
        p.drawLine(QPointF(4, 4), QPointF(4, 28));
        p.drawLine(QPointF(4, 28), QPointF(29, 28));
        const qreal heights[] = {8, 14, 11, 19};
        // The y axis points down, so a bar starts at 28 minus its height to stand on the axis:
        // height 8 begins at y 20.
        for (int i = 0; i < 4; ++i) {
            const QRectF bar(7 + i * 5.5, 28 - heights[i], 4, heights[i]);
            p.setBrush(Vertical(bar, LightBlue, Blue));
            p.drawRect(bar);
        }
    };
    d["elements"] = [](QPainter &p) {
        Box(p, QPointF(2, 16), 6.5, QColor(0xe0, 0xb0, 0x60));
        Box(p, QPointF(15, 16), 6.5, QColor(0x7f, 0xb0, 0xe0));
        // Drawn last because it stands on the other two and must cover parts of their top faces.
        Box(p, QPointF(8.5, 8), 6.5, QColor(0x9c, 0xcc, 0x7c));
    };
    d["element_type"] = [](QPainter &p) {
        Box(p, QPointF(3, 12), 9, QColor(0xe0, 0xb0, 0x60));
        p.setPen(InkPen(1.1));
        p.setBrush(Paper);
        p.drawRoundedRect(QRectF(17, 3, 12, 8), 2, 2);
        p.drawLine(QPointF(19.5, 7), QPointF(26.5, 7));
    };
    d["report_wizard"] = [](QPainter &p) {
        Page(p, QRectF(4, 3, 19, 25));
        p.setPen(QPen(QColor(0x60, 0x40, 0x20), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 27), QPointF(25, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(Orange);
        // The tips lie 5 units from the centre at (26, 12), with a closer point between
        // neighbours. The order goes around the star; another order would cross its edges.
        const QPointF star[] = {{26, 7},  {27.5, 11},   {31, 12}, {27.5, 13.5},
                                {26, 17}, {24.5, 13.5}, {21, 12}, {24.5, 11}};
        p.drawPolygon(star, 8);
    };
    d["templates"] = [](QPainter &p) {
        // The rear sheet comes first so that the front one overlaps it.
        Page(p, QRectF(9, 2, 18, 22));
        Page(p, QRectF(5, 8, 18, 22));
        p.setPen(InkPen(1, Steel));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(8, 15 + i * 3.5), QPointF(19, 15 + i * 3.5));
    };
    d["report"] = [](QPainter &p) {
        Page(p, QRectF(5, 2, 22, 28));
        p.setPen(InkPen(1));
        const qreal heights[] = {6, 11, 8, 14};
        for (int i = 0; i < 4; ++i) {
            // The bars stand on y 26, four units above the lower edge of the page, and alternate
            // between orange and blue.
            const QRectF bar(8.5 + i * 4.3, 26 - heights[i], 3, heights[i]);
            p.setBrush(i % 2 ? Blue : Orange);
            p.drawRect(bar);
        }
    };
    d["report_preview"] = [](QPainter &p) {
        Page(p, QRectF(3, 2, 20, 26));
        p.setPen(InkPen(2.2));
        // The lens is partly transparent, so the edge of the page stays visible through it.
        p.setBrush(QColor(255, 255, 255, 160));
        p.drawEllipse(QPointF(19, 18), 6, 6);
        // The handle starts at the rim: 45 degrees on a radius of 6 is about (23.2, 22.2).
        p.drawLine(QPointF(23.5, 22.5), QPointF(29, 28));
    };
    d["excel"] = [](QPainter &p) {
        Grid(p, QRectF(6, 4, 23, 24), 5, 3, QColor(0xb9, 0xe3, 0xb9));
        p.setPen(InkPen(1.1));
        p.setBrush(Green);
        p.drawRoundedRect(QRectF(2, 10, 14, 14), 2, 2);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5.5, 13.5), QPointF(12.5, 20.5));
        p.drawLine(QPointF(12.5, 13.5), QPointF(5.5, 20.5));
    };
    d["users"] = [](QPainter &p) {
        // The smaller figure is drawn first and so stands behind the other one.
        Person(p, QPointF(21, 9), 0.9, QColor(0x6f, 0x9f, 0xd8));
        Person(p, QPointF(12, 12), 1.0, Blue);
    };
    d["dictionaries"] = [](QPainter &p) {
        const QRectF book(6, 3, 21, 26);
        p.setPen(InkPen(1.2));
        p.setBrush(Vertical(book, QColor(0x9a, 0x4d, 0x3c), QColor(0x6d, 0x2e, 0x22)));
        p.drawRoundedRect(book, 2, 2);
        p.setBrush(Paper);
        // The light strip over the lower end of the cover shows the edges of the pages.
        p.drawRect(QRectF(9, 25, 18, 4));
        p.setPen(InkPen(1.4, QColor(0xf2, 0xd0, 0x6a)));
        p.drawLine(QPointF(11, 9), QPointF(22, 9));
        p.drawLine(QPointF(11, 13), QPointF(19, 13));
    };
    d["access"] = [](QPainter &p) {
        p.setPen(InkPen(1.2));
        p.setBrush(QColor(0xf2, 0xc2, 0x3a));
        p.drawEllipse(QPointF(10, 12), 7, 7);
        p.setBrush(Paper);
        p.drawEllipse(QPointF(8.5, 10.5), 2.2, 2.2);
        // The same line is drawn twice, wide in ink and then narrow in yellow, which leaves an
        // outline of 0.9 on both sides of the shaft.
        p.setPen(QPen(Ink, 4.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 17), QPointF(27, 29));
        p.setPen(QPen(QColor(0xf2, 0xc2, 0x3a), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 17), QPointF(27, 29));
        p.setPen(InkPen(2.2));
        p.drawLine(QPointF(23, 25), QPointF(26, 22));
        p.drawLine(QPointF(20, 22), QPointF(22.5, 19.5));
    };
    d["elem_types"] = [](QPainter &p) {
        Box(p, QPointF(2, 14), 6, QColor(0xe0, 0xb0, 0x60));
        p.setPen(InkPen(1.1));
        p.setBrush(Paper);
        p.drawRect(QRectF(16, 4, 13, 24));
        p.setPen(InkPen(1.3, Blue));
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(18.5, 8 + i * 4.5), QPointF(26.5, 8 + i * 4.5));
    };
    d["weigh_types"] = [](QPainter &p) {
        // The glyph has fixed coordinates, so the painter is moved instead. Restoring before the
        // badge keeps that at the same place as in "scale_automatic".
        p.save();
        p.translate(-2, 0);
        ScaleGlyph(p);
        p.restore();
        Badge(p, QPointF(8, 10), Blue, QStringLiteral("T"));
    };
    d["measure_series"] = [](QPainter &p) {
        Page(p, QRectF(5, 2, 22, 28));
        QFont font;
        font.setPixelSize(7);
        font.setBold(true);
        p.setFont(font);
        for (int i = 0; i < 4; ++i) {
            p.setPen(Blue);
            // Row number and line share a pitch of 5.5: the first text box is centred at y 9.75,
            // next to the line at y 10.
            p.drawText(QRectF(7, 7 + i * 5.5, 6, 5.5), Qt::AlignCenter, QString::number(i + 1));
            p.setPen(InkPen(1, Steel));
            p.drawLine(QPointF(14, 10 + i * 5.5), QPointF(23, 10 + i * 5.5));
        }
    };
    d["terminal"] = [](QPainter &p) {
        const QRectF body(5, 2, 22, 28);
        p.setPen(InkPen(1.2));
        p.setBrush(Vertical(body, QColor(0xe4, 0xe8, 0xee), Steel));
        p.drawRoundedRect(body, 3, 3);
        p.setBrush(QColor(0x9c, 0xd8, 0x6c));
        p.drawRect(QRectF(8, 5, 16, 7));
        p.setBrush(Paper);
        // The keys end at x 23.5 and y 27.6, which leaves a margin inside the body.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(8.5 + c * 5.5, 15 + r * 4.7, 4, 3.2));
    };
    d["settings"] = [](QPainter &p) { Gear(p, QPointF(16, 16), 13.5, 10, 8, QColor(0xa9, 0xb4, 0xc4)); };
    d["scheme_blue"] = [](QPainter &p) { Swatch(p, QColor(0xd6, 0xe6, 0xfa), QColor(0x5b, 0x8f, 0xd6)); };
    d["scheme_black"] = [](QPainter &p) { Swatch(p, QColor(0x80, 0x80, 0x80), QColor(0x15, 0x15, 0x15)); };
    d["scheme_silver"] = [](QPainter &p) { Swatch(p, QColor(0xfa, 0xfb, 0xfc), QColor(0xa4, 0xab, 0xb6)); };
    d["tile_horiz"] = [](QPainter &p) {
        // The two windows of 12 units leave a gap of 2 between them and a margin of 3 outside;
        // "tile_vert" uses the same numbers turned around.
        Window(p, QRectF(3, 3, 26, 12));
        Window(p, QRectF(3, 17, 26, 12));
    };
    d["tile_vert"] = [](QPainter &p) {
        Window(p, QRectF(3, 3, 12, 26));
        Window(p, QRectF(17, 3, 12, 26));
    };
    d["cascade"] = [](QPainter &p) {
        // A step of 5 right and 6 down keeps the title bars of the lower windows in view, and the
        // drawing order puts the last window in front.
        Window(p, QRectF(2, 2, 18, 14));
        Window(p, QRectF(7, 8, 18, 14));
        Window(p, QRectF(12, 14, 18, 14));
    };
    d["win_max"] = [](QPainter &p) {
        Window(p, QRectF(2, 3, 28, 26));
        p.setPen(InkPen(2, Blue));
        p.drawLine(QPointF(10, 22), QPointF(22, 12));
        p.drawLine(QPointF(22, 12), QPointF(16, 12));
        p.drawLine(QPointF(22, 12), QPointF(22, 18));
    };
    d["win_min"] = [](QPainter &p) {
        Window(p, QRectF(2, 3, 28, 26));
        p.setPen(InkPen(3, Blue));
        p.drawLine(QPointF(9, 23), QPointF(23, 23));
    };
    d["close_all"] = [](QPainter &p) {
        Window(p, QRectF(2, 2, 20, 16));
        Window(p, QRectF(7, 8, 20, 16));
        p.setPen(Qt::NoPen);
        p.setBrush(Red);
        // The disc goes over both windows, and the cross shares its centre: 19.8 plus half of 6.4
        // is 23.
        p.drawEllipse(QPointF(23, 23), 7.5, 7.5);
        Cross(p, QRectF(19.8, 19.8, 6.4, 6.4), Qt::white, 2.2);
    };
    d["about"] = [](QPainter &p) {
        p.setPen(InkPen(1.2));
        p.setBrush(Vertical(QRectF(3, 3, 26, 26), LightBlue, Blue));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The letter is made of a dot and a bar, so it does not depend on the fonts installed.
        p.drawEllipse(QPointF(16, 9.5), 2.2, 2.2);
        p.drawRoundedRect(QRectF(14, 13.5, 4, 11), 1.5, 1.5);
    };
    d["help"] = [](QPainter &p) {
        const QRectF book(4, 4, 24, 24);
        p.setPen(InkPen(1.2));
        p.setBrush(Vertical(book, QColor(0x8f, 0xc3, 0x6e), QColor(0x3f, 0x87, 0x35)));
        p.drawRoundedRect(book, 2, 2);
        QFont font;
        font.setPixelSize(18);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(book, Qt::AlignCenter, QStringLiteral("?"));
    };
    d["support"] = [](QPainter &p) {
        p.setPen(InkPen(1.2));
        // Two circles in one path make a ring, as the odd-even fill leaves the inner one open and
        // the background shows through.
        QPainterPath ring;
        ring.addEllipse(QPointF(16, 16), 13, 13);
        ring.addEllipse(QPointF(16, 16), 6.5, 6.5);
        p.setBrush(Paper);
        p.drawPath(ring);
        p.setBrush(Red);
        // The red parts cover 50 degrees out of every 90: 20 to 70, 110 to 160 and so on, with the
        // light ring visible between them.
        for (int i = 0; i < 4; ++i) {
            QPainterPath part;
            part.arcMoveTo(QRectF(3, 3, 26, 26), 20 + i * 90);
            part.arcTo(QRectF(3, 3, 26, 26), 20 + i * 90, 50);
            // The inner arc runs backwards, from 70 to 20 in the first part, so the outline goes
            // around the segment without crossing itself. arcTo() adds the straight side that
            // joins the two arcs.
            part.arcTo(QRectF(9.5, 9.5, 13, 13), 70 + i * 90, -50);
            part.closeSubpath();
            p.drawPath(part);
        }
    };
    d["close"] = [](QPainter &p) {
        p.setPen(InkPen(1.2));
        p.setBrush(Vertical(QRectF(3, 3, 26, 26), QColor(0xf0, 0x7a, 0x6e), Red));
        p.drawRoundedRect(QRectF(3, 3, 26, 26), 5, 5);
        Cross(p, QRectF(10, 10, 12, 12), Qt::white, 3);
    };
    d["db_on"] = [](QPainter &p) { Cylinder(p, Green); };
    d["db_off"] = [](QPainter &p) {
        // The grey body and the red disc with a cross tell it from "db_on", which is the same
        // cylinder in green.
        Cylinder(p, Steel);
        p.setPen(Qt::NoPen);
        p.setBrush(Red);
        p.drawEllipse(QPointF(23, 23), 7, 7);
        Cross(p, QRectF(20, 20, 6, 6), Qt::white, 2.2);
    };
    d["window"] = [](QPainter &p) { Window(p, QRectF(3, 5, 26, 22)); };
    return d;
}

} // namespace

int main(int argc, char *argv[])
{
    // Needed before text is drawn, as fonts come from the application object. It also takes the Qt
    // options out of argc and argv, so argv[1] is the folder even after "-platform offscreen".
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: quarvel-icon-painter OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const auto &[name, draw] : Drawings()) {
        QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
        // The memory of a new QImage is not initialised, so without this the unpainted pixels
        // would hold random data.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The coordinates are mostly fractions such as 15.5 or 0.6, which need antialiasing to
        // show as intended.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        draw(painter);
        // The painter must let go of the image before it is saved.
        painter.end();
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        // The format follows from the .png ending. A missing folder is not created and makes the
        // save fail.
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            // The first failure ends the run; images written before it stay in the folder.
            return 1;
        }
    }
    return 0;
}
