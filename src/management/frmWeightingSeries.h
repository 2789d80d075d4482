#pragma once

#include "uElidingComboBox.h"
#include "uObjectList.h"
#include "uRibbonForm.h"

#include <QComboBox>
#include <QPointer>

#include <memory>

class QAction;
class QChart;
class QChartView;
class QCheckBox;
class QStandardItemModel;
class QTabWidget;
class QToolBar;
class QTreeView;
class TGridFilterProxy;
class TGridFilterRow;
class TItemDBBase;
class TSeriesGroupProxy;
class TSeriesWeightText;
class TWeighingSeriesForChart;

// A drop-down of names to tick: the box reads "---" while nothing is ticked, otherwise the ticked names joined by
// ";" (from the start, the whole text in its tool tip, however long the names). A click in the list ticks or unticks
// and keeps the list open; Delete clears every tick; the open list can be resized.
class TCheckComboBox : public TElidingComboBox
{
    Q_OBJECT
public:
    explicit TCheckComboBox(QWidget *parent = nullptr);
    ~TCheckComboBox() override;

    QStandardItemModel *Items() const { return m_items; }
    // Appends an unticked item with its tag.
    void AddItem(const QString &text, int tag);
    void ClearItems();
    void SetChecked(int row, bool checked);
    bool IsChecked(int row) const;
    int Tag(int row) const;
    void ClearChecks();
    // What the box shows.
    QString CheckedText() const;

    // The list opens with a size grip, so that long names can be seen whole.
    void showPopup() override;
    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateText();

    QStandardItemModel *m_items;
    bool m_keepOpen = false;
};

// The weighings of chosen series of one series weighing type side by side: a grid of the weighings, grouped by
// series with the net sum and average when asked, and a chart with one line per series. Nothing is edited here.
class TFormWeightingSeries : public TRibbonForm
{
    Q_OBJECT
public:
    enum TPage
    {
        PageWeighings,
        PageCharts,
    };

    // The window, created with its first use; closing frees it.
    static TFormWeightingSeries *Instance();
    static TFormWeightingSeries *Existing() { return s_instance; }
    ~TFormWeightingSeries() override;

    // The series weighing types into "Weighing type", every series into "Series".
    void FillFilters();
    // The X axis choices of the chosen type, the running number chosen.
    void cmbWeightingTypeChange();
    void pcMainWeightingsChange();
    // Reloads the active tab for the chosen type and series (warns when either is missing).
    void actElemRefreshExecute();
    void actSaveListExecute();
    void actChartDefSizeExecute();
    void actChartSaveExecute();
    // The ticked series (Id the series id, Name its name), in item order.
    void GetCheckedSeries(TObjectList<TItemDBBase> &list) const;
    // Writes the grid's rows (filtered and sorted as shown, without group rows) with its shown columns, and when
    // grouped group after group with the series column first; false with the reason in error.
    bool ExportList(const QString &path, QString &error);

    TSeriesGroupProxy *GroupProxy() const { return m_groupProxy; }
    TSeriesWeightText *WeightText() const { return m_weightText; }
    TGridFilterProxy *FilterProxy() const { return m_filterProxy; }
    TGridFilterRow *FilterRow() const { return m_filterRow; }
    TWeighingSeriesForChart *ChartRequest() const { return m_chartRequest.get(); }
    QChart *Chart() const;

    QToolBar *bmbWeightings;
    QAction *actClose;
    QAction *actElemRefresh;
    QAction *actSaveList;
    QAction *actChartZoomIn;
    QAction *actChartZoomOut;
    QAction *actChartDefSize;
    QAction *actChartSave;
    QComboBox *cmbWeightingType;
    TCheckComboBox *chCmbSeries;
    QCheckBox *chbGroupSeries;
    QComboBox *cmbAxisX;
    QAction *itemGroupSeries;
    QAction *itemAxisX;
    QTabWidget *pcMainWeightings;
    QTreeView *gridWeightings;
    QChartView *chartWeightings;

private:
    TFormWeightingSeries();
    void BuildWindow();
    void BuildChart(QWidget *page);
    void RefreshGrid(int type, const TObjectList<TItemDBBase> &series);
    void RefreshChart(int type, const TObjectList<TItemDBBase> &series);
    void ReadAxisChoice();
    void FocusGrid();

    static inline QPointer<TFormWeightingSeries> s_instance;

    std::unique_ptr<TWeighingSeriesForChart> m_chartRequest;
    TSeriesWeightText *m_weightText = nullptr;
    TGridFilterProxy *m_filterProxy = nullptr;
    TGridFilterRow *m_filterRow = nullptr;
    TSeriesGroupProxy *m_groupProxy = nullptr;
    QList<QAction *> m_axisItems;
};
