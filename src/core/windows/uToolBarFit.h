#pragma once

class QToolBar;

// Keeps every command of a horizontal toolbar in sight: the bar takes the width of all its visible buttons as its
// least width, again whenever its buttons change, so that the window holding it opens wide enough that no command
// goes behind the overflow button, and cannot be made narrower than that. Long texts of another language widen the
// window instead of hiding commands.
void KeepToolBarCommandsVisible(QToolBar *bar);
