#include "ManagementTestKit.h"
#include "TTestSession.h"
#include "TTestSpreadsheet.h"
#include "cItemScale.h"
#include "cManagerScales.h"
#include "frmWeightingSeries.h"
#include "uGridExport.h"
#include "uHelpFunctions.h"
#include "uItemDbBase.h"
#include "uMessageKeys.h"
#include "uNoDataText.h"
#include "uReportTable.h"
#include "uSeriesGroupProxy.h"
#include "uSeriesReportBuilder.h"

#include <QAbstractItemModelTester>
#include <QChart>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QSizeGrip>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QValueAxis>

#include <memory>

namespace {

// The series report from fixed rows (series name, weighing date, net, axles, scale name), as the report builder would
// make it from the weighings of the chosen series.
class TFixtureBuilder : public TSeriesReportBuilder
{
public:
    TFixtureBuilder() { Register(this); }

    void BuildSeriesReport(int, const TObjectList<TItemDBBase> &series, int, TReportTable &table) override
    {
        ++Calls;
        QStringList chosen;
        for (const TItemDBBase *item : series)
            chosen << item->Name();
        table.Open({{TReportTable::FieldName(-8), QMetaType::fromType<QString>(), u"Series"_qs},
                    {TReportTable::FieldName(-2), QMetaType::fromType<QDateTime>(), u"Date"_qs},
                    {TReportTable::FieldName(-3), QMetaType::fromType<double>(), u"Net"_qs},
                    {TReportTable::FieldName(312), QMetaType::fromType<int>(), u"Axles"_qs},
                    {TReportTable::FieldName(-6), QMetaType::fromType<QString>(), u"Scale"_qs}});
        for (const QVariantList &row : Rows)
            if (chosen.contains(row.first().toString()))
                table.AppendRow(row);
    }

    QList<QVariantList> Rows;
    int Calls = 0;
};

QDateTime At(int day, int hour)
{
    return QDateTime(QDate(2026, 1, day), QTime(hour, 0));
}

} // namespace

// The weighing series window: the checks before a refresh, the grid grouped by series with its sums, the chart's
// lines and axes, and the X axis choices following the weighing type.
class TestFormWeightingSeries : public TManagementWindowTest
{
    Q_OBJECT

    std::unique_ptr<TFixtureBuilder> m_builder;
    std::unique_ptr<QAbstractItemModelTester> m_groupTester;
    std::unique_ptr<QAbstractItemModelTester> m_comboTester;

    void Exec(const QString &sql, const QVariantList &values = {})
    {
        QVERIFY2(m_session->Exec(sql, values), qPrintable(m_session->Failure() + u" in "_qs + sql));
    }

    void SeriesTypes()
    {
        Exec(u"insert into SCALES (ID, NAME) values (301, 'Wjazd')"_qs);
        Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (312, 'Axles', 11)"_qs);
        Exec(u"insert into WEIGHT_TYPES (ID, NAME) values (301, 'Trucks')"_qs);
        Exec(u"insert into WEIGHT_TYPES (ID, NAME) values (302, 'Bags')"_qs);
        Exec(u"insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
             "values (301, 302, 312, 1)"_qs);
        for (int type : {301, 302})
            Exec(u"insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, IS_DEFAULT, IS_SERIES) "
                 "values (?, 301, ?, 1, 0, 1)"_qs,
                 {type, type});
    }

    TFormWeightingSeries *Open()
    {
        TFormWeightingSeries *window = TFormWeightingSeries::Instance();
        m_groupTester = std::make_unique<QAbstractItemModelTester>(
            window->GroupProxy(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_comboTester = std::make_unique<QAbstractItemModelTester>(
            window->chCmbSeries->Items(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        window->show();
        return window;
    }

    static void Tick(TFormWeightingSeries *window, const QStringList &names)
    {
        QStandardItemModel *items = window->chCmbSeries->Items();
        for (int row = 0; row < items->rowCount(); ++row)
            window->chCmbSeries->SetChecked(row, names.contains(items->item(row)->text()));
    }

    static QList<QLineSeries *> Lines(TFormWeightingSeries *window)
    {
        QList<QLineSeries *> lines;
        for (QAbstractSeries *series : window->Chart()->series())
            if (auto *line = qobject_cast<QLineSeries *>(series))
                lines << line;
        return lines;
    }

private slots:
    void init()
    {
        QVERIFY2(StartWindows(), qPrintable(m_session->Error()));
        m_builder = std::make_unique<TFixtureBuilder>();
        m_builder->Rows = {{u"S-1"_qs, At(5, 8), 10.5, 2, u"Wjazd"_qs},
                           {u"S-2"_qs, At(5, 9), 7.0, 3, u"Wjazd"_qs},
                           {u"S-1"_qs, At(6, 8), 20.25, 4, u"Wjazd"_qs},
                           {u"S-2"_qs, At(6, 9), 1.0, 2, u"Gone"_qs}};
        Exec(u"insert into WEIGHT_SERIES (ID, NAME, IS_ACTIVE) values (301, 'S-1', 1)"_qs);
        Exec(u"insert into WEIGHT_SERIES (ID, NAME, IS_ACTIVE) values (302, 'S-2', 0)"_qs);
        Exec(u"insert into WEIGHT_SERIES (ID, NAME, IS_ACTIVE) values (303, 'Empty', 1)"_qs);
    }
    void cleanup()
    {
        m_groupTester.reset();
        m_comboTester.reset();
        delete TFormWeightingSeries::Existing();
        m_builder.reset();
        StopWindows();
    }

    // Without a series weighing type the boxes stay empty and a refresh asks for the type first, then, with a type,
    // for the series; nothing is built.
    void refreshChecks()
    {
        TFormWeightingSeries *window = Open();
        QCOMPARE(window->cmbWeightingType->count(), 0);
        QCOMPARE(window->cmbAxisX->count(), 0);
        // Inactive series are offered as well.
        QCOMPARE(window->chCmbSeries->count(), 3);
        QCOMPARE(window->chCmbSeries->lineEdit()->text(), u"---"_qs);
        // The empty grid says so, like the other grids.
        QCOMPARE(NoDataText::Of(window->gridWeightings), strtxtNoData);
        window->actElemRefresh->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtFormWeightingSeries001)});
        m_groupTester.reset();
        m_comboTester.reset();
        delete window;

        SeriesTypes();
        window = Open();
        QCOMPARE(window->cmbWeightingType->currentData().toInt(), 301);
        window->actElemRefresh->trigger();
        QCOMPARE(m_log->Take(), QStringList{TMessageLog::Of(TAppMessageKind::Warning, strtxtFormWeightingSeries004)});
        QCOMPARE(m_builder->Calls, 0);

        // The box names what is ticked; Delete clears the ticks.
        Tick(window, {u"S-1"_qs, u"S-2"_qs});
        const QString ticked = window->chCmbSeries->itemText(0) == u"S-1"_qs ? u"S-1;S-2"_qs : u"S-2;S-1"_qs;
        QCOMPARE(window->chCmbSeries->lineEdit()->text(), ticked);
        // A click in the open list ticks without closing it; the list can be resized.
        window->chCmbSeries->showPopup();
        QAbstractItemView *list = window->chCmbSeries->view();
        QVERIFY(list->isVisible());
        QVERIFY(list->parentWidget()->findChild<QSizeGrip *>());
        // Every series shows in the open list, not one at a time.
        QVERIFY2(list->height() >= 3 * list->sizeHintForRow(0), qPrintable(QString::number(list->height())));
        const int empty = window->chCmbSeries->findText(u"Empty"_qs);
        const QPointF at = list->visualRect(list->model()->index(empty, 0)).center();
        QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &release);
        QVERIFY(window->chCmbSeries->IsChecked(empty));
        QVERIFY(list->isVisible());
        window->chCmbSeries->hidePopup();
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(window->chCmbSeries, &del);
        QCOMPARE(window->chCmbSeries->lineEdit()->text(), u"---"_qs);
        // Ticking the item the box stands on after another one keeps both names.
        QCOMPARE(window->chCmbSeries->currentIndex(), 0);
        window->chCmbSeries->SetChecked(1, true);
        window->chCmbSeries->SetChecked(0, true);
        QCOMPARE(window->chCmbSeries->lineEdit()->text(),
                 window->chCmbSeries->itemText(0) + u';' + window->chCmbSeries->itemText(1));
    }

    // Grouped: one group row per series with the net sum and average, the series column hidden; not grouped, the rows
    // stay flat with the series column shown.
    void grid()
    {
        SeriesTypes();
        TFormWeightingSeries *window = Open();
        Tick(window, {u"S-1"_qs, u"S-2"_qs});
        window->chbGroupSeries->setChecked(true);
        window->actElemRefresh->trigger();
        QCOMPARE(m_log->Take(), QStringList());
        TSeriesGroupProxy *groups = window->GroupProxy();
        QCOMPARE(groups->rowCount(), 2);
        const QModelIndex first = groups->index(0, 0);
        QCOMPARE(groups->rowCount(first), 2);
        QCOMPARE(first.data(TSeriesGroupProxy::RoleGroupSum).toDouble(), 30.75);
        QCOMPARE(first.data(TSeriesGroupProxy::RoleGroupAverage).toDouble(), 15.375);
        const QString text = first.data().toString();
        QVERIFY(text.contains(u"S-1"_qs));
        QCOMPARE(groups->index(1, 0).data(TSeriesGroupProxy::RoleGroupSum).toDouble(), 8.0);
        // The group rows show their text although the series column they stand for is hidden.
        window->resize(900, 400);
        const QImage shown = window->gridWeightings->viewport()->grab().toImage();
        const QRect groupRow = window->gridWeightings->visualRect(groups->index(0, 1));
        int marked = 0;
        for (int x = 0; x < shown.width(); ++x)
            for (int y = groupRow.top(); y <= groupRow.bottom(); ++y)
                marked += shown.pixelColor(x, y) != shown.pixelColor(shown.width() - 1, y) ? 1 : 0;
        QVERIFY(marked > 0);
        QVERIFY(window->gridWeightings->isColumnHidden(0));
        QCOMPARE(groups->index(1, 2, groups->index(0, 0)).data(Qt::EditRole).toDouble(), 20.25);

        window->chbGroupSeries->setChecked(false);
        window->actElemRefresh->trigger();
        QCOMPARE(groups->rowCount(), 4);
        QCOMPARE(groups->rowCount(groups->index(0, 0)), 0);
        QVERIFY(!window->gridWeightings->isColumnHidden(0));
        QCOMPARE(m_builder->Calls, 2);
    }

    // A group row writes its sums as its rows write their weights: at the scale's decimals, with its unit. A group
    // of weighings of two scales, one not configured here, takes the grid's general format without a unit.
    void groupRowsFollowTheScalesFormat_data()
    {
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("average");
        const QString point = THelpFunctions::NumberLocale().decimalPoint();
        QTest::newRow("three decimals, kg")
            << 3 << 23 << u"30"_qs + point + u"750 kg"_qs << u"15"_qs + point + u"375 kg"_qs;
        QTest::newRow("one decimal, kg") << 1 << 23 << u"30"_qs + point + u"8 kg"_qs << u"15"_qs + point + u"4 kg"_qs;
        QTest::newRow("no decimals, no unit") << 0 << 0 << u"31"_qs << u"15"_qs;
    }
    void groupRowsFollowTheScalesFormat()
    {
        QFETCH(int, accuracy);
        QFETCH(int, unit);
        QFETCH(QString, sum);
        QFETCH(QString, average);
        SeriesTypes();
        TScale *scale = TManagerScales::Instance()->FindScale(301);
        QVERIFY(scale);
        scale->SetAccuracy(accuracy);
        scale->SetIdUnit(unit);
        TFormWeightingSeries *window = Open();
        Tick(window, {u"S-1"_qs, u"S-2"_qs});
        window->chbGroupSeries->setChecked(true);
        window->actElemRefresh->trigger();
        TSeriesGroupProxy *groups = window->GroupProxy();
        QCOMPARE(groups->rowCount(), 2);
        const auto summaries = [](const QString &sumText, const QString &averageText) {
            return QString(strtxtFormWeightingSeries002).replace(u"0.0000"_qs, sumText) + u"    "_qs +
                   QString(strtxtFormWeightingSeries003).replace(u"0.0000"_qs, averageText);
        };
        const QString oneScale = groups->index(0, 0).data().toString();
        QVERIFY2(oneScale.endsWith(summaries(sum, average)), qPrintable(oneScale));
        // Its rows show the same unit.
        QCOMPARE(groups->index(0, 2, groups->index(0, 0)).data().toString().endsWith(u" kg"_qs), unit > 0);
        const QString twoScales = groups->index(1, 0).data().toString();
        QVERIFY2(twoScales.endsWith(summaries(u"8"_qs, u"4"_qs)), qPrintable(twoScales));
    }

    // The list file tells each row's series: grouped, the rows come group after group with the series column
    // first, although the grid shows the series in its group rows. Weights are written as the grid shows them, at
    // the scale's decimals with its unit, in the spreadsheet as numbers; in a TXT file separated by the comma of a
    // language that writes "10,50", with a point, so that the row keeps its columns.
    void savesTheList_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("grouping");
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("separatorId");
        const QStringList grouped = {u"S-1"_qs, u"S-1"_qs, u"S-2"_qs, u"S-2"_qs};
        const QStringList flat = {u"S-1"_qs, u"S-2"_qs, u"S-1"_qs, u"S-2"_qs};
        const QLocale polish(QLocale::Polish, QLocale::Poland);
        QTest::newRow("csv grouped") << u"list.csv"_qs << true << grouped << QLocale() << 1;
        QTest::newRow("csv") << u"list.csv"_qs << false << flat << QLocale() << 1;
        QTest::newRow("txt grouped") << u"list.txt"_qs << true << grouped << QLocale() << 1;
        QTest::newRow("txt") << u"list.txt"_qs << false << flat << QLocale() << 1;
        QTest::newRow("txt, comma, Polish") << u"list.txt"_qs << false << flat << polish << 2;
        QTest::newRow("txt, semicolon, Polish") << u"list.txt"_qs << false << flat << polish << 1;
        QTest::newRow("xls grouped") << u"list.xls"_qs << true << grouped << QLocale() << 1;
        QTest::newRow("xls") << u"list.xls"_qs << false << flat << QLocale() << 1;
    }
    void savesTheList()
    {
        QFETCH(QString, file);
        QFETCH(bool, grouping);
        QFETCH(QStringList, series);
        QFETCH(QLocale, locale);
        QFETCH(int, separatorId);
        SeriesTypes();
        TScale *scale = TManagerScales::Instance()->FindScale(301);
        QVERIFY(scale);
        scale->SetAccuracy(2);
        scale->SetIdUnit(23);
        TFormWeightingSeries *window = Open();
        Tick(window, {u"S-1"_qs, u"S-2"_qs});
        window->chbGroupSeries->setChecked(grouping);
        window->actElemRefresh->trigger();
        const QString path = m_session->Data->Path() + file;
        SetListPathChooser([path](QWidget *, const QString &) { return path; });
        QString point;
        {
            const TExportFormatScope format(separatorId, locale);
            window->actSaveList->trigger();
            point = THelpFunctions::NumberLocale().decimalPoint();
        }
        SetListPathChooser({});
        QCOMPARE(m_log->Take(), QStringList());
        const QChar separator = separatorId == 2 ? u',' : u';';

        // Each row as its cells' texts; the first row the captions.
        QList<QStringList> rows;
        if (file.endsWith(u".xls"_qs)) {
            const QJsonArray sheet = ReadBackSpreadsheet(path).at(0).toObject().value(u"rows"_qs).toArray();
            for (const QJsonValue &row : sheet) {
                QStringList cells;
                for (const QJsonValue &cell : row.toArray())
                    cells << cell.toArray().at(1).toVariant().toString();
                rows << cells;
            }
        } else {
            QFile text(path);
            QVERIFY(text.open(QIODevice::ReadOnly));
            const QString content = QString::fromUtf8(text.readAll());
            for (QString line : content.split(u"\r\n"_qs, Qt::SkipEmptyParts))
                rows << line.remove(u'"').split(separator);
        }
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.at(0).value(0), u"Series"_qs);
        QCOMPARE(rows.at(0).count(u"Series"_qs), 1);
        const int net = rows.at(0).indexOf(u"Net"_qs);
        QVERIFY(net > 0);
        QStringList written;
        for (int row = 1; row < rows.size(); ++row)
            written << rows.at(row).value(0);
        QCOMPARE(written, series);
        for (const QStringList &row : std::as_const(rows))
            QCOMPARE(row.size(), rows.at(0).size());
        const bool numbers = file.endsWith(u".xls"_qs);
        const QString pointWritten = point == QString(separator) ? u"."_qs : point;
        QCOMPARE(rows.at(1).value(net), numbers ? u"10.5"_qs : u"10"_qs + pointWritten + u"50 kg"_qs);
        // A scale not configured here: the grid's general format, no unit.
        QCOMPARE(rows.at(4).value(net), numbers ? u"1.0"_qs : u"1"_qs);
    }

    // The chart: one line per series with points (none for a series without weighings, nor a legend entry), dates
    // along the bottom for the weighing date, numbers otherwise; a type change resets the X axis without loading.
    void chart()
    {
        SeriesTypes();
        TFormWeightingSeries *window = Open();
        window->cmbWeightingType->setCurrentIndex(window->cmbWeightingType->findData(302));
        QCOMPARE(window->cmbAxisX->count(), 3);
        QCOMPARE(window->cmbAxisX->currentData().toInt(), -1);
        window->pcMainWeightings->setCurrentIndex(TFormWeightingSeries::PageCharts);
        QVERIFY(window->itemAxisX->isVisible());
        QVERIFY(!window->itemGroupSeries->isVisible());
        QVERIFY(!window->actSaveList->isVisible());
        Tick(window, {u"S-1"_qs, u"Empty"_qs, u"S-2"_qs});
        window->actElemRefresh->trigger();
        QList<QLineSeries *> lines = Lines(window);
        QCOMPARE(lines.size(), 2);
        // The lines follow the order of the list; S-1's line is found by its name.
        if (lines.at(0)->name() != u"S-1"_qs)
            lines.swapItemsAt(0, 1);
        QCOMPARE(lines.at(0)->name(), u"S-1"_qs);
        QCOMPARE(lines.at(1)->name(), u"S-2"_qs);
        QCOMPARE(lines.at(0)->points(), (QList<QPointF>{{1, 10.5}, {2, 20.25}}));
        QVERIFY(lines.at(0)->pointsVisible());
        QVERIFY(lines.at(0)->color() != lines.at(1)->color());
        QCOMPARE(window->Chart()->legend()->markers().size(), 2);
        // The legend entry hides the line and shows it again.
        emit window->Chart()->legend()->markers(lines.at(0)).first()->clicked();
        QVERIFY(!lines.at(0)->isVisible());
        emit window->Chart()->legend()->markers(lines.at(0)).first()->clicked();
        QVERIFY(lines.at(0)->isVisible());
        auto *count = qobject_cast<QValueAxis *>(window->Chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(count);
        QCOMPARE(count->titleText(), window->cmbAxisX->itemText(0));
        // Set up as the weighings chart: no axis or grid lines, points of 3 x 3 pixels; the count of weighings
        // ticks on whole numbers.
        for (QAbstractAxis *axis : window->Chart()->axes())
            QVERIFY(!axis->isLineVisible() && !axis->isGridLineVisible() && !axis->isMinorGridLineVisible());
        QCOMPARE(lines.at(0)->markerSize(), 3.0);
        QCOMPARE(count->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(count->tickInterval(), 1.0);
        QCOMPARE(count->labelFormat(), u"%.0f"_qs);
        count->setRange(0, 95);
        QCOMPARE(count->tickInterval(), 10.0);

        window->cmbAxisX->setCurrentIndex(window->cmbAxisX->findData(-2));
        window->actElemRefresh->trigger();
        auto *dates = qobject_cast<QDateTimeAxis *>(window->Chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(dates);
        lines = Lines(window);
        if (lines.at(0)->name() != u"S-1"_qs)
            lines.swapItemsAt(0, 1);
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(lines.at(0)->points().at(0).x())), At(5, 8));
        QVERIFY(dates->min() <= At(5, 8) && dates->max() >= At(6, 8));

        const int calls = m_builder->Calls;
        window->cmbWeightingType->setCurrentIndex(window->cmbWeightingType->findData(301));
        QCOMPARE(window->cmbAxisX->count(), 2);
        QCOMPARE(window->cmbAxisX->currentData().toInt(), -1);
        QCOMPARE(m_builder->Calls, calls);
        QCOMPARE(Lines(window).size(), 2);
    }
};

QTEST_MAIN(TestFormWeightingSeries)
#include "TestFormWeightingSeries.moc"
