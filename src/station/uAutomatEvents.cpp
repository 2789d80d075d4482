/*
 * Keeps the station's events in memory, newest at row 0, and serves them to list views through
 * Qt's model interface. Add and Clear wrap every change in the matching begin and end calls, so
 * attached views stay in step with the entries that data() reads.
 */
#include "uAutomatEvents.h"

TAutomatEventModel::TAutomatEventModel(QObject *parent)
    : QAbstractListModel(parent)
{}

TAutomatEventModel::~TAutomatEventModel() = default;

QString TAutomatEventModel::DottedLine()
{
    return QString(26, QLatin1Char('.'));
}

void TAutomatEventModel::Add(int kind, const QString &text, const QDateTime &when)
{
    // The test comes before the insert: the list may reach 501 entries, and the next Add leaves
    // two rows, the new one above the dotted line.
    if (m_entries.size() > MaxEntries) {
        beginResetModel();
        m_entries.clear();
        m_entries.append({NoImage, DottedLine(), {}});
        endResetModel();
    }
    beginInsertRows(QModelIndex(), 0, 0);
    m_entries.prepend({kind, text, when});
    endInsertRows();
}

void TAutomatEventModel::Clear()
{
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

int TAutomatEventModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant TAutomatEventModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TEntry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return entry.Text;
    case Qt::DecorationRole:
        // NoImage is -1 and fails the lower bound, so the dotted line gets no icon; neither does a
        // kind without an image.
        if (entry.Kind >= 0 && entry.Kind < m_images.size())
            return m_images.at(entry.Kind);
        return {};
    case DateRole:
        return entry.When;
    case KindRole:
        return entry.Kind;
    default:
        return {};
    }
}
