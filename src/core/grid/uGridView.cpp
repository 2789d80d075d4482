/*
 * Puts a filter proxy between the table and its source and keeps a record of the cell editors it
 * opened. The view's model stays the proxy while sources change behind it, so CurrentSourceRow and
 * ViewRowOf translate row numbers. The edit override records each new editor with a persistent
 * index; commitData and closeEditor ask HoldsEditor whether the view still has it on that cell
 * before they pass the call on. DropEditors closes held editors before a reset, and ReleaseEditor
 * disposes of one whose row has gone.
 */
#include "uGridView.h"

#include "uFrmResource.h"
#include "uGridFilterProxy.h"
#include "uGridFilterRow.h"
#include "uHelpFunctions.h"
#include "uNoDataText.h"

#include <QApplication>
#include <QPainter>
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
    // Enabling sorting sorts at once by the header's current indicator; section -1 means no sort
    // column, so this has to come after it.
    m_filterRow->setSortIndicator(-1, Qt::AscendingOrder);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_filterRow, &TGridFilterRow::PlaceCells);
    // The signal comes before the rows are replaced, while the cell indexes still lead to their
    // editors.
    connect(m_proxy, &QAbstractItemModel::modelAboutToBeReset, this, &TGridView::DropEditors);
}

// The handler connected in edit removes entries from m_editors, so it is cut off before that hash
// is destroyed.
TGridView::~TGridView()
{
    // The editors go with the viewport, after this view's members.
    for (QWidget *editor : m_editors.keys())
        disconnect(editor, nullptr, this, nullptr);
}

void TGridView::SetSourceModel(QAbstractItemModel *source)
{
    // Setting the same source again must not empty the filter cells or drop the sort.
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
    bool committed = false;
    // keys() is a copy, so the loop survives editors leaving m_editors during a commit.
    // HoldsEditor uses the pointer only as a key and for comparing, so an editor already removed
    // is skipped without being touched.
    for (QWidget *editor : m_editors.keys()) {
        if (!HoldsEditor(editor))
            continue;
        QTableView::commitData(editor);
        // The write may have taken the row away (the filter hides it): then the view has let the editor go.
        if (HoldsEditor(editor))
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        committed = true;
    }
    return committed;
}

bool TGridView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    // The base also returns true when the delegate handled the event without opening an editor, as
    // for a check box, so there may be no widget to record.
    QWidget *editor = indexWidget(index);
    if (editor && !m_editors.contains(editor)) {
        m_editors.insert(editor, {index, index.column()});
        // Without this a deleted editor's address would stay as a key, and a later editor at the
        // same address would be taken for one already recorded.
        connect(editor, &QObject::destroyed, this, [this, editor] { m_editors.remove(editor); });
    }
    return true;
}

// Both tests are needed: the index turns invalid when its row leaves the proxy, and the view may
// have dropped or replaced the editor while the cell is still there.
bool TGridView::HoldsEditor(QWidget *editor) const
{
    const QPersistentModelIndex index = m_editors.value(editor).Index;
    return index.isValid() && indexWidget(index) == editor;
}

void TGridView::commitData(QWidget *editor)
{
    if (HoldsEditor(editor))
        QTableView::commitData(editor);
}

// An editor still held closes the normal way with its hint, and one recorded but let go is
// released. One not in m_editors is ignored, so a second call after ReleaseEditor does nothing.
void TGridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (HoldsEditor(editor))
        QTableView::closeEditor(editor, hint);
    else if (m_editors.contains(editor))
        ReleaseEditor(editor);
}

// The entry is taken out first, so later calls for this editor find nothing. The stored column
// leads to the delegate whose event filter must come off, as the cell's index may be invalid by
// now. Focus moves to the grid before the editor is hidden, and deletion waits for the event loop
// because the call may come from the editor's own event.
void TGridView::ReleaseEditor(QWidget *editor)
{
    const int column = m_editors.take(editor).Column;
    disconnect(editor, nullptr, this, nullptr);
    QAbstractItemDelegate *delegate = itemDelegateForColumn(column);
    editor->removeEventFilter(delegate ? delegate : itemDelegate());
    if (editor->hasFocus())
        setFocus();
    editor->hide();
    editor->deleteLater();
    // Another recorded editor may still be open, so the editing state ends only with the last one.
    if (state() == EditingState && m_editors.isEmpty())
        setState(NoState);
}

void TGridView::DropEditors()
{
    for (QWidget *editor : m_editors.keys()) {
        if (HoldsEditor(editor))
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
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
    // A filtered-out row maps to an invalid index. Unsorted, with source row 1 of 0 to 3 filtered
    // out, source row 2 is view row 1.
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
    // The table paints first, so that the text lands on top within the same paint event.
    QTableView::paintEvent(event);
    NoDataText::Paint(this, m_noDataText);
}
