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
#include "uTypes.h"

#include <QAction>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

TManagerElemAttribTypes *Manager()
{
    return TManagerElemAttribTypes::Instance();
}

QAction *NewAction(QObject *owner, const char *name, const QString &caption, const QString &hint = {})
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        action->setToolTip(hint);
    return action;
}

} // namespace

TFormElementTypes *TFormElementTypes::Instance()
{
    if (!s_instance)
        s_instance = new TFormElementTypes();
    return s_instance;
}

TFormElementTypes::TFormElementTypes()
    : TFormAncestorForMDIChild(nullptr, Modal)
    , FocusedView(new TFocusedViewTracker(this))
    , KindDelegate(new TLookupDelegate(this))
{
    setObjectName(QStringLiteral("frmElementTypes"));
    setWindowTitle(tr("Element types"));
    setMinimumSize(800, 500);

    actClose = NewAction(this, "actClose", tr("Close window"));
    actElemTypesRefresh = NewAction(this, "actElemTypesRefresh", tr("Refresh"), tr("Refresh element types list"));
    actElemTypeAddItem = NewAction(this, "actElemTypeAddItem", tr("Add type"), tr("Add new element type"));
    actElemTypesDelItem = NewAction(this, "actElemTypesDelItem", tr("Delete type"), tr("Delete element type"));
    actElemTypesSave = NewAction(this, "actElemTypesSave", tr("Save"), tr("Save element types list"));
    actAttribRefresh = NewAction(this, "actAttribRefresh", tr("Refresh"), tr("Refresh attributes list"));
    actAttribAdd = NewAction(this, "actAttribAdd", tr("Add attribute"), tr("Add new attribute"));
    actAttribDel = NewAction(this, "actAttribDel", tr("Delete attribute"));
    actAttribSave = NewAction(this, "actAttribSave", tr("Save"), tr("Save attributes"));
    actElemAttribAdd = NewAction(this, "actElemAttribAdd", QStringLiteral("<"), tr("Add attribute to element"));
    actElemAttribDel = NewAction(this, "actElemAttribDel", QStringLiteral(">"), tr("Remove attribute from element"));
    actAttrMoveUp = NewAction(this, "actAttrMoveUp", QStringLiteral("^"), tr("Move attribute up"));
    actAttrMoveDown = NewAction(this, "actAttrMoveDown", QStringLiteral("v"), tr("Move attribute down"));

    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    auto *left = new QWidget(central);
    auto *leftLayout = new QVBoxLayout(left);
    auto *leftBar = new QToolBar(tr("Element types"), left);
    leftBar->setObjectName(QStringLiteral("barElemTypes"));
    leftBar->addActions({actClose, actElemTypesRefresh, actElemTypeAddItem, actElemTypesDelItem, actElemTypesSave});
    auto *gridElemTypes = new QSplitter(Qt::Vertical, left);
    gridElemTypes->setObjectName(QStringLiteral("gridElemTypes"));
    gridElemTypesTableView = new TGridView(gridElemTypes);
    gridElemTypesTableView->setObjectName(QStringLiteral("gridElemTypesTableView"));
    gridElemAttribTypesTableView = new TGridView(gridElemTypes);
    gridElemAttribTypesTableView->setObjectName(QStringLiteral("gridElemAttribTypesTableView"));
    leftLayout->addWidget(leftBar);
    leftLayout->addWidget(gridElemTypes);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    for (QAction *action : {actElemAttribAdd, actElemAttribDel, actAttrMoveUp, actAttrMoveDown}) {
        auto *button = new QToolButton(central);
        button->setDefaultAction(action);
        middle->addWidget(button);
    }
    middle->addStretch();
    auto *right = new QWidget(central);
    auto *rightLayout = new QVBoxLayout(right);
    auto *rightBar = new QToolBar(tr("Attribute types"), right);
    rightBar->setObjectName(QStringLiteral("barAttribTypes"));
    rightBar->addActions({actAttribRefresh, actAttribAdd, actAttribDel, actAttribSave});
    gridAttribTypesTableView = new TGridView(right);
    gridAttribTypesTableView->setObjectName(QStringLiteral("gridAttribTypes"));
    gridAttribTypesTableView->setObjectName(QStringLiteral("gridAttribTypesTableView"));
    rightLayout->addWidget(rightBar);
    rightLayout->addWidget(gridAttribTypesTableView);
    layout->addWidget(left, 1);
    layout->addLayout(middle);
    layout->addWidget(right, 1);
    setCentralWidget(central);

    gridElemTypesTableView->SetIdColumns(
        {ElemTypeColId, ElemTypeColIsModified, ElemTypeColIsDeleted, ElemTypeColIdAuthor});
    gridElemAttribTypesTableView->SetIdColumns({ElemAttrColId, ElemAttrColIsModified, ElemAttrColIsDeleted});
    gridAttribTypesTableView->SetIdColumns(
        {AttrTypeColId, AttrTypeColIsModified, AttrTypeColIsDeleted, AttrTypeColIdAuthor});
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
    auto *dataTypes = new TLookupDelegate(this);
    dataTypes->Entries = [this](const QModelIndex &) { return Lookups.DataTypes; };
    gridAttribTypesTableView->setItemDelegateForColumn(AttrTypeColIdDictDataType, dataTypes);
    KindDelegate->Entries = [this](const QModelIndex &index) {
        return Lookups.KindsOf(index.siblingAtColumn(AttrTypeColIdDictDataType).data(Qt::EditRole).toInt());
    };
    gridAttribTypesTableView->setItemDelegateForColumn(AttrTypeColIdKind, KindDelegate);
    for (TGridView *view : {gridElemTypesTableView, gridElemAttribTypesTableView, gridAttribTypesTableView}) {
        FocusedView->Track(view);
        AddGrid(view);
    }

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
        THelpFunctions::InitResultRec(result);
        result.Ok = true;
        if (manager->IsAttributeTypesModified() && !SaveAttributeTypes()) {
            result.Ok = false;
            return;
        }
        if (manager->IsElementTypesModified() && !SaveElementTypes(false))
            result.Ok = false;
    };
    FocusFailedSaveRow = false;
    IsDataModified = [manager] { return manager->IsAttributeTypesModified() || manager->IsElementTypesModified(); };
    BindDataSources = [this, manager] {
        gridElemTypesTableView->SetSourceModel(manager->GetElementTypesDataSource());
        gridElemAttribTypesTableView->SetSourceModel(manager->ElemAttribTypesDataSource);
        gridAttribTypesTableView->SetSourceModel(manager->GetAttributeTypesDataSource());
        gridElemTypesTableView->FilterRow()->SetCheckColumn(ElemTypeColIsActive);
        gridAttribTypesTableView->FilterRow()->SetCheckColumn(AttrTypeColIsActive);
    };
    DropEditCopy = [manager] { manager->ClearEditLists(); };
    BindDataSources();
    FillLookups();
    FollowMasterRow(gridElemTypesTableView,
                    [manager](int row) { manager->ElemAttribTypesDataSource->SetMasterRow(row); });
    ApplyRights(RightElementTypes);

    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actElemTypesRefresh, &QAction::triggered, this, [this, manager] {
        for (TGridView *view : {gridElemTypesTableView, gridElemAttribTypesTableView})
            view->ClearFiltersAndSort();
        manager->ElementTypesNeedLoad = true;
        gridElemTypesTableView->SetSourceModel(manager->GetElementTypesDataSource());
    });
    connect(actAttribRefresh, &QAction::triggered, this, [this, manager] {
        gridAttribTypesTableView->ClearFiltersAndSort();
        manager->AttributeTypesNeedLoad = true;
        gridAttribTypesTableView->SetSourceModel(manager->GetAttributeTypesDataSource());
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
    resize(1000, 600);
}

TFormElementTypes::~TFormElementTypes() = default;

void TFormElementTypes::RefreshData(const QString &)
{}

void TFormElementTypes::FillLookups()
{
    Lookups.Fill();
    gridAttribTypesTableView->viewport()->update();
}

bool TFormElementTypes::SaveAttributeTypes()
{
    gridElemTypesTableView->CommitEdit();
    gridAttribTypesTableView->CommitEdit();
    TManagerElemAttribTypes *manager = Manager();
    TResultRec result;
    manager->Save(SaveAttributeTypesOnly, result);
    if (!result.Ok) {
        if (!result.Message.isEmpty())
            ShowWarningMessage(result.Message);
        gridAttribTypesTableView->setFocus();
        return false;
    }
    if (!result.Notice.isEmpty())
        ShowInfoMessage(result.Notice);
    manager->AttributeTypesNeedLoad = true;
    gridAttribTypesTableView->SetSourceModel(manager->GetAttributeTypesDataSource());
    FillLookups();
    return true;
}

bool TFormElementTypes::SaveElementTypes(bool showNotice)
{
    gridElemTypesTableView->CommitEdit();
    TManagerElemAttribTypes *manager = Manager();
    TResultRec result;
    manager->Save(SaveElementTypesOnly, result);
    if (!result.Ok) {
        if (!result.Message.isEmpty())
            ShowWarningMessage(result.Message);
        gridElemTypesTableView->setFocus();
        return false;
    }
    if (showNotice && !result.Notice.isEmpty())
        ShowInfoMessage(result.Notice);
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
    const TAttributeType *attributeType =
        manager->AttributeTypesDataSource->GetItem(gridAttribTypesTableView->CurrentSourceRow());
    if (!attributeType) {
        ShowWarningMessage(strtxtFormElementTypes002);
        return;
    }
    if (attributeType->Id() == 0) {
        ShowWarningMessage(strtxtFormElementTypes001);
        return;
    }
    TResultRec result;
    manager->AddElementTypeAttribute(*attributeType, result);
    if (result.Ok)
        gridElemAttribTypesTableView->FocusSourceRow(result.Code);
    else if (!result.Message.isEmpty())
        ShowErrorMessage(result.Message);
}

void TFormElementTypes::actElemAttribDelExecute()
{
    if (FocusedView->Current() != gridElemAttribTypesTableView) {
        ShowWarningMessage(strtxtDeleteMessage001);
        return;
    }
    DeleteRow(
        gridElemAttribTypesTableView, [](int row, TResultRec &r) { Manager()->DeleteElementTypeAttribute(row, r); },
        true);
}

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
    if (moved && target < Manager()->ElemAttribTypesDataSource->rowCount())
        gridElemAttribTypesTableView->FocusSourceRow(target);
}
