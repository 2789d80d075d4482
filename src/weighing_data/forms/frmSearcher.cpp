/*
 * Lets the user pick one entry from a filterable grid and writes its id into the target object the
 * caller passed. The constructor chooses between two sources over the same List: elements come
 * from a query source, all other data types are filled into List at once. Typed filter texts
 * arrive in FilterTyped, which applies them directly or, for elements, collects them until
 * TimerFilter fires. OK, Enter in the grid and a double click meet in actOkExecute, which writes
 * the target and then ends the dialog, so the target is set by the time Execute returns.
 */
#include "frmSearcher.h"

#include "cDataSourceSearcher.h"
#include "cItemElementType.h"
#include "cItemSearcher.h"
#include "cItemWeightingType.h"
#include "cServiceSearcher.h"
#include "uFrmResource.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uGridView.h"
#include "uHelpFunctions.h"
#include "uScreenFit.h"
#include "uTimer.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

// The order of the steps matters: List needs its source before the grid can show it, and the
// filter cells are connected last, after SetColumns has set up the columns.
TFormSearcher::TFormSearcher(QWidget *owner, const TSearcherInput &input, TItemDBBase *target)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , gridSearch(nullptr)
    , btnOk(new QPushButton(this))
    , btnCancel(new QPushButton(this))
    , actOk(new QAction(tr("Ok"), this))
    , actCancel(new QAction(tr("Cancel"), this))
    , TimerFilter(new TTimer(this))
    , m_input(input)
    , m_target(target)
    , m_service(new TServiceSearcher(this))
    , m_dataSource(nullptr)
{
    setObjectName(QStringLiteral("FormSearcher"));
    ResizeWithinScreen(this, QSize(ClientWidth, ClientHeight));
    // A one-pixel black frame around the inner panel.
    setAutoFillBackground(true);
    QPalette framePalette = palette();
    framePalette.setColor(QPalette::Window, Qt::black);
    setPalette(framePalette);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *inner = new QWidget(this);
    inner->setAutoFillBackground(true);
    // Child widgets inherit the palette, so without the standard one the black of the frame would
    // spread to the whole panel.
    inner->setPalette(QDialog::style()->standardPalette());
    outer->addWidget(inner);
    auto *layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);

    gridSearch = new TGridView(inner);
    gridSearch->setObjectName(QStringLiteral("gridSearch"));
    gridSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(gridSearch);

    auto *bottom = new QHBoxLayout();
    bottom->setContentsMargins(6, 4, 6, 6);
    bottom->addStretch();
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    actOk->setObjectName(QStringLiteral("actOk"));
    actCancel->setObjectName(QStringLiteral("actCancel"));
    actCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    // A shortcut works just for an action that has been added to a widget; being the dialog's
    // child is not enough for Esc to trigger it.
    addAction(actCancel);
    btnOk->setText(actOk->text());
    btnCancel->setText(actCancel->text());
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in a filter cell would
    // then press one of them.
    btnOk->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);
    connect(btnOk, &QPushButton::clicked, actOk, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    connect(actOk, &QAction::triggered, this, &TFormSearcher::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &TFormSearcher::actCancelExecute);

    TimerFilter->setObjectName(QStringLiteral("TimerFilter"));
    TimerFilter->SetInterval(FilterDelayMs);
    TimerFilter->SetSingleShot(true);
    connect(TimerFilter, &TTimer::timeout, this, &TFormSearcher::TimerFilterTimer);
    // m_querySource is set in this branch alone, and FilterTyped later tests it to tell an element
    // lookup from a dictionary one.
    if (m_input.DataType == SearcherDataTypeElement) {
        TServiceSearcher::TSearcherQuery searcherQuery;
        searcherQuery.ElementTypeId = m_input.Kind;
        searcherQuery.OnlyActive = m_input.OnlyActive;
        m_querySource = new TDataSourceSearcherQuery(&List, m_service, searcherQuery, this);
        m_querySource->OpenList();
        m_dataSource = m_querySource;
    } else {
        m_service->FillList(m_input, List);
        m_dataSource = new TDataSourceSearcher(&List, this);
    }
    gridSearch->SetNoDataText(strtxtNoData);
    gridSearch->SetFilterInfoText(strtxtFiltering);
    gridSearch->SetIdColumns({SearcherColId});
    TGridFilterRow *filterRow = gridSearch->FilterRow();
    // With the front wrap, typing "ab" filters by "%ab", so the text is also found inside a value.
    // The last extra column below takes "ab" as it stands.
    for (int column : {SearcherColName, SearcherColAdditional1, SearcherColAdditional2, SearcherColAdditional3})
        filterRow->SetColumnWrap(column, TFilterWrap::Front);
    filterRow->SetColumnWrap(SearcherColAdditional4, TFilterWrap::AsTyped);
    gridSearch->SetSourceModel(m_dataSource);
    SetColumns();
    for (int column = 0; column < SearcherColumnTotal; ++column) {
        // The cast also skips columns that have no filter cell or one that is not a line edit.
        if (auto *cell = qobject_cast<QLineEdit *>(filterRow->FilterCell(column))) {
            // textEdited reports the user's typing and not texts set by code, so a text the
            // program puts into a cell does not come back here as a new filter.
            connect(cell, &QLineEdit::textEdited, this,
                    [this, column](const QString &text) { FilterTyped(column, text); });
        }
    }
    connect(gridSearch, &QAbstractItemView::doubleClicked, this, &TFormSearcher::actOkExecute);
    gridSearch->installEventFilter(this);
}

TFormSearcher::~TFormSearcher()
{
    // List is a member and is destroyed right after this body, while the child widgets live on
    // until the base class destructor. The timer and the grid therefore have to let go here.
    TimerFilter->Stop();
    // The grid goes before the list it shows.
    gridSearch->SetSourceModel(nullptr);
}

bool TFormSearcher::Execute(const TSearcherInput &input, TItemDBBase *target, QWidget *over)
{
    TFormSearcher searcher(over ? over->window() : nullptr, input, target);
    if (over)
        THelpFunctions::CenterWindowOn(&searcher, over);
    return searcher.exec() == QDialog::Accepted;
}

void TFormSearcher::SetColumns()
{
    // Captions are indexed by column number, and Additional 1 stands before Name. A change to the
    // order of the column constants must be followed here and in the shown array below.
    const QString captions[SearcherColumnTotal] = {tr("ID"),           tr("Additional 1"), tr("Name"),
                                                   tr("Additional 2"), tr("Additional 3"), tr("Additional 4")};
    QString texts[SearcherColumnTotal];
    for (int column = 0; column < SearcherColumnTotal; ++column)
        texts[column] = captions[column];
    bool shown[SearcherColumnTotal] = {false, false, true, false, false, false};
    // Elements of kind 1 show the name and all four extra columns, five in total; those of kind 2
    // the name and the first extra one. Everything else shows the name alone.
    if (m_input.DataType == SearcherDataTypeElement && m_input.Kind == 1) {
        texts[SearcherColAdditional1] = strtxtFormSearcher005;
        texts[SearcherColAdditional2] = strtxtFormSearcher001;
        texts[SearcherColAdditional3] = strtxtFormSearcher002;
        texts[SearcherColAdditional4] = strtxtFormSearcher003;
        shown[SearcherColAdditional1] = shown[SearcherColAdditional2] = shown[SearcherColAdditional3] =
            shown[SearcherColAdditional4] = true;
    } else if (m_input.DataType == SearcherDataTypeElement && m_input.Kind == 2) {
        texts[SearcherColAdditional1] = strtxtFormSearcher004;
        texts[SearcherColAdditional2].clear();
        texts[SearcherColAdditional3].clear();
        texts[SearcherColAdditional4].clear();
        shown[SearcherColAdditional1] = true;
    }
    for (int column = 0; column < SearcherColumnTotal; ++column) {
        gridSearch->Proxy()->setHeaderData(column, Qt::Horizontal, texts[column]);
        gridSearch->setColumnHidden(column, !shown[column]);
    }
    // Hiding columns moves the remaining ones, so the filter cells have to be placed over them
    // again.
    gridSearch->FilterRow()->PlaceCells();
}

void TFormSearcher::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing starts without filters or sorting. The focus goes on from the grid to the
    // name's filter cell, so that typing searches at once.
    gridSearch->ClearFiltersAndSort();
    gridSearch->setFocus();
    gridSearch->FilterRow()->PlaceCells();
    THelpFunctions::SafeSetFocus(gridSearch->FilterRow()->FilterCell(SearcherColName));
}

bool TFormSearcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == gridSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The main key arrives as Key_Return and the keypad's as Key_Enter. Returning true keeps
        // the grid from handling the key as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            actOkExecute();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormSearcher::FilterTyped(int column, const QString &text)
{
    // Each query reads the database again: an element lookup waits for a pause in typing.
    if (!m_querySource) {
        gridSearch->FilterRow()->SetFilterText(column, text);
        return;
    }
    // A later text replaces the earlier one of the same column, while other columns keep theirs:
    // "a", "ab", "abc" typed quickly into the name leave the single entry "abc".
    m_typedFilters.insert(column, text);
    // The delay counts from the last key: with keys at 0, 100 and 200 ms and a delay of 300 ms,
    // the filters are applied at 500 ms, once instead of three times.
    TimerFilter->Restart();
}

void TFormSearcher::TimerFilterTimer()
{
    // The map is emptied before the texts are applied, so whatever is typed meanwhile is collected
    // for the next run. Columns not typed into are absent and keep their filter.
    const QHash<int, QString> typed = std::exchange(m_typedFilters, {});
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        gridSearch->FilterRow()->SetFilterText(it.key(), it.value());
}

void TFormSearcher::actOkExecute()
{
    const int row = gridSearch->CurrentSourceRow();
    const TItemSearcher *item = m_dataSource->GetItem(row);
    // Without a usable entry nothing is written and the dialog stays open for another choice.
    if (!item || item->Id() <= 0)
        return;
    WriteTarget(item->Id(), item->Name());
    accept();
}

void TFormSearcher::actCancelExecute()
{
    reject();
}

void TFormSearcher::WriteTarget(int id, const QString &name)
{
    if (!m_target)
        return;
    // Attribute values take the chosen id as their AttrValue and keep their own id, so they have
    // to be recognised before the general branch, which overwrites id and name. The second call
    // puts the value into the bound control.
    if (auto *element = qobject_cast<TElemAttribTypeValue *>(m_target)) {
        element->SetAttrValue(id);
        element->SetControlValue(QStringLiteral("AttrValue"), id);
    } else if (auto *weighing = qobject_cast<TWeightingAttribTypeValue *>(m_target)) {
        weighing->SetAttrValue(id);
        weighing->SetControlValue(QStringLiteral("AttrValue"), id);
    } else {
        m_target->SetId(id);
        m_target->SetName(name);
    }
}
