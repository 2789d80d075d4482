#pragma once

#include "uLikeMatch.h"

#include <QHash>
#include <QHeaderView>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QVariant>

class TGridFilterProxy;

// A grid's column header with a filter cell under each caption: a line edit for a text column, a combo for a lookup
// or check column. A confirmed line edit (Enter or leaving the cell) wraps its text by the column's rule
// (WrapFilterText, "%" around by default), shows the result and hands it to the proxy as the column's pattern; a
// combo hands its entry's value over as soon as it is chosen. An empty cell removes the column's filter. While a cell
// is empty it shows the info text.
class TGridFilterRow : public QHeaderView
{
    Q_OBJECT
public:
    // A choice of a lookup column: the text shown and the value the column's rows must hold.
    using TChoice = QPair<QString, QVariant>;

    explicit TGridFilterRow(QWidget *parent = nullptr);
    ~TGridFilterRow() override;

    void SetProxy(TGridFilterProxy *proxy);
    TGridFilterProxy *Proxy() const { return m_proxy; }

    // How a text column wraps what is typed (TFilterWrap::Both unless set).
    void SetColumnWrap(int column, TFilterWrap wrap);
    // Makes the column a lookup column: an entry without a filter, then the choices.
    void SetColumnChoices(int column, const QList<TChoice> &choices);
    // Makes the column a check column: no filter, yes (true), no (false).
    void SetCheckColumn(int column);

    void SetInfoText(const QString &text);
    QString InfoText() const { return m_infoText; }

    // The column's filter cell (a QLineEdit or a QComboBox); null for a column outside the model.
    QWidget *FilterCell(int column) const;
    // As if the user typed the text into a text column's cell and confirmed it.
    void SetFilterText(int column, const QString &typed);
    // Empties every cell; the proxy's filters are left to the caller.
    void ClearCells();
    int FilterHeight() const { return m_filterHeight; }
    // Puts each cell under its caption (after resizing, moving or scrolling the columns).
    void PlaceCells();

    QSize sizeHint() const override;

protected:
    void updateGeometries() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void RebuildCells();
    QWidget *MakeCell(int column);
    void LineEditConfirmed(int column);

    QPointer<TGridFilterProxy> m_proxy;
    QList<QWidget *> m_cells;
    QHash<int, TFilterWrap> m_wraps;
    QHash<int, QList<TChoice>> m_choices;
    QString m_infoText;
    int m_filterHeight = 0;
};
