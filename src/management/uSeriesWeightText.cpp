/*
 * Formats weight cells on their way from the report table to the view and leaves other cells as
 * they are. ReadColumns looks up the column numbers and scale formats once per source or reset,
 * and data uses them for each cell, so a scale changed in between shows only after the next reset.
 */
#include "uSeriesWeightText.h"

#include "cItemReports.h"
#include "cItemScale.h"
#include "cManagerDictionaries.h"
#include "cManagerScales.h"
#include "uReportTable.h"
#include "uWeightingListModel.h"

TSeriesWeightText::TSeriesWeightText(QObject *parent)
    : QIdentityProxyModel(parent)
{}

TSeriesWeightText::~TSeriesWeightText() = default;

void TSeriesWeightText::setSourceModel(QAbstractItemModel *source)
{
    disconnect(m_reset);
    QIdentityProxyModel::setSourceModel(source);
    if (source)
        m_reset = connect(source, &QAbstractItemModel::modelReset, this, &TSeriesWeightText::ReadColumns);
    ReadColumns();
}

void TSeriesWeightText::ReadColumns()
{
    // Cleared first, so a source that is no TReportTable has no weight columns and passes through
    // unformatted.
    m_weightColumns.clear();
    m_scaleColumn = -1;
    m_scales.clear();
    const auto *table = qobject_cast<const TReportTable *>(sourceModel());
    if (!table)
        return;
    for (int field : {ReportFieldGross, ReportFieldTare, ReportFieldNet}) {
        const int column = table->ColumnIndex(TReportTable::FieldName(field));
        if (column >= 0)
            m_weightColumns << column;
    }
    m_scaleColumn = table->ColumnIndex(TReportTable::FieldName(ReportFieldScaleName));
    // Without a scale column the weights are still formatted, each with the default format.
    if (m_weightColumns.isEmpty() || m_scaleColumn < 0)
        return;
    for (const TScale *scale : TManagerScales::Instance()->GetScales()) {
        const QString unit =
            scale->IdUnit() > 0 ? TManagerDictionaries::Instance()->GetUnitName(scale->IdUnit()) : QString();
        const int decimals = scale->Accuracy() >= 0 && scale->Accuracy() <= 4 ? scale->Accuracy() : -1;
        // Scales are keyed by name, so of two with the same name the later one counts.
        m_scales.insert(scale->Name(), {decimals, unit});
    }
}

bool TSeriesWeightText::IsWeightColumn(int column) const
{
    return m_weightColumns.contains(column);
}

QVariant TSeriesWeightText::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !IsWeightColumn(index.column()))
        return QIdentityProxyModel::data(index, role);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != RoleWeightDecimals && role != RoleWeightUnit)
        return QIdentityProxyModel::data(index, role);
    // The default, -1 and no unit, also stands for a scale name that m_scales lacks.
    TScaleFormat format;
    if (m_scaleColumn >= 0)
        format = m_scales.value(index.siblingAtColumn(m_scaleColumn).data(Qt::EditRole).toString());
    if (role == RoleWeightDecimals)
        return format.Decimals;
    if (role == RoleWeightUnit)
        return format.Unit;
    const QVariant value = QIdentityProxyModel::data(index, Qt::EditRole);
    if (value.isNull() || !value.isValid())
        return QString();
    return WeightText(value.toDouble(), format.Decimals, format.Unit);
}

QString TSeriesWeightText::WeightText(double value, int decimals, const QString &unit)
{
    const QString text = TWeightingListModel::WeightText(value, decimals);
    return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
}
