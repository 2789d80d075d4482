/*
 * Checks the arithmetic and the bookkeeping of a scale that owns the weighing in progress. The
 * piece count is a mass divided by the unit mass held in that weighing, rounded by a mode held in
 * the scale. The remaining tests follow what passes from the scale to its weighing, how the
 * smallest weight is kept, and how changes in the weighing or its attribute values show up on the
 * scale.
 */
#include "cItemCustomScale.h"

#include <QTest>

#include <limits>

// The run-time scale: the piece count, the scale id of its weighing, the minimum-weight tracker and whether the
// weighing was changed.
class TestItemCustomScale : public QObject
{
    Q_OBJECT

private slots:
    // Most rows use 10 / 4 = 2.5, where the modes differ: nearest takes the even 2, up gives 3 and
    // down gives 2. With 14 / 4 = 3.5 the even neighbour is 4. Rounding -0.25 up yields a negative
    // zero, which must print without its sign.
    void pieceCount_data()
    {
        QTest::addColumn<bool>("calibrated");
        QTest::addColumn<double>("unitMass");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<double>("mass");
        QTest::addColumn<QString>("text");
        QTest::newRow("nearest, half to even") << true << 4.0 << 1 << 10.0 << "2";
        QTest::newRow("up") << true << 4.0 << 2 << 10.0 << "3";
        QTest::newRow("down") << true << 4.0 << 3 << 10.0 << "2";
        QTest::newRow("other rounds as nearest") << true << 4.0 << 0 << 10.0 << "2";
        QTest::newRow("nearest 14 / 4") << true << 4.0 << 1 << 14.0 << "4";
        QTest::newRow("negative mass") << true << 4.0 << 1 << -10.0 << "-2";
        QTest::newRow("small negative up is 0") << true << 4.0 << 2 << -1.0 << "0";
        QTest::newRow("not calibrated") << false << 4.0 << 1 << 10.0 << "---";
        QTest::newRow("unit mass 0") << true << 0.0 << 1 << 10.0 << "---";
        // The division overflows to infinity, so the result is dashes, just as for a unit mass of
        // 0.
        QTest::newRow("tiny unit mass") << true << std::numeric_limits<double>::denorm_min() << 1 << 1e300 << "---";
        // 1e12 / 1e-9 is 1e21, beyond a 64-bit integer, and is still written in full digits
        // without an exponent.
        QTest::newRow("huge count") << true << 1e-9 << 1 << 1e12 << "1000000000000000000000";
    }

    void pieceCount()
    {
        QFETCH(bool, calibrated);
        QFETCH(double, unitMass);
        QFETCH(int, rounding);
        QFETCH(double, mass);
        QFETCH(QString, text);
        TCustomScale scale;
        scale.SetIdCountingRound(rounding);
        scale.WeightingItem()->IsCalibrated = calibrated;
        scale.WeightingItem()->UnitMass = unitMass;
        QCOMPARE(scale.FormatPieceCount(mass), text);
    }

    void scaleIdAndTracker()
    {
        TCustomScale scale;
        QCOMPARE(scale.MinimumWeight, 999999999.0);
        QVERIFY(scale.ListAttributeValues.IsEmpty());
        // Setting the id also passes it to the weighing. Taking over a configured scale below does
        // not: the scale becomes 9 while its weighing stays at 5.
        scale.SetId(5);
        QCOMPARE(scale.WeightingItem()->IdScale(), 5);
        QCOMPARE(scale.property("WeightingItem").value<TCustomWeighting *>(), scale.WeightingItem());

        TScale configured;
        configured.SetId(9);
        configured.SetName(QStringLiteral("Gate"));
        scale.AssignScale(configured);
        QCOMPARE(scale.Id(), 9);
        QCOMPARE(scale.Name(), QStringLiteral("Gate"));
        QCOMPARE(scale.WeightingItem()->IdScale(), 5);

        // With false the tracker keeps the smaller value, so 20 after 12.5 changes nothing. With
        // true it returns to its starting value and the 3 passed along is not recorded.
        scale.TrackMinimumWeight(false, 12.5);
        scale.TrackMinimumWeight(false, 20);
        QCOMPARE(scale.MinimumWeight, 12.5);
        scale.TrackMinimumWeight(true, 3);
        QCOMPARE(scale.MinimumWeight, 999999999.0);

        scale.WeightingItem()->AddPhoto(1, QStringLiteral("a.jpg"), 1);
        scale.ClearPhotos();
        QVERIFY(scale.WeightingItem()->Photos.IsEmpty());
    }

    void weighingModified()
    {
        TCustomScale scale;
        for (int i = 0; i < 2; ++i)
            scale.ListAttributeValues.Add(new TWeightingAttribTypeValue());
        // Both the weighing and the values are cleared first, as a flag left on any of them would
        // make the scale report a change.
        scale.WeightingItem()->SetIsModified(false);
        for (TWeightingAttribTypeValue *value : scale.ListAttributeValues)
            value->SetIsModified(false);
        QVERIFY(!scale.IsWeighingModified());
        // Changing the second value shows that the scan does not stop at the first.
        scale.ListAttributeValues.At(1)->SetAttrValue(3);
        QVERIFY(scale.IsWeighingModified());
        scale.ListAttributeValues.At(1)->SetIsModified(false);
        // The attribute flag is cleared before this, so the weighing alone must be what reports
        // the change.
        scale.WeightingItem()->SetValueGross(0);
        QVERIFY(scale.IsWeighingModified());
    }
};

QTEST_MAIN(TestItemCustomScale)
#include "TestItemCustomScale.moc"
