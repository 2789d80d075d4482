#pragma once

#include <QList>
#include <QMainWindow>

#include <functional>

class QAction;
class QToolBar;

// The base of the windows that open inside the main window's MDI frame (and of the editors that follow their
// conventions but are shown modally). A window of this kind may carry toolbars of its own (addToolBar); while it is
// the active MDI child the main window shows them as a tab of its ribbon and hides them here.
//
// In the constructor, when a main window with a windows bar is registered, the window adds a button with its caption
// to that bar; the window owns the button, so it goes away with the window. Clicking it brings the first MDI child of
// the same class to the front (nothing for a modal window). An MDI child frees itself when closed and goes into the
// main window's frame when first shown (a top-level window without a main window).
class TRibbonForm : public QMainWindow
{
    Q_OBJECT
public:
    enum TFormStyle
    {
        MDIChild,
        Modal,
    };

    explicit TRibbonForm(QWidget *owner = nullptr, TFormStyle style = MDIChild);
    ~TRibbonForm() override;

    TFormStyle FormStyle() const { return m_style; }
    // The window's own toolbars, in the order they were added.
    QList<QToolBar *> Bars() const;
    // The button on the main window's windows bar; null without a main window.
    QAction *WindowsBarButton() const { return m_barButton; }

    // Which MDI child of the window's class the windows bar button brings to the front: the first one for which the
    // rule holds (the first of the class without a rule).
    void SetBarButtonMatch(std::function<bool(QWidget *child)> match) { m_barButtonMatch = std::move(match); }

    // Writes what the window's editors still hold (a grid cell or a text being typed) into the values they edit,
    // so that the action about to run reads it: whichever bar or button started the action, the open editor keeps
    // the focus and nothing else writes it. Each window commits its own editors (here nothing); the MDI child base
    // runs it before it saves and before it closes.
    virtual void CommitEdits();

    void setVisible(bool visible) override;

private:
    void WindowsBarButtonClick();

    TFormStyle m_style;
    QAction *m_barButton = nullptr;
    std::function<bool(QWidget *child)> m_barButtonMatch;
    bool m_inFrame = false;
};
