#pragma once

#include "uRibbonForm.h"

#include <QString>

// The base of the management list windows (MDI children) and of the editors shown modally that follow the same
// conventions. A descendant asks whether to save unsaved changes in its close query only while AskToSaveOnClose is
// set, and reloads in RefreshData when the main window's refresh broadcast names its class.
class TFormAncestorForMDIChild : public TRibbonForm
{
    Q_OBJECT
public:
    explicit TFormAncestorForMDIChild(QWidget *owner = nullptr, TFormStyle style = MDIChild);
    ~TFormAncestorForMDIChild() override;

    bool AskToSaveOnClose() const { return m_askToSaveOnClose; }
    void SetAskToSaveOnClose(bool value) { m_askToSaveOnClose = value; }
    // Closes without asking to save; unsaved changes are dropped.
    void CloseWithoutQuery();
    // The refresh broadcast: reload only when className is this window's own class name (metaObject()->className(),
    // so every descendant declares Q_OBJECT) and the window's manager marks its data as changed.
    virtual void RefreshData(const QString &className) = 0;

private:
    bool m_askToSaveOnClose = true;
};
