#pragma once

class QAbstractButton;
class QAction;

// A push button that stands for an action (OK of a dialog, "store the weighing"): a click triggers the action and the
// button follows the action's enabled state.
void LinkButtonToAction(QAbstractButton *button, QAction *action);
