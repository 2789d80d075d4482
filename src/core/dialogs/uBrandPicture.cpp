/*
 * Paints the brand picture and prepares a window to carry it. SetUpBrandWindow fixes the window's
 * size, then lays a label with the painted pixmap over the whole of it; CenterOnScreen is
 * separate, as a window's screen can change before it is shown. The drawing is laid out in
 * fractions of the requested size, so it scales with it, except for the panel's border width and
 * corner radius, which are in pixels.
 */
#include "uBrandPicture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

QPixmap BrandPicture(const QSize &size)
{
    QPixmap picture(size);
    // A new pixmap's content is undefined; without this fill the area outside the rounded corners
    // would not be transparent.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border pen is 2 wide and centred on the outline, so an inset of 1 keeps its outer half
    // inside the pixmap.
    const QRectF panel = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);

    QLinearGradient background(panel.topLeft(), panel.bottomLeft());
    background.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    background.setColorAt(1, QColor(0x0c, 0x22, 0x3a));
    painter.setPen(QPen(QColor(0x8f, 0xb8, 0xde), 2));
    painter.setBrush(background);
    painter.drawRoundedRect(panel, 18, 18);

    // The weighing platform: a display on a column over a deck, in the left part of the panel.
    const qreal unit = size.height() / 24.0;
    // The centre of the deck's top edge, from which the platform's parts are placed. At 420 x 240,
    // unit is 10 and base is (92.4, 148.8): the column rises 60 to y = 88.8, and the display, 35
    // high from y = 53.8, ends just there.
    const QPointF base(size.width() * 0.22, size.height() * 0.62);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd9, 0xe6, 0xf2));
    painter.drawRoundedRect(QRectF(base.x() - 5 * unit, base.y(), 10 * unit, 1.4 * unit), unit * 0.4, unit * 0.4);
    painter.drawRect(QRectF(base.x() - 0.35 * unit, base.y() - 6 * unit, 0.7 * unit, 6 * unit));
    painter.setBrush(QColor(0x12, 0x2c, 0x44));
    painter.setPen(QPen(QColor(0xd9, 0xe6, 0xf2), unit * 0.3));
    const QRectF display(base.x() - 3 * unit, base.y() - 9.5 * unit, 6 * unit, 3.5 * unit);
    painter.drawRoundedRect(display, unit * 0.4, unit * 0.4);
    QFont digits(QStringLiteral("Monospace"));
    digits.setStyleHint(QFont::Monospace);
    // Sized in pixels, not points, so that the digits keep their proportion to the display
    // whatever the screen's resolution.
    digits.setPixelSize(int(unit * 2));
    digits.setBold(true);
    painter.setFont(digits);
    painter.setPen(QColor(0x7c, 0xf2, 0x9c));
    painter.drawText(display, Qt::AlignCenter, QStringLiteral("0.00"));

    // The name and a thin rule under it.
    QFont name(QStringLiteral("Sans Serif"));
    name.setPixelSize(int(unit * 4.2));
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(Qt::white);
    // At 420 x 240 the box runs from x = 176.4 to 403.2 and from y = 52.8 to 112.8. The rule lies
    // on its bottom edge and the subtitle's box starts 0.6 unit lower, so moving this box moves
    // all three.
    const QRectF nameBox(size.width() * 0.42, size.height() * 0.22, size.width() * 0.54, unit * 6);
    painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ombrel"));
    painter.setPen(QPen(QColor(0x8f, 0xb8, 0xde), unit * 0.25));
    painter.drawLine(QPointF(nameBox.left(), nameBox.bottom()), QPointF(nameBox.right() - unit, nameBox.bottom()));
    QFont subtitle(QStringLiteral("Sans Serif"));
    subtitle.setPixelSize(int(unit * 1.5));
    painter.setFont(subtitle);
    painter.setPen(QColor(0xd9, 0xe6, 0xf2));
    painter.drawText(QRectF(nameBox.left(), nameBox.bottom() + unit * 0.6, nameBox.width(), unit * 2.2),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kadmerix"));
    return picture;
}

QLabel *SetUpBrandWindow(QWidget *window)
{
    // Replaces all the window's flags, and Qt hides a visible window when they change, so this
    // belongs before the window is shown.
    window->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_TranslucentBackground);
    // Must come before the label's geometry, which is taken from the window's size.
    window->setFixedSize(BrandPictureSize());
    auto *picture = new QLabel(window);
    picture->setObjectName(QStringLiteral("imgKDScale"));
    picture->setPixmap(BrandPicture());
    picture->setGeometry(0, 0, window->width(), window->height());
    return picture;
}

void CenterOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // move() places the frame's corner, so the frame is what gets centred, within the part of the
    // screen that task bars leave free.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
