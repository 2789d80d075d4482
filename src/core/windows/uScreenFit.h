#pragma once

#include <QSize>

class QWidget;

// Top-level windows open inside the screen. The room a window has is the available area of the screen it opens on
// (the screen less its panels and docks; the screen of the window's parent when it has one) less the window's frame.
// A window frame not yet known (the window was never shown) counts as large as that of another window on show, or as
// a usual title bar and border when no window is shown.
QSize ScreenRoomFor(const QWidget *window);

// Gives a top-level window the size it asks for, cut to its room; a minimum size beyond the room comes down to it.
// Every top-level window takes its opening size through here.
void ResizeWithinScreen(QWidget *window, const QSize &size);
