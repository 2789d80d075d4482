/*
 * Presents a list of weighing series as grid rows and writes edits straight back into its objects.
 * The list belongs to the creator and must outlive this model. Column numbers become getters in
 * ReadCell and setters in WriteCell, while flags and IsColumnEditable narrow what a view may
 * change.
 */
#include "cDataSourceSeries.h"

#include "cItemWeighingSeries.h"
#include "uColumnLengths.h"
#include "uHelpFunctions.h"

TDataSourceSeries::TDataSourceSeries(TObjectList<TWeighingSeries> *series, QObject *parent)
    : TGridModelBase(parent)
    , m_series(series)
{}

TDataSourceSeries::~TDataSourceSeries() = default;

TWeighingSeries *TDataSourceSeries::GetItem(int row) const
{
    return ItemAt(m_series, row);
}

int TDataSourceSeries::GetRecordCount() const
{
    return CountOf(m_series);
}

TItemDBBase *TDataSourceSeries::GetRowItem(int row) const
{
    return GetItem(row);
}

int TDataSourceSeries::AppendRecord()
{
    if (!m_series)
        return -1;
    // Enabling the series already marks it modified, as the flag starts out false; the next line
    // states it outright. The mark matters, because the manager's Save passes over unmodified rows
    // and its Validate finds a blank name only in modified ones.
    auto *series = new TWeighingSeries();
    series->SetIsEnabled(true);
    series->SetIsModified(true);
    return AppendItem(*m_series, series);
}

Qt::ItemFlags TDataSourceSeries::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = TGridModelBase::flags(index);
    // A built-in row loses the editable flag in all its columns. With id 5, for example, even the
    // name cell is locked, although IsColumnEditable accepts that column.
    const TWeighingSeries *series = index.isValid() ? GetItem(index.row()) : nullptr;
    if (series && !THelpFunctions::IsUserDefinedId(series->Id()))
        flags &= ~Qt::ItemIsEditable;
    return flags;
}

QVariant TDataSourceSeries::ReadCell(const TItemDBBase &item, int column) const
{
    // The cast is unchecked, so the item must be a TWeighingSeries, as GetRowItem returns.
    const auto &series = static_cast<const TWeighingSeries &>(item);
    switch (column) {
    case SeriesColId:
        return series.Id();
    case SeriesColName:
        return series.Name();
    case SeriesColIsEnabled:
        return series.IsEnabled();
    case SeriesColCreationDate:
        return series.CreationDate();
    case SeriesColIsModified:
        return series.IsModified();
    case SeriesColIsDeleted:
        return series.IsDeleted();
    case SeriesColIdAuthor:
        return series.IdAuthor();
    default:
        return {};
    }
}

// All seven columns can be written here, including those that IsColumnEditable refuses.
void TDataSourceSeries::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &series = static_cast<TWeighingSeries &>(item);
    switch (column) {
    case SeriesColId:
        series.SetId(IntOf(value));
        break;
    case SeriesColName:
        series.SetName(TextOf(value));
        break;
    case SeriesColIsEnabled:
        series.SetIsEnabled(BoolOf(value));
        break;
    case SeriesColCreationDate:
        // A null value clears the date to an invalid QDateTime.
        series.SetCreationDate(value.isNull() ? QDateTime() : value.toDateTime());
        break;
    case SeriesColIsModified:
        series.SetIsModified(BoolOf(value));
        break;
    case SeriesColIsDeleted:
        series.SetIsDeleted(BoolOf(value));
        break;
    case SeriesColIdAuthor:
        series.SetIdAuthor(IntOf(value));
        break;
    default:
        break;
    }
}

bool TDataSourceSeries::IsColumnEditable(int column) const
{
    return column == SeriesColName || column == SeriesColIsEnabled;
}

int TDataSourceSeries::ColumnMaxLength(int column) const
{
    return column == SeriesColName ? TColumnLength::SeriesName : 0;
}
