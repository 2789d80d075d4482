/*
 * Extends a grid's header with a strip of filter cells, one under each column. Columns with
 * choices get a combo box, the others a line edit. What the user confirms in a cell goes to the
 * proxy as a value or as a wrapped pattern. Cells are rebuilt when the column count, the choices
 * or the proxy change, and placed again when sections or the header change size or sections move.
 */
#include "uGridFilterRow.h"

#include "uGridFilterProxy.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

TGridFilterRow::TGridFilterRow(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("FilterRow"));
    setSectionsClickable(true);
    setSortIndicatorShown(true);
    setHighlightSections(true);
    // Never shown; it only supplies the height of a line edit in the current style.
    QLineEdit probe;
    m_filterHeight = probe.sizeHint().height();
    // Keeps a strip free below the captions for the cells; sizeHint adds the same height, so the
    // captions lose no room.
    setViewportMargins(0, 0, 0, m_filterHeight);
    connect(this, &QHeaderView::sectionResized, this, &TGridFilterRow::PlaceCells);
    connect(this, &QHeaderView::sectionMoved, this, &TGridFilterRow::PlaceCells);
    connect(this, &QHeaderView::sectionCountChanged, this, &TGridFilterRow::RebuildCells);
}

TGridFilterRow::~TGridFilterRow() = default;

void TGridFilterRow::SetProxy(TGridFilterProxy *proxy)
{
    m_proxy = proxy;
    RebuildCells();
}

void TGridFilterRow::SetColumnWrap(int column, TFilterWrap wrap)
{
    // Read at each confirmation, so no rebuild is needed, unlike the choices, which decide the
    // kind of cell.
    m_wraps.insert(column, wrap);
}

void TGridFilterRow::SetColumnChoices(int column, const QList<TChoice> &choices)
{
    m_choices.insert(column, choices);
    RebuildCells();
}

void TGridFilterRow::SetCheckColumn(int column)
{
    SetColumnChoices(column, {{tr("Yes"), true}, {tr("No"), false}});
}

void TGridFilterRow::SetInfoText(const QString &text)
{
    m_infoText = text;
    for (QWidget *cell : std::as_const(m_cells)) {
        if (auto *edit = qobject_cast<QLineEdit *>(cell))
            edit->setPlaceholderText(text);
    }
}

QWidget *TGridFilterRow::FilterCell(int column) const
{
    return column >= 0 && column < m_cells.size() ? m_cells.at(column) : nullptr;
}

void TGridFilterRow::SetFilterText(int column, const QString &typed)
{
    auto *edit = qobject_cast<QLineEdit *>(FilterCell(column));
    if (!edit)
        return;
    edit->setText(typed);
    // Setting the text from code does not emit editingFinished, so the confirmation has to be
    // called here.
    LineEditConfirmed(column);
}

void TGridFilterRow::ClearCells()
{
    for (QWidget *cell : std::as_const(m_cells)) {
        // Empties the cells only; the filters held by the proxy are not touched.
        const QSignalBlocker blocker(cell);
        if (auto *edit = qobject_cast<QLineEdit *>(cell))
            edit->clear();
        else if (auto *combo = qobject_cast<QComboBox *>(cell))
            combo->setCurrentIndex(0);
    }
}

QSize TGridFilterRow::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() + m_filterHeight);
    return size;
}

void TGridFilterRow::updateGeometries()
{
    // The base class settles the viewport first, because PlaceCells reads its geometry.
    QHeaderView::updateGeometries();
    PlaceCells();
}

void TGridFilterRow::resizeEvent(QResizeEvent *event)
{
    QHeaderView::resizeEvent(event);
    PlaceCells();
}

void TGridFilterRow::RebuildCells()
{
    qDeleteAll(m_cells);
    m_cells.clear();
    // Cells are stored by logical column, which lets FilterCell use the column as the index.
    for (int column = 0; column < count(); ++column)
        m_cells << MakeCell(column);
    PlaceCells();
}

QWidget *TGridFilterRow::MakeCell(int column)
{
    if (m_choices.contains(column)) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("FilterCell%1").arg(column));
        // The blank first entry carries no data, so choosing it passes an invalid value and
        // removes the column's filter.
        combo->addItem(QString());
        for (const TChoice &choice : m_choices.value(column))
            combo->addItem(choice.first, choice.second);
        // The activated signal comes only from the user's choice, not from an index set in code.
        connect(combo, &QComboBox::activated, this, [this, combo, column] {
            if (m_proxy)
                m_proxy->SetColumnValue(column, combo->currentData());
        });
        combo->show();
        return combo;
    }
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("FilterCell%1").arg(column));
    edit->setPlaceholderText(m_infoText);
    edit->setFrame(false);
    connect(edit, &QLineEdit::editingFinished, this, [this, column] { LineEditConfirmed(column); });
    edit->show();
    return edit;
}

void TGridFilterRow::LineEditConfirmed(int column)
{
    auto *edit = qobject_cast<QLineEdit *>(FilterCell(column));
    if (!edit)
        return;
    const QString pattern = WrapFilterText(edit->text(), m_wraps.value(column, TFilterWrap::Both));
    // The cell shows the pattern as wrapped, so a later confirmation starts from that text and not
    // from what was typed.
    if (edit->text() != pattern) {
        const QSignalBlocker blocker(edit);
        edit->setText(pattern);
    }
    // Enter and leaving the cell both confirm; comparing with the stored pattern avoids filtering
    // again when nothing changed.
    if (m_proxy && m_proxy->ColumnPattern(column) != pattern)
        m_proxy->SetColumnPattern(column, pattern);
}

void TGridFilterRow::PlaceCells()
{
    // bottom() is the last row inside the viewport: one that starts at 0 and is 24 high ends at
    // 23, so the cells start at 24.
    const int top = viewport()->geometry().bottom() + 1;
    const int left = viewport()->geometry().left();
    for (int column = 0; column < m_cells.size(); ++column) {
        QWidget *cell = m_cells.at(column);
        if (isSectionHidden(column) || sectionSize(column) <= 0) {
            cell->hide();
            continue;
        }
        // The section position is relative to the viewport and follows scrolling, while the cells
        // are children of the header, so the viewport's left edge is added.
        cell->setGeometry(left + sectionViewportPosition(column), top, sectionSize(column), m_filterHeight);
        cell->show();
    }
}
