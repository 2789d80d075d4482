#include "TTestSession.h"
#include "cItemCustomScale.h"
#include "frmAttributeWeight.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

constexpr int TestScale = 2;
constexpr int InactiveType = 304;
constexpr int DeactivatedType = 305;

} // namespace

// The weighing panel on a fresh database: which types its combo offers and when it may be changed, and the manual
// tare.
class TestAttributeWeight : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;

    static QList<int> Offered(const TFormAttributeWeight &panel)
    {
        QList<int> ids;
        for (int i = 0; i < panel.cmbElemType->count(); ++i)
            ids << panel.cmbElemType->itemData(i).toInt();
        return ids;
    }

private slots:
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        // The test scale: the built-in type (linked active), a type whose link is no longer active and a type
        // deactivated itself (deleted while in use) whose link is still active.
        QVERIFY(m_session->Exec(u"insert into WEIGHT_TYPES (ID, NAME) values (?, 'Old')"_qs, {InactiveType}));
        QVERIFY(m_session->Exec(u"insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, "
                                "IS_DEFAULT, IS_SERIES) values (?, ?, ?, 0, 0, 0)"_qs,
                                {InactiveType, TestScale, InactiveType}));
        QVERIFY(m_session->Exec(u"insert into WEIGHT_TYPES (ID, NAME, IS_ACTIVE) values (?, 'Kept', 0)"_qs,
                                {DeactivatedType}));
        QVERIFY(m_session->Exec(u"insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, "
                                "IS_DEFAULT, IS_SERIES) values (?, ?, ?, 1, 0, 0)"_qs,
                                {DeactivatedType, TestScale, DeactivatedType}));
    }
    void cleanup() { m_session.reset(); }

    // A new weighing is offered the types of the active links that are active themselves; a stored weighing keeps
    // its own type besides, and the type of a stored weighing that has one is fixed. A new weighing does not keep a
    // type that is not offered.
    void offeredTypes_data()
    {
        QTest::addColumn<bool>("builtInActive");
        QTest::addColumn<int>("weighingId");
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("chosen");
        QTest::newRow("new weighing") << true << 0 << 0 << QList<int>{1} << true << 0;
        QTest::newRow("new weighing, no active link") << false << 0 << 0 << QList<int>() << true << 0;
        QTest::newRow("stored with an inactive link")
            << true << 7 << InactiveType << QList<int>{1, InactiveType} << false << InactiveType;
        QTest::newRow("stored, no active link")
            << false << 7 << InactiveType << QList<int>{InactiveType} << false << InactiveType;
        QTest::newRow("stored with a deactivated type")
            << true << 7 << DeactivatedType << QList<int>{1, DeactivatedType} << false << DeactivatedType;
        QTest::newRow("stored without a type") << true << 7 << 0 << QList<int>{1} << true << 0;
        QTest::newRow("new weighing with a type of an inactive link")
            << true << 0 << InactiveType << QList<int>{1} << true << 0;
        QTest::newRow("new weighing with a deactivated type")
            << true << 0 << DeactivatedType << QList<int>{1} << true << 0;
        QTest::newRow("new weighing with an offered type") << true << 0 << 1 << QList<int>{1} << true << 1;
    }
    void offeredTypes()
    {
        QFETCH(bool, builtInActive);
        QFETCH(int, weighingId);
        QFETCH(int, typeId);
        QFETCH(QList<int>, offered);
        QFETCH(bool, enabled);
        QFETCH(int, chosen);
        if (!builtInActive)
            QVERIFY(m_session->Exec(u"update SCALE_WEIGHT_TYPES set IS_ACTIVE = 0 where ID_SCALE = ?"_qs, {TestScale}));
        TCustomScale scale;
        scale.SetId(TestScale);
        scale.WeightingItem()->SetId(weighingId);
        scale.WeightingItem()->SetIdWeightingType(typeId);
        TFormAttributeWeight panel(nullptr, &scale, true);
        QCOMPARE(Offered(panel), offered);
        QCOMPARE(panel.cmbElemType->isEnabled(), enabled);
        QCOMPARE(panel.cmbElemType->currentData().toInt(), chosen);
        QCOMPARE(scale.WeightingItem()->IdWeightingType(), chosen);
    }

    // The tare's decimals follow the scale's Accuracy 0 to 4, any other gives 2; no spin buttons, up to 99999.
    void tareDecimals_data()
    {
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0") << 0 << 0 << u"0"_qs;
        QTest::newRow("1") << 1 << 1 << u"0.0"_qs;
        QTest::newRow("3") << 3 << 3 << u"0.000"_qs;
        QTest::newRow("4") << 4 << 4 << u"0.0000"_qs;
        QTest::newRow("7") << 7 << 2 << u"0.00"_qs;
        QTest::newRow("-1") << -1 << 2 << u"0.00"_qs;
    }
    void tareDecimals()
    {
        QFETCH(int, accuracy);
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        TCustomScale scale;
        scale.SetId(TestScale);
        scale.SetAccuracy(accuracy);
        TFormAttributeWeight panel(nullptr, &scale, true);
        QCOMPARE(panel.seTare->decimals(), decimals);
        QCOMPARE(panel.seTare->locale().toString(0.0, 'f', decimals), shown);
        QCOMPARE(panel.seTare->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(panel.seTare->maximum(), 99999.0);
    }

    // The manual tare: an empty edit counts 0, a hidden tare gives 0 and no focus; ResetValue(true) zeroes it and
    // keeps the chosen type, ResetValue(false) keeps both.
    void manualTare()
    {
        TCustomScale scale;
        scale.SetId(TestScale);
        TFormAttributeWeight panel(nullptr, &scale, true);
        panel.show();
        QVERIFY(panel.ChooseWeightingType(1));
        panel.seTare->setValue(12.5);
        QCOMPARE(panel.ManualTare(), 12.5);
        panel.ResetValue(false);
        QCOMPARE(panel.ManualTare(), 12.5);
        panel.seTare->findChild<QLineEdit *>()->clear();
        QCOMPARE(panel.ManualTare(), 0.0);
        panel.seTare->setValue(3);
        panel.ResetValue(true);
        QCOMPARE(panel.seTare->value(), 0.0);
        QCOMPARE(scale.WeightingItem()->IdWeightingType(), 1);
        QCOMPARE(panel.cmbElemType->currentData().toInt(), 1);

        TFormAttributeWeight hidden(nullptr, &scale, false);
        hidden.show();
        hidden.seTare->setValue(4);
        QVERIFY(!hidden.lblTare->isVisible());
        QCOMPARE(hidden.ManualTare(), 0.0);
        QVERIFY(!hidden.FocusTare());
        QVERIFY(!hidden.FocusEditor());
    }
};

QTEST_MAIN(TestAttributeWeight)
#include "TestAttributeWeight.moc"
