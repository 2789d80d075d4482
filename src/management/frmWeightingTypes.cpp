/*
 * Builds a modal window with two master/detail grid pairs: scales with the weighing types linked
 * to each on the left, weighing types with their attributes on the right. The constructor does the
 * wiring, and edits, additions and deletions go through the manager singleton, whose data sources
 * are the grids' models. Moving through a master grid passes its row to the detail source, which
 * then shows the matching rows. Each side has its own refresh and save, and after a successful
 * save that side's master list is fetched again. Closing goes through SaveStep, which runs the
 * same two save methods without their notices.
 */
#include "frmWeightingTypes.h"

#include "cDataSourceWeightingTypes.h"
#include "cItemAttributeType.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerWeightingTypes.h"
#include "frmAppMessages.h"
#include "uAccessCheck.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uScreenFit.h"
#include "uTypes.h"

#include <QAction>

namespace {

// File and picture slots belong to elements only.
constexpr int FileSlotDataType = 20;
constexpr int PictureSlotDataType = 22;

TManagerWeightingTypes *Manager()
{
    return TManagerWeightingTypes::Instance();
}

} // namespace

// The pointer is a QPointer, so it turns null when the window is destroyed and the next call
// builds a new one. Exists() relies on the same behaviour to answer without creating a window.
TFormWeightingTypes *TFormWeightingTypes::Instance()
{
    if (!s_instance)
        s_instance = new TFormWeightingTypes();
    return s_instance;
}

// The order of the steps matters. Actions and grids have to exist before LayOutGridPanes and the
// delegates use them, the callbacks are assigned before BindDataSources is called, and actions are
// registered before ApplyRights runs.
TFormWeightingTypes::TFormWeightingTypes()
    : TFormAncestorForMDIChild(nullptr, Modal)
    , LeftView(new TFocusedViewTracker(this))
    , RightView(new TFocusedViewTracker(this))
    , AttributeDelegate(new TLookupDelegate(this))
    , KindDelegate(new TLookupDelegate(this))
{
    setObjectName(QStringLiteral("frmWeightingTypes"));
    setWindowTitle(tr("Weighing types"));
    setMinimumSize(800, 500);

    actClose = NewWindowAction(this, "actClose", tr("Close window"));
    actScaleWeightTypeRefresh =
        NewWindowAction(this, "actScaleWeightTypeRefresh", tr("Refresh"), tr("Refresh scales list"));
    actScaleWeightTypeSave = NewWindowAction(this, "actScaleWeightTypeSave", tr("Save"), tr("Save scales list"));
    actWeightTypeRefresh =
        NewWindowAction(this, "actWeightTypeRefresh", tr("Refresh"), tr("Refresh weighing types list"));
    actWeightTypeAdd = NewWindowAction(this, "actWeightTypeAdd", tr("Add type"), tr("Add new weighing type"));
    actWeightTypesDel = NewWindowAction(this, "actWeightTypesDel", tr("Delete type"), tr("Delete weighing type"));
    actAttribAdd = NewWindowAction(this, "actAttribAdd", tr("Add attribute"), tr("Add attribute to type"));
    actAttribDel = NewWindowAction(this, "actAttribDel", tr("Delete attribute"));
    actWeightTypeSave = NewWindowAction(this, "actWeightTypeSave", tr("Save"), tr("Save weighing types list"));
    actScaleWeightTypeAdd =
        NewWindowAction(this, "actScaleWeightTypeAdd", QStringLiteral("<"), tr("Add type to scale"));
    actScaleWeightTypeDel =
        NewWindowAction(this, "actScaleWeightTypeDel", QStringLiteral(">"), tr("Remove type from scale"));
    actAttrMoveUp = NewWindowAction(this, "actAttrMoveUp", QStringLiteral("^"), tr("Move attribute up"));
    actAttrMoveDown = NewWindowAction(this, "actAttrMoveDown", QStringLiteral("v"), tr("Move attribute down"));

    gridScaleTableView = NewGridView("gridScaleTableView");
    gridScaleWeightTypesTableView = NewGridView("gridScaleWeightTypesTableView");
    gridWeightTypesTableView = NewGridView("gridWeightTypesTableView");
    gridWeightAttrTypesTableView = NewGridView("gridWeightAttrTypesTableView");
    LayOutGridPanes(
        this,
        {tr("Scales"),
         "barScales",
         {actClose, actScaleWeightTypeRefresh, actScaleWeightTypeSave},
         "gridScaleWeightTypes",
         {gridScaleTableView, gridScaleWeightTypesTableView}},
        {actScaleWeightTypeAdd, actScaleWeightTypeDel, actAttrMoveUp, actAttrMoveDown},
        {tr("Weighing types"),
         "barWeightTypes",
         {actWeightTypeRefresh, actWeightTypeAdd, actWeightTypesDel, actAttribAdd, actAttribDel, actWeightTypeSave},
         "gridWeightAttrTypes",
         {gridWeightTypesTableView, gridWeightAttrTypesTableView}});

    gridScaleTableView->SetIdColumns(
        {ScaleWeightColId, ScaleWeightColIsModified, ScaleWeightColIsDeleted, ScaleWeightColIdAuthor});
    gridScaleWeightTypesTableView->SetIdColumns({LinkColId, LinkColIsModified, LinkColIsDeleted});
    gridWeightTypesTableView->SetIdColumns(
        {WeightTypeColId, WeightTypeColIsModified, WeightTypeColIsDeleted, WeightTypeColIdAuthor});
    gridWeightAttrTypesTableView->SetIdColumns(
        {WeightAttrColId, WeightAttrColIsActive, WeightAttrColIsModified, WeightAttrColIsDeleted});
    gridScaleTableView->Proxy()->setHeaderData(ScaleWeightColName, Qt::Horizontal, tr("Scale name"));
    gridScaleTableView->Proxy()->setHeaderData(ScaleWeightColIsActive, Qt::Horizontal, tr("Active"));
    gridScaleWeightTypesTableView->Proxy()->setHeaderData(LinkColName, Qt::Horizontal, tr("Weighing type name"));
    gridScaleWeightTypesTableView->Proxy()->setHeaderData(LinkColIsActive, Qt::Horizontal, tr("Active"));
    gridScaleWeightTypesTableView->Proxy()->setHeaderData(LinkColIsDefault, Qt::Horizontal, tr("Default"));
    gridScaleWeightTypesTableView->Proxy()->setHeaderData(LinkColIsSeries, Qt::Horizontal, tr("Series"));
    gridWeightTypesTableView->Proxy()->setHeaderData(WeightTypeColName, Qt::Horizontal, tr("Weighing type name"));
    gridWeightTypesTableView->Proxy()->setHeaderData(WeightTypeColIsActive, Qt::Horizontal, tr("Active"));
    gridWeightAttrTypesTableView->Proxy()->setHeaderData(WeightAttrColIdAttributeType, Qt::Horizontal,
                                                         tr("Attribute name"));
    gridWeightAttrTypesTableView->Proxy()->setHeaderData(WeightAttrColIdDictDataType, Qt::Horizontal, tr("Data type"));
    gridWeightAttrTypesTableView->Proxy()->setHeaderData(WeightAttrColIdKind, Qt::Horizontal, tr("Kind"));
    // A view does not take ownership of a delegate set for a column, so each one gets the window
    // as its parent and is deleted with it.
    gridScaleTableView->setItemDelegateForColumn(ScaleWeightColIsActive, new TCheckDelegate(this));
    for (int column : {LinkColIsActive, LinkColIsDefault, LinkColIsSeries})
        gridScaleWeightTypesTableView->setItemDelegateForColumn(column, new TCheckDelegate(this));
    gridWeightTypesTableView->setItemDelegateForColumn(WeightTypeColName, new TTextDelegate(255, false, this));
    gridWeightTypesTableView->setItemDelegateForColumn(WeightTypeColIsActive, new TCheckDelegate(this));
    // The lambda reads the member whenever it is called, so a list rebuilt by FillLookups reaches
    // the delegate without wiring it again.
    AttributeDelegate->Entries = [this](const QModelIndex &) { return AttributeTypes; };
    AttributeDelegate->CommitAtOnce = true;
    // The choice is committed at once; the focus goes to the left grid.
    connect(AttributeDelegate, &QAbstractItemDelegate::closeEditor, this, [this] { gridScaleTableView->setFocus(); });
    gridWeightAttrTypesTableView->setItemDelegateForColumn(WeightAttrColIdAttributeType, AttributeDelegate);
    SetTypeLookupColumns(gridWeightAttrTypesTableView, Lookups, WeightAttrColIdDictDataType, WeightAttrColIdKind,
                         KindDelegate);

    // Edit guards: weighing types by their author (built-in ones too), attributes by their type's author, the
    // links' flags without a per-row check, scales not at all.
    gridWeightTypesTableView->Proxy()->SetEditGuard([](int row, int) {
        // A row without an item gives null here, and the edit is then refused instead of asking
        // for the author of nothing.
        const TWeightingType *type = Manager()->WeightingTypesDataSource->GetItem(row);
        return type && TAccessCheck::CanModifyRecord(type->IdAuthor(), RightWeighingTypes);
    });
    gridWeightAttrTypesTableView->Proxy()->SetEditGuard([](int, int) {
        // All rows of this grid belong to the one master type, so the row and column arguments are
        // ignored. Without a master type no attribute can be edited.
        const TWeightingType *type = Manager()->WeightingAttribTypesDataSource->GetMasterWeightingType();
        return type && TAccessCheck::CanModifyRecord(type->IdAuthor(), RightWeighingTypes);
    });
    gridScaleWeightTypesTableView->Proxy()->SetEditGuard([](int, int) { return true; });
    gridScaleTableView->Proxy()->SetEditGuard([](int, int) { return false; });
    // Each tracker follows the two grids of its own side. The delete and move actions later
    // compare Current() with a grid to find out whether the user was in the master or the detail
    // list.
    for (TGridView *view : {gridScaleTableView, gridScaleWeightTypesTableView})
        LeftView->Track(view);
    for (TGridView *view : {gridWeightTypesTableView, gridWeightAttrTypesTableView})
        RightView->Track(view);
    for (TGridView *view :
         {gridScaleTableView, gridScaleWeightTypesTableView, gridWeightTypesTableView, gridWeightAttrTypesTableView})
        AddGrid(view);

    // Moving an attribute is put in the same group as adding one, so a right that governs adding
    // covers the two move actions as well.
    for (QAction *action : {actWeightTypeAdd, actScaleWeightTypeAdd, actAttribAdd, actAttrMoveUp, actAttrMoveDown})
        RegisterAction(action, ActionAdd);
    for (QAction *action : {actWeightTypesDel, actScaleWeightTypeDel, actAttribDel})
        RegisterAction(action, ActionDelete);
    RegisterAction(actWeightTypeSave, ActionSave);
    RegisterAction(actScaleWeightTypeSave, ActionSave);

    TManagerWeightingTypes *manager = Manager();
    // The close query saves the weighing types first and the links only after that succeeded.
    SaveStep = [this, manager](TResultRec &result) {
        // SaveWeightingTypes and SaveScaleLinks show their own failures from a local result, so
        // this one carries only Ok back to the caller.
        THelpFunctions::InitResultRec(result);
        // An unmodified list counts as saved without calling its save. With only links changed,
        // the first half is true at once and SaveScaleLinks decides; if the weighing types fail,
        // the links are not tried.
        result.Ok = (!manager->IsWeightingTypesModified() || SaveWeightingTypes(false)) &&
                    (!manager->IsScalesModified() || SaveScaleLinks(false));
    };
    FocusFailedSaveRow = false;
    IsDataModified = [manager] { return manager->IsWeightingTypesModified() || manager->IsScalesModified(); };
    // The master lists are fetched through getters, while the two detail sources are used
    // directly, since what they show depends on the row passed to SetMasterRow.
    BindDataSources = [this, manager] {
        gridScaleTableView->SetSourceModel(manager->GetScalesDataSource());
        gridScaleWeightTypesTableView->SetSourceModel(manager->WeightingForScaleDataSource);
        gridWeightTypesTableView->SetSourceModel(manager->GetWeightingTypesDataSource());
        gridWeightAttrTypesTableView->SetSourceModel(manager->WeightingAttribTypesDataSource);
        gridScaleTableView->FilterRow()->SetCheckColumn(ScaleWeightColIsActive);
        gridWeightTypesTableView->FilterRow()->SetCheckColumn(WeightTypeColIsActive);
    };
    DropEditCopy = [manager] { manager->ClearEditLists(); };
    // Raised before BindDataSources because that call fetches the scales; set afterwards, the flag
    // would come too late for this first fetch.
    manager->NeedsLoadScaleLinks = true;
    BindDataSources();
    FillLookups();
    // The detail sources know nothing of the grids. These two links pass on the current master
    // row, without which the lower grids would not follow the selection.
    FollowMasterRow(gridScaleTableView,
                    [manager](int row) { manager->WeightingForScaleDataSource->SetMasterRow(row); });
    FollowMasterRow(gridWeightTypesTableView,
                    [manager](int row) { manager->WeightingAttribTypesDataSource->SetMasterRow(row); });
    ApplyRights(RightWeighingTypes);

    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actScaleWeightTypeRefresh, &QAction::triggered, this, [this, manager] {
        // Filters and sorting are dropped on both grids of the side, so rows that come back from
        // the refresh are not hidden by an old filter.
        for (TGridView *view : {gridScaleTableView, gridScaleWeightTypesTableView})
            view->ClearFiltersAndSort();
        manager->NeedsLoadScaleLinks = true;
        gridScaleTableView->SetSourceModel(manager->GetScalesDataSource());
    });
    connect(actWeightTypeRefresh, &QAction::triggered, this, [this, manager] {
        for (TGridView *view : {gridWeightTypesTableView, gridWeightAttrTypesTableView})
            view->ClearFiltersAndSort();
        // As with the scale links, the flag goes up before the getter is called. The other side's
        // flag is left alone, so the two refresh actions stay independent.
        manager->NeedsLoadWeightingTypes = true;
        gridWeightTypesTableView->SetSourceModel(manager->GetWeightingTypesDataSource());
        // The attribute grid draws names from the lookup lists, so these are refilled together
        // with the types.
        FillLookups();
    });
    // The save buttons ask for the notice, while SaveStep passes false.
    connect(actScaleWeightTypeSave, &QAction::triggered, this, [this] { SaveScaleLinks(true); });
    connect(actWeightTypeSave, &QAction::triggered, this, [this] { SaveWeightingTypes(true); });
    connect(actWeightTypeAdd, &QAction::triggered, this, [this, manager] {
        gridScaleTableView->CommitEdit();
        AddRow(gridWeightTypesTableView, [manager](TResultRec &r) { manager->AddWeightingType(r); });
    });
    connect(actWeightTypesDel, &QAction::triggered, this, [this, manager] {
        gridScaleTableView->CommitEdit();
        // With the attribute grid current, the user most likely means an attribute. The action
        // stops here so that a whole weighing type is not deleted by mistake.
        if (RightView->Current() == gridWeightAttrTypesTableView) {
            ShowWarningMessage(strtxtDeleteMessage001);
            return;
        }
        DeleteRow(
            gridWeightTypesTableView, [manager](int row, TResultRec &r) { manager->DeleteWeightingType(row, r); },
            true);
    });
    connect(actAttribAdd, &QAction::triggered, this, [this, manager] {
        gridScaleTableView->CommitEdit();
        TResultRec result;
        manager->AddWeightingTypeAttribute(result);
        // On success result.Code is used as the source row of the new attribute. A failure without
        // a message leaves the focus where it was and shows nothing.
        if (result.Ok)
            gridWeightAttrTypesTableView->FocusSourceRow(result.Code);
        else if (!result.Message.isEmpty())
            ShowWarningMessage(result.Message);
    });
    connect(actAttribDel, &QAction::triggered, this, [this, manager] {
        gridScaleTableView->CommitEdit();
        // The opposite test to the one in actWeightTypesDel: an attribute is deleted only while
        // its own grid is the current one on the right.
        if (RightView->Current() != gridWeightAttrTypesTableView) {
            ShowWarningMessage(strtxtDeleteMessage001);
            return;
        }
        DeleteRow(
            gridWeightAttrTypesTableView,
            [manager](int row, TResultRec &r) { manager->DeleteWeightingTypeAttribute(row, r); }, true);
    });
    connect(actScaleWeightTypeAdd, &QAction::triggered, this, &TFormWeightingTypes::actScaleWeightTypeAddExecute);
    connect(actScaleWeightTypeDel, &QAction::triggered, this, [this, manager] {
        gridScaleTableView->CommitEdit();
        // Only links can be deleted on the left. With the scales grid current the action ends with
        // the warning, and the scale stays.
        if (LeftView->Current() != gridScaleWeightTypesTableView) {
            ShowWarningMessage(strtxtDeleteMessage001);
            return;
        }
        DeleteRow(gridScaleWeightTypesTableView,
                  [manager](int row, TResultRec &r) { manager->DeleteScaleWeightingType(row, r); });
    });
    connect(actAttrMoveUp, &QAction::triggered, this, [this] { MoveAttribute(true); });
    connect(actAttrMoveDown, &QAction::triggered, this, [this] { MoveAttribute(false); });
    ResizeWithinScreen(this, QSize(1100, 600));
}

TFormWeightingTypes::~TFormWeightingTypes() = default;

// A refresh request through this override changes nothing. The window's lists are fetched again by
// its two refresh actions and after a successful save.
void TFormWeightingTypes::RefreshData(const QString &)
{}

// Runs at construction, after a refresh of the weighing types and after they are saved. The
// gridWeightAttrTypesTableView must already exist, as it is repainted at the end.
void TFormWeightingTypes::FillLookups()
{
    Lookups.Fill();
    // Without clearing first, each further call would append the same entries again.
    AttributeTypes.clear();
    for (const TAttributeType *type : TManagerElemAttribTypes::Instance()->GetAttributeTypes()) {
        // Only these two data types are skipped: a type with 20 or 22 is not offered, one with 21
        // is.
        if (type->IdDictDataType() == FileSlotDataType || type->IdDictDataType() == PictureSlotDataType)
            continue;
        AttributeTypes.append({type->Id(), type->Name()});
    }
    // The lookup lists are not part of the grid's model, so changing them does not tell the view
    // anything. The explicit update redraws names that are already on screen.
    gridWeightAttrTypesTableView->viewport()->update();
}

bool TFormWeightingTypes::SaveWeightingTypes(bool showNotice)
{
    // A value still being typed is not in the manager's lists yet, so open editors are committed
    // before Save reads them.
    CommitEdits();
    TManagerWeightingTypes *manager = Manager();
    TResultRec result;
    manager->Save(SaveWeightingTypesOnly, result);
    // Leaving before the reload keeps the unsaved edits in the grids, where the user can correct
    // them and save again. The false also stops SaveStep from going on to the links.
    if (!ShowSaveOutcome(result, showNotice))
        return false;
    manager->NeedsLoadWeightingTypes = true;
    gridWeightTypesTableView->SetSourceModel(manager->GetWeightingTypesDataSource());
    FillLookups();
    return true;
}

// Follows the same steps as SaveWeightingTypes but for the links only. The lookups are not
// refilled, because neither left grid uses them.
bool TFormWeightingTypes::SaveScaleLinks(bool showNotice)
{
    CommitEdits();
    TManagerWeightingTypes *manager = Manager();
    TResultRec result;
    manager->Save(SaveScaleLinksOnly, result);
    if (!ShowSaveOutcome(result, showNotice))
        return false;
    manager->NeedsLoadScaleLinks = true;
    gridScaleTableView->SetSourceModel(manager->GetScalesDataSource());
    return true;
}

// Links the weighing type that is current in the right master grid. Only the type is passed to the
// manager; the scale is not an argument.
void TFormWeightingTypes::actScaleWeightTypeAddExecute()
{
    gridScaleTableView->CommitEdit();
    const int row = gridWeightTypesTableView->CurrentSourceRow();
    const TWeightingType *type = Manager()->WeightingTypesDataSource->GetItem(row);
    // Having no current row, no item or a negative id all end in the same message.
    if (row < 0 || !type || type->Id() < 0) {
        ShowWarningMessage(strtxtFormWeightingTypes002);
        return;
    }
    // An id of 0 is refused with a message of its own, so only types with an id of 1 or more get
    // as far as being linked.
    if (type->Id() == 0) {
        ShowWarningMessage(strtxtFormWeightingTypes001);
        return;
    }
    TResultRec result;
    Manager()->AddScaleWeightingType(*type, result);
    // Unlike adding an attribute, a result that is not Ok but has no message also moves the focus
    // to the row in result.Code.
    if (result.Ok || result.Message.isEmpty())
        gridScaleWeightTypesTableView->FocusSourceRow(result.Code);
    else
        ShowWarningMessage(result.Message);
}

void TFormWeightingTypes::MoveAttribute(bool up)
{
    gridScaleTableView->CommitEdit();
    const int row = gridWeightAttrTypesTableView->CurrentSourceRow();
    // Row 0 cannot move up and is refused here with the message. The last row moving down passes
    // this test and is left to MoveAttributeDown to decide.
    if (RightView->Current() != gridWeightAttrTypesTableView || row < 0 || (up && row <= 0)) {
        ShowWarningMessage(strtxtFormWeightingTypes003);
        return;
    }
    // The focus follows the moved attribute, so repeated clicks carry the same one along: from row
    // 2, up leads to row 1 and down to row 3.
    const int target = up ? row - 1 : row + 1;
    const bool moved = up ? Manager()->MoveAttributeUp(row) : Manager()->MoveAttributeDown(row);
    // The bound keeps the focus inside the list: with 4 rows, a target of 4 is not below
    // rowCount() and is not focused.
    if (moved && target < Manager()->WeightingAttribTypesDataSource->rowCount())
        gridWeightAttrTypesTableView->FocusSourceRow(target);
}
