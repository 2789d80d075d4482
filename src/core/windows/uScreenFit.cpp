/*
 * Limits a window's size to the available screen area less the window's frame. The frame is
 * measured on the window itself or borrowed from another one, and ResizeWithinScreen cuts both the
 * minimum and the wanted size to the room left.
 */
#include "uScreenFit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace {

// A title bar and a thin border.
constexpr QSize UsualFrame(12, 40);

QSize FrameOf(const QWidget *window)
{
    return window->frameGeometry().size() - window->geometry().size();
}

// Other window types, such as popups, may have no frame or a different one, so they are no
// measure.
bool IsFramedWindow(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isVisible() && (type == Qt::Window || type == Qt::Dialog);
}

// The window's own frame once it has been shown, else that of its parent's window or of another window on show.
QSize ExpectedFrame(const QWidget *window)
{
    if (window->isVisible())
        return FrameOf(window);
    if (const QWidget *parent = window->parentWidget(); parent && IsFramedWindow(parent->window()))
        return FrameOf(parent->window());
    const QWidget *active = QApplication::activeWindow();
    if (active && active != window && IsFramedWindow(active))
        return FrameOf(active);
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (const QWidget *other : windows)
        if (other != window && IsFramedWindow(other))
            return FrameOf(other);
    return UsualFrame;
}

} // namespace

QSize ScreenRoomFor(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return {};
    const QSize room = screen->availableGeometry().size() - ExpectedFrame(window);
    // An available area of 1920 x 1040 less a frame of 12 x 40 leaves 1908 x 1000. At least 1 x 1
    // remains, so an invalid size means only that there is no screen.
    return room.expandedTo(QSize(1, 1));
}

void ResizeWithinScreen(QWidget *window, const QSize &size)
{
    const QSize room = ScreenRoomFor(window);
    if (!room.isValid()) {
        window->resize(size);
        return;
    }
    const QSize least = window->minimumSize();
    // The minimum comes down first, since resize does not go below it.
    if (least.width() > room.width() || least.height() > room.height())
        window->setMinimumSize(least.boundedTo(room));
    window->resize(size.boundedTo(room));
}
