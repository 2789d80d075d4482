/*
 * Builds the parts of a chart window in one common look and works on them afterwards: hiding
 * series, zooming, fitting and saving. The axis functions connect to the axis's own rangeChanged
 * signal, so formats and tick steps follow a new range whether it comes from Fit, Zoom or the
 * mouse. The functions keep nothing between calls except one path chooser, which ChooseChartPath
 * asks before it turns to the save dialog. Everything else is read from the chart, series or axis
 * passed in.
 */
#include "uChartTools.h"

#include "uHelpFunctions.h"
#include "uSaveFileDialog.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QToolBar>
#include <QValueAxis>
#include <QXYSeries>

#include <limits>

namespace ChartTools {

namespace {

// The one chooser of the process, made on first use. It is returned by reference so that
// SetChartPathChooser assigns the very object that ChooseChartPath tests; it is empty until then.
TChartPathChooser &Chooser()
{
    static TChartPathChooser chooser;
    return chooser;
}

} // namespace

// The series must already belong to a chart, because its legend is reached through
// series->chart().
void ToggleSeries(QXYSeries *series)
{
    series->setVisible(!series->isVisible());
    for (QLegendMarker *marker : series->chart()->legend()->markers(series)) {
        // The legend hides the marker together with its series. Without this line nothing would be
        // left to click to bring the series back.
        marker->setVisible(true);
        QColor label = marker->labelBrush().color();
        // The visibility was flipped above, so this is the new state: 1.0 for a series just shown,
        // 0.4 for one just hidden.
        label.setAlphaF(series->isVisible() ? 1.0 : 0.4);
        marker->setLabelBrush(label);
        QBrush brush = marker->brush();
        QColor fill = brush.color();
        fill.setAlphaF(series->isVisible() ? 1.0 : 0.4);
        brush.setColor(fill);
        marker->setBrush(brush);
    }
}

void Zoom(QChart *chart, double factor)
{
    chart->zoom(factor);
}

void Fit(QChart *chart, const QDateTime &firstDate, const QDateTime &lastDate)
{
    // An earlier zoom ends here, before new ranges are set.
    chart->zoomReset();
    // The bounds start inverted, so the first point replaces both the minimum and the maximum.
    double minX = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double minY = minX;
    double maxY = maxX;
    for (QAbstractSeries *series : chart->series()) {
        auto *points = qobject_cast<QXYSeries *>(series);
        // Hidden series and series that are not made of points have no influence on the bounds.
        if (!points || !points->isVisible())
            continue;
        for (const QPointF &point : points->points()) {
            minX = qMin(minX, point.x());
            maxX = qMax(maxX, point.x());
            minY = qMin(minY, point.y());
            maxY = qMax(maxY, point.y());
        }
    }
    // Bounds that are still inverted mean that no point was seen.
    const bool hasPoints = minX <= maxX;
    for (QAbstractAxis *axis : chart->axes()) {
        if (auto *time = qobject_cast<QDateTimeAxis *>(axis)) {
            // Points on a time axis carry milliseconds since the epoch as their X value.
            QDateTime from = hasPoints ? QDateTime::fromMSecsSinceEpoch(qint64(minX)) : firstDate;
            QDateTime to = hasPoints ? QDateTime::fromMSecsSinceEpoch(qint64(maxX)) : lastDate;
            // A single moment would give a range without length: 12:00 alone becomes 11:00 to
            // 13:00.
            if (from == to) {
                from = from.addSecs(-3600);
                to = to.addSecs(3600);
            }
            time->setRange(from, to);
        } else if (auto *values = qobject_cast<QValueAxis *>(axis)) {
            const bool across = values->orientation() == Qt::Horizontal;
            double low = hasPoints ? (across ? minX : minY) : 0;
            double high = hasPoints ? (across ? maxX : maxY) : 1;
            // The same for numbers: when all points lie at 40, the axis runs from 39 to 41.
            if (low == high) {
                low -= 1;
                high += 1;
            }
            values->setRange(low, high);
        }
    }
    // A factor below 1 widens the ranges around their centre, so 0 to 90 becomes about -5 to 95
    // and the outermost points stay off the plot's edge.
    chart->zoom(0.9);
}

bool SaveBitmap(QChartView *view, const QString &path, QString &error)
{
    QImage image(view->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is encoded below.
        QPainter painter(&image);
        view->render(&painter);
    }
    return THelpFunctions::WriteFileInPlace(
        path, [&image](QIODevice &file) { return image.save(&file, "BMP"); }, error);
}

QString ChooseChartPath(QWidget *parent)
{
    // An installed chooser replaces the dialog altogether; its answer is returned as it is.
    if (Chooser())
        return Chooser()(parent);
    return ChooseSaveFileName(parent, TFileKind::ChartPicture,
                              QCoreApplication::translate("TChartTools", "Save chart..."),
                              {QCoreApplication::translate("TChartTools", "Bitmap (*.bmp)")});
}

// An empty function brings the save dialog back.
void SetChartPathChooser(TChartPathChooser chooser)
{
    Chooser() = std::move(chooser);
}

QChart *NewChart()
{
    auto *chart = new QChart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundRoundness(0);
    // Axis numbers as the lists write them: the language's decimal separator, no group separator.
    chart->setLocale(THelpFunctions::NumberLocale());
    // The locale set above reaches the axis labels only with this switched on.
    chart->setLocalizeNumbers(true);
    return chart;
}

// The view takes ownership of the chart, so deleting the view deletes the chart too.
QChartView *NewChartView(QChart *chart, QWidget *parent)
{
    auto *view = new QChartView(chart, parent);
    view->setRubberBand(QChartView::RectangleRubberBand);
    view->setBackgroundBrush(Qt::white);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

void SetupAxis(QAbstractAxis *axis)
{
    axis->setLineVisible(false);
    axis->setGridLineVisible(false);
    axis->setMinorGridLineVisible(false);
}

void FollowDateRange(QDateTimeAxis *axis)
{
    const auto follow = [axis](const QDateTime &min, const QDateTime &max) {
        // The time between two labels: 5 ticks over 4 days are 1 day apart and show the date
        // alone, over 2 days they are 12 hours apart and show the time too. qMax avoids a division
        // by zero on an axis with a single tick.
        const qint64 step = min.msecsTo(max) / qMax(1, axis->tickCount() - 1);
        axis->setFormat(step >= 24 * 3600 * 1000LL ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd hh:mm"));
    };
    QObject::connect(axis, &QDateTimeAxis::rangeChanged, axis, follow);
    // The range already set sends no signal, so the first format is chosen here.
    follow(axis->min(), axis->max());
}

void WholeNumberTicks(QValueAxis *axis)
{
    const auto follow = [axis](qreal min, qreal max) {
        double step = 1;
        // The factors 2, 2.5, 2 repeat. For 0 to 130 the step grows 1, 2, 5, 10, 20 and stops
        // there, as 130 / 20 is 6.5. It starts at 1, so a short range never gets fractional steps.
        for (int i = 0; (max - min) / step > 10; ++i)
            step *= i % 3 == 1 ? 2.5 : 2; // 1, 2, 5, 10, 20, 50 ...
        // Ticks are counted from 0, so they stay on multiples of the step when a zoomed range
        // starts at, say, 3.7.
        axis->setTickAnchor(0);
        axis->setTickInterval(step);
    };
    // The anchor and the interval count only for dynamic ticks.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    QObject::connect(axis, &QValueAxis::rangeChanged, axis, follow);
    follow(axis->min(), axis->max());
}

void SetPointMarker(QXYSeries *series, bool square)
{
    series->setPointsVisible(true);
    series->setMarkerSize(PointSize);
    // The picture has twice the shown size, 6 by 6 pixels for a dot of 3, and is scaled down when
    // drawn.
    QImage marker(PointSize * 2, PointSize * 2, QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The colour is copied into the picture now, so the series needs its final colour before this
    // call.
    painter.setBrush(series->color());
    if (square)
        painter.drawRect(marker.rect());
    else
        painter.drawEllipse(marker.rect());
    painter.end();
    series->setLightMarker(marker);
}

// The bar belongs to parent and the actions to owner. Nothing is connected here; the returned
// pointers are there for that.
TChartToolBar NewChartToolBar(QWidget *parent, QObject *owner, Qt::Orientation orientation)
{
    TChartToolBar tools;
    tools.Bar = new QToolBar(QCoreApplication::translate("TChartTools", "Chart"), parent);
    tools.Bar->setObjectName(QStringLiteral("barChart"));
    tools.Bar->setOrientation(orientation);
    const auto action = [owner](const char *name, const QString &hint) {
        auto *result = new QAction(hint, owner);
        result->setObjectName(QLatin1String(name));
        result->setToolTip(hint);
        return result;
    };
    tools.ZoomIn = action("actChartZoomIn", QCoreApplication::translate("TChartTools", "Zoom chart in"));
    tools.ZoomOut = action("actChartZoomOut", QCoreApplication::translate("TChartTools", "Zoom chart out"));
    tools.DefSize = action("actChartDefSize", QCoreApplication::translate("TChartTools", "Fit chart size"));
    tools.Save = action("actChartSave", QCoreApplication::translate("TChartTools", "Save chart as image"));
    tools.Bar->addAction(tools.ZoomIn);
    tools.Bar->addAction(tools.ZoomOut);
    tools.Bar->addAction(tools.DefSize);
    tools.Bar->addSeparator();
    tools.Bar->addAction(tools.Save);
    return tools;
}

} // namespace ChartTools
