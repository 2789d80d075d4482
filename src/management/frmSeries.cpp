/*
 * Builds the window that lists weighing series in one grid and wires its toolbar to the series
 * manager. Edits stay in the manager's list until the save step writes them, after which the main
 * window is asked to notify its child windows. The constructor assigns the ancestor's callbacks
 * first, then marks the list for loading and binds it. The preview looks up a series' first
 * weighing and prints that weighing's receipt.
 */
#include "frmSeries.h"

#include "cDataSourceSeries.h"
#include "cItemWeighingSeries.h"
#include "cManagerCustomScale.h"
#include "cManagerSeries.h"
#include "cManagerWeightingSeries.h"
#include "uAccessCheck.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"
#include "uMainFormInterface.h"
#include "uManagementGrid.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>

// A destroyed window leaves the QPointer null, so the next call creates a new one with freshly
// read data.
TFormSeries *TFormSeries::Instance()
{
    if (!s_instance)
        s_instance = new TFormSeries();
    return s_instance;
}

TFormSeries::TFormSeries()
    : gridSeriesTableView(new TGridView(this))
{
    setObjectName(QStringLiteral("frmSeries"));
    setWindowTitle(tr("List a series of measurements"));
    gridSeriesTableView->setObjectName(QStringLiteral("gridSeriesTableView"));
    setCentralWidget(gridSeriesTableView);
    gridSeriesTableView->SetIdColumns({SeriesColId, SeriesColIsModified, SeriesColIsDeleted, SeriesColIdAuthor});
    gridSeriesTableView->SetNoDataText(strtxtNoData);
    gridSeriesTableView->SetFilterInfoText(strtxtFiltering);
    // The filter row acts as the grid's header, so stretching its sections makes the columns share
    // the full width instead of leaving an empty strip.
    gridSeriesTableView->FilterRow()->setSectionResizeMode(QHeaderView::Stretch);
    TGridFilterProxy *proxy = gridSeriesTableView->Proxy();
    proxy->setHeaderData(SeriesColId, Qt::Horizontal, tr("ID"));
    proxy->setHeaderData(SeriesColName, Qt::Horizontal, tr("Series ID"));
    proxy->setHeaderData(SeriesColIsEnabled, Qt::Horizontal, tr("Active"));
    proxy->setHeaderData(SeriesColCreationDate, Qt::Horizontal, tr("Create date"));
    proxy->setHeaderData(SeriesColIsModified, Qt::Horizontal, tr("Modified"));
    proxy->setHeaderData(SeriesColIdAuthor, Qt::Horizontal, tr("Author"));
    gridSeriesTableView->setItemDelegateForColumn(SeriesColName, new TTextDelegate(100, false, this));
    gridSeriesTableView->setItemDelegateForColumn(SeriesColIsEnabled, new TCheckDelegate(this));
    AddGrid(gridSeriesTableView);

    QToolBar *bar = addToolBar(tr("List a series of measurements"));
    bar->setObjectName(QStringLiteral("barSeries"));
    actClose = NewWindowAction(this, "actClose", tr("Close"), tr("Close window"));
    actSeriesRefresh = NewWindowAction(this, "actSeriesRefresh", tr("Refresh"), tr("Refresh list"));
    actSeriesAdd = NewWindowAction(this, "actSeriesAdd", tr("Add"), tr("Add series"));
    actSeriesDel = NewWindowAction(this, "actSeriesDel", tr("Delete"), tr("Delete series"));
    actSeriesSave = NewWindowAction(this, "actSeriesSave", tr("Save"), tr("Save changes"));
    actSeriesPrint = NewWindowAction(this, "actSeriesPrint", tr("Preview"), tr("Series preview"));
    bar->addAction(actClose);
    bar->addSeparator();
    bar->addAction(actSeriesRefresh);
    bar->addAction(actSeriesAdd);
    bar->addAction(actSeriesDel);
    bar->addAction(actSeriesSave);
    bar->addSeparator();
    bar->addAction(actSeriesPrint);
    // Only the changing actions are registered, and this happens before ApplyRights below. Close,
    // refresh and preview are not tied to a right here.
    RegisterAction(actSeriesAdd, ActionAdd);
    RegisterAction(actSeriesDel, ActionDelete);
    RegisterAction(actSeriesSave, ActionSave);

    TManagerSeries *manager = TManagerSeries::Instance();
    // Other windows are notified only after a successful save; a failed one returns early with the
    // manager's result, so nobody reloads data that was not written.
    SaveStep = [manager](TResultRec &result) {
        manager->Save(result);
        if (!result.Ok)
            return;
        if (TMainFormInterface *frame = TMainFormInterface::Registered())
            frame->NotifyChildren(QStringLiteral("TFormSeries"));
    };
    IsDataModified = [manager] { return manager->IsModified(); };
    // Only marks the list as outdated; the reading is left to the next GetDataSource call.
    SetDataChanged = [manager] { manager->NeedsLoad = true; };
    // The filter's check column is set again after each binding, once the source model has
    // supplied the columns.
    BindDataSources = [this, manager] {
        gridSeriesTableView->SetSourceModel(manager->GetDataSource());
        gridSeriesTableView->FilterRow()->SetCheckColumn(SeriesColIsEnabled);
    };
    DropEditCopy = [manager] { manager->ClearList(); };
    // Set before the first binding, so opening the window asks for a new load even if the manager,
    // which outlives the window, still holds an earlier list.
    manager->NeedsLoad = true;
    BindDataSources();
    ApplyRights(RightMeasurementSeries);

    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actSeriesRefresh, &QAction::triggered, this, [this] { RefreshGrids(); });
    connect(actSeriesAdd, &QAction::triggered, this,
            [this, manager] { AddRow(gridSeriesTableView, [manager](TResultRec &r) { manager->AddSeries(r); }); });
    connect(actSeriesDel, &QAction::triggered, this, [this, manager] {
        DeleteRow(
            gridSeriesTableView, [manager](int row, TResultRec &r) { manager->DeleteSeries(row, r); }, true);
    });
    // Goes through the ancestor's SaveData and not straight to the manager, so the notification in
    // SaveStep is part of it.
    connect(actSeriesSave, &QAction::triggered, this, [this] { SaveData(true); });
    connect(actSeriesPrint, &QAction::triggered, this, &TFormSeries::actSeriesPrintExecute);
    resize(600, 450);
}

TFormSeries::~TFormSeries() = default;

// Notifications from other windows change nothing here; the list is reloaded by its own refresh
// action.
void TFormSeries::RefreshData(const QString &)
{}

void TFormSeries::actSeriesPrintExecute()
{
    const int row = gridSeriesTableView->CurrentSourceRow();
    const TWeighingSeries *series = TManagerSeries::Instance()->DataSource->GetItem(row);
    // With no focused row there is no item, and a series with id 0 or below is not stored yet, so
    // no weighing can belong to it. Both cases end without a message.
    if (!series || series->Id() <= 0)
        return;
    const int weighingId = TManagerWeightingSeries::Instance()->GetFirstSeriesWeighingId(series->Id());
    // An id of 0 or less stands for a series without weighings, and then no preview opens.
    if (weighingId > 0)
        TManagerCustomScale::PrintReceipt(weighingId, true, false);
}
