/*
 * Copies the enabled state once and again on each change; the connections end when either object
 * is destroyed.
 */
#include "uActionButton.h"

#include <QAbstractButton>
#include <QAction>

void LinkButtonToAction(QAbstractButton *button, QAction *action)
{
    button->setEnabled(action->isEnabled());
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
}
