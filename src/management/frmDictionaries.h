/*
 * Declares the single dictionaries window, with its grids and actions public so that other code
 * can reach them by name.
 */
#pragma once

#include "uAncestorForMDIChild.h"

#include <QPointer>

class QAction;
class TFocusedViewTracker;
class TGridView;

// The user dictionaries (master rows) with their items (detail rows of the focused dictionary).
class TFormDictionaries : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    static TFormDictionaries *Instance();
    // Tests for an open window without creating one, which Instance() would do.
    static bool Exists() { return !s_instance.isNull(); }
    ~TFormDictionaries() override;

    void RefreshData(const QString &className) override;

    TGridView *gridMasterTableView;
    TGridView *gridDetailTableView;
    QAction *actClose;
    QAction *actDictRefresh;
    QAction *actDictAdd;
    QAction *actDictAddItem;
    QAction *actDictDelItem;
    QAction *actDictSave;
    TFocusedViewTracker *FocusedView;

private:
    TFormDictionaries();
    void actDictDelItemExecute();

    // Clears itself when the window is deleted.
    static inline QPointer<TFormDictionaries> s_instance;
};
