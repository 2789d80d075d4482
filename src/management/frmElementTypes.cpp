/*
 * Builds a modal editor for two linked lists: element types with the ordered attributes assigned
 * to each, and the attribute types those assignments are picked from. The grids show data sources
 * obtained from the manager singleton, and adding, deleting, assigning and moving go through that
 * manager, not through the views. The ancestor class is steered by callbacks set in the
 * constructor, which say how to save, detect changes, bind and drop the edit copy. A refresh or a
 * successful save first sets a "need load" flag on the manager and then asks for the data source
 * again, and this order must be kept.
 */
#include "frmElementTypes.h"

#include "cDataSourceElementTypes.h"
#include "cItemAttributeType.h"
#include "cManagerElemAttribTypes.h"
#include "frmAppMessages.h"
#include "uAccessCheck.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uHelpFunctions.h"
#include "uMainFormInterface.h"
#include "uMessageKeys.h"
#include "uScreenFit.h"
#include "uTypes.h"

#include <QAction>

namespace {

TManagerElemAttribTypes *Manager()
{
    return TManagerElemAttribTypes::Instance();
}

} // namespace

// Creates the window on first use. The static pointer is a QPointer, which Qt clears when the
// window is destroyed, so a later call builds a fresh window instead of returning a dangling one.
TFormElementTypes *TFormElementTypes::Instance()
{
    if (!s_instance)
        s_instance = new TFormElementTypes();
    return s_instance;
}

// The order matters here: actions and grids exist before they are laid out, delegates and headers
// are set before data is bound, and the callbacks are assigned before the direct BindDataSources
// call. ApplyRights comes after the RegisterAction calls, whose entries it works on.
TFormElementTypes::TFormElementTypes()
    : TFormAncestorForMDIChild(nullptr, Modal)
    , FocusedView(new TFocusedViewTracker(this))
    , KindDelegate(new TLookupDelegate(this))
{
    setObjectName(QStringLiteral("frmElementTypes"));
    setWindowTitle(tr("Element types"));
    setMinimumSize(800, 500);

    actClose = NewWindowAction(this, "actClose", tr("Close window"));
    actElemTypesRefresh = NewWindowAction(this, "actElemTypesRefresh", tr("Refresh"), tr("Refresh element types list"));
    actElemTypeAddItem = NewWindowAction(this, "actElemTypeAddItem", tr("Add type"), tr("Add new element type"));
    actElemTypesDelItem = NewWindowAction(this, "actElemTypesDelItem", tr("Delete type"), tr("Delete element type"));
    actElemTypesSave = NewWindowAction(this, "actElemTypesSave", tr("Save"), tr("Save element types list"));
    actAttribRefresh = NewWindowAction(this, "actAttribRefresh", tr("Refresh"), tr("Refresh attributes list"));
    actAttribAdd = NewWindowAction(this, "actAttribAdd", tr("Add attribute"), tr("Add new attribute"));
    actAttribDel = NewWindowAction(this, "actAttribDel", tr("Delete attribute"));
    actAttribSave = NewWindowAction(this, "actAttribSave", tr("Save"), tr("Save attributes"));
    // Four captions are bare signs, so the hint text carries the meaning: "<" takes the focused
    // attribute type into the element and ">" takes it out again.
    actElemAttribAdd = NewWindowAction(this, "actElemAttribAdd", QStringLiteral("<"), tr("Add attribute to element"));
    actElemAttribDel =
        NewWindowAction(this, "actElemAttribDel", QStringLiteral(">"), tr("Remove attribute from element"));
    actAttrMoveUp = NewWindowAction(this, "actAttrMoveUp", QStringLiteral("^"), tr("Move attribute up"));
    actAttrMoveDown = NewWindowAction(this, "actAttrMoveDown", QStringLiteral("v"), tr("Move attribute down"));

    gridElemTypesTableView = NewGridView("gridElemTypesTableView");
    gridElemAttribTypesTableView = NewGridView("gridElemAttribTypesTableView");
    gridAttribTypesTableView = NewGridView("gridAttribTypesTableView");
    LayOutGridPanes(this,
                    {tr("Element types"),
                     "barElemTypes",
                     {actClose, actElemTypesRefresh, actElemTypeAddItem, actElemTypesDelItem, actElemTypesSave},
                     "gridElemTypes",
                     {gridElemTypesTableView, gridElemAttribTypesTableView}},
                    {actElemAttribAdd, actElemAttribDel, actAttrMoveUp, actAttrMoveDown},
                    {tr("Attribute types"),
                     "barAttribTypes",
                     {actAttribRefresh, actAttribAdd, actAttribDel, actAttribSave},
                     nullptr,
                     {gridAttribTypesTableView}});

    gridElemTypesTableView->SetIdColumns(
        {ElemTypeColId, ElemTypeColIsModified, ElemTypeColIsDeleted, ElemTypeColIdAuthor});
    gridElemAttribTypesTableView->SetIdColumns({ElemAttrColId, ElemAttrColIsModified, ElemAttrColIsDeleted});
    gridAttribTypesTableView->SetIdColumns(
        {AttrTypeColId, AttrTypeColIsModified, AttrTypeColIsDeleted, AttrTypeColIdAuthor});
    // Captions are set on the filter proxy while no source model is attached yet. Later refreshes
    // hand the view a source model again without repeating these calls.
    gridElemTypesTableView->Proxy()->setHeaderData(ElemTypeColName, Qt::Horizontal, tr("Element type name"));
    gridElemTypesTableView->Proxy()->setHeaderData(ElemTypeColIsActive, Qt::Horizontal, tr("Active"));
    gridElemAttribTypesTableView->Proxy()->setHeaderData(ElemAttrColName, Qt::Horizontal,
                                                         tr("Attribute name in element"));
    gridAttribTypesTableView->Proxy()->setHeaderData(AttrTypeColName, Qt::Horizontal, tr("Attribute name"));
    gridAttribTypesTableView->Proxy()->setHeaderData(AttrTypeColIdDictDataType, Qt::Horizontal, tr("Data type"));
    gridAttribTypesTableView->Proxy()->setHeaderData(AttrTypeColIdKind, Qt::Horizontal, tr("Kind"));
    gridAttribTypesTableView->Proxy()->setHeaderData(AttrTypeColIsActive, Qt::Horizontal, tr("Active"));
    gridElemTypesTableView->setItemDelegateForColumn(ElemTypeColName, new TTextDelegate(255, false, this));
    gridElemTypesTableView->setItemDelegateForColumn(ElemTypeColIsActive, new TCheckDelegate(this));
    gridAttribTypesTableView->setItemDelegateForColumn(AttrTypeColName, new TTextDelegate(255, false, this));
    gridAttribTypesTableView->setItemDelegateForColumn(AttrTypeColIsActive, new TCheckDelegate(this));
    SetTypeLookupColumns(gridAttribTypesTableView, Lookups, AttrTypeColIdDictDataType, AttrTypeColIdKind, KindDelegate);
    // Tracking the grids lets the attribute delete and move actions ask later which of the three
    // the user was working in, since a grid's current row alone does not tell that.
    for (TGridView *view : {gridElemTypesTableView, gridElemAttribTypesTableView, gridAttribTypesTableView}) {
        FocusedView->Track(view);
        AddGrid(view);
    }

    // Refresh and close are not registered, so no right is tied to them here. Both move actions
    // are registered as ActionAdd further down, so reordering attributes is treated like adding
    // one.
    RegisterAction(actElemTypeAddItem, ActionAdd);
    RegisterAction(actElemTypesDelItem, ActionDelete);
    RegisterAction(actElemTypesSave, ActionSave);
    RegisterAction(actAttribAdd, ActionAdd);
    RegisterAction(actAttribDel, ActionDelete);
    RegisterAction(actAttribSave, ActionSave);
    RegisterAction(actElemAttribAdd, ActionAdd);
    RegisterAction(actElemAttribDel, ActionDelete);
    RegisterAction(actAttrMoveUp, ActionAdd);
    RegisterAction(actAttrMoveDown, ActionAdd);

    TManagerElemAttribTypes *manager = Manager();
    // The close query saves the attribute types first (their notice shown) and the element types only after that
    // succeeded.
    SaveStep = [this, manager](TResultRec &result) {
        // Starts from success, so closing with neither list modified passes the step without
        // calling a save.
        THelpFunctions::InitResultRec(result);
        result.Ok = true;
        // A failed attribute type save ends the step at once and leaves the element types
        // unwritten, still in their edit state. The modified check comes first in the condition,
        // so an unchanged list is not saved again.
        if (manager->IsAttributeTypesModified() && !SaveAttributeTypes()) {
            result.Ok = false;
            return;
        }
        if (manager->IsElementTypesModified() && !SaveElementTypes(false))
            result.Ok = false;
    };
    // The save methods put the focus on the grid that failed, and the step above hands back only
    // Ok, with no row number to focus.
    FocusFailedSaveRow = false;
    IsDataModified = [manager] { return manager->IsAttributeTypesModified() || manager->IsElementTypesModified(); };
    // Kept as a callback so that the same binding can be repeated whenever the sources have to be
    // attached again. The check columns of the filter rows are set after the source models, once
    // the columns exist.
    BindDataSources = [this, manager] {
        gridElemTypesTableView->SetSourceModel(manager->GetElementTypesDataSource());
        // Taken straight from the manager's member, without a loading getter: its content depends
        // on the element type chosen as master row below.
        gridElemAttribTypesTableView->SetSourceModel(manager->ElemAttribTypesDataSource);
        gridAttribTypesTableView->SetSourceModel(manager->GetAttributeTypesDataSource());
        gridElemTypesTableView->FilterRow()->SetCheckColumn(ElemTypeColIsActive);
        gridAttribTypesTableView->FilterRow()->SetCheckColumn(AttrTypeColIsActive);
    };
    DropEditCopy = [manager] { manager->ClearEditLists(); };
    BindDataSources();
    FillLookups();
    // Makes the second grid a detail of the first: the row reported for the element types grid
    // becomes the master row of the attribute source. Without it the attribute list would not
    // follow the selection.
    FollowMasterRow(gridElemTypesTableView,
                    [manager](int row) { manager->ElemAttribTypesDataSource->SetMasterRow(row); });
    ApplyRights(RightElementTypes);

    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actElemTypesRefresh, &QAction::triggered, this, [this, manager] {
        // Both grids are cleared because the attributes shown depend on the element row, so a
        // reload of the masters affects the details too.
        for (TGridView *view : {gridElemTypesTableView, gridElemAttribTypesTableView})
            view->ClearFiltersAndSort();
        // The flag goes up before the getter is called so that the getter can see it; the other
        // way round the grid would be handed the list as it stood.
        manager->ElementTypesNeedLoad = true;
        gridElemTypesTableView->SetSourceModel(manager->GetElementTypesDataSource());
    });
    connect(actAttribRefresh, &QAction::triggered, this, [this, manager] {
        gridAttribTypesTableView->ClearFiltersAndSort();
        manager->AttributeTypesNeedLoad = true;
        gridAttribTypesTableView->SetSourceModel(manager->GetAttributeTypesDataSource());
        // The data type and kind columns show lookup texts, so these lists are filled again
        // together with the rows.
        FillLookups();
    });
    connect(actElemTypeAddItem, &QAction::triggered, this, [this, manager] {
        AddRow(gridElemTypesTableView, [manager](TResultRec &r) { manager->AddElementType(r); });
    });
    connect(actElemTypesDelItem, &QAction::triggered, this, [this, manager] {
        DeleteRow(
            gridElemTypesTableView, [manager](int row, TResultRec &r) { manager->DeleteElementType(row, r); }, true);
    });
    connect(actElemTypesSave, &QAction::triggered, this, [this] { SaveElementTypes(true); });
    connect(actAttribAdd, &QAction::triggered, this, [this, manager] {
        // Clicking an action need not take the focus from an open cell editor, so a value still
        // being typed in the element types grid is committed explicitly before another list
        // changes.
        gridElemTypesTableView->CommitEdit();
        AddRow(gridAttribTypesTableView, [manager](TResultRec &r) { manager->AddAttributeType(r); });
    });
    connect(actAttribDel, &QAction::triggered, this, [this, manager] {
        gridElemTypesTableView->CommitEdit();
        DeleteRow(
            gridAttribTypesTableView, [manager](int row, TResultRec &r) { manager->DeleteAttributeType(row, r); },
            true);
    });
    connect(actAttribSave, &QAction::triggered, this, [this] { SaveAttributeTypes(); });
    connect(actElemAttribAdd, &QAction::triggered, this, &TFormElementTypes::actElemAttribAddExecute);
    connect(actElemAttribDel, &QAction::triggered, this, &TFormElementTypes::actElemAttribDelExecute);
    connect(actAttrMoveUp, &QAction::triggered, this, [this] { MoveAttribute(true); });
    connect(actAttrMoveDown, &QAction::triggered, this, [this] { MoveAttribute(false); });
    ResizeWithinScreen(this, QSize(1000, 600));
}

TFormElementTypes::~TFormElementTypes() = default;

// Announcements that data of some class changed are ignored; the grids reload through the refresh
// actions and after saves.
void TFormElementTypes::RefreshData(const QString &)
{}

// New lookup texts are not a change of the grid's model, so no model signal makes the view redraw.
// The explicit viewport update makes the delegates paint the current texts.
void TFormElementTypes::FillLookups()
{
    Lookups.Fill();
    gridAttribTypesTableView->viewport()->update();
}

// Commits open editors, then saves only the attribute half of the manager's lists. On failure it
// returns before the reload, so the entered rows stay in the grid for correction and the focus
// goes there; on success the list is loaded anew and the lookups follow.
bool TFormElementTypes::SaveAttributeTypes()
{
    CommitEdits();
    TManagerElemAttribTypes *manager = Manager();
    TResultRec result;
    manager->Save(SaveAttributeTypesOnly, result);
    if (!ShowSaveOutcome(result, true)) {
        gridAttribTypesTableView->setFocus();
        return false;
    }
    manager->AttributeTypesNeedLoad = true;
    gridAttribTypesTableView->SetSourceModel(manager->GetAttributeTypesDataSource());
    FillLookups();
    return true;
}

// Mirrors SaveAttributeTypes for the other half. The caller picks the notice: the Save action
// passes true, the closing step passes false.
bool TFormElementTypes::SaveElementTypes(bool showNotice)
{
    CommitEdits();
    TManagerElemAttribTypes *manager = Manager();
    TResultRec result;
    manager->Save(SaveElementTypesOnly, result);
    if (!ShowSaveOutcome(result, showNotice)) {
        gridElemTypesTableView->setFocus();
        return false;
    }
    // Set before the main window is told, so that a main window asking the manager for element
    // types while rebuilding its buttons does not get the list from before the save.
    manager->ElementTypesNeedLoad = true;
    if (TMainFormInterface *frame = TMainFormInterface::Registered())
        frame->RebuildElementButtons();
    gridElemTypesTableView->SetSourceModel(manager->GetElementTypesDataSource());
    FillLookups();
    return true;
}

void TFormElementTypes::actElemAttribAddExecute()
{
    gridElemTypesTableView->CommitEdit();
    TManagerElemAttribTypes *manager = Manager();
    // The view may be sorted or filtered, so the row is taken in source numbering, which is what
    // the data source expects. Without a focused row there is no item and the user gets a warning.
    const TAttributeType *attributeType =
        manager->AttributeTypesDataSource->GetItem(gridAttribTypesTableView->CurrentSourceRow());
    if (!attributeType) {
        ShowWarningMessage(strtxtFormElementTypes002);
        return;
    }
    // An attribute type with id 0 has no id an element could refer to, so it must be saved before
    // it can be assigned.
    if (attributeType->Id() == 0) {
        ShowWarningMessage(strtxtFormElementTypes001);
        return;
    }
    TResultRec result;
    manager->AddElementTypeAttribute(*attributeType, result);
    // On success Code carries the source row of the new assignment, for example 4 for the fifth
    // attribute, and the grid focuses it. A failure without a message stays silent.
    if (result.Ok)
        gridElemAttribTypesTableView->FocusSourceRow(result.Code);
    else if (!result.Message.isEmpty())
        ShowErrorMessage(result.Message);
}

void TFormElementTypes::actElemAttribDelExecute()
{
    // The last used grid must be the element's attribute list. Otherwise the button could remove a
    // row the user is not looking at, because that grid keeps a current row while another one has
    // the focus.
    if (FocusedView->Current() != gridElemAttribTypesTableView) {
        ShowWarningMessage(strtxtDeleteMessage001);
        return;
    }
    DeleteRow(
        gridElemAttribTypesTableView, [](int row, TResultRec &r) { Manager()->DeleteElementTypeAttribute(row, r); },
        true);
}

// Moves the focused attribute by one place and lets the focus travel with it. Row 2 moved up gives
// target 1; moving row 0 up, or having no row (-1), ends in the warning.
void TFormElementTypes::MoveAttribute(bool up)
{
    gridElemTypesTableView->CommitEdit();
    const int row = gridElemAttribTypesTableView->CurrentSourceRow();
    if (FocusedView->Current() != gridElemAttribTypesTableView || (up && row <= 0) || row < 0) {
        ShowWarningMessage(strtxtFormElementTypes003);
        return;
    }
    const int target = up ? row - 1 : row + 1;
    const bool moved = up ? Manager()->MoveAttributeUp(row) : Manager()->MoveAttributeDown(row);
    // Moving down from the last of four rows gives target 4, which is outside rows 0 to 3, so the
    // focus is left alone. The row count is read after the move.
    if (moved && target < Manager()->ElemAttribTypesDataSource->rowCount())
        gridElemAttribTypesTableView->FocusSourceRow(target);
}
