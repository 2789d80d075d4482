#pragma once

#include <QHash>
#include <QIdentityProxyModel>
#include <QString>

// The weighing series report as its grid shows it: gross, tare and net in the text of the other weight grids, at
// the decimals of the row's scale (found by the scale name column) followed by the scale's unit, or as "0.####"
// without a unit for a scale not configured here. Every other role and column is the report table's, so sorting,
// sums and the spreadsheet export keep the numbers.
class TSeriesWeightText : public QIdentityProxyModel
{
    Q_OBJECT
public:
    enum TRole
    {
        // Of a weight cell: the decimals of its row's scale (-1 for "0.####") and the scale's unit (empty: none).
        RoleWeightDecimals = Qt::UserRole + 200,
        RoleWeightUnit,
    };

    explicit TSeriesWeightText(QObject *parent = nullptr);
    ~TSeriesWeightText() override;

    void setSourceModel(QAbstractItemModel *source) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Whether the column holds a weight.
    bool IsWeightColumn(int column) const;
    // A weight as the grid shows it: at the decimals ("0.####" for -1), followed by the unit when there is one.
    static QString WeightText(double value, int decimals, const QString &unit);

private:
    struct TScaleFormat
    {
        int Decimals = -1;
        QString Unit;
    };

    // The weight and scale columns of the source's table, and the configured scales by name; read when the table is
    // reset.
    void ReadColumns();

    QList<int> m_weightColumns;
    int m_scaleColumn = -1;
    QHash<QString, TScaleFormat> m_scales;
    QMetaObject::Connection m_reset;
};
