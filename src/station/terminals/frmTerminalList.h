#pragma once

#include "uAncestorForMDIChild.h"

#include <QPointer>

class QAction;
class TGridView;

// The list of the terminals of the unattended station: from it a terminal is added, edited or given cards. One
// window at a time, made by Instance().
class TFormTerminalList : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    // The window; created on first use (the application as owner).
    static TFormTerminalList *Instance();
    static TFormTerminalList *Existing() { return s_instance; }
    ~TFormTerminalList() override;

    void RefreshData(const QString &className) override;

    // The focused terminal's id; 0 without one.
    int FocusedTerminalId() const;

    TGridView *gridElements;
    QAction *actClose;
    QAction *actElemRefresh;
    QAction *actElemAddItem;
    QAction *actElemEdit;
    QAction *actElemDelItem;
    QAction *actCard;

    void actElemRefreshExecute();
    void actElemAddItemExecute();
    void actElemEditExecute();
    void actElemDelItemExecute();
    void actCardExecute();

private:
    explicit TFormTerminalList(QWidget *owner = nullptr);
    void BindGrid();

    static QPointer<TFormTerminalList> s_instance;
};
