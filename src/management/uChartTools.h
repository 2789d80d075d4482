#pragma once

#include <QDateTime>
#include <QString>
#include <Qt>

#include <functional>

class QAbstractAxis;
class QAction;
class QChart;
class QChartView;
class QDateTimeAxis;
class QObject;
class QToolBar;
class QValueAxis;
class QWidget;
class QXYSeries;

// The chart tools of the windows that plot weighings: zoom, fit to the data and saving the chart as a bitmap.
namespace ChartTools {

// The chart tools' bar ("barChart") with its four actions, named as the windows' actions are; the actions belong to
// owner. The actions have no pictures: the bar shows their names.
struct TChartToolBar
{
    QToolBar *Bar = nullptr;
    QAction *ZoomIn = nullptr;
    QAction *ZoomOut = nullptr;
    QAction *DefSize = nullptr;
    QAction *Save = nullptr;
};
TChartToolBar NewChartToolBar(QWidget *parent, QObject *owner, Qt::Orientation orientation);
// An empty chart of the weighing windows: white, square corners, the legend at the bottom.
QChart *NewChart();
// The view of such a chart: white, no frame, zoomed with the mouse by a rectangle.
QChartView *NewChartView(QChart *chart, QWidget *parent);
// An axis of the weighing charts: no axis line, no grid lines.
void SetupAxis(QAbstractAxis *axis);
// A date axis whose labels show the time of day as well while the range is too short for every label to fall on a
// day of its own.
void FollowDateRange(QDateTimeAxis *axis);
// A number axis that counts: ticks on whole numbers (1, 2, 5, 10 ... apart, at most ten), labels without decimals,
// also after zooming.
void WholeNumberTicks(QValueAxis *axis);
// The points of a series painted as dots of PointSize pixels in the series' colour (squares when asked), from one
// small picture.
inline constexpr int PointSize = 3;
void SetPointMarker(QXYSeries *series, bool square = false);

// A click on a series' legend marker: shows or hides the series; the marker stays, dimmed while the series is
// hidden.
void ToggleSeries(QXYSeries *series);
// Zooms the chart's view around its centre (1.25 in, 0.75 out).
void Zoom(QChart *chart, double factor);
// Sets both axes to the bounds of the points of the visible series (firstDate/lastDate for the time axis when no
// point is shown; a number axis along the bottom takes the X bounds), then zooms to 90 percent.
void Fit(QChart *chart, const QDateTime &firstDate, const QDateTime &lastDate);
// Renders the whole view on a white image of the view's size and writes it as BMP; false with the reason in error.
bool SaveBitmap(QChartView *view, const QString &path, QString &error);
// The chart save dialog (ChooseSaveFileName: ".bmp" added to a name that does not end in it); empty when cancelled.
// Tests install their own.
using TChartPathChooser = std::function<QString(QWidget *parent)>;
QString ChooseChartPath(QWidget *parent);
void SetChartPathChooser(TChartPathChooser chooser);

} // namespace ChartTools
