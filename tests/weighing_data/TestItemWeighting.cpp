/*
 * Covers weighing records from single setters up to the grid that lists their changes. Two marking
 * rules stand side by side: measured values mark the record whenever they are set, other fields
 * only when they differ. The weighing in progress adds public fields, photo lists and its own grid
 * sources, which must all start empty. Search and series records are mostly plain fields, tested
 * through their property names as well.
 */
#include "cItemWeighingSeries.h"
#include "cItemWeighting.h"
#include "cItemWeightingType.h"

#include <QAbstractItemModelTester>
#include <QTest>

// The weighing records: which setters mark modified, the defaults of the weighing being taken, the read-only
// history grid, snapshots, and the search and series records.
class TestItemWeighting : public QObject
{
    Q_OBJECT

private slots:
    void settersAndTheModifiedFlag()
    {
        TWeighting weighting;
        // These three values are the baseline that the repeated calls below are compared with.
        weighting.SetIdScale(2);
        weighting.SetNbr(QStringLiteral("12/2026"));
        weighting.SetValueGross(10.5);
        weighting.SetIsModified(false);
        // The values mark on every call, even with the same number.
        weighting.SetValueGross(10.5);
        QVERIFY(weighting.IsModified());
        weighting.SetIsModified(false);
        weighting.SetValueGross(10.5);
        QVERIFY(weighting.IsModified());
        weighting.SetIsModified(false);
        // The others only on a change; texts compare exactly.
        weighting.SetIdScale(2);
        weighting.SetNbr(QStringLiteral("12/2026"));
        // False and an empty text are what a new record already holds, so setting them is no
        // change.
        weighting.SetIsHandTare(false);
        weighting.SetSeriesName(QString());
        QVERIFY(!weighting.IsModified());
        // A trailing blank is enough to count as a change here; nothing is stripped.
        weighting.SetNbr(QStringLiteral("12/2026 "));
        QVERIFY(weighting.IsModified());
        weighting.SetIsModified(false);
        // Writing by property name reaches the same marking as a direct setter call.
        weighting.setProperty("AlibiNbr", 7);
        QVERIFY(weighting.IsModified());
        QCOMPARE(weighting.AlibiNbr(), 7);
    }

    void theWeighingBeingTaken()
    {
        TCustomWeighting weighting;
        // The calibration amount starts at 1, unlike the other numbers here, which start at 0.
        QCOMPARE(weighting.CountingCalibAmount, 1);
        QCOMPARE(weighting.property("CountingCalibAmount").toInt(), 1);
        QCOMPARE(weighting.SavedId, 0);
        QCOMPARE(weighting.UnitMass, 0.0);
        QVERIFY(!weighting.IsCalibrated && !weighting.HasHistory);
        QCOMPARE(weighting.ValueNet(), 0.0);
        QVERIFY(weighting.Nbr().isEmpty() && weighting.SeriesName().isEmpty());
        QVERIFY(weighting.Photos.IsEmpty() && weighting.Pictures.IsEmpty() && weighting.History.IsEmpty());
        QCOMPARE(weighting.HistoryDataSource.rowCount(), 0);
        QCOMPARE(weighting.PicturesDataSource.rowCount(), 0);

        // A snapshot keeps its flag when its type is set again.
        TPhotoDB *photo = weighting.AddPhoto(2, QStringLiteral("/tmp/cam_2.jpg"), 1);
        // A new snapshot starts out marked. The third argument of the call above is its type,
        // which is why setting type 1 again below changes nothing.
        QVERIFY(photo->IsModified());
        photo->SetIsModified(false);
        photo->SetPhotoType(1);
        photo->SetFilePath(QStringLiteral("/tmp/cam_2.jpg"));
        QVERIFY(!photo->IsModified());
        photo->SetPhotoType(2);
        QVERIFY(photo->IsModified());
    }

    void historyGridIsReadOnly()
    {
        TObjectList<TWeightingHistoryItem> history;
        TDataSourceWeightingsHistory source(&history);
        new QAbstractItemModelTester(&source, QAbstractItemModelTester::FailureReportingMode::QtTest, &source);
        auto *item = new TWeightingHistoryItem();
        item->Id = 9;
        item->EditDate = QDateTime(QDate(2026, 3, 9), QTime(8, 0));
        item->IdEditor = 1;
        item->IdAttributeType = 305;
        item->ValueText = QStringLiteral("ACME");
        // The item goes straight into the list, which the source cannot notice by itself; the call
        // that follows announces it, and only then are rows read.
        history.Add(item);
        source.DataChanged();
        QCOMPARE(source.rowCount(), 1);
        QCOMPARE(source.columnCount(), 5);
        QCOMPARE(source.GetValue(0, HistoryColId).toInt(), 9);
        QCOMPARE(source.GetValue(0, HistoryColEditDate).toDateTime(), item->EditDate);
        QCOMPARE(source.GetValue(0, HistoryColValueText).toString(), QStringLiteral("ACME"));
        // Row 1 and column 5 are the first past the end of a grid with one row and five columns.
        // They and row -1 give an invalid variant rather than a crash.
        QVERIFY(!source.GetValue(-1, HistoryColId).isValid());
        QVERIFY(!source.GetValue(1, HistoryColId).isValid());
        QVERIFY(!source.GetValue(0, 5).isValid());
        QVERIFY(!(source.flags(source.index(0, HistoryColValueText)) & Qt::ItemIsEditable));
        QVERIFY(!source.setData(source.index(0, HistoryColValueText), QStringLiteral("x")));
        QCOMPARE(source.headerData(HistoryColEditDate, Qt::Horizontal).toString(), QStringLiteral("Date of change"));
    }

    void searchAndSeriesRecords()
    {
        TWeightingSearcher searcher;
        // A new search filters by dates but not by weighing number id, so the two switches do not
        // start alike.
        QVERIFY(searcher.property("WithDates").toBool());
        QVERIFY(!searcher.property("WithIdWeighting").toBool());
        QVERIFY(searcher.setProperty("SearchText", QStringLiteral("ACME")));
        QCOMPARE(searcher.SearchText, QStringLiteral("ACME"));

        TInputForRefreshList criteria;
        QCOMPARE(criteria.IdScale, 0);
        QVERIFY(criteria.setProperty("IdWeightingType", 3));
        QCOMPARE(criteria.IdWeightingType, 3);

        TWeighingSeries series;
        series.SetIsModified(false);
        // A new series is already disabled, so this does not mark it; enabling it below does.
        series.SetIsEnabled(false);
        QVERIFY(!series.IsModified());
        series.setProperty("IsEnabled", true);
        QVERIFY(series.IsModified() && series.IsEnabled());
        TItemWeighingSeries listed;
        QCOMPARE(listed.Position, 0);
        QVERIFY(listed.WeighingNbr.isEmpty());
    }
};

QTEST_MAIN(TestItemWeighting)
#include "TestItemWeighting.moc"
