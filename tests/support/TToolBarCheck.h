#pragma once

#include <QAction>
#include <QStringList>
#include <QToolBar>
#include <QWidget>

// The commands of a window's shown toolbars that sit behind an overflow button at the window's present size (their
// texts); empty when every command is in sight.
inline QStringList HiddenToolBarCommands(const QWidget *window)
{
    QStringList hidden;
    for (const QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (!bar->isVisible())
            continue;
        for (QAction *action : bar->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QWidget *button = bar->widgetForAction(action);
            if (!button || !button->isVisible())
                hidden << action->text();
        }
    }
    return hidden;
}
