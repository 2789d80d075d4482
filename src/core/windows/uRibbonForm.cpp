/*
 * Ties a window to the main window through the registered TMainFormInterface: the constructor puts
 * a button on the windows bar, and the first show of an MDI child hands the window to the frame.
 * Without a registered main form both steps are skipped and the window works alone.
 */
#include "uRibbonForm.h"

#include "uMainFormInterface.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

// Only a modal window takes the owner as its parent. An MDI child starts without one, and
// setVisible reads that as not yet placed anywhere.
TRibbonForm::TRibbonForm(QWidget *owner, TFormStyle style)
    : QMainWindow(style == Modal ? owner : nullptr)
    , m_style(style)
{
    if (style == Modal)
        setWindowFlag(Qt::Dialog);
    else
        setAttribute(Qt::WA_DeleteOnClose);

    TMainFormInterface *mainForm = TMainFormInterface::Registered();
    QToolBar *bar = mainForm ? mainForm->GetWindowsBar() : nullptr;
    if (!bar)
        return;
    m_barButton = new QAction(QIcon(QStringLiteral(":/icons/window.png")), windowTitle(), this);
    m_barButton->setObjectName(QStringLiteral("WindowsBarButton"));
    bar->setUpdatesEnabled(false);
    bar->addAction(m_barButton);
    bar->setUpdatesEnabled(true);
    connect(this, &QWidget::windowTitleChanged, m_barButton, [this](const QString &title) {
        m_barButton->setText(title);
        m_barButton->setToolTip(title);
    });
    connect(m_barButton, &QAction::triggered, this, &TRibbonForm::WindowsBarButtonClick);
}

TRibbonForm::~TRibbonForm() = default;

void TRibbonForm::CommitEdits()
{}

QList<QToolBar *> TRibbonForm::Bars() const
{
    return findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly);
}

void TRibbonForm::setVisible(bool visible)
{
    // A child goes into the frame before it is first shown, so the frame wraps it at its own size; a child placed in
    // another widget (a modal dialog) stays there.
    if (visible && m_style == MDIChild && !m_inFrame && !parentWidget()) {
        // Set before the call, so that a show from within AddMDIChild does not add the window
        // twice.
        m_inFrame = true;
        if (TMainFormInterface *mainForm = TMainFormInterface::Registered())
            mainForm->AddMDIChild(this);
    }
    QMainWindow::setVisible(visible);
}

// Compares the exact class, so a child of a derived class does not match. The child found need not
// be this window.
void TRibbonForm::WindowsBarButtonClick()
{
    TMainFormInterface *mainForm = TMainFormInterface::Registered();
    if (!mainForm)
        return;
    for (QWidget *child : mainForm->MDIChildren()) {
        if (child->metaObject() == metaObject() && (!m_barButtonMatch || m_barButtonMatch(child))) {
            mainForm->ShowMDIChild(child);
            return;
        }
    }
}
