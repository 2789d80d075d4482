#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

// The in-memory table of a report: named, typed and captioned columns and rows of values, shown by grids as a Qt
// table model and read by name. Column names are "field_" followed by the report field's id + 10 (built-in fields
// have negative ids, so field_2 is the series name, field_7 the net weight and field_8 the weighing date).
class TReportTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct TColumn
    {
        QString Name;
        // The type of the column's values (int, double, QDateTime, QString ...).
        QMetaType Type;
        QString Caption;
        // Characters the column is shown with, and whether reports and exports show it.
        int DisplayWidth = 0;
        bool Visible = true;
    };

    explicit TReportTable(QObject *parent = nullptr);
    ~TReportTable() override;

    // The column name of a report field id: "field_" and id + 10.
    static QString FieldName(int fieldId);

    // Empties the table and gives it these columns; open afterwards.
    void Open(const QList<TColumn> &columns);
    // Empties rows and columns; closed afterwards.
    void Close();
    bool IsOpen() const { return m_open; }

    const QList<TColumn> &Columns() const { return m_columns; }
    // The index of the column of that name, ignoring case; -1 when there is none.
    int ColumnIndex(const QString &name) const;
    int RowCount() const { return int(m_rows.size()); }
    // Appends a row; missing values are Null, extra ones dropped. Ignored while closed.
    void AppendRow(const QVariantList &values);
    // The value of a cell; Null outside the table or for an unknown column.
    QVariant Value(int row, int column) const;
    QVariant Value(int row, const QString &name) const;

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TColumn> m_columns;
    QList<QVariantList> m_rows;
    bool m_open = false;
};
