/*
 * Presents a list of report fields as grid rows, with ReadCell and WriteCell mapping each column
 * to one getter and setter of the field. The check column is the only one open to editing in the
 * grid. A filter value arrives through SetFilterValue instead, which stores the id that the grid
 * has no column for.
 */
#include "cDataSourceReportFields.h"

TDataSourceReportFields::TDataSourceReportFields(TObjectList<TReportField> *fields, QObject *parent)
    : TGridModelBase(parent)
    , m_fields(fields)
{}

TDataSourceReportFields::~TDataSourceReportFields() = default;

void TDataSourceReportFields::SetFilterValue(int row, int idValue, const QString &text)
{
    TReportField *field = ItemAt(m_fields, row);
    if (!field)
        return;
    // Id and text describe the same choice and are set together. Each setter marks the field
    // modified only if its value differs.
    field->SetIdValue(idValue);
    field->SetValueStr(text);
}

QVariant TDataSourceReportFields::ReadCell(const TItemDBBase &item, int column) const
{
    // The cast holds because GetRowItem takes its rows from m_fields alone.
    const auto &field = static_cast<const TReportField &>(item);
    switch (column) {
    case ReportFieldColIdField:
        return field.IdField();
    case ReportFieldColChecked:
        return field.Checked();
    case ReportFieldColIdAttributeType:
        return field.IdAttributeType();
    case ReportFieldColIdDictDataType:
        return field.IdDictDataType();
    case ReportFieldColIdKind:
        return field.IdKind();
    case ReportFieldColValueStr:
        return field.ValueStr();
    default:
        return {};
    }
}

void TDataSourceReportFields::WriteCell(TItemDBBase &item, int column, const QVariant &value)
{
    auto &field = static_cast<TReportField &>(item);
    switch (column) {
    case ReportFieldColIdField:
        field.SetIdField(IntOf(value));
        break;
    case ReportFieldColChecked:
        field.SetChecked(BoolOf(value));
        break;
    case ReportFieldColIdAttributeType:
        field.SetIdAttributeType(IntOf(value));
        break;
    case ReportFieldColIdDictDataType:
        field.SetIdDictDataType(IntOf(value));
        break;
    case ReportFieldColIdKind:
        field.SetIdKind(IntOf(value));
        break;
    case ReportFieldColValueStr:
        field.SetValueStr(TextOf(value));
        break;
    default:
        break;
    }
}

bool TDataSourceReportFields::IsColumnEditable(int column) const
{
    return column == ReportFieldColChecked;
}
