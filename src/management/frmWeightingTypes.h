#pragma once

#include "uAncestorForMDIChild.h"
#include "uManagementGrid.h"

#include <QPointer>

class QAction;

// Weighing types with their ordered attributes, and the weighing types each scale offers with the active, default
// and series flags of each link; shown modally.
class TFormWeightingTypes : public TFormAncestorForMDIChild
{
    Q_OBJECT
public:
    static TFormWeightingTypes *Instance();
    static bool Exists() { return !s_instance.isNull(); }
    ~TFormWeightingTypes() override;

    void RefreshData(const QString &className) override;

    // The two saves; each shows its failure and reports success.
    bool SaveWeightingTypes(bool showNotice);
    bool SaveScaleLinks(bool showNotice);

    TGridView *gridScaleTableView;
    TGridView *gridScaleWeightTypesTableView;
    TGridView *gridWeightTypesTableView;
    TGridView *gridWeightAttrTypesTableView;
    QAction *actClose;
    QAction *actScaleWeightTypeRefresh;
    QAction *actScaleWeightTypeSave;
    QAction *actWeightTypeRefresh;
    QAction *actWeightTypeAdd;
    QAction *actWeightTypesDel;
    QAction *actAttribAdd;
    QAction *actAttribDel;
    QAction *actWeightTypeSave;
    QAction *actScaleWeightTypeAdd;
    QAction *actScaleWeightTypeDel;
    QAction *actAttrMoveUp;
    QAction *actAttrMoveDown;
    TFocusedViewTracker *LeftView;
    TFocusedViewTracker *RightView;
    TTypeLookups Lookups;
    // The attribute types offered (file and picture slots left out).
    TLookupList AttributeTypes;
    TLookupDelegate *AttributeDelegate;
    TLookupDelegate *KindDelegate;

private:
    TFormWeightingTypes();
    void FillLookups();
    void actScaleWeightTypeAddExecute();
    void MoveAttribute(bool up);

    static inline QPointer<TFormWeightingTypes> s_instance;
};
