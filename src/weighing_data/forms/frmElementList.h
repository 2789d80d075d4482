#pragma once

#include "uAncestorForMDIChild.h"

#include <QPointer>

class QAction;
class QToolBar;
class TGridView;

// The list of elements: those of one element type or all of them, filtered by name as typed into the filter row.
// From it the user adds an element or opens one in the element editor. One window at a time: the main window closes
// the open one (CloseFormElementList) and asks Instance for the wanted type.
class TFormElementList : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    // The window; created for the element type (0: every type) when none is open. An open window is returned as it
    // is, whatever type it shows.
    static TFormElementList *Instance(int elementTypeId);
    // The open window or null.
    static TFormElementList *Current();
    // Closes the open window; the next Instance builds a new one at once.
    static void CloseFormElementList();
    ~TFormElementList() override;

    // Reloads when named and the element lists manager has to read again.
    void RefreshData(const QString &className) override;

    int ElementTypeId() const { return m_elementTypeId; }

    TGridView *gridElementsTableView;
    QToolBar *bmbElementList;
    QAction *actClose;
    QAction *actElemRefresh;
    QAction *actElemAddItem;
    QAction *actElemEdit;

public slots:
    void actCloseExecute();
    void actElemRefreshExecute();
    void actElemAddItemExecute();
    void actElemEditExecute();

private:
    explicit TFormElementList(int elementTypeId);
    // The grid's source, the type column's names and the type filter.
    void BindSource();
    // New elements are offered in the list of all elements and in the list of an active type.
    bool OffersNewElements() const;

    int m_elementTypeId;
};
