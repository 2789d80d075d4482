#include "uGridView.h"

#include "uFrmResource.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uHelpFunctions.h"
#include "uNoDataText.h"

#include <QApplication>
#include <QScrollBar>

TGridView::TGridView(QWidget *parent)
    : QTableView(parent)
    , m_proxy(new TGridFilterProxy(this))
    , m_filterRow(new TGridFilterRow(this))
    , m_noDataText(strtxtNoData)
{
    m_filterRow->SetInfoText(strtxtFiltering);
    setHorizontalHeader(m_filterRow);
    // The columns share the grid's width, so that no grid leaves an empty strip beside narrow, cut captions.
    m_filterRow->setSectionResizeMode(QHeaderView::Stretch);
    m_filterRow->SetProxy(m_proxy);
    QTableView::setModel(m_proxy);
    setSortingEnabled(true);
    m_filterRow->setSortIndicator(-1, Qt::AscendingOrder);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_filterRow, &TGridFilterRow::PlaceCells);
}

TGridView::~TGridView() = default;

void TGridView::SetSourceModel(QAbstractItemModel *source)
{
    if (source == m_proxy->sourceModel())
        return;
    m_proxy->setSourceModel(source);
    m_filterRow->ClearCells();
    m_filterRow->setSortIndicator(-1, Qt::AscendingOrder);
    HideIdColumns();
}

QAbstractItemModel *TGridView::SourceModel() const
{
    return m_proxy->sourceModel();
}

void TGridView::SetIdColumns(const QList<int> &columns)
{
    m_idColumns = columns;
    HideIdColumns();
}

void TGridView::HideIdColumns()
{
    for (int column : std::as_const(m_idColumns))
        setColumnHidden(column, true);
    m_filterRow->PlaceCells();
}

void TGridView::SetNoDataText(const QString &text)
{
    m_noDataText = text;
    viewport()->update();
}

void TGridView::SetFilterInfoText(const QString &text)
{
    m_filterRow->SetInfoText(text);
}

void TGridView::ClearFiltersAndSort()
{
    m_filterRow->ClearCells();
    {
        // The proxy drops the sort itself, once.
        const QSignalBlocker blocker(m_filterRow);
        m_filterRow->setSortIndicator(-1, Qt::AscendingOrder);
    }
    m_filterRow->viewport()->update();
    m_proxy->ClearFilterAndSort();
}

bool TGridView::CommitEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return false;
    QWidget *editor = indexWidget(currentIndex());
    if (!editor) {
        // Delegate editors are children of the viewport; the focused one is being edited.
        for (QWidget *focus = QApplication::focusWidget(); focus; focus = focus->parentWidget()) {
            if (focus->parentWidget() == viewport()) {
                editor = focus;
                break;
            }
        }
    }
    if (!editor)
        return false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

int TGridView::CurrentSourceRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_proxy->mapToSource(current).row() : -1;
}

int TGridView::ViewRowOf(int sourceRow) const
{
    const QAbstractItemModel *source = m_proxy->sourceModel();
    if (!source || sourceRow < 0 || sourceRow >= source->rowCount())
        return -1;
    const QModelIndex index = m_proxy->mapFromSource(source->index(sourceRow, 0));
    return index.isValid() ? index.row() : -1;
}

bool TGridView::FocusSourceRow(int sourceRow)
{
    const int row = ViewRowOf(sourceRow);
    if (row < 0)
        return false;
    THelpFunctions::FocusGridRow(this, row, false);
    return true;
}

void TGridView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    NoDataText::Paint(this, m_noDataText);
}
