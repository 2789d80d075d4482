/*
 * Shows stored weighings in three tabs, a list with a detail tree, a chart and a photo view, under
 * one toolbar with shared date editors. The constructor builds the widgets, then joins them to
 * models and signals, and the first show event starts the first refresh. A refresh checks the
 * dates and passes them to the manager behind the current tab; the grid, chart series or photo
 * cards then show what it read. Moving to another row copies that row into one reused weighing
 * object and starts a timer, whose handler reads the attribute values and rebuilds the tree. The
 * managers are shared instances that outlive the window, so the destructor must close, unbind and
 * clear what it used in them.
 */
#include "frmWeightingList.h"

#include "cItemDictionary.h"
#include "cItemDictionaryItem.h"
#include "cItemScale.h"
#include "cItemUser.h"
#include "cItemWeighting.h"
#include "cItemWeightingType.h"
#include "cManagerChartWeightingList.h"
#include "cManagerDictionaries.h"
#include "cManagerPhotoWeightingList.h"
#include "cManagerReceipt.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "cManagerWeightVSTDetail.h"
#include "cManagerWeightingList.h"
#include "cManagerWeightingTypes.h"
#include "cReportWriters.h"
#include "cServiceWeightingList.h"
#include "frmAppMessages.h"
#include "uAccessCheck.h"
#include "uChartTools.h"
#include "uClock.h"
#include "uConnectionFb.h"
#include "uDateTimeEditEx.h"
#include "uElidingComboBox.h"
#include "uFormatMessage.h"
#include "uGridExport.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"
#include "uHelpFunctions.h"
#include "uMainFormInterface.h"
#include "uManagementGrid.h"
#include "uMessageKeys.h"
#include "uNoDataText.h"
#include "uPhotoCardModel.h"
#include "uReportTable.h"
#include "uServiceHelper.h"
#include "uTimer.h"
#include "uTypes.h"
#include "uWeightingListModel.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListView>
#include <QPen>
#include <QSlider>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextLayout>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtMath>

namespace {

// The wait between a row change and the reading of its attribute values. Rows passed faster than
// this cost no read of their own, which keeps scrolling with the arrow keys quick.
constexpr int DetailLayoutMs = 300;
// Shared by the number field and the search word field; a line edit cuts longer typed or pasted
// text at this length.
constexpr int SearchTextMaxLength = 100;
// Of a detail line's value: whether it needs more than one line.
constexpr int RoleMultiLine = Qt::UserRole + 1;

// Draws the detail tree's values: a value marked multi-line wraps, and its line is as tall as the wrapped text needs
// in the width of the value column, plus one pixel; any other value keeps one line (cut, whole in its tool tip).
class TDetailLineDelegate : public QStyledItemDelegate
{
public:
    // The tree serves as QObject parent and as the source of style and column widths. As its child
    // the delegate is deleted with it, so nobody else has to own it: setItemDelegate does not take
    // ownership.
    explicit TDetailLineDelegate(QTreeWidget *tree)
        : QStyledItemDelegate(tree)
        , m_tree(tree)
    {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (!index.data(RoleMultiLine).toBool())
            return size;
        // A copy, because the option comes in const and the text and font of this index still have
        // to be filled in. The layout below uses that filled text: Qt turns line feeds into line
        // separators there, and those are what a text layout breaks at.
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QStyle *style = m_tree->style();
        // The space the style leaves on either side of an item's text. A column of 120 with a
        // margin of 3 leaves 120 - 2 * 3 = 114 for the text; measuring with the full 120 could
        // find fewer lines than are painted and cut the last one. The lower bound of 1 keeps the
        // width positive when the column is dragged almost shut.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &item, m_tree) + 1;
        const qreal width = qMax(1, m_tree->columnWidth(index.column()) - 2 * margin);
        QTextLayout layout(item.text, item.font);
        QTextOption wrapping;
        // Breaks between words where it can, and inside a word that is wider than the column, so a
        // long code without spaces does not run out of sight.
        wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrapping);
        qreal height = 0;
        layout.beginLayout();
        // createLine returns an invalid line once the text is used up, which ends the loop. The
        // width has to be set before the height is read and before the next line is made, since it
        // decides how much text this line takes. The lines get no positions, because just their
        // heights matter here.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            height += line.height();
        }
        layout.endLayout();
        // Rounded up, as a fraction of a pixel dropped here would be missing at the bottom of the
        // last line.
        size.setHeight(qMax(size.height(), qCeil(height) + 1));
        return size;
    }

protected:
    // Used for painting and, through sizeHint, for measuring, so both work with the same wrapping.
    // The flag is cleared as well as set: a view with word wrap on would otherwise pass it along
    // for unmarked values too.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(RoleMultiLine).toBool())
            option->features |= QStyleOptionViewItem::WrapText;
        else
            option->features &= ~QStyleOptionViewItem::WrapText;
    }

private:
    QTreeWidget *m_tree;
};

} // namespace

// A guarded pointer: it turns null by itself when the window is destroyed, which lets Instance
// build a new one and ReloadDetailsOf notice that the window has gone.
QPointer<TFormWeightingList> TFormWeightingList::s_instance;
// Opens one weighing by its identifier. The details are reloaded as soon as the call returns, so
// changes show up at once when the opener returns after its window has closed. While it is empty
// the edit action is disabled; pcMainWeightingsChange works that out, so an opener set later
// counts from the next call of that method.
std::function<void(int weighingId)> TFormWeightingList::WeighingOpener;

// Builds the window on the first call and again on the first call after it was destroyed. The
// window gets no parent here.
TFormWeightingList *TFormWeightingList::Instance()
{
    if (!s_instance)
        s_instance = new TFormWeightingList();
    return s_instance;
}

// Null while there is no window; unlike Instance it does not build one, so callers that just want
// to update an open list use this.
TFormWeightingList *TFormWeightingList::Existing()
{
    return s_instance;
}

// The order of the steps matters. BuildWindow makes the widgets used by everything after it, the
// grid gets its model before row signals are connected, and the filter boxes are filled before
// their handlers are attached. The first refresh is left to showEvent.
TFormWeightingList::TFormWeightingList()
    : TRibbonForm(nullptr, MDIChild)
    , m_focusedWeighting(new TWeighting())
{
    setObjectName(QStringLiteral("FormWeightingList"));
    setWindowTitle(tr("Weighings list"));
    resize(961, 446);
    BuildWindow();

    // One reading of the clock serves the date editors and the chart axis, so they start with the
    // same period. Opened on the 10th at 14:00, the window proposes the 5th to the 11th at 14:00;
    // the day ahead lets weighings made while the window stays open fall inside the period of a
    // later refresh.
    const QDateTime now = TClock::Default()->Now();
    deDateStart->SetValue(now.addDays(-5));
    deDateStop->SetValue(now.addDays(1));

    gridWeightings->SetFilterInfoText(strtxtFiltering);
    gridWeightings->SetNoDataText(strtxtNoData);
    m_model = new TWeightingListModel(TManagerWeightingList::Instance(), this);
    gridWeightings->SetSourceModel(m_model);
    gridWeightings->SetIdColumns({TWeightingListModel::ColumnId});
    // Of the columns from the alibi number on only the unit shows, after a reset too.
    const auto hideExtraColumns = [this] {
        // Hidden columns stay in the model, where FocusedRowChanged and the edit and delete checks
        // read them by number. ExportColumns skips them, so what is hidden here is also missing
        // from saved lists.
        for (int column = TWeightingListModel::ColumnAlibiNbr; column < m_model->columnCount(); ++column)
            gridWeightings->setColumnHidden(column, column != TWeightingListModel::ColumnIdUnit);
    };
    hideExtraColumns();
    connect(m_model, &QAbstractItemModel::modelReset, this, hideExtraColumns);
    auto *filterRow = gridWeightings->FilterRow();
    filterRow->SetColumnWrap(TWeightingListModel::ColumnDate, TFilterWrap::AsTyped);
    for (int column : {TWeightingListModel::ColumnValueGross, TWeightingListModel::ColumnValueTare,
                       TWeightingListModel::ColumnValueNet})
        filterRow->SetColumnWrap(column, TFilterWrap::AsTyped);
    // Connected after the source model is set, since a Qt view makes a new selection model when it
    // is given a model, and an earlier connection could be left on the old one.
    connect(gridWeightings->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFormWeightingList::FocusedRowChanged);
    KeepCurrentRow(gridWeightings);
    // A reload or a filter that leaves no row moves the focus nowhere without a word: the details go as well.
    const auto detailsFollowTheRows = [this] {
        if (gridWeightings->CurrentSourceRow() < 0)
            ClearWeighingDetails();
    };
    connect(gridWeightings->model(), &QAbstractItemModel::modelReset, this, detailsFollowTheRows);
    connect(gridWeightings->model(), &QAbstractItemModel::layoutChanged, this, detailsFollowTheRows);
    connect(gridWeightings->model(), &QAbstractItemModel::rowsRemoved, this, detailsFollowTheRows);
    connect(gridWeightings, &QAbstractItemView::doubleClicked, this, [this] { actElemEditExecute(); });

    // The handler is called directly as well, because the tab widget sends no change signal when
    // this page is current already, and the toolbar still needs its starting state.
    pcMainWeightings->setCurrentIndex(PageWeighings);
    pcMainWeightingsChange();
    // Filled before the two change signals are connected; clearing and adding entries would
    // otherwise run the handlers and write into the chart criteria.
    FillChartFilters();
    connect(cmbChartScale, &QComboBox::currentIndexChanged, this, &TFormWeightingList::cmbChartScale_Change);
    connect(cmbWeightingType, &QComboBox::currentIndexChanged, this, &TFormWeightingList::cmbWeightingType_Change);
    axisBottom->setRange(now.addDays(-5), now.addDays(1));
    SetSearchPanelOpen(false);

    // Binding ties each control to a field of the searcher by name, and actSearchAdvancedExecute
    // reads those fields instead of the controls. The searcher belongs to the manager, so every
    // control bound here must also be in the unbinding loop of the destructor.
    TWeightingSearcher *searcher = TManagerWeightingList::Instance()->Searcher;
    searcher->BindControl(chBoxSearchWeightNbr, QStringLiteral("WithIdWeighting"));
    searcher->BindControl(teSearchWeightNbr, QStringLiteral("WeightingNbr"));
    searcher->BindControl(edtSearchText, QStringLiteral("SearchText"));
    searcher->BindControl(chBoxSearchWithDates, QStringLiteral("WithDates"));
    // Read after the binding, so that the field matches the state in which the box was left.
    teSearchWeightNbr->setEnabled(chBoxSearchWeightNbr->isChecked());

    TranslateDetailColumns();
    FillLookupColumns();
}

// The timer is stopped first, so no detail read starts during the teardown. The search controls
// are still alive here, as Qt deletes child widgets later in the base destructor, and they must be
// unbound before that or the searcher would keep pointers to deleted widgets. The reused weighing
// is no QObject child and has to be deleted by hand.
TFormWeightingList::~TFormWeightingList()
{
    TimerDetailLayout->Stop();
    TManagerWeightingList *manager = TManagerWeightingList::Instance();
    manager->CloseQuery();
    for (QWidget *control : {static_cast<QWidget *>(chBoxSearchWeightNbr), static_cast<QWidget *>(teSearchWeightNbr),
                             static_cast<QWidget *>(edtSearchText), static_cast<QWidget *>(chBoxSearchWithDates)})
        manager->Searcher->UnbindControl(control);
    TManagerChartWeightingList::Instance()->Clear();
    TManagerPhotoWeightingList::Instance()->Clear();
    vstDetails->clear();
    m_detailNodes.Clear();
    delete m_focusedWeighting;
}

// Makes widgets, actions and connections, with no dates or lookup names yet; the constructor adds
// those. The actions come first because the toolbar and the search panel both take them in.
void TFormWeightingList::BuildWindow()
{
    bmbWeightings = addToolBar(tr("Weighings list"));
    bmbWeightings->setObjectName(QStringLiteral("bmbWeightings"));
    auto action = [this](const char *name, const QString &text) {
        auto *result = new QAction(text, this);
        result->setObjectName(QLatin1String(name));
        return result;
    };
    actClose = action("actClose", tr("Close"));
    actElemEdit = action("actElemEdit", tr("Edit"));
    actElemDel = action("actElemDel", tr("Delete"));
    actElemRefresh = action("actElemRefresh", tr("Refresh"));
    actReceiptWeight = action("actReceiptWeight", tr("Weighing receipt"));
    actSearchPanel = action("actSearchPanel", tr("Search panel"));
    actSaveList = action("actSaveList", tr("Save list"));
    actSaveList->setToolTip(tr("Save list to file"));
    actSearchAdvanced = action("actSearchAdvanced", tr("Search"));

    deDateStart = new TDateTimeEditEx(TDateTimeEditEx::TKind::DateTime, this);
    deDateStart->setObjectName(QStringLiteral("deDateStart"));
    deDateStart->setMinimumWidth(155);
    deDateStop = new TDateTimeEditEx(TDateTimeEditEx::TKind::DateTime, this);
    deDateStop->setObjectName(QStringLiteral("deDateStop"));
    deDateStop->setMinimumWidth(156);
    // Scale and weighing type names may be long: the boxes elide them and keep the window's commands in sight.
    cmbChartScale = new TElidingComboBox(this);
    cmbChartScale->setObjectName(QStringLiteral("cmbChartScale"));
    cmbChartScale->setMinimumWidth(109);
    cmbWeightingType = new TElidingComboBox(this);
    cmbWeightingType->setObjectName(QStringLiteral("cmbWeightingType"));
    cmbWeightingType->setMinimumWidth(106);

    bmbWeightings->addAction(actClose);
    bmbWeightings->addSeparator();
    bmbWeightings->addAction(actElemEdit);
    bmbWeightings->addAction(actElemDel);
    m_dateItems << bmbWeightings->addWidget(new QLabel(tr("From"), this));
    m_dateItems << bmbWeightings->addWidget(deDateStart);
    m_dateItems << bmbWeightings->addWidget(new QLabel(tr("To"), this));
    m_dateItems << bmbWeightings->addWidget(deDateStop);
    bmbWeightings->addSeparator();
    // addWidget returns the action that stands for the widget in the toolbar. Showing and hiding
    // has to go through that action rather than the widget, so pcMainWeightingsChange walks this
    // list.
    m_chartFilterItems << bmbWeightings->addWidget(new QLabel(tr("Scale"), this));
    m_chartFilterItems << bmbWeightings->addWidget(cmbChartScale);
    m_chartFilterItems << bmbWeightings->addWidget(new QLabel(tr("Types "), this));
    m_chartFilterItems << bmbWeightings->addWidget(cmbWeightingType);
    bmbWeightings->addAction(actElemRefresh);
    bmbWeightings->addAction(actReceiptWeight);
    bmbWeightings->addAction(actSearchPanel);
    bmbWeightings->addAction(actSaveList);

    pcMainWeightings = new QTabWidget(this);
    pcMainWeightings->setObjectName(QStringLiteral("pcMainWeightings"));
    setCentralWidget(pcMainWeightings);

    // Tab "Weighings": the detail tree on the left, the search panel over the grid on the right.
    m_splitter = new QSplitter(Qt::Horizontal, pcMainWeightings);
    auto *detailPanel = new QWidget(m_splitter);
    // Without this the panel would not paint the white set in its palette and the window's
    // background would show behind the label.
    detailPanel->setAutoFillBackground(true);
    QPalette white = detailPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    detailPanel->setPalette(white);
    auto *detailLayout = new QVBoxLayout(detailPanel);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    m_detailsLabel = new QLabel(tr("Weighing details"), detailPanel);
    QFont bold = m_detailsLabel->font();
    bold.setBold(true);
    m_detailsLabel->setFont(bold);
    detailLayout->addWidget(m_detailsLabel);
    vstDetails = new QTreeWidget(detailPanel);
    vstDetails->setObjectName(QStringLiteral("vstDetails"));
    vstDetails->setColumnCount(2);
    vstDetails->setFrameShape(QFrame::NoFrame);
    vstDetails->setIndentation(12);
    // Each line takes its own height from the delegate. With uniform heights the tree would apply
    // the height of one line to all of them and cut the wrapped values.
    vstDetails->setUniformRowHeights(false);
    vstDetails->setItemDelegate(new TDetailLineDelegate(vstDetails));
    vstDetails->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstDetails->setRootIsDecorated(true);
    vstDetails->setColumnWidth(0, 145);
    vstDetails->setColumnWidth(1, 120);
    // Has to be off, or the last section would fill the rest of the width. This way the user drags
    // the value column and the caption column takes what is left.
    vstDetails->header()->setStretchLastSection(false);
    vstDetails->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    vstDetails->header()->setSectionResizeMode(1, QHeaderView::Interactive);
    // A wider or narrower value column changes the height of the wrapped lines.
    connect(vstDetails->header(), &QHeaderView::sectionResized, this, [this](int column) {
        // Captions keep one line, so a change of column 0, which follows the width of the panel,
        // alters no heights and needs no new layout.
        if (column == 1)
            vstDetails->doItemsLayout();
    });
    detailLayout->addWidget(vstDetails);
    detailPanel->resize(265, detailPanel->height());

    auto *right = new QWidget(m_splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    pnlSearch = new QWidget(right);
    pnlSearch->setObjectName(QStringLiteral("pnlSearch"));
    auto *searchLayout = new QGridLayout(pnlSearch);
    searchLayout->setContentsMargins(4, 2, 4, 2);
    chBoxSearchWeightNbr = new QCheckBox(tr("Weighing number"), pnlSearch);
    chBoxSearchWeightNbr->setObjectName(QStringLiteral("chBoxSearchWeightNbr"));
    teSearchWeightNbr = new QLineEdit(pnlSearch);
    teSearchWeightNbr->setObjectName(QStringLiteral("teSearchWeightNbr"));
    teSearchWeightNbr->setMaxLength(SearchTextMaxLength);
    teSearchWeightNbr->setEnabled(false);
    edtSearchText = new QLineEdit(pnlSearch);
    edtSearchText->setObjectName(QStringLiteral("edtSearchText"));
    edtSearchText->setMaxLength(SearchTextMaxLength);
    chBoxSearchWithDates = new QCheckBox(tr("Include dates"), pnlSearch);
    chBoxSearchWithDates->setObjectName(QStringLiteral("chBoxSearchWithDates"));
    auto *searchButton = new QToolBar(pnlSearch);
    searchButton->addAction(actSearchAdvanced);
    searchLayout->addWidget(chBoxSearchWeightNbr, 0, 0);
    searchLayout->addWidget(teSearchWeightNbr, 1, 0);
    searchLayout->addWidget(new QLabel(tr("Search word"), pnlSearch), 0, 1);
    searchLayout->addWidget(edtSearchText, 1, 1);
    searchLayout->addWidget(chBoxSearchWithDates, 1, 2);
    searchLayout->addWidget(searchButton, 1, 3);
    searchLayout->setColumnStretch(1, 1);
    rightLayout->addWidget(pnlSearch);
    gridWeightings = new TGridView(right);
    gridWeightings->setObjectName(QStringLiteral("gridWeightings"));
    gridWeightings->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridWeightings->setSelectionMode(QAbstractItemView::SingleSelection);
    rightLayout->addWidget(gridWeightings);
    m_splitter->addWidget(detailPanel);
    m_splitter->addWidget(right);
    m_splitter->setStretchFactor(1, 1);
    // The two widths add up to 961, the width the constructor gives the window. As the list alone
    // has a stretch factor, widening the window widens the list while the detail tree keeps its
    // width.
    m_splitter->setSizes({265, 696});
    // The page constants are compared with the tab index, so the tabs must be added in their
    // order: the list here, then the chart by BuildChart and the photos by BuildPhotos.
    pcMainWeightings->addTab(m_splitter, tr("Weighings"));
    BuildChart();
    BuildPhotos();

    TimerDetailLayout = new TTimer(this);
    TimerDetailLayout->setObjectName(QStringLiteral("TimerDetailLayout"));
    TimerDetailLayout->SetInterval(DetailLayoutMs);
    TimerDetailLayout->SetSingleShot(true);
    connect(TimerDetailLayout, &TTimer::timeout, this, &TFormWeightingList::TimerDetailLayoutTimer);

    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actElemRefresh, &QAction::triggered, this, &TFormWeightingList::actElemRefreshExecute);
    connect(actSearchAdvanced, &QAction::triggered, this, &TFormWeightingList::actSearchAdvancedExecute);
    connect(actSearchPanel, &QAction::triggered, this, &TFormWeightingList::actSearchPanelExecute);
    connect(actElemEdit, &QAction::triggered, this, &TFormWeightingList::actElemEditExecute);
    connect(actElemDel, &QAction::triggered, this, &TFormWeightingList::actElemDelExecute);
    connect(actReceiptWeight, &QAction::triggered, this, &TFormWeightingList::actReceiptWeightExecute);
    connect(actSaveList, &QAction::triggered, this, &TFormWeightingList::actSaveListExecute);
    // clicked, unlike toggled, is not sent when code sets the box, so a state set through the
    // searcher does not pull the focus into the number field.
    connect(chBoxSearchWeightNbr, &QCheckBox::clicked, this, &TFormWeightingList::chBoxSearchWeightNbrClick);
    // Connected once the tabs exist, since adding the first tab to an empty tab widget already
    // reports a change of page.
    connect(pcMainWeightings, &QTabWidget::currentChanged, this, &TFormWeightingList::pcMainWeightingsChange);
    edtSearchText->installEventFilter(this);
    teSearchWeightNbr->installEventFilter(this);
}

// Lets Enter on either keyboard block start the search from both search fields. It triggers the
// action rather than calling the handler, so a disabled search action stays without effect. Keys
// handled here go no further; others take the normal way.
bool TFormWeightingList::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == edtSearchText || watched == teSearchWeightNbr) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            actSearchAdvanced->trigger();
            return true;
        }
        // Swallowed, so neither the field nor a window above it reacts to Escape while a search is
        // being typed.
        if (key == Qt::Key_Escape)
            return true;
    }
    return TRibbonForm::eventFilter(watched, event);
}

// The tree keeps copies of its header texts, so they have to be set again in the new language.
void TFormWeightingList::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        TranslateDetailColumns();
    TRibbonForm::changeEvent(event);
}

// Later show events leave the list as it is. The flag is set before the refresh because that may
// put up a warning about the dates; a show event arriving meanwhile must not start a second
// refresh.
void TFormWeightingList::showEvent(QShowEvent *event)
{
    TRibbonForm::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        actElemRefreshExecute();
    }
}

void TFormWeightingList::TranslateDetailColumns()
{
    vstDetails->setHeaderLabels({strtxtFormWeightingList019, strtxtFormWeightingList020});
}

// Sets which commands the current tab offers. Visibility follows the tab, while enabling also
// follows the user's rights: someone whose level equals AccessViewLevel sees Edit and Delete on
// the list, but both greyed. The scale and type boxes appear on the chart and photo tabs, and Edit
// is absent from the chart, where no single weighing is selected.
void TFormWeightingList::pcMainWeightingsChange()
{
    const int page = pcMainWeightings->currentIndex();
    const bool canEdit = TAccessCheck::RightLevel(RightWeighings) > AccessViewLevel;
    const bool weighings = page == PageWeighings;
    const bool photos = page == PagePhotos;
    actElemEdit->setVisible(weighings || photos);
    // The opener is part of the condition because calling an empty std::function throws.
    // actElemEditExecute tests the enabled state before it gets that far.
    actElemEdit->setEnabled((weighings || photos) && canEdit && bool(WeighingOpener));
    actElemDel->setVisible(weighings);
    actElemDel->setEnabled(weighings && canEdit);
    for (QAction *item : m_chartFilterItems)
        item->setVisible(!weighings);
    actSearchPanel->setVisible(weighings);
    actReceiptWeight->setVisible(weighings);
    actReceiptWeight->setEnabled(weighings);
    actSaveList->setVisible(weighings);
    actSaveList->setEnabled(weighings);
}

// Callers run this before their checks. A failed check moves the focus to the field at fault, and
// a later call would take it away again.
void TFormWeightingList::FocusActivePage()
{
    if (pcMainWeightings->currentIndex() == PageWeighings)
        gridWeightings->setFocus();
    else if (QWidget *page = pcMainWeightings->currentWidget())
        page->setFocus();
}

// Fills both values and tells whether they can be used; on false the warning has been shown and
// the caller must stop. A valid start needs a valid stop that is not earlier: from the 10th to the
// 9th is refused, two equal moments pass. A start without a valid value passes with no check of
// the stop.
bool TFormWeightingList::ReadDates(QDateTime &start, QDateTime &stop)
{
    start = deDateStart->Value();
    stop = deDateStop->Value();
    if (start.isValid() && (!stop.isValid() || start > stop)) {
        ShowWarningMessage(strtxtFormWeightingList002);
        deDateStart->setFocus();
        return false;
    }
    return true;
}

// Refreshes the current tab alone; the others keep what they last read until they are refreshed
// themselves. With refused dates nothing is read and the old data stays.
void TFormWeightingList::actElemRefreshExecute()
{
    FocusActivePage();
    QDateTime start;
    QDateTime stop;
    if (!ReadDates(start, stop))
        return;
    if (pcMainWeightings->currentIndex() == PageWeighings) {
        // Comes before the rows are read, so that rows naming a newly added user, scale, type or
        // unit find its name in place.
        FillLookupColumns();
        TManagerWeightingList::Instance()->RefreshList(start, stop);
        gridWeightings->ClearFiltersAndSort();
    } else if (pcMainWeightings->currentIndex() == PageChart) {
        RefreshChart(start, stop);
    } else {
        TManagerPhotoWeightingList *photos = TManagerPhotoWeightingList::Instance();
        // The photo criteria are taken from the boxes at this moment, while the chart criteria are
        // written by the change handlers of the boxes. No choice counts as 0, the value stored
        // with the first entry of each box.
        photos->Criteria->IdScale = cmbChartScale->currentIndex() < 0 ? 0 : cmbChartScale->currentData().toInt();
        photos->Criteria->IdWeightingType =
            cmbWeightingType->currentIndex() < 0 ? 0 : cmbWeightingType->currentData().toInt();
        photos->Refresh(start, stop);
        // The model reads from the same manager, so it can be told to reload only after the
        // manager has its new photos.
        m_photoModel->Reload();
    }
}

// Needs a search word or a ticked number box, and a ticked box needs a number. For example, a
// ticked box with number 12 and no search word goes through, while a search word of blanks alone
// does not.
void TFormWeightingList::actSearchAdvancedExecute()
{
    FocusActivePage();
    const TWeightingSearcher *searcher = TManagerWeightingList::Instance()->Searcher;
    if (!searcher->WithIdWeighting && searcher->SearchText.trimmed().isEmpty()) {
        ShowWarningMessage(strtxtFormWeightingList015);
        edtSearchText->setFocus();
        return;
    }
    if (searcher->WithIdWeighting && searcher->WeightingNbr.isEmpty()) {
        ShowWarningMessage(strtxtFormWeightingList014);
        teSearchWeightNbr->setFocus();
        return;
    }
    QDateTime start;
    QDateTime stop;
    // The dates are read and checked only when they take part, so a wrong period does not block a
    // search without dates. The search then receives two invalid date values.
    if (searcher->WithDates && !ReadDates(start, stop))
        return;
    FillLookupColumns();
    TManagerWeightingList::Instance()->SearchList(start, stop);
    gridWeightings->ClearFiltersAndSort();
}

// Asks for the panel's own state. isVisible would also be false while the window is not shown or
// another tab is in front, and the panel button would then open a panel that is open already.
bool TFormWeightingList::IsSearchPanelOpen() const
{
    return !pnlSearch->isHidden();
}

void TFormWeightingList::SetSearchPanelOpen(bool open)
{
    pnlSearch->setVisible(open);
}

void TFormWeightingList::actSearchPanelExecute()
{
    if (IsSearchPanelOpen()) {
        SetSearchPanelOpen(false);
        return;
    }
    SetSearchPanelOpen(true);
    edtSearchText->setFocus();
}

void TFormWeightingList::chBoxSearchWeightNbrClick()
{
    teSearchWeightNbr->setEnabled(chBoxSearchWeightNbr->isChecked());
    if (teSearchWeightNbr->isEnabled())
        teSearchWeightNbr->setFocus();
}

// Returns 0 when no row is current, which callers treat as nothing to do. The row number belongs
// to the source model and must be used with m_model: in a sorted or filtered grid the first
// visible row may be row 7 of the source.
int TFormWeightingList::FocusedWeighingId() const
{
    const int row = gridWeightings->CurrentSourceRow();
    if (row < 0)
        return 0;
    return m_model->index(row, TWeightingListModel::ColumnId).data(Qt::EditRole).toInt();
}

// Serves the edit action and double clicks in the list and in the photos; the current tab decides
// where the identifier comes from.
void TFormWeightingList::actElemEditExecute()
{
    // A double click comes here directly, past the action, so its enabled state, and with it the
    // user's rights and the presence of the opener, has to be tested here.
    if (!actElemEdit->isEnabled())
        return;
    if (pcMainWeightings->currentIndex() == PagePhotos) {
        // Without a current card the index is invalid, its data converts to 0, and the opener is
        // not called.
        const int weighing = gridPhotosView->currentIndex().data(TPhotoCardModel::RoleIdWeighting).toInt();
        if (weighing > 0) {
            WeighingOpener(weighing);
            ReloadDetailsOf(weighing);
        }
        return;
    }
    if (pcMainWeightings->currentIndex() != PageWeighings)
        return;
    const int id = FocusedWeighingId();
    if (id <= 0)
        return;
    const int row = gridWeightings->CurrentSourceRow();
    if (m_model->index(row, TWeightingListModel::ColumnIsDeleted).data(Qt::EditRole).toInt() > 0) {
        ShowWarningMessage(strtxtFormWeightingList013);
        return;
    }
    // The identifier is kept from before the call, because the current row may have changed by the
    // time the opener returns. ReloadDetailsOf compares it with the weighing the details belong to
    // by then.
    WeighingOpener(id);
    ReloadDetailsOf(id);
}

// Does nothing when the details show another weighing, or none, which ClearWeighingDetails marks
// with identifier 0. The static pointer is tested before any member, as it is null once the window
// has been destroyed.
void TFormWeightingList::ReloadDetailsOf(int weighingId)
{
    // The viewer may have stored new values: the details of the weighing they show are read again (the list keeps
    // its rows until it is refreshed).
    if (!s_instance || weighingId <= 0 || m_focusedWeighting->Id() != weighingId)
        return;
    // Runs the timer's handler at once. The handler also stops a timer still waiting, so the same
    // values are not read a second time.
    TimerDetailLayoutTimer();
}

// The enabled action stands for the general right; whether this record may be deleted also depends
// on its author and is tested here, before the user is asked. After a deletion the list is read
// again, and after a failure the rows stay and the reason is shown if there is one.
void TFormWeightingList::actElemDelExecute()
{
    if (pcMainWeightings->currentIndex() != PageWeighings || !actElemDel->isEnabled())
        return;
    const int id = FocusedWeighingId();
    if (id <= 0)
        return;
    const int row = gridWeightings->CurrentSourceRow();
    const int author = m_model->index(row, TWeightingListModel::ColumnAuthor).data(Qt::EditRole).toInt();
    if (!TAccessCheck::CanModifyRecord(author, RightWeighings)) {
        ShowWarningMessage(strtxtFormWeightingList016);
        return;
    }
    if (!AskQuestion(strtxtFormWeightingList001))
        return;
    TResultRec result;
    TManagerWeightingList::Instance()->DeleteWeighting(id, result);
    if (result.Ok) {
        actElemRefreshExecute();
        return;
    }
    if (!result.Message.isEmpty())
        ShowWarningMessage(result.Message);
}

void TFormWeightingList::actReceiptWeightExecute()
{
    if (pcMainWeightings->currentIndex() != PageWeighings)
        return;
    const int id = FocusedWeighingId();
    if (id > 0)
        TManagerReceipt::Instance()->PrintReceipt(id, false, false);
}

// Leaves quietly when no path or no format was chosen. The spreadsheet has a writer of its own;
// the other formats share ExportList, which is told to quote only for Csv.
void TFormWeightingList::actSaveListExecute()
{
    const QString separator = TManagerSettings::Instance()->GetExportSeparator();
    const QString path = ChooseListPath(this, tr("Save list of weighing..."));
    if (path.isEmpty())
        return;
    const TListFileFormat format = ChosenListFileFormat(path);
    if (format == TListFileFormat::None)
        return;
    QString error;
    const bool written = format == TListFileFormat::Xls
                             ? ExportListXls(path, error)
                             : ExportList(path, separator, format == TListFileFormat::Csv, error);
    if (!written)
        ShowWarningMessage(FormatMessage(strtxtFormWeightingList023, QDir::toNativeSeparators(path), error));
}

// Both exports read their rows through a query of their own from the manager, not from the grid,
// so saving moves neither the grid's current row nor its position. On false the reason is in error
// and the caller has not begun a file.
bool TFormWeightingList::OpenExportQuery(QSqlQuery &query, QString &error) const
{
    TResultRec read;
    if (TManagerWeightingList::Instance()->ReadCurrentList(query, read))
        return true;
    error = read.Message;
    return false;
}

// Collects the whole list in a typed table and then writes it at once, unlike ExportList, which
// hands over row by row. One number addresses the same column in the model, in ListColumns and in
// the query, so these three must keep the same order.
bool TFormWeightingList::ExportListXls(const QString &path, QString &error)
{
    const QList<int> columns = ExportColumns();
    QList<TReportTable::TColumn> tableColumns;
    for (int column : columns) {
        TReportTable::TColumn tableColumn;
        tableColumn.Name = TServiceWeightingList::ListColumns().at(column);
        tableColumn.Caption = m_model->headerData(column, Qt::Horizontal).toString();
        // The types make dates and weights real dates and numbers in the sheet; everything else
        // goes as the text of the grid. The range test relies on gross, tare and net standing next
        // to each other in the model, with gross first and net last.
        if (column == TWeightingListModel::ColumnDate || column == TWeightingListModel::ColumnEditDate)
            tableColumn.Type = QMetaType(QMetaType::QDateTime);
        else if (column >= TWeightingListModel::ColumnValueGross && column <= TWeightingListModel::ColumnValueNet)
            tableColumn.Type = QMetaType(QMetaType::Double);
        else
            tableColumn.Type = QMetaType(QMetaType::QString);
        tableColumns << tableColumn;
    }
    QSqlQuery query;
    if (!OpenExportQuery(query, error))
        return false;
    TReportTable table;
    table.Open(tableColumns);
    while (query.next()) {
        QVariantList row;
        // CellText gets a reader for the whole query row instead of one value, so it can look at
        // other fields of the weighing when it forms a text.
        const auto value = [&query](int source) { return query.value(source); };
        for (int i = 0; i < columns.size(); ++i) {
            const int column = columns.at(i);
            const QVariant raw = query.value(column);
            // A null leaves the cell empty instead of turning into 0 or an empty date. A weight is
            // taken from its displayed text and parsed back with the program's number locale, so
            // the sheet agrees with the grid: if 12.3456 is displayed with two decimals as 12.35,
            // the number stored is 12.35.
            if (raw.isNull())
                row << QVariant();
            else if (tableColumns.at(i).Type.id() == QMetaType::QDateTime)
                row << raw.toDateTime();
            else if (tableColumns.at(i).Type.id() == QMetaType::Double)
                row << THelpFunctions::NumberLocale().toDouble(m_model->CellText(column, value));
            else
                row << m_model->CellText(column, value);
        }
        table.AppendRow(row);
    }
    // The rows are all in the table now, so the query is released before the slower writing of the
    // file begins.
    query.finish();
    const TResultRec result = WriteReportFile(path, TReportFileFormat::Xls, table, ReportSheetName(windowTitle()));
    error = result.Message;
    return result.Ok;
}

// Gives the visible columns in the order the user sees, as model column numbers. With columns 0, 1
// and 2, where 2 was dragged to the front and 1 is hidden, the result is 2, 0.
QList<int> TFormWeightingList::ExportColumns() const
{
    QList<int> columns;
    const QHeaderView *header = gridWeightings->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!gridWeightings->isColumnHidden(column))
            columns << column;
    }
    return columns;
}

// Writes the list as separated text, fetching a row when the writer asks for one, so a long list
// is not held in memory here.
bool TFormWeightingList::ExportList(const QString &path, const QString &separator, bool quoted, QString &error)
{
    const QList<int> columns = ExportColumns();
    QStringList header;
    // Holds positions in the exported row, not model columns: if gross is the third column
    // written, 2 goes in, whatever its number in the model.
    QList<int> numbers;
    for (int i = 0; i < columns.size(); ++i) {
        header << m_model->headerData(columns.at(i), Qt::Horizontal).toString();
        if (columns.at(i) >= TWeightingListModel::ColumnValueGross &&
            columns.at(i) <= TWeightingListModel::ColumnValueNet)
            numbers << i;
    }
    QSqlQuery query;
    if (!OpenExportQuery(query, error))
        return false;
    // Returns false when the query has no more rows. It appends to the row, so the row has to
    // arrive empty, and it refers to local variables, so it must not be kept beyond this method.
    auto next = [this, &query, &columns](QStringList &row) {
        if (!query.next())
            return false;
        for (int column : columns)
            row << m_model->CellText(column, [&query](int source) { return query.value(source); });
        return true;
    };
    const bool written = WriteDelimitedList(path, header, next, separator, quoted, numbers, error);
    query.finish();
    return written;
}

// Builds two things from each list: a map from identifier to name, with which the model turns
// stored numbers into text, and the choices offered in the filter row. Both come from the same
// pass, so a name shown in a column can also be picked in its filter.
void TFormWeightingList::FillLookupColumns()
{
    QHash<int, QString> users;
    QList<TGridFilterRow::TChoice> userChoices;
    const TObjectList<TUser> &userList = TManagerUsers::Instance()->GetUsers();
    for (int i = 0; i < userList.Count(); ++i) {
        users.insert(userList.At(i)->Id(), userList.At(i)->Name());
        userChoices.append({userList.At(i)->Name(), userList.At(i)->Id()});
    }
    QHash<int, QString> scales;
    // The number of decimals depends on the scale that made the weighing, hence a map by scale
    // identifier rather than one setting for the column.
    QHash<int, int> decimals;
    QList<TGridFilterRow::TChoice> scaleChoices;
    const TObjectList<TScale> &scaleList = TManagerScales::Instance()->GetScales();
    for (int i = 0; i < scaleList.Count(); ++i) {
        scales.insert(scaleList.At(i)->Id(), scaleList.At(i)->Name());
        decimals.insert(scaleList.At(i)->Id(), scaleList.At(i)->Accuracy());
        scaleChoices.append({scaleList.At(i)->Name(), scaleList.At(i)->Id()});
    }
    QHash<int, QString> types;
    QList<TGridFilterRow::TChoice> typeChoices;
    const TObjectList<TWeightingType> &typeList = TManagerWeightingTypes::Instance()->GetWeightingTypes();
    for (int i = 0; i < typeList.Count(); ++i) {
        types.insert(typeList.At(i)->Id(), typeList.At(i)->Name());
        typeChoices.append({typeList.At(i)->Name(), typeList.At(i)->Id()});
    }
    QHash<int, QString> units;
    QList<TGridFilterRow::TChoice> unitChoices;
    // Units are filled into a member list of the window; the other three lists are read by
    // reference from their managers and not kept after this method.
    TManagerDictionaries::Instance()->GetDictionaryItems(m_unitItems, DictionaryUnits);
    for (int i = 0; i < m_unitItems.Count(); ++i) {
        units.insert(m_unitItems.At(i)->Id(), m_unitItems.At(i)->Name());
        unitChoices.append({m_unitItems.At(i)->Name(), m_unitItems.At(i)->Id()});
    }
    m_model->SetLookup(TWeightingListModel::ColumnAuthor, users);
    m_model->SetLookup(TWeightingListModel::ColumnScale, scales);
    m_model->SetLookup(TWeightingListModel::ColumnWeightingType, types);
    m_model->SetLookup(TWeightingListModel::ColumnIdUnit, units);
    m_model->SetScaleDecimals(decimals);
    TGridFilterRow *filterRow = gridWeightings->FilterRow();
    filterRow->SetColumnChoices(TWeightingListModel::ColumnAuthor, userChoices);
    filterRow->SetColumnChoices(TWeightingListModel::ColumnScale, scaleChoices);
    filterRow->SetColumnChoices(TWeightingListModel::ColumnWeightingType, typeChoices);
    filterRow->SetColumnChoices(TWeightingListModel::ColumnIdUnit, unitChoices);
}

// Puts an entry with value 0 first in both boxes. The type box gets no more than that here;
// cmbChartScale_Change adds the types that go with a scale.
void TFormWeightingList::FillChartFilters()
{
    cmbChartScale->clear();
    cmbChartScale->addItem(strtxtFormWeightingList003, 0);
    const TObjectList<TScale> &scaleList = TManagerScales::Instance()->GetScales();
    for (int i = 0; i < scaleList.Count(); ++i)
        cmbChartScale->addItem(scaleList.At(i)->Name(), scaleList.At(i)->Id());
    cmbWeightingType->clear();
    cmbWeightingType->addItem(strtxtFormWeightingList004, 0);
    cmbChartScale->setCurrentIndex(0);
    cmbWeightingType->setCurrentIndex(0);
}

// Copies the row and puts off the costly part. Passing rows 101, 102 and 103 within the timer's
// interval restarts it twice, and attribute values are read for 103 alone. Until the timer fires
// the tree still shows the previous weighing, although the reused object already holds the new
// one.
void TFormWeightingList::FocusedRowChanged()
{
    TimerDetailLayout->Stop();
    const int row = gridWeightings->CurrentSourceRow();
    if (row < 0) {
        ClearWeighingDetails();
        return;
    }
    // The edit role gives the stored identifiers and numbers, which the conversions below need,
    // instead of texts made for display.
    auto value = [this, row](int column) { return m_model->index(row, column).data(Qt::EditRole); };
    // One object is reused for all rows, so a field left out of this list would keep its value
    // from the row before. A new field of the weighing that the details show has to be added here.
    TWeighting *weighing = m_focusedWeighting;
    weighing->SetId(value(TWeightingListModel::ColumnId).toInt());
    weighing->SetNbr(value(TWeightingListModel::ColumnNbr).toString());
    weighing->SetIdScale(value(TWeightingListModel::ColumnScale).toInt());
    weighing->SetIdWeightingType(value(TWeightingListModel::ColumnWeightingType).toInt());
    weighing->SetAlibiNbr(value(TWeightingListModel::ColumnAlibiNbr).toInt());
    weighing->SetValueNet(value(TWeightingListModel::ColumnValueNet).toDouble());
    weighing->SetValueGross(value(TWeightingListModel::ColumnValueGross).toDouble());
    weighing->SetValueTare(value(TWeightingListModel::ColumnValueTare).toDouble());
    weighing->SetIsHandTare(value(TWeightingListModel::ColumnIsHandTare).toInt() > 0);
    weighing->SetIsDeleted(value(TWeightingListModel::ColumnIsDeleted).toInt() > 0);
    weighing->SetCreationDate(value(TWeightingListModel::ColumnDate).toDateTime());
    weighing->SetIdAuthor(value(TWeightingListModel::ColumnAuthor).toInt());
    weighing->SetEditDate(value(TWeightingListModel::ColumnEditDate).toDateTime());
    weighing->SetIdUnit(value(TWeightingListModel::ColumnIdUnit).toInt());
    weighing->SetIsModified(value(TWeightingListModel::ColumnIsModified).toInt() > 0);
    TimerDetailLayout->Start();
}

// The timer has to be stopped, or a tick still waiting would rebuild the tree for a weighing that
// is no longer current. Identifier 0 marks that no weighing is shown; the other fields keep old
// values and must not be relied on while it is 0.
void TFormWeightingList::ClearWeighingDetails()
{
    TimerDetailLayout->Stop();
    m_focusedWeighting->SetId(0);
    m_focusedAttributeValues.Clear();
    vstDetails->clear();
    m_detailNodes.Clear();
}

// Runs when the timer fires and directly from ReloadDetailsOf. Just the attribute values are read
// again; the weights, dates and other fields remain those copied from the list row.
void TFormWeightingList::TimerDetailLayoutTimer()
{
    TimerDetailLayout->Stop();
    TManagerWeightingList::Instance()->LoadAttributeValues(m_focusedWeighting->Id(), m_focusedAttributeValues);
    ShowWeighingDetails();
}

// Rebuilds the tree from scratch in two levels: a node becomes a top item and its children become
// the lines below. The items copy their texts and keep no pointer to the nodes, so the node list
// can be rebuilt at any time. Updates are off meanwhile, so no half-filled tree is painted.
void TFormWeightingList::ShowWeighingDetails()
{
    vstDetails->setUpdatesEnabled(false);
    vstDetails->clear();
    TManagerVSTDetail::BuildWeighingDetails(m_focusedWeighting, m_focusedAttributeValues, m_detailNodes);
    QFont bold = vstDetails->font();
    bold.setBold(true);
    for (int i = 0; i < m_detailNodes.Count(); ++i) {
        const TItemWeightVSTDetail *node = m_detailNodes.At(i);
        // Giving the tree, or below the top item, as parent both inserts the item and makes the
        // tree its owner, so clear deletes them all.
        auto *top = new QTreeWidgetItem(vstDetails, {node->Caption, node->GetValueText()});
        if (node->Kind == TItemWeightVSTDetail::KindGroup)
            top->setFont(0, bold);
        for (int j = 0; j < node->Children.Count(); ++j) {
            const TItemWeightVSTDetail *child = node->Children.At(j);
            // The pair is replaced before the single carriage return: a, CR, LF, b becomes a, LF,
            // b. In the other order the CR would turn into a second LF and leave an empty line
            // between a and b.
            QString value = child->GetValueText();
            // Every kind of line break breaks the line in the tree.
            value.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            auto *line = new QTreeWidgetItem(top, {child->Caption, value});
            if (child->IsValueBold)
                line->setFont(1, bold);
            // Set on column 1 because the delegate asks the index it is drawing; the taller value
            // then sets the height of the whole line.
            if (child->IsMultiLine())
                line->setData(1, RoleMultiLine, true);
            line->setToolTip(0, child->Caption);
            line->setToolTip(1, value);
        }
    }
    vstDetails->expandAll();
    vstDetails->setUpdatesEnabled(true);
}

void TFormWeightingList::BuildChart()
{
    auto *page = new QWidget(pcMainWeightings);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The chart tools above the chart, with their names: the actions have no pictures of their own.
    const ChartTools::TChartToolBar tools = ChartTools::NewChartToolBar(page, this, Qt::Horizontal);
    actChartZoomIn = tools.ZoomIn;
    actChartZoomOut = tools.ZoomOut;
    actChartDefSize = tools.DefSize;
    actChartSave = tools.Save;
    layout->addWidget(tools.Bar);

    QChart *chart = ChartTools::NewChart();
    serieWeightingsPoint = new QLineSeries(chart);
    serieWeightingsPoint->setName(tr("Net - points"));
    serieWeightingsPoint->setColor(QColor(32, 159, 223));
    seriesWeightingsLine = new QLineSeries(chart);
    seriesWeightingsLine->setName(tr("Net - line"));
    seriesWeightingsLine->setColor(QColor(243, 81, 12));
    Series1 = new QLineSeries(chart);
    Series1->setName(tr("Gross - points"));
    Series1->setColor(Qt::blue);
    Series2 = new QLineSeries(chart);
    Series2->setName(tr("Gross - line"));
    Series2->setColor(Qt::blue);
    seriesWeightingsDeleted = new QLineSeries(chart);
    seriesWeightingsDeleted->setName(tr("Deleted weighings"));
    seriesWeightingsDeleted->setColor(QColor(191, 89, 62));
    // Point series are line series that draw no line and paint every point from one small picture (circles, the
    // deleted ones squares): a scatter series keeps a graphics item per point, which tens of thousands of
    // weighings make slow to show and to replace.
    for (QLineSeries *points : {serieWeightingsPoint, Series1, seriesWeightingsDeleted}) {
        points->setPen(QPen(points->color(), 0, Qt::NoPen));
        ChartTools::SetPointMarker(points, points == seriesWeightingsDeleted);
    }
    axisBottom = new QDateTimeAxis(chart);
    axisBottom->setFormat(QStringLiteral("yyyy-MM-dd"));
    axisBottom->setTitleText(strtxtFormWeightingList018);
    axisLeft = new QValueAxis(chart);
    axisLeft->setTitleText(strtxtFormWeightingList017);
    for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(axisBottom), static_cast<QAbstractAxis *>(axisLeft)})
        ChartTools::SetupAxis(axis);
    chart->addAxis(axisBottom, Qt::AlignBottom);
    chart->addAxis(axisLeft, Qt::AlignLeft);
    const QList<QXYSeries *> all = {serieWeightingsPoint, seriesWeightingsLine, Series1, Series2,
                                    seriesWeightingsDeleted};
    // A series can be attached to an axis only when both belong to the chart, so the axes are
    // added before this loop and the series is added before it is attached.
    for (QXYSeries *series : all) {
        chart->addSeries(series);
        series->attachAxis(axisBottom);
        series->attachAxis(axisLeft);
    }
    // Legend markers exist only once their series is in the chart, hence a second loop. Each click
    // handler keeps its own copy of the series pointer, so it switches the series it was made for.
    for (QXYSeries *series : all) {
        for (QLegendMarker *marker : chart->legend()->markers(series))
            connect(marker, &QLegendMarker::clicked, this, [this, series] { ToggleSeries(series); });
    }
    // The lines wait until the user ticks them in the legend.
    ToggleSeries(seriesWeightingsLine);
    ToggleSeries(Series2);

    chartWeightings = ChartTools::NewChartView(chart, page);
    chartWeightings->setObjectName(QStringLiteral("chartWeightings"));
    layout->addWidget(chartWeightings);
    pcMainWeightings->addTab(page, tr("Chart"));

    connect(actChartZoomIn, &QAction::triggered, this, [this] { ChartTools::Zoom(chartWeightings->chart(), 1.25); });
    connect(actChartZoomOut, &QAction::triggered, this, [this] { ChartTools::Zoom(chartWeightings->chart(), 0.75); });
    connect(actChartDefSize, &QAction::triggered, this, &TFormWeightingList::actChartDefSizeExecute);
    connect(actChartSave, &QAction::triggered, this, &TFormWeightingList::actChartSaveExecute);
}

void TFormWeightingList::ToggleSeries(QXYSeries *series)
{
    ChartTools::ToggleSeries(series);
}

// Reads the weighings for the period, with the criteria the box handlers have stored in the
// manager, and refills all five series, hidden ones included, so a line ticked later in the legend
// has its points ready.
void TFormWeightingList::RefreshChart(const QDateTime &start, const QDateTime &stop)
{
    TManagerChartWeightingList *manager = TManagerChartWeightingList::Instance();
    manager->Refresh(start, stop);
    axisBottom->setRange(manager->GetFirstDate(), manager->GetLastDate());
    QList<QPointF> net;
    QList<QPointF> gross;
    QList<QPointF> deleted;
    net.reserve(manager->Weighings.size());
    gross.reserve(manager->Weighings.size());
    for (const TChartWeighing &weighing : manager->Weighings) {
        // A date axis counts in milliseconds since the start of 1970 UTC, so one minute after that
        // start lies at x = 60000. The deleted weighings below use the same measure.
        const double x = double(weighing.CreationDate.toMSecsSinceEpoch());
        net.append({x, weighing.ValueNet});
        gross.append({x, weighing.ValueGross});
    }
    for (const TChartWeighing &weighing : manager->DeletedWeighings)
        deleted.append({double(weighing.CreationDate.toMSecsSinceEpoch()), weighing.ValueReal});
    // replace exchanges the whole list in one step with one notice to the chart; adding points
    // singly would make it react to each. The same net and gross lists serve the point series and
    // the line series.
    serieWeightingsPoint->replace(net);
    seriesWeightingsLine->replace(net);
    Series1->replace(gross);
    Series2->replace(gross);
    seriesWeightingsDeleted->replace(deleted);
    // Comes last, when the series hold the new points, and drops any zoom left from the previous
    // data.
    actChartDefSizeExecute();
}

// Uses the dates of the last refresh as the manager holds them, not the date editors, so changing
// those without refreshing does not shift the chart away from its data.
void TFormWeightingList::actChartDefSizeExecute()
{
    const TManagerChartWeightingList *manager = TManagerChartWeightingList::Instance();
    ChartTools::Fit(chartWeightings->chart(), manager->GetFirstDate(), manager->GetLastDate());
}

void TFormWeightingList::actChartSaveExecute()
{
    const QString path = ChartTools::ChooseChartPath(this);
    if (path.isEmpty())
        return;
    QString error;
    if (!ChartTools::SaveBitmap(chartWeightings, path, error))
        ShowWarningMessage(FormatMessage(strtxtFormWeightingList023, QDir::toNativeSeparators(path), error));
}

// Stores the scale and rebuilds the type box for it; the scale must be stored first, since the
// request for types uses it. Nothing is redrawn here: the new criteria count from the next
// refresh.
void TFormWeightingList::cmbChartScale_Change()
{
    TManagerChartWeightingList *manager = TManagerChartWeightingList::Instance();
    manager->Criteria->IdScale = cmbChartScale->currentIndex() < 0 ? 0 : cmbChartScale->currentData().toInt();
    // Clearing and refilling would otherwise report changes of the type box, and
    // cmbWeightingType_Change would overwrite the stored type with 0 on the way.
    const QSignalBlocker blocker(cmbWeightingType);
    // Read before the box is cleared. If type 7 was chosen and the new list has it at another
    // position, the search by value below finds it there; a search without a hit gives -1 and
    // selects the first entry.
    const int chosen = cmbWeightingType->currentData().toInt();
    cmbWeightingType->clear();
    cmbWeightingType->addItem(strtxtFormWeightingList004, 0);
    TObjectList<TWeightingType> types;
    TManagerWeightingTypes::Instance()->GetWeightingTypesForScale(types, manager->Criteria->IdScale, false);
    for (int i = 0; i < types.Count(); ++i)
        cmbWeightingType->addItem(types.At(i)->Name(), types.At(i)->Id());
    // The chosen type stays in effect until another is chosen.
    const int index = cmbWeightingType->findData(chosen);
    cmbWeightingType->setCurrentIndex(index < 0 ? 0 : index);
}

void TFormWeightingList::cmbWeightingType_Change()
{
    TManagerChartWeightingList::Instance()->Criteria->IdWeightingType =
        cmbWeightingType->currentIndex() < 0 ? 0 : cmbWeightingType->currentData().toInt();
}

// The card model and the card delegate are given the same manager, so the cards and their painting
// draw on one set of photos.
void TFormWeightingList::BuildPhotos()
{
    auto *page = new QWidget(pcMainWeightings);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *sliders = new QHBoxLayout();
    trackBar = new QSlider(Qt::Horizontal, page);
    trackBar->setObjectName(QStringLiteral("trackBar"));
    trackBar->setRange(3, 26);
    trackWidth = new QSlider(Qt::Horizontal, page);
    trackWidth->setObjectName(QStringLiteral("trackWidth"));
    trackWidth->setRange(140, 500);
    trackWidth->setTickInterval(20);
    trackWidth->setTickPosition(QSlider::TicksBelow);
    sliders->addWidget(new QLabel(tr("Size"), page));
    sliders->addWidget(trackBar);
    sliders->addWidget(new QLabel(tr("Width"), page));
    sliders->addWidget(trackWidth);
    layout->addLayout(sliders);
    gridPhotosView = new QListView(page);
    gridPhotosView->setObjectName(QStringLiteral("gridPhotosView"));
    gridPhotosView->setViewMode(QListView::IconMode);
    gridPhotosView->setResizeMode(QListView::Adjust);
    gridPhotosView->setMovement(QListView::Static);
    // The view asks the delegate for one card size and applies it to all, which keeps long photo
    // lists quick; it is right because all cards share the same Lines and CardWidth.
    gridPhotosView->setUniformItemSizes(true);
    gridPhotosView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TManagerPhotoWeightingList *manager = TManagerPhotoWeightingList::Instance();
    m_photoModel = new TPhotoCardModel(manager, this);
    m_photoDelegate = new TPhotoCardDelegate(manager, this);
    gridPhotosView->setModel(m_photoModel);
    gridPhotosView->setItemDelegate(m_photoDelegate);
    NoDataText::Attach(gridPhotosView, strtxtNoData);
    layout->addWidget(gridPhotosView);
    pcMainWeightings->addTab(page, tr("Photos"));
    // The sliders take over the delegate's starting values. Their ranges are set before this, as a
    // slider forces a value into its current range, and their signals are connected after it, so
    // the start causes no extra layout.
    trackBar->setValue(m_photoDelegate->Lines);
    trackWidth->setValue(m_photoDelegate->CardWidth);
    // One size holds for all cards, so a change of lines or width calls for a new layout of the
    // whole view. The sliders store the new value in the delegate first, because the layout asks
    // it for the size.
    auto relayout = [this] {
        gridPhotosView->setUniformItemSizes(false);
        gridPhotosView->setUniformItemSizes(true);
        gridPhotosView->doItemsLayout();
    };
    connect(trackBar, &QSlider::valueChanged, this, [this, relayout](int lines) {
        m_photoDelegate->Lines = lines;
        relayout();
    });
    connect(trackWidth, &QSlider::valueChanged, this, [this, relayout](int width) {
        m_photoDelegate->CardWidth = width;
        relayout();
    });
    connect(gridPhotosView, &QAbstractItemView::doubleClicked, this, [this] { actElemEditExecute(); });
}
