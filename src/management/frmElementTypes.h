/*
 * Declares a single-instance modal window that pairs three grids with their actions. The
 * constructor is private, so callers go through Instance(), which creates the window on demand, or
 * Exists(), which checks without creating it.
 */
#pragma once

#include "uAncestorForMDIChild.h"
#include "uManagementGrid.h"

#include <QPointer>

class QAction;

// Attribute types (name, data type, kind) and element types with their ordered attributes; shown modally.
class TFormElementTypes : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    static TFormElementTypes *Instance();
    static bool Exists() { return !s_instance.isNull(); }
    ~TFormElementTypes() override;

    void RefreshData(const QString &className) override;

    // The two saves; each shows its failure and reports success.
    bool SaveAttributeTypes();
    // With showNotice false only the success notice is left out; the return value is the same
    // either way.
    bool SaveElementTypes(bool showNotice);

    TGridView *gridElemTypesTableView;
    TGridView *gridElemAttribTypesTableView;
    TGridView *gridAttribTypesTableView;
    QAction *actClose;
    QAction *actElemTypesRefresh;
    QAction *actElemTypeAddItem;
    QAction *actElemTypesDelItem;
    QAction *actElemTypesSave;
    QAction *actAttribRefresh;
    QAction *actAttribAdd;
    QAction *actAttribDel;
    QAction *actAttribSave;
    QAction *actElemAttribAdd;
    QAction *actElemAttribDel;
    QAction *actAttrMoveUp;
    QAction *actAttrMoveDown;
    // Remembers which grid was used last; removing and moving an element's attributes depend on
    // it.
    TFocusedViewTracker *FocusedView;
    TTypeLookups Lookups;
    TLookupDelegate *KindDelegate;

private:
    TFormElementTypes();
    void FillLookups();
    void actElemAttribAddExecute();
    void actElemAttribDelExecute();
    void MoveAttribute(bool up);

    // Becomes null by itself when the window is destroyed, which turns Exists() false.
    static inline QPointer<TFormElementTypes> s_instance;
};
