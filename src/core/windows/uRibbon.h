#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

// A captioned group of buttons on a ribbon page: large buttons (32 px image, text under it) each take a column of
// their own, small buttons (16 px image, text beside it) fill columns of three; a separator starts a new group of
// columns. Buttons follow their action (text, image, hint, enabled state).
class TRibbonGroup : public QFrame
{
    Q_OBJECT
public:
    static constexpr int LargeIconSize = 32;
    static constexpr int SmallIconSize = 16;
    static constexpr int SmallPerColumn = 3;
    // A large button's text is cut short beyond this width (an element type or report named at length); its hint
    // keeps the whole name.
    static constexpr int LargeButtonMaxWidth = 160;

    explicit TRibbonGroup(const QString &caption, QWidget *parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString &caption);

    QToolButton *AddLargeButton(QAction *action);
    QToolButton *AddSmallButton(QAction *action);
    // Adds a button that the caller made (a drop-down button, say) as a large one.
    QToolButton *AddLargeButton(QToolButton *button);
    // Places a widget of the caller's (a date edit, a combo box) in a column of its own, centred.
    void AddWidget(QWidget *widget);
    void AddSeparator();
    // The buttons in the order they were added.
    QList<QToolButton *> Buttons() const;
    // Removes every button after the first keep ones, with the columns and separators that held them.
    void RemoveButtons(int keep = 0);

private:
    QWidget *NewColumn();

    QHBoxLayout *m_columns;
    QLabel *m_caption;
    QList<QWidget *> m_columnList;
    QWidget *m_smallColumn = nullptr;
};

// One tab's page: groups side by side.
class TRibbonPage : public QWidget
{
    Q_OBJECT
public:
    explicit TRibbonPage(QWidget *parent = nullptr);

    TRibbonGroup *AddGroup(const QString &objectName, const QString &caption);
    QList<TRibbonGroup *> Groups() const;

private:
    QHBoxLayout *m_layout;
};

// The main window's ribbon: the application button with its menu, the tabs, and the page of the active tab.
class TRibbon : public QWidget
{
    Q_OBJECT
public:
    explicit TRibbon(QWidget *parent = nullptr);

    QToolButton *ApplicationButton() const { return m_appButton; }
    QMenu *ApplicationMenu() const { return m_appMenu; }
    QTabBar *TabBar() const { return m_tabs; }

    TRibbonPage *AddTab(const QString &objectName, const QString &caption);
    void RemoveTab(TRibbonPage *page);
    int TabCount() const;
    TRibbonPage *Tab(int index) const;
    QString TabCaption(const TRibbonPage *page) const;
    void SetActiveTab(TRibbonPage *page);
    TRibbonPage *ActiveTab() const;

private:
    QToolButton *m_appButton;
    QMenu *m_appMenu;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
};
