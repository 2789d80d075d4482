#pragma once

#include "dmLang.h"
#include "uFrmResource.h"

#include <QAction>
#include <QStringList>
#include <QTest>
#include <QToolBar>
#include <QWidget>

#include <functional>
#include <memory>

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

// The three languages as the rows of a test's table, in the column "language".
inline void AddLanguageRows()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Polish") << int(LanguagePolish);
    QTest::newRow("English") << int(LanguageEnglish);
    QTest::newRow("German") << int(LanguageGerman);
}

// Makes a window with open() in the language, shows it at the size it opens with and gives the commands that its
// toolbars hide then (HiddenToolBarCommands). The window and the language go afterwards.
inline QStringList HiddenToolBarCommandsAtOpening(int language, const std::function<QWidget *()> &open)
{
    QStringList hidden;
    {
        TdmLang texts;
        texts.siLangDispatcher->SetActiveLanguage(language);
        const std::unique_ptr<QWidget> window(open());
        window->show();
        hidden = QTest::qWaitForWindowExposed(window.get()) ? HiddenToolBarCommands(window.get())
                                                            : QStringList{QStringLiteral("(the window did not show)")};
    }
    FinalizeMessageCatalogue();
    return hidden;
}
