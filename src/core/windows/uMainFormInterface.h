#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class QToolBar;
class QWidget;

// What windows of the lower libraries may ask of the main window. The main window registers itself while it lives;
// with none registered there is no main window (a child then makes no windows bar button and stays a top-level
// window).
class TMainFormInterface
{
public:
    virtual ~TMainFormInterface();

    // The bar in the status bar that holds one button per child window; null when there is none.
    virtual QToolBar *GetWindowsBar() const = 0;
    // Whether a child window may take the new size (the active child's size decides, see ChildSizeAllowed).
    virtual bool ChildCanResize(const QSize &newSize) const = 0;
    // Asks every open child to refresh when it is of the named class and its data changed.
    virtual void NotifyChildren(const QString &className) = 0;
    // Rebuilds the buttons of the element types and of the default report templates.
    virtual void RebuildElementButtons() = 0;
    virtual void RebuildReportButtons() = 0;
    // Closes the main window (the program ends).
    virtual void CloseFromSettings() = 0;

    // The MDI frame itself: a child window puts itself into the frame, the frame lists its children in the order
    // they were added, and brings one of them to the front.
    virtual void AddMDIChild(QWidget *child) = 0;
    virtual QList<QWidget *> MDIChildren() const = 0;
    virtual void ShowMDIChild(QWidget *child) = 0;

    // Opens the dialog of one dictionary item modally (item id 0: a new item of the dictionary) and tells whether it
    // ended with OK; windows of lower libraries that offer dictionary items reach it here. Unset until the
    // dictionaries windows set it; callers disable what needs it while it is unset.
    std::function<bool(int itemId, int dictionaryId)> OpenDictionaryItem;

    // A child may take a size of at least 400 x 300, or any size larger in both directions than the active child's
    // (0 x 0 without an active child), so the active child can always grow.
    static constexpr int MinChildWidth = 400;
    static constexpr int MinChildHeight = 300;
    static bool ChildSizeAllowed(const QSize &newSize, const QSize &activeChildSize);

    // Registers the main window (not owned); null removes it. A main window that goes away removes itself when it
    // is the registered one.
    static void Register(TMainFormInterface *mainForm);
    static TMainFormInterface *Registered();
};
