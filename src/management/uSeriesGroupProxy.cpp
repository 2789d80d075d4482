/*
 * Turns a flat source table into a two-level tree by keeping, for each group, the numbers of its
 * source rows and its running totals. SetSourceModel and SetGrouping both end in Rebuild, which
 * reads the source once and fills m_groups; index, parent, rowCount and data answer from that
 * list, while cell values are fetched from the source on demand. The stored row numbers hold only
 * until the source changes, so its signals go through BeginChange and EndChange, which wrap
 * Rebuild in a model reset.
 */
#include "uSeriesGroupProxy.h"

#include "uSeriesWeightText.h"

#include <QHash>

#include <algorithm>

namespace {

// The internal id of a top-level row; a row inside a group carries its group's number plus one.
constexpr quintptr TopLevel = 0;

} // namespace

TSeriesGroupProxy::TSeriesGroupProxy(QObject *parent)
    : QAbstractItemModel(parent)
{}

TSeriesGroupProxy::~TSeriesGroupProxy() = default;

// Swaps the source inside one reset, so views drop their indexes before the row numbers behind
// them are replaced. With a null source nothing is connected and the model has neither rows nor
// columns. The source is not owned here.
void TSeriesGroupProxy::SetSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    // The old source may live on, and its signals would keep resetting this proxy; setting the
    // same source twice would connect it twice.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_source = source;
    if (source) {
        // Every change of the source rebuilds the groups: announced changes between their two signals, the rest at
        // once.
        const auto begin = [this] { BeginChange(); };
        const auto end = [this] { EndChange(); };
        // dataChanged comes after the change and has no announcing signal, so both halves run
        // together. An edited cell can move its row to another group or alter a total.
        const auto now = [this] {
            BeginChange();
            EndChange();
        };
        // Column changes count too, because Grouped and the summing depend on the source's column
        // count.
        m_connections << connect(source, &QAbstractItemModel::modelAboutToBeReset, this, begin)
                      << connect(source, &QAbstractItemModel::modelReset, this, end)
                      << connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, begin)
                      << connect(source, &QAbstractItemModel::layoutChanged, this, end)
                      << connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, begin)
                      << connect(source, &QAbstractItemModel::rowsInserted, this, end)
                      << connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin)
                      << connect(source, &QAbstractItemModel::rowsRemoved, this, end)
                      << connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, begin)
                      << connect(source, &QAbstractItemModel::rowsMoved, this, end)
                      << connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this, begin)
                      << connect(source, &QAbstractItemModel::columnsInserted, this, end)
                      << connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this, begin)
                      << connect(source, &QAbstractItemModel::columnsRemoved, this, end)
                      << connect(source, &QAbstractItemModel::columnsAboutToBeMoved, this, begin)
                      << connect(source, &QAbstractItemModel::columnsMoved, this, end)
                      << connect(source, &QAbstractItemModel::dataChanged, this, now)
                      << connect(source, &QAbstractItemModel::headerDataChanged, this,
                                 [this](Qt::Orientation orientation, int first, int last) {
                                     // Sections are the source's columns one to one, so the
                                     // numbers pass through unchanged.
                                     emit headerDataChanged(orientation, first, last);
                                 });
    }
    Rebuild();
    endResetModel();
}

// Column numbers outside the source are kept as given; they only switch grouping or sums off while
// the source has no such column.
void TSeriesGroupProxy::SetGrouping(int groupColumn, int valueColumn, const QString &sumText,
                                    const QString &averageText)
{
    beginResetModel();
    m_groupColumn = groupColumn;
    m_valueColumn = valueColumn;
    m_sumText = sumText;
    m_averageText = averageText;
    Rebuild();
    endResetModel();
}

// Opens the reset once: a further announcement while one is open is ignored, since beginResetModel
// and endResetModel must pair.
void TSeriesGroupProxy::BeginChange()
{
    if (m_changing)
        return;
    m_changing = true;
    beginResetModel();
}

void TSeriesGroupProxy::EndChange()
{
    if (!m_changing)
        return;
    // The groups must be new before endResetModel, because views read the model again in answer to
    // it.
    Rebuild();
    m_changing = false;
    endResetModel();
}

// Makes one pass over the source, then sorts the groups. Without grouping m_groups stays empty and
// the other methods read the source directly.
void TSeriesGroupProxy::Rebuild()
{
    m_groups.clear();
    if (!Grouped())
        return;
    const int rows = m_source->rowCount();
    const bool sums = m_valueColumn >= 0 && m_valueColumn < m_source->columnCount();
    // Maps a key to its position in m_groups, which holds only until the sort below.
    QHash<QString, int> byKey;
    for (int row = 0; row < rows; ++row) {
        const QString key = m_source->index(row, m_groupColumn).data(Qt::DisplayRole).toString();
        auto found = byKey.constFind(key);
        int group = 0;
        if (found == byKey.constEnd()) {
            group = int(m_groups.size());
            byKey.insert(key, group);
            m_groups.append(TGroup{key, {}, 0, 0, -1, {}});
        } else {
            group = found.value();
        }
        // The reference is taken after the append above, which may move the list's elements.
        TGroup &target = m_groups[group];
        target.Rows.append(row);
        if (sums) {
            const QModelIndex cell = m_source->index(row, m_valueColumn);
            const QVariant value = cell.data(Qt::EditRole);
            // Empty cells count as rows but not as values: 10, empty and 20 give a sum of 30 and
            // an average of 15 over three rows.
            if (value.isValid() && !value.isNull()) {
                const QVariant shown = cell.data(TSeriesWeightText::RoleWeightDecimals);
                const int decimals = shown.isValid() ? shown.toInt() : -1;
                const QString unit = cell.data(TSeriesWeightText::RoleWeightUnit).toString();
                if (target.Values == 0) {
                    target.Decimals = decimals;
                    target.Unit = unit;
                } else {
                    // Decimals 2 and 3 give 3; once a row has -1 the group stays at -1, whatever
                    // follows.
                    if (target.Decimals != decimals)
                        target.Decimals = target.Decimals < 0 || decimals < 0 ? -1 : qMax(target.Decimals, decimals);
                    // A cleared unit stays cleared, as a later row's unit differs from the empty
                    // one or is empty itself.
                    if (target.Unit != unit)
                        target.Unit.clear();
                }
                target.Sum += value.toDouble();
                ++target.Values;
            }
        }
    }
    // Keys that differ but compare equal in the locale stay separate groups, in the order of their
    // first rows.
    std::stable_sort(m_groups.begin(), m_groups.end(), [](const TGroup &left, const TGroup &right) {
        return QString::localeAwareCompare(left.Key, right.Key) < 0;
    });
}

// Rejects indexes of other models. In the flat list proxy and source rows have the same number; in
// a group the index's row is a position in the group's Rows.
int TSeriesGroupProxy::SourceRow(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    if (!Grouped())
        return index.internalId() == TopLevel ? index.row() : -1;
    if (index.internalId() == TopLevel)
        return -1;
    const TGroup &group = m_groups.at(int(index.internalId() - 1));
    return group.Rows.at(index.row());
}

bool TSeriesGroupProxy::Grouped() const
{
    return m_source && m_groupColumn >= 0 && m_groupColumn < m_source->columnCount();
}

// Works on a copy because replace changes the string in place. Every placeholder is replaced, and
// a text without one comes back as it is.
QString TSeriesGroupProxy::SummaryText(const QString &text, double value, int decimals, const QString &unit)
{
    QString result = text;
    return result.replace(QStringLiteral("0.0000"), TSeriesWeightText::WeightText(value, decimals, unit));
}

QString TSeriesGroupProxy::GroupText(const TGroup &group) const
{
    QString text = headerData(m_groupColumn, Qt::Horizontal).toString() + QStringLiteral(": ") + group.Key;
    if (m_valueColumn >= 0 && m_source && m_valueColumn < m_source->columnCount()) {
        // A group without values shows an average of zero and is not divided by; RoleGroupAverage
        // gives an invalid value in that case.
        const double average = group.Values > 0 ? group.Sum / group.Values : 0.0;
        text += QStringLiteral("    ") + SummaryText(m_sumText, group.Sum, group.Decimals, group.Unit) +
                QStringLiteral("    ") + SummaryText(m_averageText, average, group.Decimals, group.Unit);
    }
    return text;
}

QModelIndex TSeriesGroupProxy::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, TopLevel);
    // The row under the third group (row 2) gets the id 3, and parent turns it back into row 2.
    // Zero stays free to mark the top level.
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex TSeriesGroupProxy::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == TopLevel)
        return {};
    return createIndex(int(child.internalId() - 1), 0, TopLevel);
}

int TSeriesGroupProxy::rowCount(const QModelIndex &parent) const
{
    if (!m_source)
        return 0;
    if (!parent.isValid())
        return Grouped() ? int(m_groups.size()) : m_source->rowCount();
    // Only column 0 of a group row has children, as Qt's tree models have it. Rows inside a group
    // and rows of the flat list have none.
    if (!Grouped() || parent.internalId() != TopLevel || parent.column() != 0)
        return 0;
    return int(m_groups.at(parent.row()).Rows.size());
}

int TSeriesGroupProxy::columnCount(const QModelIndex &) const
{
    return m_source ? m_source->columnCount() : 0;
}

bool TSeriesGroupProxy::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant TSeriesGroupProxy::data(const QModelIndex &index, int role) const
{
    // checkIndex also refuses an index of another model or one beyond the present rows, which
    // would otherwise reach into m_groups.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_source)
        return {};
    if (Grouped() && index.internalId() == TopLevel) {
        const TGroup &group = m_groups.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            // The view spans the group row over every column; the text stands in each so that it shows whichever
            // column comes first.
            return GroupText(group);
        case RoleIsGroup:
            return true;
        case RoleGroupCount:
            return int(group.Rows.size());
        case RoleGroupSum:
            return group.Values > 0 ? QVariant(group.Sum) : QVariant();
        case RoleGroupAverage:
            return group.Values > 0 ? QVariant(group.Sum / group.Values) : QVariant();
        default:
            return {};
        }
    }
    if (role == RoleIsGroup)
        return false;
    const int row = SourceRow(index);
    if (row < 0)
        return {};
    return m_source->index(row, index.column()).data(role);
}

QVariant TSeriesGroupProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_source || orientation != Qt::Horizontal)
        return QAbstractItemModel::headerData(section, orientation, role);
    return m_source->headerData(section, orientation, role);
}

Qt::ItemFlags TSeriesGroupProxy::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Sorts the source, whose layout signals then rebuild the groups. The order applies to the rows
// within a group; the groups themselves stay ascending by key.
void TSeriesGroupProxy::sort(int column, Qt::SortOrder order)
{
    if (m_source)
        m_source->sort(column, order);
}
