/*
 * Shows the weighings of ticked series of one weighing type, either as a grid or as a chart with a
 * line per series. Refresh checks the type and the ticked series, then loads only the active tab.
 * Grid rows run from the manager's ReportTable through the weight text model, the filter proxy and
 * the group proxy to the tree view, and ExportList reads back through the same proxies. Chart
 * points are loaded into m_chartRequest, from which the lines and a new bottom axis are built.
 * ReportTable belongs to the manager, so the destructor unhooks the models before closing the
 * report data.
 */
#include "frmWeightingSeries.h"

#include "cItemReports.h"
#include "cItemWeighingSeries.h"
#include "cItemWeighingSeriesChart.h"
#include "cItemWeightingType.h"
#include "cManagerSeries.h"
#include "cManagerSettings.h"
#include "cManagerWeightingSeries.h"
#include "cManagerWeightingTypes.h"
#include "cReportWriters.h"
#include "frmAppMessages.h"
#include "uChartTools.h"
#include "uFormatMessage.h"
#include "uGridExport.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uHelpFunctions.h"
#include "uItemDbBase.h"
#include "uMessageKeys.h"
#include "uNoDataText.h"
#include "uReportTable.h"
#include "uSeriesGroupProxy.h"
#include "uSeriesWeightText.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

// Keeps the tag apart from the text and the check state of the same item, which have Qt's own
// roles.
constexpr int TagRole = Qt::UserRole + 1;
// The X axis choices of the running number and the weighing date.
constexpr int ChoiceNextNumber = -1;
// Picked, the bottom axis becomes a date-time axis and each X value is converted from a day number
// to milliseconds.
constexpr int ChoiceWeighingDate = -2;
// Stands in the check combo while nothing is ticked and titles the bottom axis until the first
// chart load.
const QString NothingChecked = QStringLiteral("---");

// The epoch milliseconds of a day number (days since 1899-12-30, the time as the fraction).
double DayNumberToMSecs(double dayNumber)
{
    // Day number 2.5, for example, gives 2.5 * 86400000 = 216000000 ms after the origin. Rounding
    // instead of truncating keeps a binary fraction just below a whole millisecond from losing
    // that millisecond.
    static const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0));
    return double(origin.addMSecs(qint64(std::llround(dayNumber * 86400000.0))).toMSecsSinceEpoch());
}

// The grid of the series window: a group row shows its text across the whole row (the series column it stands for
// is hidden, and a row spanned by the view would start at that hidden column and show nothing).
class TSeriesGridView : public QTreeView
{
public:
    using QTreeView::QTreeView;

protected:
    // Ordinary rows go to the base class. A group row is painted by hand: the branch marker in the
    // first indentation, then one cell over the rest of the viewport's width.
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!index.data(TSeriesGroupProxy::RoleIsGroup).toBool()) {
            QTreeView::drawRow(painter, option, index);
            return;
        }
        // Measured from the viewport's left edge and not from a column, so the group text stays in
        // view when the grid is scrolled sideways.
        const QRect row(0, option.rect.top(), viewport()->width(), option.rect.height());
        drawBranches(painter, QRect(row.left(), row.top(), indentation(), row.height()), index);
        QStyleOptionViewItem cell = option;
        cell.rect = row.adjusted(indentation(), 0, 0, 0);
        cell.font.setBold(true);
        cell.textElideMode = Qt::ElideRight;
        // The base class sets the state cell by cell while drawing a row; as that is bypassed
        // here, the selection has to be added for the delegate to show it.
        if (selectionModel()->isRowSelected(index.row(), index.parent()))
            cell.state |= QStyle::State_Selected;
        itemDelegate(index)->paint(painter, cell, index);
    }
};

} // namespace

// ---- Check combo --------------------------------------------------------------------------------------------------

TCheckComboBox::TCheckComboBox(QWidget *parent)
    : TElidingComboBox(parent)
    , m_items(new QStandardItemModel(this))
{
    // The order counts: setEditable creates the line edit that is then made read-only, and both
    // must be done before UpdateText can write into it.
    setModel(m_items);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setReadOnly(true);
    // Qt calls the filter installed last first, so clicks in the list reach this box before the
    // filters the combo box has set up itself.
    view()->viewport()->installEventFilter(this);
    // After the box's own handler, which puts the changed current item's text in the edit.
    connect(m_items, &QAbstractItemModel::dataChanged, this, &TCheckComboBox::UpdateText);
    connect(this, &QComboBox::currentIndexChanged, this, &TCheckComboBox::UpdateText);
    UpdateText();
}

TCheckComboBox::~TCheckComboBox() = default;

// Tags should be above 0 for real entries: Tag answers 0 for a missing row, and GetCheckedSeries
// passes over everything up to 0.
void TCheckComboBox::AddItem(const QString &text, int tag)
{
    auto *item = new QStandardItem(text);
    // Enabled and checkable but not selectable: a row is there to be ticked, not to be chosen as
    // the box's value.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    item->setData(tag, TagRole);
    item->setToolTip(text);
    m_items->appendRow(item);
    // Appending a row does not emit dataChanged, so the text is refreshed by hand.
    UpdateText();
}

void TCheckComboBox::ClearItems()
{
    // Removes the ticks along with the items. This emits no dataChanged either, hence the explicit
    // refresh.
    m_items->clear();
    UpdateText();
}

// A row outside the list is ignored. A changed tick emits dataChanged, which is connected to
// UpdateText, so callers need not refresh the box.
void TCheckComboBox::SetChecked(int row, bool checked)
{
    if (QStandardItem *item = m_items->item(row))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// A row outside the list counts as unticked.
bool TCheckComboBox::IsChecked(int row) const
{
    const QStandardItem *item = m_items->item(row);
    return item && item->checkState() == Qt::Checked;
}

int TCheckComboBox::Tag(int row) const
{
    const QStandardItem *item = m_items->item(row);
    return item ? item->data(TagRole).toInt() : 0;
}

// Goes through SetChecked row by row, so the box text follows by way of the model's signal.
void TCheckComboBox::ClearChecks()
{
    for (int row = 0; row < m_items->rowCount(); ++row)
        SetChecked(row, false);
}

// Goes by item order, not by the order of ticking: with "A" and "C" ticked out of "A", "B", "C"
// the result is "A;C".
QString TCheckComboBox::CheckedText() const
{
    QStringList names;
    for (int row = 0; row < m_items->rowCount(); ++row)
        if (IsChecked(row))
            names << m_items->item(row)->text();
    return names.isEmpty() ? NothingChecked : names.join(QLatin1Char(';'));
}

void TCheckComboBox::UpdateText()
{
    // QComboBox has a line edit only while it is editable.
    if (!lineEdit())
        return;
    lineEdit()->setText(CheckedText());
    // setText leaves the cursor at the end, which would scroll a long text to its tail; position 0
    // shows its beginning.
    lineEdit()->setCursorPosition(0);
}

// The base class opens the list first, because the grip is placed by the popup's size. The popup
// is kept between openings, so the search for an existing grip keeps it from getting a second one.
void TCheckComboBox::showPopup()
{
    TElidingComboBox::showPopup();
    QWidget *popup = view()->parentWidget();
    if (!popup || popup->findChild<QSizeGrip *>())
        return;
    // The grip stands over the list's lower right corner rather than in the list's layout, which would take its
    // room from the list and leave one row of it.
    auto *grip = new QSizeGrip(popup);
    grip->resize(grip->sizeHint());
    grip->move(popup->width() - grip->width(), popup->height() - grip->height());
    grip->raise();
    grip->show();
    // Lets eventFilter move the grip whenever the popup changes its size.
    popup->installEventFilter(this);
}

void TCheckComboBox::hidePopup()
{
    TElidingComboBox::hidePopup();
    // Written again after the base class has closed the list, so that the box ends up with the
    // ticked names whatever the closing did to the edit.
    UpdateText();
}

// Delete is used up here and does not reach the base class; other keys keep their usual combo box
// meaning.
void TCheckComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        ClearChecks();
        return;
    }
    TElidingComboBox::keyPressEvent(event);
}

// Serves two watched objects: the popup, whose resizing moves the grip back into the corner, and
// the list's viewport, whose mouse releases turn into ticks.
bool TCheckComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view()->parentWidget() && event->type() == QEvent::Resize) {
        if (auto *grip = view()->parentWidget()->findChild<QSizeGrip *>()) {
            const QSize size = static_cast<QResizeEvent *>(event)->size();
            grip->move(size.width() - grip->width(), size.height() - grip->height());
        }
    }
    // A click in the list ticks the item and keeps the list open.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QModelIndex index = view()->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (index.isValid())
            SetChecked(index.row(), !IsChecked(index.row()));
        // Swallowed even when the release hits no item. Passed on, it would reach the combo box's
        // own handling, which picks the item and closes the list.
        return true;
    }
    return TElidingComboBox::eventFilter(watched, event);
}

// ---- Window -------------------------------------------------------------------------------------------------------

TFormWeightingSeries *TFormWeightingSeries::Instance()
{
    // s_instance is a QPointer and turns null when the window is destroyed, so the next call
    // builds a new one.
    if (!s_instance)
        s_instance = new TFormWeightingSeries();
    return s_instance;
}

// BuildWindow has to come first, as FillFilters fills its boxes. The report table is connected
// once the whole proxy chain stands.
TFormWeightingSeries::TFormWeightingSeries()
    : TRibbonForm(nullptr, MDIChild)
    , m_chartRequest(std::make_unique<TWeighingSeriesForChart>())
{
    setObjectName(QStringLiteral("FormWeightingSeries"));
    setWindowTitle(tr("Series of measurement"));
    resize(961, 446);
    BuildWindow();
    FillFilters();
    m_weightText->setSourceModel(TManagerWeightingSeries::Instance()->ReportTable);
    pcMainWeightings->setCurrentIndex(PageWeighings);
    // Called directly because the first tab is already current, in which case setCurrentIndex
    // emits no currentChanged.
    pcMainWeightingsChange();
}

// Takes the chain apart from the view down to the table. The proxies are children of the window
// and live until the base destructor, so without this they would still be attached to the table
// while CloseReportData runs.
TFormWeightingSeries::~TFormWeightingSeries()
{
    gridWeightings->setModel(nullptr);
    m_groupProxy->SetSourceModel(nullptr);
    m_filterProxy->setSourceModel(nullptr);
    m_weightText->setSourceModel(nullptr);
    TManagerWeightingSeries::Instance()->CloseReportData();
}

QChart *TFormWeightingSeries::Chart() const
{
    return chartWeightings->chart();
}

void TFormWeightingSeries::BuildWindow()
{
    bmbWeightings = addToolBar(tr("Series of measurement"));
    bmbWeightings->setObjectName(QStringLiteral("bmbWeightings"));
    const auto action = [this](const char *name, const QString &text, const QString &hint = {}) {
        auto *result = new QAction(text, this);
        result->setObjectName(QLatin1String(name));
        if (!hint.isEmpty())
            result->setToolTip(hint);
        return result;
    };
    actClose = action("actClose", tr("Close"));
    actElemRefresh = action("actElemRefresh", tr("Refresh"));
    actSaveList = action("actSaveList", tr("Save list"), tr("Save list to file"));
    // Names of weighing types and attributes may be long: the boxes elide them and keep the window's commands in
    // sight.
    cmbWeightingType = new TElidingComboBox(this);
    cmbWeightingType->setObjectName(QStringLiteral("cmbWeightingType"));
    cmbWeightingType->setMinimumWidth(196);
    chCmbSeries = new TCheckComboBox(this);
    chCmbSeries->setObjectName(QStringLiteral("chCmbSeries"));
    chCmbSeries->setMinimumWidth(164);
    chbGroupSeries = new QCheckBox(tr("Grouping"), this);
    chbGroupSeries->setObjectName(QStringLiteral("chbGroupSeries"));
    cmbAxisX = new TElidingComboBox(this);
    cmbAxisX->setObjectName(QStringLiteral("cmbAxisX"));
    cmbAxisX->setMinimumWidth(150);

    bmbWeightings->addAction(actClose);
    bmbWeightings->addSeparator();
    bmbWeightings->addWidget(new QLabel(tr("Weighing type"), this));
    bmbWeightings->addWidget(cmbWeightingType);
    bmbWeightings->addWidget(new QLabel(tr("Series"), this));
    bmbWeightings->addWidget(chCmbSeries);
    // The action returned by addWidget is kept because a widget in a tool bar is shown and hidden
    // through its action, not through its own setVisible.
    itemGroupSeries = bmbWeightings->addWidget(chbGroupSeries);
    // Label and box are collected together so that pcMainWeightingsChange can switch both at once.
    m_axisItems << bmbWeightings->addWidget(new QLabel(tr("X axis"), this));
    itemAxisX = bmbWeightings->addWidget(cmbAxisX);
    m_axisItems << itemAxisX;
    bmbWeightings->addSeparator();
    bmbWeightings->addAction(actElemRefresh);
    bmbWeightings->addAction(actSaveList);

    pcMainWeightings = new QTabWidget(this);
    pcMainWeightings->setObjectName(QStringLiteral("pcMainWeightings"));
    setCentralWidget(pcMainWeightings);

    // Tab "Weighings": the report rows behind the filter row, grouped above it.
    gridWeightings = new TSeriesGridView(pcMainWeightings);
    gridWeightings->setObjectName(QStringLiteral("gridWeightings"));
    gridWeightings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridWeightings->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridWeightings->setUniformRowHeights(true);
    // Each model takes the one before it as its source: weight text, filter, grouping. Filter and
    // sort therefore work on the weight text model's rows, and groups are formed from what the
    // filter lets through.
    m_weightText = new TSeriesWeightText(this);
    m_filterProxy = new TGridFilterProxy(this);
    m_filterProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_filterProxy->setSourceModel(m_weightText);
    m_groupProxy = new TSeriesGroupProxy(this);
    m_groupProxy->SetSourceModel(m_filterProxy);
    m_filterRow = new TGridFilterRow(gridWeightings);
    m_filterRow->SetInfoText(strtxtFiltering);
    gridWeightings->setHeader(m_filterRow);
    m_filterRow->SetProxy(m_filterProxy);
    m_filterRow->setSectionResizeMode(QHeaderView::Stretch);
    gridWeightings->setModel(m_groupProxy);
    NoDataText::Attach(gridWeightings, strtxtNoData);
    gridWeightings->setSortingEnabled(true);
    // Section -1 means no sort column, so the rows start in the order the table delivers. It
    // follows setSortingEnabled, which sorts at once by whatever section the indicator names.
    m_filterRow->setSortIndicator(-1, Qt::AscendingOrder);
    // Group rows stand open.
    connect(m_groupProxy, &QAbstractItemModel::modelReset, gridWeightings, &QTreeView::expandAll);
    pcMainWeightings->addTab(gridWeightings, tr("Weighings"));

    auto *chartPage = new QWidget(pcMainWeightings);
    BuildChart(chartPage);
    pcMainWeightings->addTab(chartPage, tr("Charts"));

    // Connected after both tabs are in place, because adding the first tab already emits
    // currentChanged.
    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actElemRefresh, &QAction::triggered, this, &TFormWeightingSeries::actElemRefreshExecute);
    connect(actSaveList, &QAction::triggered, this, &TFormWeightingSeries::actSaveListExecute);
    connect(cmbWeightingType, &QComboBox::currentIndexChanged, this, &TFormWeightingSeries::cmbWeightingTypeChange);
    connect(pcMainWeightings, &QTabWidget::currentChanged, this, &TFormWeightingSeries::pcMainWeightingsChange);
}

void TFormWeightingSeries::BuildChart(QWidget *page)
{
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const ChartTools::TChartToolBar tools = ChartTools::NewChartToolBar(page, this, Qt::Vertical);
    actChartZoomIn = tools.ZoomIn;
    actChartZoomOut = tools.ZoomOut;
    actChartDefSize = tools.DefSize;
    actChartSave = tools.Save;
    layout->addWidget(tools.Bar);

    QChart *chart = ChartTools::NewChart();
    // Only a placeholder until the first load: RefreshChart deletes the horizontal axis and makes
    // one that fits the X choice. The left axis stays for the life of the chart.
    auto *axisBottom = new QValueAxis(chart);
    axisBottom->setTitleText(NothingChecked);
    auto *axisLeft = new QValueAxis(chart);
    axisLeft->setTitleText(strtxtFormWeightingSeries005);
    ChartTools::SetupAxis(axisBottom);
    ChartTools::SetupAxis(axisLeft);
    chart->addAxis(axisBottom, Qt::AlignBottom);
    chart->addAxis(axisLeft, Qt::AlignLeft);
    chartWeightings = ChartTools::NewChartView(chart, page);
    chartWeightings->setObjectName(QStringLiteral("chartWeightings"));
    layout->addWidget(chartWeightings, 1);

    connect(actChartZoomIn, &QAction::triggered, this, [this] { ChartTools::Zoom(Chart(), 1.25); });
    connect(actChartZoomOut, &QAction::triggered, this, [this] { ChartTools::Zoom(Chart(), 0.75); });
    connect(actChartDefSize, &QAction::triggered, this, &TFormWeightingSeries::actChartDefSizeExecute);
    connect(actChartSave, &QAction::triggered, this, &TFormWeightingSeries::actChartSaveExecute);
}

void TFormWeightingSeries::FillFilters()
{
    {
        // An empty combo box selects its first added item by itself. Blocked, neither that nor the
        // clearing runs cmbWeightingTypeChange halfway through the filling.
        const QSignalBlocker blocker(cmbWeightingType);
        cmbWeightingType->clear();
        TObjectList<TWeightingType> types;
        TManagerWeightingTypes::Instance()->LoadSeriesWeightingTypes(types);
        for (const TWeightingType *type : types)
            cmbWeightingType->addItem(type->Name(), type->Id());
        // Set back to -1 so that choosing row 0 after the block is a real change, whose signal
        // fills the X axis choices once.
        cmbWeightingType->setCurrentIndex(-1);
    }
    if (cmbWeightingType->count() > 0 && cmbWeightingType->itemData(0).toInt() > 0)
        cmbWeightingType->setCurrentIndex(0);

    // Ticks are lost here, so filling the filters again starts with no series chosen.
    chCmbSeries->ClearItems();
    TObjectList<TWeighingSeries> series;
    TManagerSeries::Instance()->LoadSeries(0, false, series);
    for (const TWeighingSeries *one : series)
        chCmbSeries->AddItem(one->Name(), one->Id());
}

// Without a chosen type the choices are asked for with type 0.
void TFormWeightingSeries::cmbWeightingTypeChange()
{
    const int type = cmbWeightingType->currentIndex() < 0 ? 0 : cmbWeightingType->currentData().toInt();
    cmbAxisX->clear();
    TObjectList<TItemDBBase> choices;
    TManagerWeightingSeries::Instance()->GetChartValueChoices(type, choices);
    for (const TItemDBBase *choice : choices)
        cmbAxisX->addItem(choice->Name(), choice->Id());
    // The first choice is preselected unless its id is 0. The test is "not 0" rather than "above
    // 0" because the running number (-1) and the weighing date (-2) are valid choices.
    cmbAxisX->setCurrentIndex(cmbAxisX->count() > 0 && cmbAxisX->itemData(0).toInt() != 0 ? 0 : -1);
}

void TFormWeightingSeries::pcMainWeightingsChange()
{
    const bool weighings = pcMainWeightings->currentIndex() == PageWeighings;
    // Keeps the tool bar from repainting after every single item while several are switched.
    bmbWeightings->setUpdatesEnabled(false);
    actSaveList->setVisible(weighings);
    actSaveList->setEnabled(weighings);
    itemGroupSeries->setVisible(weighings);
    for (QAction *item : std::as_const(m_axisItems))
        item->setVisible(!weighings);
    bmbWeightings->setUpdatesEnabled(true);
}

// Copies id and name into new items, so the result does not depend on later changes in the box.
// Ticked rows with a tag of 0 or less are left out.
void TFormWeightingSeries::GetCheckedSeries(TObjectList<TItemDBBase> &list) const
{
    list.Clear();
    for (int row = 0; row < chCmbSeries->Items()->rowCount(); ++row) {
        if (chCmbSeries->Tag(row) <= 0 || !chCmbSeries->IsChecked(row))
            continue;
        auto *item = new TItemDBBase();
        item->SetId(chCmbSeries->Tag(row));
        item->SetName(chCmbSeries->Items()->item(row)->text());
        list.Add(item);
    }
}

// Resets first, so without a selection the request holds choice 0 and an empty name instead of
// those of the previous load. RefreshChart then uses a plain number axis without a title.
void TFormWeightingSeries::ReadAxisChoice()
{
    m_chartRequest->IdValueChoice = 0;
    m_chartRequest->Name.clear();
    if (cmbAxisX->currentIndex() < 0)
        return;
    m_chartRequest->IdValueChoice = cmbAxisX->currentData().toInt();
    m_chartRequest->Name = cmbAxisX->currentText();
}

void TFormWeightingSeries::FocusGrid()
{
    if (pcMainWeightings->currentIndex() == PageWeighings)
        gridWeightings->setFocus();
}

void TFormWeightingSeries::actElemRefreshExecute()
{
    // Comes before the checks, so that a failed check can move the focus on to the box that needs
    // an answer.
    FocusGrid();
    const int type = cmbWeightingType->currentIndex() < 0 ? 0 : cmbWeightingType->currentData().toInt();
    // Both checks return before anything is loaded, so a refused refresh leaves the rows or lines
    // of the last load in place.
    if (type <= 0) {
        ShowWarningMessage(strtxtFormWeightingSeries001);
        cmbWeightingType->setFocus();
        return;
    }
    TObjectList<TItemDBBase> series;
    GetCheckedSeries(series);
    if (series.IsEmpty()) {
        ShowWarningMessage(strtxtFormWeightingSeries004);
        chCmbSeries->setFocus();
        return;
    }
    if (pcMainWeightings->currentIndex() == PageWeighings)
        RefreshGrid(type, series);
    else
        RefreshChart(type, series);
}

// Filter, sort and grouping are all reset before the load, so settings made for the old rows do
// not act on the new ones. A sort chosen by the user does not survive a refresh.
void TFormWeightingSeries::RefreshGrid(int type, const TObjectList<TItemDBBase> &series)
{
    TManagerWeightingSeries *manager = TManagerWeightingSeries::Instance();
    const bool grouping = chbGroupSeries->isChecked();
    m_filterRow->ClearCells();
    m_filterProxy->ClearFilterAndSort();
    {
        // The header's signals are blocked while the arrow is removed, because
        // sortIndicatorChanged would have the view sort again.
        const QSignalBlocker blocker(m_filterRow);
        m_filterRow->setSortIndicator(-1, Qt::AscendingOrder);
    }
    // Grouping is off while the table is reloaded, since the group column is kept as an index. It
    // is looked up by field name and set again only after the load.
    m_groupProxy->SetGrouping(-1, -1, {}, {});
    manager->LoadSeriesReportData(type, series);
    const TReportTable *table = manager->ReportTable;
    const int groupColumn = grouping ? table->ColumnIndex(TReportTable::FieldName(ReportFieldSeries)) : -1;
    const int netColumn = table->ColumnIndex(TReportTable::FieldName(ReportFieldNet));
    // The net column is passed only when a group column was found; ungrouped, both are -1.
    m_groupProxy->SetGrouping(groupColumn, groupColumn >= 0 ? netColumn : -1, strtxtFormWeightingSeries002,
                              strtxtFormWeightingSeries003);
    // Hides the columns the table marks as not visible and, when grouped, the series column, whose
    // value stands in the group rows.
    for (int column = 0; column < table->Columns().size(); ++column)
        gridWeightings->setColumnHidden(column, column == groupColumn || !table->Columns().at(column).Visible);
    // Comes last because the loop above has just changed which columns are shown.
    m_filterRow->PlaceCells();
}

// Rebuilds everything but the left axis: old lines out, points loaded, new bottom axis in, then
// one line per series with points. The old lines go first, while the axis they are attached to
// still exists.
void TFormWeightingSeries::RefreshChart(int type, const TObjectList<TItemDBBase> &series)
{
    ReadAxisChoice();
    QChart *chart = Chart();
    chart->removeAllSeries();
    m_chartRequest->IdWeightingType = type;
    // The request object is reused between loads; without the clearing, the series of the last
    // load would be read and drawn again.
    m_chartRequest->Series.Clear();
    for (const TItemDBBase *one : series) {
        auto *line = new TWeighingChartSeries();
        line->Id = one->Id();
        line->Name = one->Name();
        m_chartRequest->Series.Add(line);
    }
    // Fills the Values of the series entries added just above; the drawing loop reads them from
    // the same objects.
    TManagerWeightingSeries::Instance()->LoadChartPoints(*m_chartRequest);

    // The bottom axis follows the choice: date-times for the weighing date, numbers otherwise.
    const bool dates = m_chartRequest->IdValueChoice == ChoiceWeighingDate;
    // axes() returns a list of its own, so removing axes does not disturb the loop. removeAxis
    // hands the axis back to the caller, hence the delete.
    for (QAbstractAxis *axis : chart->axes(Qt::Horizontal)) {
        chart->removeAxis(axis);
        delete axis;
    }
    QAbstractAxis *bottom = nullptr;
    if (dates) {
        auto *time = new QDateTimeAxis(chart);
        ChartTools::FollowDateRange(time);
        bottom = time;
    } else {
        auto *numbers = new QValueAxis(chart);
        // The running number counts the weighings of a series.
        if (m_chartRequest->IdValueChoice == ChoiceNextNumber)
            ChartTools::WholeNumberTicks(numbers);
        bottom = numbers;
    }
    ChartTools::SetupAxis(bottom);
    bottom->setTitleText(m_chartRequest->Name);
    chart->addAxis(bottom, Qt::AlignBottom);
    const QList<QAbstractAxis *> left = chart->axes(Qt::Vertical);

    for (const TWeighingChartSeries *line : m_chartRequest->Series) {
        // A series without points gets neither a line nor a legend entry.
        if (line->Values.IsEmpty())
            continue;
        auto *drawn = new QLineSeries(chart);
        drawn->setName(line->Name);
        QList<QPointF> points;
        points.reserve(line->Values.Count());
        // QDateTimeAxis expects milliseconds since the epoch, while the X values of the weighing
        // date are day numbers. Other choices are plotted as they come.
        for (const TWeighingSeriesValue *value : line->Values)
            points.append({dates ? DayNumberToMSecs(value->X) : value->X, value->Y});
        drawn->replace(points);
        chart->addSeries(drawn);
        // The chart gives every line a colour of its own; the points take it.
        ChartTools::SetPointMarker(drawn);
        // attachAxis works only when series and axis both belong to the chart already, so it has
        // to follow addSeries and addAxis.
        drawn->attachAxis(bottom);
        for (QAbstractAxis *axis : left)
            drawn->attachAxis(axis);
        // A click on the line's legend entry hides or shows the line.
        for (QLegendMarker *marker : chart->legend()->markers(drawn))
            connect(marker, &QLegendMarker::clicked, drawn, [drawn] { ChartTools::ToggleSeries(drawn); });
    }
    // Events still queued are handled before the view is fitted to the new lines.
    QCoreApplication::processEvents();
    actChartDefSizeExecute();
}

// Also runs at the end of each chart load, so a zoom set by the user does not outlast a refresh.
// The range handed to Fit is the last day up to now.
void TFormWeightingSeries::actChartDefSizeExecute()
{
    const QDateTime now = QDateTime::currentDateTime();
    ChartTools::Fit(Chart(), now.addDays(-1), now);
}

void TFormWeightingSeries::actChartSaveExecute()
{
    const QString path = ChartTools::ChooseChartPath(this);
    // An empty path ends the command without a message; only a failed save warns.
    if (path.isEmpty())
        return;
    QString error;
    if (!ChartTools::SaveBitmap(chartWeightings, path, error))
        ShowWarningMessage(FormatMessage(strtxtFormWeightingList023, QDir::toNativeSeparators(path), error));
}

void TFormWeightingSeries::actSaveListExecute()
{
    const QString path = ChooseListPath(this, tr("Save list of weighing..."));
    // Leaves without a message when no path was chosen or the path has no known list format.
    if (path.isEmpty() || ChosenListFileFormat(path) == TListFileFormat::None)
        return;
    QString error;
    if (!ExportList(path, error))
        ShowWarningMessage(FormatMessage(strtxtFormWeightingList023, QDir::toNativeSeparators(path), error));
}

bool TFormWeightingSeries::ExportList(const QString &path, QString &error)
{
    const TReportTable *table = TManagerWeightingSeries::Instance()->ReportTable;
    QList<int> columns;
    const QHeaderView *header = gridWeightings->header();
    // Walks the header in visual order, so columns the user has moved are written in the order
    // shown on screen.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!gridWeightings->isColumnHidden(column))
            columns << column;
    }
    // Grouped, the rows go group after group as the grid shows them opened, each with its series in the first
    // column (the grid shows the series in the group rows instead).
    const int groupColumn = m_groupProxy->GroupColumn();
    // Grouping without a single group, as with an empty table, takes the plain branch.
    const bool grouped = groupColumn >= 0 && m_groupProxy->GroupCount() > 0;
    // The series column is normally hidden while grouped and so missing from the list. With
    // columns 1, 2 and 4 shown and the series in 3, the file gets 3, 1, 2, 4.
    if (grouped && !columns.contains(groupColumn))
        columns.prepend(groupColumn);
    // Holds row numbers of the filter proxy in both branches. Grouped, SourceRow translates each
    // child row back to them; ungrouped, they simply count up. Group rows themselves never get in.
    QList<int> rows;
    if (grouped) {
        for (int group = 0; group < m_groupProxy->rowCount(); ++group) {
            const QModelIndex parent = m_groupProxy->index(group, 0);
            for (int row = 0; row < m_groupProxy->rowCount(parent); ++row)
                rows << m_groupProxy->SourceRow(m_groupProxy->index(row, 0, parent));
        }
    } else {
        for (int row = 0; row < m_filterProxy->rowCount(); ++row)
            rows << row;
    }
    const TListFileFormat format = ListFileFormatOf(path);
    // The Excel file takes the values in EditRole instead of the display text, so that numbers and
    // dates can keep their types. A second table with just the exported columns is filled for the
    // writer.
    if (format == TListFileFormat::Xls) {
        QList<TReportTable::TColumn> shown;
        for (int column : columns)
            shown << table->Columns().at(column);
        TReportTable copy;
        copy.Open(shown);
        for (int row : std::as_const(rows)) {
            QVariantList values;
            for (int column : columns)
                values << m_filterProxy->index(row, column).data(Qt::EditRole);
            copy.AppendRow(values);
        }
        const TResultRec result = WriteReportFile(path, TReportFileFormat::Xls, copy, ReportSheetName(windowTitle()));
        // Set on success too; only the returned flag tells whether the writing failed.
        error = result.Message;
        return result.Ok;
    }
    QStringList captions;
    // Collects positions within the exported columns, not table column numbers: with columns 3, 1,
    // 4 and weights in column 4, it holds 2.
    QList<int> numbers;
    for (int i = 0; i < columns.size(); ++i) {
        captions << m_filterProxy->headerData(columns.at(i), Qt::Horizontal).toString();
        if (m_weightText->IsWeightColumn(columns.at(i)))
            numbers << i;
    }
    // Lives outside the lambda, which captures it by reference, so each call goes on with the next
    // row.
    int next = 0;
    // Hands the writer one row per call as display text and returns false once the rows are used
    // up, so an empty list yields no data rows.
    const auto nextRow = [&](QStringList &values) {
        if (next >= rows.size())
            return false;
        values.clear();
        for (int column : columns)
            values << m_filterProxy->index(rows.at(next), column).data(Qt::DisplayRole).toString();
        ++next;
        return true;
    };
    return WriteDelimitedList(path, captions, nextRow, TManagerSettings::Instance()->GetExportSeparator(),
                              format == TListFileFormat::Csv, numbers, error);
}
