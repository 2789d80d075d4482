#pragma once

#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QTableView>

class TGridFilterProxy;
class TGridFilterRow;

// The grid of the list and editor windows: a table over a grid source through a TGridFilterProxy, with a filter row
// under the captions, sorting by a click on a caption, hidden id columns and a text in the empty view. A source that
// filters and sorts in its own query (TGridQueryFilter) gets the filter row's patterns and the header's sort.
class TGridView : public QTableView
{
    Q_OBJECT
public:
    explicit TGridView(QWidget *parent = nullptr);
    ~TGridView() override;

    // Shows the source (a grid source, or any table model) through the proxy.
    void SetSourceModel(QAbstractItemModel *source);
    QAbstractItemModel *SourceModel() const;
    TGridFilterProxy *Proxy() const { return m_proxy; }
    TGridFilterRow *FilterRow() const { return m_filterRow; }

    // Hides the columns that hold ids (they stay hidden when the source is set again).
    void SetIdColumns(const QList<int> &columns);
    // The text in an empty view (strtxtNoData unless set) and the filter row's info text (strtxtFiltering).
    void SetNoDataText(const QString &text);
    QString NoDataText() const { return m_noDataText; }
    void SetFilterInfoText(const QString &text);

    // Removes every filter (the cells emptied) and the sort.
    void ClearFiltersAndSort();
    // Writes the cell being edited into the source and closes its editor; false when no cell was being edited. When
    // the rows are replaced (the source reset) an open editor is closed without writing.
    bool CommitEdit();
    // The source row of the current cell; -1 without one.
    int CurrentSourceRow() const;
    // The view's row of a source row; -1 when the row is filtered out or outside the source.
    int ViewRowOf(int sourceRow) const;
    // Moves to the source row (its first text column) and takes the focus; false when the row is not shown.
    bool FocusSourceRow(int sourceRow);

    using QTableView::edit;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    // An editor reaches only the view that holds it for a cell: one let go with its rows (a reload, a row the filter
    // hides after the edit) still tells its delegate, on losing the focus, to commit and close it; the view ignores
    // that instead of writing it into rows it no longer belongs to.
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void HideIdColumns();
    // Whether the editor is open on one of this view's cells now.
    bool HoldsEditor(QWidget *editor) const;
    // Closes the open editors without writing them (their rows are about to be replaced).
    void DropEditors();
    // Closes an editor this view opened and has let go with its row: nothing is written.
    void ReleaseEditor(QWidget *editor);

    TGridFilterProxy *m_proxy;
    TGridFilterRow *m_filterRow;
    QList<int> m_idColumns;
    QString m_noDataText;
    // The editors this view opened, with the cell each was opened on (and its column, which outlives the cell).
    struct TEditorCell
    {
        QPersistentModelIndex Index;
        int Column = -1;
    };
    QHash<QWidget *, TEditorCell> m_editors;
};
