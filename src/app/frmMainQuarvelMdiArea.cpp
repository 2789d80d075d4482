// The main window's MDI area: adding children and keeping them inside the area, showing and closing them, their
// order, the arrangements (tiles, cascade) with the size check every child gets, refresh notices to the children, and
// the merging of the active child's own toolbars into a ribbon tab. The program block: it may use every library.
#include "frmMainQuarvel.h"

#include "uAncestorForMDIChild.h"
#include "uRibbon.h"
#include "uRibbonForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>
#include <utility>

namespace {

// The sub-window size last allowed in the normal state.
const char *const LastNormalSize = "quarvelLastNormalSize";
const char *const ResizeCheck = "quarvelResizeCheck";

} // namespace

// ---- Children ---------------------------------------------------------------------------------------------------

QToolBar *TFormMainQuarvel::GetWindowsBar() const
{
    return bmbWindows;
}

bool TFormMainQuarvel::ChildCanResize(const QSize &newSize) const
{
    const QMdiSubWindow *active = MDIClient->currentSubWindow();
    return ChildSizeAllowed(newSize, active ? active->size() : QSize(0, 0));
}

void TFormMainQuarvel::NotifyChildren(const QString &className)
{
    for (QWidget *child : MDIChildren())
        if (auto *form = qobject_cast<TFormAncestorForMDIChild *>(child))
            form->RefreshData(className);
}

void TFormMainQuarvel::AddMDIChild(QWidget *child)
{
    const bool sized = child->testAttribute(Qt::WA_Resized);
    const QSize size = child->size();
    QMdiSubWindow *window = MDIClient->addSubWindow(child);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (sized) {
        // The frame keeps the size the window gave itself.
        window->layout()->activate();
        const QSize frame = window->sizeHint() - child->sizeHint();
        window->resize(size + frame.expandedTo(QSize(0, 0)));
    }
    // A child that closes itself takes its frame along. The frame may itself be going (it frees the child), so it
    // is only held as a QObject here.
    QPointer<QObject> guard(window);
    connect(child, &QObject::destroyed, window, [guard] {
        if (guard)
            guard->deleteLater();
    });
    window->installEventFilter(this);
    SetResizeCheck(window, true);
    // The area places the window when it shows; once it has, it is kept inside.
    QTimer::singleShot(0, window, [this, window] {
        if (!window->isMaximized())
            KeepInsideMDIArea(window);
    });
}

void TFormMainQuarvel::KeepInsideMDIArea(QMdiSubWindow *window)
{
    // The area places a new window beside the others, which may leave most of it outside the visible area: it is
    // moved back inside, and shrunk where it is larger than the area.
    const QRect area = MDIClient->viewport()->rect();
    QRect frame = window->geometry();
    if (area.isEmpty() || area.contains(frame))
        return;
    frame.setSize(frame.size().boundedTo(area.size()).expandedTo(window->minimumSize()));
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    frame.moveTopLeft(QPoint(std::max(frame.left(), area.left()), std::max(frame.top(), area.top())));
    window->setGeometry(frame);
}

QList<QWidget *> TFormMainQuarvel::MDIChildren() const
{
    QList<QWidget *> children;
    for (QMdiSubWindow *window : MDIClient->subWindowList(QMdiArea::CreationOrder))
        if (window->widget())
            children << window->widget();
    return children;
}

void TFormMainQuarvel::ShowMDIChild(QWidget *child)
{
    auto *window = qobject_cast<QMdiSubWindow *>(child ? child->parentWidget() : nullptr);
    if (!window || MDIClient->subWindowList().indexOf(window) < 0)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    MDIClient->setActiveSubWindow(window);
    window->raise();
}

QList<QMdiSubWindow *> TFormMainQuarvel::WindowOrder() const
{
    QList<QMdiSubWindow *> order = MDIClient->subWindowList(QMdiArea::StackingOrder);
    std::reverse(order.begin(), order.end());
    if (QMdiSubWindow *active = MDIClient->currentSubWindow()) {
        order.removeAll(active);
        order.prepend(active);
    }
    return order;
}

bool TFormMainQuarvel::CloseChildren(bool withoutQuery)
{
    QList<QMdiSubWindow *> order = WindowOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        QPointer<QMdiSubWindow> window(*it);
        if (!window)
            continue;
        auto *form = qobject_cast<TFormAncestorForMDIChild *>(window->widget());
        if (withoutQuery && form)
            form->CloseWithoutQuery();
        else
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return MDIClient->subWindowList().isEmpty();
}

bool TFormMainQuarvel::HasResizeCheck(const QMdiSubWindow *window) const
{
    return window && window->property(ResizeCheck).toBool();
}

void TFormMainQuarvel::SetResizeCheck(QMdiSubWindow *window, bool on)
{
    window->setProperty(ResizeCheck, on);
    // The check starts from the size the window has when it gets its check back.
    window->setProperty(LastNormalSize,
                        on && !window->isMaximized() && !window->isMinimized() ? window->size() : QVariant());
}

bool TFormMainQuarvel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Resize || m_restoringSize)
        return QMainWindow::eventFilter(watched, event);
    auto *window = qobject_cast<QMdiSubWindow *>(watched);
    if (!window || !HasResizeCheck(window) || window->isMaximized() || window->isMinimized())
        return QMainWindow::eventFilter(watched, event);
    const auto *resize = static_cast<QResizeEvent *>(event);
    const QSize last = window->property(LastNormalSize).toSize();
    // The first size, and a return to the normal size from maximised or minimised, are taken as they come.
    if (!last.isValid() || resize->oldSize() != last || resize->size() == last) {
        window->setProperty(LastNormalSize, resize->size());
        return QMainWindow::eventFilter(watched, event);
    }
    const QMdiSubWindow *active = MDIClient->currentSubWindow();
    const QSize activeSize = !active ? QSize(0, 0) : active == window ? last : active->size();
    if (ChildSizeAllowed(resize->size(), activeSize)) {
        window->setProperty(LastNormalSize, resize->size());
        return QMainWindow::eventFilter(watched, event);
    }
    m_restoringSize = true;
    window->resize(last);
    m_restoringSize = false;
    return true;
}

void TFormMainQuarvel::Arrange(const std::function<void()> &arrangement)
{
    const QList<QMdiSubWindow *> windows = MDIClient->subWindowList();
    for (QMdiSubWindow *window : windows) {
        SetResizeCheck(window, false);
        window->showNormal();
    }
    arrangement();
    for (QMdiSubWindow *window : windows)
        SetResizeCheck(window, true);
}

void TFormMainQuarvel::TileRows()
{
    const QList<QMdiSubWindow *> order = WindowOrder();
    if (order.isEmpty())
        return;
    const QRect area = MDIClient->viewport()->rect();
    const int height = area.height() / int(order.size());
    for (int i = 0; i < order.size(); ++i) {
        const int top = i * height;
        const int bottom = i == order.size() - 1 ? area.height() : top + height;
        order[i]->setGeometry(0, top, area.width(), bottom - top);
    }
}

void TFormMainQuarvel::TileColumns()
{
    const QList<QMdiSubWindow *> order = WindowOrder();
    if (order.isEmpty())
        return;
    const QRect area = MDIClient->viewport()->rect();
    const int width = area.width() / int(order.size());
    for (int i = 0; i < order.size(); ++i) {
        const int left = i * width;
        const int right = i == order.size() - 1 ? area.width() : left + width;
        order[i]->setGeometry(left, 0, right - left, area.height());
    }
}

// ---- Merging a child's toolbars ----------------------------------------------------------------------------------

void TFormMainQuarvel::SubWindowActivated(QMdiSubWindow *window)
{
    // The frame losing the focus to another top-level window (a dialog, another program) keeps its current child
    // and that child's tab.
    if (!window && MDIClient->currentSubWindow())
        return;
    // Changing the ribbon's pages may move the keyboard focus into another child, which activates it: the tab then
    // follows the child active once this change is done.
    if (m_merging) {
        m_activatedWhileMerging = true;
        return;
    }
    auto *form = qobject_cast<TRibbonForm *>(window ? window->widget() : nullptr);
    if (form && form == m_mergedForm)
        return;
    m_merging = true;
    Unmerge(true);
    if (form && !form->Bars().isEmpty())
        Merge(form);
    m_merging = false;
    if (std::exchange(m_activatedWhileMerging, false) && MDIClient->currentSubWindow() != window)
        SubWindowActivated(MDIClient->currentSubWindow());
}

void TFormMainQuarvel::Merge(TRibbonForm *form)
{
    const QList<QToolBar *> bars = form->Bars();
    menuWidget()->setUpdatesEnabled(false);
    m_tabBeforeMerge = Ribbon->ActiveTab();
    m_mergedTab = Ribbon->AddTab(QStringLiteral("rtMergedChild"), bars.first()->windowTitle());
    for (QToolBar *bar : bars) {
        if (bar->isHidden())
            continue;
        TRibbonGroup *group = m_mergedTab->AddGroup(bar->objectName(), bar->windowTitle());
        TLentBar lent{bar, {}, {}};
        const QList<QAction *> actions = bar->actions();
        for (QAction *action : actions) {
            lent.Actions << action;
            if (action->isSeparator()) {
                group->AddSeparator();
                continue;
            }
            // Everything on the child's bar follows the child's showing and hiding of it (a page of the child may
            // hide some): an action as a ribbon button; a tool button the child placed as a ribbon button of its
            // action (the action keeps its rights); any other widget lent to the ribbon.
            auto *placed = qobject_cast<QWidgetAction *>(action);
            QWidget *widget = placed ? placed->defaultWidget() : nullptr;
            QWidget *shown = nullptr;
            auto *childButton = qobject_cast<QToolButton *>(widget);
            if (!widget) {
                shown = group->AddLargeButton(action);
            } else if (childButton && childButton->defaultAction()) {
                shown = group->AddLargeButton(childButton->defaultAction());
            } else {
                bar->removeAction(action); // the bar gives the widget up
                group->AddWidget(widget);
                lent.Lent << action;
                shown = widget;
            }
            shown->setVisible(action->isVisible());
            m_mergedFollow << connect(action, &QAction::visibleChanged, shown,
                                      [shown, action] { shown->setVisible(action->isVisible()); });
        }
        m_lentBars << lent;
        bar->hide();
        m_hiddenBars << bar;
    }
    // The focus leaves the ribbon for the child before the pages change: hidden with the page that holds it, it
    // would go on to the next widget in the chain, perhaps in another child.
    if (QWidget *focus = QApplication::focusWidget(); focus && menuWidget()->isAncestorOf(focus))
        form->setFocus(Qt::OtherFocusReason);
    Ribbon->SetActiveTab(m_mergedTab);
    m_mergedForm = form;
    m_mergedDestroyed = connect(form, &QObject::destroyed, this, [this] { Unmerge(false); });
    menuWidget()->setUpdatesEnabled(true);
}

void TFormMainQuarvel::Unmerge(bool formAlive)
{
    if (!m_mergedTab)
        return;
    disconnect(m_mergedDestroyed);
    menuWidget()->setUpdatesEnabled(false);
    if (formAlive) {
        // The lent widgets go back to their bars, in their places, before the tab (their lender) goes.
        for (const TLentBar &lent : std::as_const(m_lentBars)) {
            if (!lent.Bar)
                continue;
            QAction *next = nullptr;
            for (auto it = lent.Actions.crbegin(); it != lent.Actions.crend(); ++it) {
                QAction *action = *it;
                if (!action)
                    continue;
                if (lent.Lent.contains(action)) {
                    auto *placed = static_cast<QWidgetAction *>(action);
                    placed->defaultWidget()->setParent(nullptr);
                    lent.Bar->insertAction(next, action);
                }
                next = action;
            }
        }
        for (const QPointer<QToolBar> &bar : std::as_const(m_hiddenBars))
            if (bar)
                bar->show();
    }
    for (const QMetaObject::Connection &follow : std::as_const(m_mergedFollow))
        disconnect(follow);
    m_mergedFollow.clear();
    m_lentBars.clear();
    m_hiddenBars.clear();
    const bool wasActive = Ribbon->ActiveTab() == m_mergedTab;
    Ribbon->RemoveTab(m_mergedTab);
    m_mergedTab = nullptr;
    m_mergedForm = nullptr;
    if (wasActive && m_tabBeforeMerge)
        Ribbon->SetActiveTab(m_tabBeforeMerge);
    menuWidget()->setUpdatesEnabled(true);
}
