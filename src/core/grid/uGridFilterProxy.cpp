/*
 * Filters, sorts and guards the rows of a grid source in one of two modes, chosen when the source
 * is set. With a query filter, patterns and sorting go to the source and its rows pass unchanged;
 * without one, the proxy tests each row itself. Both modes keep the patterns and values here, so
 * the window can read them back. Edit rights are applied in flags, on top of what the source
 * allows.
 */
#include "uGridFilterProxy.h"

#include "uAccessCheck.h"
#include "uGridModelBase.h"
#include "uGridQueryFilter.h"
#include "uHelpFunctions.h"
#include "uItemDbBase.h"
#include "uLikeMatch.h"

TGridFilterProxy::TGridFilterProxy(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // Sorting compares the edit values, so numbers held as numbers sort by size and not as text.
    setSortRole(Qt::EditRole);
    setSortLocaleAware(true);
}

TGridFilterProxy::~TGridFilterProxy() = default;

void TGridFilterProxy::setSourceModel(QAbstractItemModel *model)
{
    // Set, with the old filters cleared, before the base class takes the model, because attaching
    // it can already call filterAcceptsRow. Captions, right and edit guard are kept.
    m_queryFilter = dynamic_cast<TGridQueryFilter *>(model);
    m_querySortColumn = -1;
    m_querySortOrder = Qt::AscendingOrder;
    m_patterns.clear();
    m_matchedPatterns.clear();
    m_values.clear();
    QSortFilterProxyModel::setSourceModel(model);
}

void TGridFilterProxy::SetColumnPattern(int column, const QString &pattern)
{
    // No value is longer than its database column: a pattern that needs more characters finds nothing.
    const QString matched = PatternWithinLength(pattern, TGridModelBase::MaxLengthOf(sourceModel(), column));
    // The test is on the pattern as given, not on the length-checked one, so the two hashes always
    // hold the same columns.
    if (pattern.isEmpty()) {
        m_patterns.remove(column);
        m_matchedPatterns.remove(column);
    } else {
        m_patterns.insert(column, pattern);
        m_matchedPatterns.insert(column, matched);
    }
    if (m_queryFilter) {
        m_queryFilter->SetColumnPattern(column, matched);
        return;
    }
    invalidateRowsFilter();
}

void TGridFilterProxy::SetColumnValue(int column, const QVariant &value)
{
    if (!value.isValid())
        m_values.remove(column);
    else
        m_values.insert(column, value);
    if (m_queryFilter) {
        // The query source only takes patterns, so the value goes as text: true becomes "true",
        // and an invalid value becomes an empty pattern.
        m_queryFilter->SetColumnPattern(column, value.isValid() ? value.toString() : QString());
        return;
    }
    invalidateRowsFilter();
}

void TGridFilterProxy::ClearFilterAndSort()
{
    m_patterns.clear();
    m_matchedPatterns.clear();
    m_values.clear();
    if (m_queryFilter) {
        m_queryFilter->ClearFilter();
        m_queryFilter->SetSort(-1, Qt::AscendingOrder);
        // Without this reset, sorting by the same column and order again would look like a repeat
        // and be dropped.
        m_querySortColumn = -1;
        m_querySortOrder = Qt::AscendingOrder;
    }
    // Calls the base version directly, since the override would send the request to the query
    // source; -1 restores the source's row order.
    QSortFilterProxyModel::sort(-1);
    invalidateRowsFilter();
}

TItemDBBase *TGridFilterProxy::ItemAt(int proxyRow) const
{
    const auto *source = qobject_cast<const TGridModelBase *>(sourceModel());
    if (!source || proxyRow < 0 || proxyRow >= rowCount())
        return nullptr;
    // Sorting and filtering move rows, so the proxy row must be mapped before the source is asked.
    return source->GetRowItem(mapToSource(index(proxyRow, 0)).row());
}

Qt::ItemFlags TGridFilterProxy::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QSortFilterProxyModel::flags(index);
    // The guards below can only take editing away, never grant it.
    if (!(result & Qt::ItemIsEditable))
        return result;
    if (m_editGuard) {
        if (!m_editGuard(mapToSource(index).row(), index.column()))
            result &= ~Qt::ItemIsEditable;
        return result;
    }
    if (const TItemDBBase *item = ItemAt(index.row())) {
        // With the right at 0 only the id counts: an item with id 120 is locked, one with id 301
        // stays editable.
        const bool guarded = !THelpFunctions::IsUserDefinedId(item->Id()) ||
                             (m_right > 0 && !TAccessCheck::CanModifyRecord(item->IdAuthor(), m_right));
        if (guarded)
            result &= ~Qt::ItemIsEditable;
    }
    return result;
}

QVariant TGridFilterProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_captions.contains(section))
        return m_captions.value(section);
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

bool TGridFilterProxy::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    // The display and edit roles store the same caption, so a call with the default role also
    // changes what is shown.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QSortFilterProxyModel::setHeaderData(section, orientation, value, role);
    m_captions.insert(section, value);
    emit headerDataChanged(orientation, section, section);
    return true;
}

void TGridFilterProxy::sort(int column, Qt::SortOrder order)
{
    if (m_queryFilter) {
        // The view may ask twice for one click; the source's query runs once.
        if (column != m_querySortColumn || order != m_querySortOrder) {
            m_querySortColumn = column;
            m_querySortOrder = order;
            m_queryFilter->SetSort(column, order);
        }
        return;
    }
    QSortFilterProxyModel::sort(column, order);
}

bool TGridFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_queryFilter)
        return true;
    const QAbstractItemModel *source = sourceModel();
    // Every column has to match; the first one that fails hides the row.
    for (auto it = m_matchedPatterns.cbegin(); it != m_matchedPatterns.cend(); ++it) {
        const QString text = source->index(sourceRow, it.key(), sourceParent).data(Qt::DisplayRole).toString();
        if (!LikeMatches(text, it.value()))
            return false;
    }
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        const QVariant value = source->index(sourceRow, it.key(), sourceParent).data(Qt::EditRole);
        // Values are compared as text: the number 5 equals "5", but true becomes "true" and does
        // not equal 1.
        if (value.toString() != it.value().toString())
            return false;
    }
    return true;
}
