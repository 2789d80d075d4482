/*
 * Shows the elements in a grid window, of which one is kept at a time, and opens the element
 * editor for a new or a chosen element. The rows come from the data source of the shared elements
 * manager, so the constructor puts this window's query and the load flag there before BindSource
 * attaches the source to the grid. BindSource also takes the element types from their own manager
 * and uses them twice, as texts of the type column and as choices of its filter cell. RefreshData
 * and the refresh action bring later changes in through the ancestor.
 */
#include "frmElementList.h"

#include "cDataSourceElements.h"
#include "cItemElementType.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerElements.h"
#include "frmAppMessages.h"
#include "frmElement.h"
#include "uAccessCheck.h"
#include "uCheckDelegate.h"
#include "uFrmResource.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"

#include <QAction>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QStyledItemDelegate>
#include <QToolBar>

namespace {

// The pointer guards itself: it turns null when the window is deleted by whatever route, so
// Instance can rely on a plain null test.
QPointer<TFormElementList> g_formElementList;

// Shows the type column by the types' names.
class TElementListDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Type id to name, refilled by each BindSource. An id that is not in it gives an empty cell.
    QHash<int, QString> TypeNames;

protected:
    // The base call must come first, as it fills the text from the model, here the bare type id;
    // the name then replaces it.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == ElementColIdElementType)
            option->text = TypeNames.value(index.data(Qt::EditRole).toInt());
    }
};

} // namespace

TFormElementList *TFormElementList::Instance(int elementTypeId)
{
    // The requested type counts just when a window is built. With a window for type 2 open,
    // Instance(5) returns that window, still showing type 2, so call CloseFormElementList first to
    // switch.
    if (!g_formElementList)
        g_formElementList = new TFormElementList(elementTypeId);
    return g_formElementList;
}

TFormElementList *TFormElementList::Current()
{
    return g_formElementList;
}

void TFormElementList::CloseFormElementList()
{
    TFormElementList *form = g_formElementList;
    // Cleared before closing, because the closed window may be deleted later than this call. An
    // Instance call in between then builds a new window instead of returning the one going away.
    g_formElementList = nullptr;
    if (form)
        form->CloseWithoutQuery();
}

TFormElementList::TFormElementList(int elementTypeId)
    : TFormAncestorForMDIChild(nullptr, MDIChild)
    , gridElementsTableView(new TGridView(this))
    , bmbElementList(new QToolBar(tr("Elements list"), this))
    , actClose(new QAction(QIcon(QStringLiteral(":/icons/close.png")), tr("Close"), this))
    , actElemRefresh(new QAction(QIcon(QStringLiteral(":/icons/refresh.png")), tr("Refresh"), this))
    , actElemAddItem(new QAction(QIcon(QStringLiteral(":/icons/add.png")), tr("Add"), this))
    , actElemEdit(new QAction(QIcon(QStringLiteral(":/icons/edit.png")), tr("Edit"), this))
    , m_elementTypeId(elementTypeId)
{
    setObjectName(QStringLiteral("FormElementList"));
    setWindowTitle(tr("Elements list"));
    resize(709, 416);
    actClose->setObjectName(QStringLiteral("actClose"));
    actClose->setToolTip(tr("Close window"));
    actElemRefresh->setObjectName(QStringLiteral("actElemRefresh"));
    actElemRefresh->setToolTip(tr("Refresh elements list"));
    actElemAddItem->setObjectName(QStringLiteral("actElemAddItem"));
    actElemAddItem->setToolTip(tr("Add new element"));
    actElemEdit->setObjectName(QStringLiteral("actElemEdit"));
    actElemEdit->setToolTip(tr("Edit selected element"));
    bmbElementList->setObjectName(QStringLiteral("bmbElementList"));
    bmbElementList->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bmbElementList->setMovable(false);
    bmbElementList->addAction(actClose);
    bmbElementList->addSeparator();
    bmbElementList->addAction(actElemRefresh);
    bmbElementList->addAction(actElemAddItem);
    bmbElementList->addAction(actElemEdit);
    addToolBar(Qt::TopToolBarArea, bmbElementList);
    connect(actClose, &QAction::triggered, this, &TFormElementList::actCloseExecute);
    connect(actElemRefresh, &QAction::triggered, this, &TFormElementList::actElemRefreshExecute);
    connect(actElemAddItem, &QAction::triggered, this, &TFormElementList::actElemAddItemExecute);
    connect(actElemEdit, &QAction::triggered, this, &TFormElementList::actElemEditExecute);

    gridElementsTableView->setObjectName(QStringLiteral("gridElementsTableView"));
    gridElementsTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // BindSource casts the grid's item delegate back to this class without a check, so another
    // delegate class here needs a change there too.
    gridElementsTableView->setItemDelegate(new TElementListDelegate(gridElementsTableView));
    // A delegate set for a column takes precedence over the grid's general one, so this column is
    // drawn as a check box while the rest goes through TElementListDelegate.
    gridElementsTableView->setItemDelegateForColumn(ElementColIsActive, new TCheckDelegate(gridElementsTableView));
    gridElementsTableView->SetIdColumns({ElementColId, ElementColIsModified, ElementColIsDeleted});
    gridElementsTableView->SetNoDataText(strtxtNoData);
    gridElementsTableView->SetFilterInfoText(strtxtFiltering);
    TGridFilterProxy *proxy = gridElementsTableView->Proxy();
    proxy->setHeaderData(ElementColId, Qt::Horizontal, tr("ID"));
    proxy->setHeaderData(ElementColName, Qt::Horizontal, tr("Element name"));
    proxy->setHeaderData(ElementColIdElementType, Qt::Horizontal, tr("Element type"));
    proxy->setHeaderData(ElementColIsActive, Qt::Horizontal, tr("Active"));
    setCentralWidget(gridElementsTableView);
    connect(gridElementsTableView, &QAbstractItemView::doubleClicked, this, &TFormElementList::actElemEditExecute);
    AddGrid(gridElementsTableView);
    RegisterAction(actElemAddItem, ActionAdd);

    // Sets the same flag that RefreshData hands to ReloadWhenNamed, so a change marked here leads
    // to a new read and not to a rebind of old rows.
    SetDataChanged = [] { TManagerElements::Instance()->NeedsLoad = true; };
    BindDataSources = [this] { BindSource(); };
    // The list is read for this window's type from the start, without conditions left by an earlier window.
    TServiceElement::TListQuery listQuery;
    // Zero stands for every type; a negative type is brought to it, so -1 queries like 0.
    listQuery.ElementTypeId = qMax(0, m_elementTypeId);
    TManagerElements::Instance()->DataSource->SetListQuery(listQuery);
    // Both the query and this flag have to be in place before BindSource asks the manager for its
    // source, or the grid could start with the rows of an earlier query.
    TManagerElements::Instance()->NeedsLoad = true;
    BindSource();
    ApplyRights(RightElements);
    // Runs after ApplyRights and can just switch the action off. In the other order the rights
    // could enable Add again for a type that is not offered.
    if (!OffersNewElements())
        actElemAddItem->setEnabled(false);
}

bool TFormElementList::OffersNewElements() const
{
    // A list of all types passes without asking the manager, since the type is then chosen in the
    // editor.
    return m_elementTypeId <= 0 || TManagerElemAttribTypes::Instance()->IsElementTypeOffered(m_elementTypeId);
}

TFormElementList::~TFormElementList()
{
    // When a successor was already built after CloseFormElementList, the pointer belongs to it and
    // must stay.
    if (g_formElementList == this)
        g_formElementList = nullptr;
    // The source is the manager's, shared beyond this window, so the grid lets go of it before
    // being destroyed.
    gridElementsTableView->SetSourceModel(nullptr);
}

void TFormElementList::BindSource()
{
    gridElementsTableView->SetSourceModel(TManagerElements::Instance()->GetDataSource());
    auto *delegate = static_cast<TElementListDelegate *>(gridElementsTableView->itemDelegate());
    // BindSource runs again on a rebind; without clearing, the names of types that are gone would
    // stay.
    delegate->TypeNames.clear();
    QList<TGridFilterRow::TChoice> choices;
    for (const TElementType *elementType : TManagerElemAttribTypes::Instance()->GetElementTypes()) {
        delegate->TypeNames.insert(elementType->Id(), elementType->Name());
        choices.append({elementType->Name(), elementType->Id()});
    }
    TGridFilterRow *filterRow = gridElementsTableView->FilterRow();
    filterRow->SetColumnChoices(ElementColIdElementType, choices);
    filterRow->SetCheckColumn(ElementColIsActive);
    // The type is held in the proxy as well as in the query: a window for type 3 queries type 3
    // and also filters the column by the value 3.
    if (m_elementTypeId > 0) {
        gridElementsTableView->Proxy()->SetColumnValue(ElementColIdElementType, m_elementTypeId);
        // The list of one type filters neither its type nor the active flag.
        for (int column : {ElementColIdElementType, ElementColIsActive})
            if (QWidget *cell = filterRow->FilterCell(column))
                cell->setEnabled(false);
    }
    // New type names change no model data, so no signal makes the grid repaint; cells already
    // drawn would keep the old names.
    gridElementsTableView->viewport()->update();
}

void TFormElementList::RefreshData(const QString &className)
{
    ReloadWhenNamed(className, TManagerElements::Instance()->NeedsLoad);
}

void TFormElementList::actCloseExecute()
{
    close();
}

void TFormElementList::actElemRefreshExecute()
{
    RefreshGrids();
}

void TFormElementList::actElemAddItemExecute()
{
    // The type may have been deactivated since the list opened.
    if (!OffersNewElements()) {
        ShowWarningMessage(strtxtManagerCustomElement014);
        return;
    }
    // Element id 0 asks for a new element. The window's type goes along, and with 0 the user picks
    // the type in the editor.
    TFormElement *editor = TFormElement::Create(nullptr, 0, m_elementTypeId);
    editor->show();
}

void TFormElementList::actElemEditExecute()
{
    // GetItem counts rows of the source, which differ from those on screen once the grid is sorted
    // or filtered, hence the source row.
    const auto *source = qobject_cast<TDataSourceElements *>(gridElementsTableView->SourceModel());
    const TElement *element = source ? source->GetItem(gridElementsTableView->CurrentSourceRow()) : nullptr;
    // Besides a missing row this stops ids of 0 or less: Create would take 0 as a request for a
    // new element.
    if (!element || element->Id() <= 0)
        return;
    // An element already being edited is brought to the front, so that two windows do not hold
    // separate edits of it.
    if (TFormElement::RaiseOpen(element->Id()))
        return;
    TFormElement::Create(nullptr, element->Id(), 0)->show();
}
