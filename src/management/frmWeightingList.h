#pragma once

#include "uObjectList.h"
#include "uRibbonForm.h"

#include <QPointer>

#include <functional>

class QAction;
class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;
class QXYSeries;
class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QSlider;
class QSqlQuery;
class TPhotoCardDelegate;
class TPhotoCardModel;
class QLineEdit;
class QSplitter;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QWidget;
class TDateTimeEditEx;
class TDictionaryItem;
class TGridView;
class TItemWeightVSTDetail;
class TTimer;
class TWeighting;
class TWeightingAttribTypeValue;
class TWeightingListModel;

// The window in which stored weighings are reviewed: the weighings of a date range or of a search in a grid that
// filters and sorts on the server, the focused weighing's details beside it, deleting, the receipt and saving the
// list. One window at a time, reached through Instance; it edits nothing itself, so it never asks to save and takes
// no part in the refresh broadcast.
class TFormWeightingList : public TRibbonForm
{
    Q_OBJECT
public:
    // The tabs of the window.
    enum TPage
    {
        PageWeighings,
        PageChart,
        PagePhotos,
    };

    // The window, created with its first use; closing frees it.
    static TFormWeightingList *Instance();
    // The window when it exists; null otherwise.
    static TFormWeightingList *Existing();
    ~TFormWeightingList() override;

    // Opens a weighing in the viewer (installed by the viewer's side); without it "Edit" stays off.
    static std::function<void(int weighingId)> WeighingOpener;

    // The actions of the window's bar.
    QAction *actClose;
    QAction *actElemEdit;
    QAction *actElemDel;
    QAction *actElemRefresh;
    QAction *actReceiptWeight;
    QAction *actSearchPanel;
    QAction *actSaveList;
    QAction *actSearchAdvanced;
    QToolBar *bmbWeightings;
    TDateTimeEditEx *deDateStart;
    TDateTimeEditEx *deDateStop;
    QComboBox *cmbChartScale;
    QComboBox *cmbWeightingType;
    QTabWidget *pcMainWeightings;
    TGridView *gridWeightings;
    QTreeWidget *vstDetails;
    QWidget *pnlSearch;
    QCheckBox *chBoxSearchWeightNbr;
    QLineEdit *teSearchWeightNbr;
    QLineEdit *edtSearchText;
    QCheckBox *chBoxSearchWithDates;
    TTimer *TimerDetailLayout;
    // Tab "Chart": the chart, its series in legend order and its tool bar.
    QChartView *chartWeightings;
    QLineSeries *serieWeightingsPoint;
    QLineSeries *seriesWeightingsLine;
    QLineSeries *Series1;
    QLineSeries *Series2;
    QLineSeries *seriesWeightingsDeleted;
    QDateTimeAxis *axisBottom;
    QValueAxis *axisLeft;
    QAction *actChartZoomIn;
    QAction *actChartZoomOut;
    QAction *actChartDefSize;
    QAction *actChartSave;
    // Tab "Photos": the cards and their two sliders.
    QListView *gridPhotosView;
    QSlider *trackBar;
    QSlider *trackWidth;
    TPhotoCardModel *PhotoModel() const { return m_photoModel; }
    TPhotoCardDelegate *PhotoDelegate() const { return m_photoDelegate; }

    TWeightingListModel *Model() const { return m_model; }
    const TObjectList<TItemWeightVSTDetail> &DetailNodes() const { return m_detailNodes; }
    TWeighting *FocusedWeighting() const { return m_focusedWeighting; }
    int FocusedWeighingId() const;

    // The bar's tab table: which items show and which actions are on.
    void pcMainWeightingsChange();
    void actElemRefreshExecute();
    void actSearchAdvancedExecute();
    void actSearchPanelExecute();
    void actElemEditExecute();
    void actElemDelExecute();
    void actReceiptWeightExecute();
    void actSaveListExecute();
    void chBoxSearchWeightNbrClick();
    void cmbChartScale_Change();
    void cmbWeightingType_Change();
    void actChartDefSizeExecute();
    void actChartSaveExecute();
    // Reloads and redraws the chart for the dates.
    void RefreshChart(const QDateTime &start, const QDateTime &stop);
    // A click on a series' legend marker: shows or hides the series, the marker stays (dimmed while hidden).
    void ToggleSeries(QXYSeries *series);
    // The names of the lookup columns and their filter choices, from the managers' lists.
    void FillLookupColumns();
    // "All scales" and the scales; "All types" alone.
    void FillChartFilters();
    // The detail tree of the focused weighing.
    void ShowWeighingDetails();
    // Without a focused row: an empty detail tree.
    void ClearWeighingDetails();
    void TranslateDetailColumns();
    bool IsSearchPanelOpen() const;
    // Writes every row of the list as it stands (list or search, filters and sort) with the grid's shown columns
    // and texts; false with the reason in error.
    bool ExportList(const QString &path, const QString &separator, bool quoted, QString &error);
    // The same rows as an Excel file: weights as numbers, dates as dates, the rest as shown.
    bool ExportListXls(const QString &path, QString &error);
    QList<int> ExportColumns() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TFormWeightingList();
    void BuildWindow();
    void BuildChart();
    void BuildPhotos();
    bool OpenExportQuery(QSqlQuery &query, QString &error) const;
    void FocusActivePage();
    // Reads the bar's dates into start and stop; false (after the warning, "From" focused) when start is after stop.
    bool ReadDates(QDateTime &start, QDateTime &stop);
    void FocusedRowChanged();
    void TimerDetailLayoutTimer();
    // Reads the details again when they show that weighing.
    void ReloadDetailsOf(int weighingId);
    void SetSearchPanelOpen(bool open);

    static QPointer<TFormWeightingList> s_instance;

    TWeightingListModel *m_model = nullptr;
    TPhotoCardModel *m_photoModel = nullptr;
    TPhotoCardDelegate *m_photoDelegate = nullptr;
    TWeighting *m_focusedWeighting;
    TObjectList<TWeightingAttribTypeValue> m_focusedAttributeValues;
    TObjectList<TItemWeightVSTDetail> m_detailNodes;
    TObjectList<TDictionaryItem> m_unitItems;
    QList<QAction *> m_chartFilterItems;
    QList<QAction *> m_dateItems;
    QLabel *m_detailsLabel = nullptr;
    QSplitter *m_splitter = nullptr;
    bool m_shownOnce = false;
};
