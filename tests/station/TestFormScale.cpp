#include "TManualClock.h"
#include "TTestSession.h"
#include "Transmission.h"
#include "cItemCustomScale.h"
#include "cManagerCustomScale.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerWeightingSeries.h"
#include "frmAppMessages.h"
#include "frmAttributeSeriesID.h"
#include "frmAttributeWeight.h"
#include "frmScale.h"
#include "uClock.h"
#include "uMessageKeys.h"
#include "uTimer.h"
#include "uTypes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

constexpr int TestScale = 2;
constexpr int IndicatorScale = 301;
constexpr int UnitItem = 23;

// A driver whose reading the test sets; Push raises the change event as a consumed frame does.
class TSettableDriver : public TTransmission
{
    Q_OBJECT
public:
    using TTransmission::TTransmission;
    bool SendRequest() override { return true; }
    bool Connect() override
    {
        ++Connects;
        return true;
    }
    void Disconnect() override {}
    void Push(double gross, double net, int kind = 1, bool stable = true)
    {
        GrossValue = gross;
        NetValue = net;
        TareValue = gross - net;
        ValueKind = kind;
        IsStable = stable;
        IsWeightValid = true;
        IsCommunicationOk = true;
        IsOutOfRange = false;
        emit OnChange();
    }
    int Connects = 0;

protected:
    bool IsLinkOpen() const override { return true; }
    bool WriteToLink(const QByteArray &) override { return true; }
    void ReportLinkLost(const QString &) override {}
    bool Parse(const QByteArray &) override { return false; }
};

TTransmission *CreateSettable(TLink *, TClock *clock, QObject *parent)
{
    return new TSettableDriver(clock, parent);
}

const TDriverEntry SettableRows[] = {{5, TTransport::Serial, "TSettableDriver", &CreateSettable}};

} // namespace

// The scale window on a fresh database: the test scale storing through the station manager, the display and the
// request rules over a settable driver, and the station manager's checks and counting calibration.
class TestFormScale : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    std::unique_ptr<TManualClock> m_clock;
    QStringList m_messages;
    QList<int> m_printed;
    TManagerCustomScale::TReceiptPrinter m_receiptPrinter = TManagerCustomScale::ReceiptPrinter;

    int Count(const QString &sql) { return m_session->Scalar(sql).toInt(); }

    TScale *ActiveScale(int id)
    {
        for (TScale *scale : TManagerScales::Instance()->ActiveScales)
            if (scale->Id() == id)
                return scale;
        return nullptr;
    }

    std::unique_ptr<TFormScale> Open(int scaleId, bool printMode = false)
    {
        auto window = std::make_unique<TFormScale>(nullptr, scaleId, u"Scale"_qs, SettableRows, m_clock.get());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        if (TTransmission *driver = window->Driver())
            driver->IsPrintMode = printMode;
        window->show();
        QApplication::setActiveWindow(window.get());
        return window;
    }

    static TSettableDriver *DriverOf(const TFormScale &window)
    {
        return qobject_cast<TSettableDriver *>(window.Driver());
    }

private slots:
    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        m_clock = std::make_unique<TManualClock>(QDateTime(QDate(2026, 1, 15), QTime(10, 0)), false);
        m_messages.clear();
        m_printed.clear();
        SetAppMessageResponder([this](TAppMessageKind kind, const QString &text) {
            m_messages << QStringLiteral("%1 %2").arg(int(kind)).arg(text);
            return TFormAppMessages::ResultYes;
        });
        TManagerCustomScale::ReceiptPrinter = [this](int id, bool isSeries, bool direct) {
            QVERIFY(direct);
            m_printed << (isSeries ? -id : id);
        };
        QVERIFY(m_session->Exec(u"insert into SCALES (ID, NAME, DESCRIPTION) values (?, 'Indicator', '')"_qs,
                                {IndicatorScale}));
        QVERIFY(m_session->Exec(u"insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, "
                                "IS_DEFAULT, IS_SERIES) values (301, ?, 1, 1, 1, 0)"_qs,
                                {IndicatorScale}));
        TManagerScales *scales = TManagerScales::Instance();
        scales->GetActiveScales();
        TScale *test = scales->FindScale(TestScale);
        QVERIFY(test);
        test->SetIsActive(true);
        test->SetIdUnit(UnitItem);
        test->SetAccuracy(0);
        auto *active = new TScale();
        active->Assign(*test);
        scales->ActiveScales.Add(active);
        auto *indicator = new TScale();
        indicator->Assign(*test);
        indicator->SetId(IndicatorScale);
        indicator->SetIdMeasurer(5);
        indicator->SetIdMeasurerConnection(1);
        scales->ActiveScales.Add(indicator);
    }
    void cleanup()
    {
        TManagerCustomScale::ReceiptPrinter = m_receiptPrinter;
        SetAppMessageResponder({});
        FreeManagerCustomScale();
        m_session.reset();
        m_clock.reset();
    }

    // The test scale: the default type is chosen, the slider gives the net, Ctrl+Space stores at once, and each
    // store writes a new row.
    void testScaleStoresWithCtrlSpace()
    {
        auto window = Open(TestScale);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(window->Scale()->WeightingItem()->IdWeightingType(), 1);
        QVERIFY(!window->Driver());
        QVERIFY(window->trbNetValue->isVisible());
        window->trbNetValue->setValue(40);
        QCOMPARE(window->lblDisplayValue->text(), u"40"_qs);
        QVERIFY(window->focusWidget());
        QTest::keyClick(window->focusWidget(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(window->StatusText, strtxtFormScale001);
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("%1 %2").arg(int(TAppMessageKind::Saved)).arg(strtxtFormScale001)});
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS where ID_SCALE = 2 and VALUE_NET = 40 and ID_UNIT = 23 "
                       "and ID_WEIGHTING_TYPE = 1 and IS_HAND_TARE = 1 and ID_AUTHOR = 1"_qs),
                 1);
        QCOMPARE(window->Scale()->WeightingItem()->Id(), 0);
        window->StatusText.clear();
        window->actDoWeighting->trigger();
        QCOMPARE(window->StatusText, strtxtFormScale001);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), 2);
        QVERIFY(m_printed.isEmpty());
    }

    // A scale without a unit refuses the weighing with the station manager's message; nothing is stored.
    void noUnitIsRefused()
    {
        ActiveScale(TestScale)->SetIdUnit(0);
        auto window = Open(TestScale);
        window->actDoWeighting->trigger();
        QCOMPARE(window->StatusText, strtxtManagerCustomScale003);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), 0);
    }

    // What the display shows of a reading by the indicator's value kind.
    void display_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("net");
        QTest::addColumn<QString>("large");
        QTest::addColumn<QString>("small");
        QTest::addColumn<QString>("grossNet");
        QTest::newRow("net with tare") << 1 << 100.0 << u"100"_qs << u" 105"_qs << strtxtFormScale003;
        QTest::newRow("gross with tare") << 2 << 100.0 << u"105"_qs << u" 100"_qs << strtxtFormScale004;
        QTest::newRow("tare kind") << 3 << 100.0 << u"100"_qs << u" 105"_qs << strtxtFormScale003;
        QTest::newRow("net without tare") << 1 << 105.0 << u"105"_qs << QString() << strtxtFormScale003;
    }
    void display()
    {
        QFETCH(int, kind);
        QFETCH(double, net);
        QFETCH(QString, large);
        QFETCH(QString, small);
        QFETCH(QString, grossNet);
        auto window = Open(IndicatorScale);
        TSettableDriver *driver = DriverOf(*window);
        QVERIFY(driver);
        QCOMPARE(driver->Connects, 1);
        QVERIFY(!window->trbNetValue->isVisible());
        driver->Push(105, net, kind);
        QCOMPARE(window->lblDisplayValue->text(), large);
        QCOMPARE(window->lblDisplayValueNG->isVisibleTo(window.get()), !small.isEmpty());
        if (!small.isEmpty())
            QCOMPARE(window->lblDisplayValueNG->text(), small);
        QCOMPARE(window->lblGrossNet->text(), grossNet);
        QVERIFY(window->lblStable->isVisibleTo(window.get()));

        driver->IsCommunicationOk = false;
        window->WeighingRequested = true;
        emit driver->OnChange();
        QCOMPARE(window->lblDisplayValue->text(), u"---"_qs);
        QCOMPARE(window->lblScaleInfo->text(), strtxtNoTransmissionWithScale);
        QVERIFY(!window->lblStable->isVisibleTo(window.get()));
        QVERIFY(!window->WeighingRequested);
        driver->IsCommunicationOk = true;
        driver->IsOutOfRange = true;
        emit driver->OnChange();
        QCOMPARE(window->lblScaleInfo->text(), strtxtBeyondRangeInfo);
        QCOMPARE(window->lblDisplayValue2->text(), u"---"_qs);
    }

    // A manual tare replaces the indicator's: 12.5 on 100 stores net 87.5 as a hand tare; without it the
    // indicator's tare counts.
    void readingAndManualTare()
    {
        ActiveScale(IndicatorScale)->SetIsHandTareEnabled(true);
        ActiveScale(IndicatorScale)->SetAccuracy(1);
        auto window = Open(IndicatorScale);
        TSettableDriver *driver = DriverOf(*window);
        TCustomWeighting *weighing = window->Scale()->WeightingItem();
        driver->Push(100, 80);
        QCOMPARE(weighing->ValueTare(), 20.0);
        QCOMPARE(weighing->ValueNet(), 80.0);
        QVERIFY(!weighing->IsHandTare());
        window->WeighingPanel()->seTare->setValue(12.5);
        window->actDoWeighting->trigger();
        QVERIFY(window->WeighingRequested);
        driver->Push(100, 100);
        QCOMPARE(window->StatusText, strtxtFormScale001);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS where VALUE_NET = 87.5 and VALUE_TARE = 12.5 and "
                       "VALUE_REAL = 100 and IS_HAND_TARE = 1"_qs),
                 1);
        QVERIFY(!window->WeighingRequested);
    }

    // Threshold weighing stores once per load: not again while the load stays, again after it fell to the threshold.
    // A load that is on the scale when the window opens waits for the scale to be unloaded first.
    void thresholdWeighing()
    {
        TScale *scale = ActiveScale(IndicatorScale);
        scale->SetIsAutoStableWeighing(true);
        scale->SetIsThresholdWeighing(true);
        scale->SetWeighingThresholdValue(50);
        auto window = Open(IndicatorScale);
        QVERIFY(!window->PnlMeasure->isVisibleTo(window.get()));
        TSettableDriver *driver = DriverOf(*window);
        const auto rows = [this] { return Count(u"select count(*) from WEIGHTINGS"_qs); };
        driver->Push(120, 120, 1, false);
        driver->Push(120, 120);
        QCOMPARE(rows(), 0);
        driver->Push(0, 0);
        driver->Push(120, 120, 1, false);
        QCOMPARE(rows(), 0);
        driver->Push(120, 120);
        QCOMPARE(window->StatusText, strtxtFormScale001);
        QCOMPARE(rows(), 1);
        driver->Push(120, 120);
        QCOMPARE(rows(), 1);
        driver->Push(50, 50);
        driver->Push(120, 120);
        QCOMPARE(rows(), 2);
    }

    // In print mode a reading with a chosen type stores at once; 3500 ms later the display asks for the next PRINT.
    void printModeBlanksTheDisplay()
    {
        auto window = Open(IndicatorScale, true);
        QVERIFY(!window->PnlMeasure->isVisibleTo(window.get()));
        QCOMPARE(window->lblScaleInfo->text(), strtxtFormScale006);
        DriverOf(*window)->Push(100, 100);
        QCOMPARE(window->StatusText, strtxtFormScale001);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), 1);
        QCOMPARE(window->lblDisplayValue->text(), u"100"_qs);
        m_clock->Advance(TFormScale::DisplayResetMs - 1);
        QCOMPARE(window->lblDisplayValue->text(), u"100"_qs);
        m_clock->Advance(1);
        QCOMPARE(window->lblDisplayValue->text(), u"---"_qs);
        QCOMPARE(window->lblScaleInfo->text(), strtxtFormScale006);
        QVERIFY(!window->lblGrossNet->isVisibleTo(window.get()));
    }

    // A print-mode reading without a weighing type is shown but not stored.
    void printModeWithoutTypeStoresNothing()
    {
        QVERIFY(m_session->Exec(u"delete from SCALE_WEIGHT_TYPES where ID = 301"_qs));
        auto window = Open(IndicatorScale, true);
        QCOMPARE(window->Scale()->WeightingItem()->IdWeightingType(), 0);
        DriverOf(*window)->Push(100, 100);
        QCOMPARE(window->lblDisplayValue->text(), u"100"_qs);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), 0);
    }

    // Two scale windows: Ctrl+Space stores only in the one that has the focus.
    void ctrlSpaceStoresInTheActiveWindowOnly()
    {
        auto first = Open(TestScale);
        auto second = Open(TestScale);
        QVERIFY(QTest::qWaitForWindowActive(second.get()));
        QVERIFY(second->focusWidget());
        QTest::keyClick(second->focusWidget(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(second->StatusText, strtxtFormScale001);
        QVERIFY(first->StatusText.isEmpty());
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), 1);
    }

    // A series type puts the picker under the weighing panel; Enter in the last form goes to the weighing button;
    // the typed identifier names the weighing's series; New asks, prints the series receipt and proposes the next.
    void seriesWeighing()
    {
        QVERIFY(m_session->Exec(u"update SCALE_WEIGHT_TYPES set IS_SERIES = 1 where ID_SCALE = 2"_qs));
        TManagerSettings::Instance()->Settings->SetIsSeriesAutoPrint(true);
        auto window = Open(TestScale);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        TFormAttributeSeriesID *picker = window->SeriesPicker();
        QVERIFY(picker);
        const QList<TFormAncestorForAttribute *> forms = window->StackForms();
        QCOMPARE(forms.at(1), picker);
        picker->FocusEditor();
        QTest::keyClicks(picker->comboBox, u" S-1 "_qs);
        forms.last()->FocusEditor();
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(window->btnDoWeighting->hasFocus());
        window->actDoWeighting->trigger();
        QCOMPARE(window->StatusText, strtxtFormScale001);
        const int saved = window->Scale()->WeightingItem()->SavedId;
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS W join WEIGHT_SERIES S on S.ID = W.ID_SERIES "
                       "where S.NAME = 'S-1'"_qs),
                 1);
        m_messages.clear();
        picker->actNew->trigger();
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("%1 %2").arg(int(TAppMessageKind::Question)).arg(strtxtFormScale022)});
        QCOMPARE(m_printed, QList<int>{-saved});
        QString next;
        TManagerWeightingSeries::Instance()->GetNextSeriesName(next);
        QCOMPARE(picker->SeriesText(), next);
        TManagerSettings::Instance()->Settings->SetIsSeriesAutoPrint(false);
    }

    // The station manager's checks and the counting calibration.
    void validation_data()
    {
        QTest::addColumn<int>("scaleId");
        QTest::addColumn<int>("measurer");
        QTest::addColumn<int>("connection");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("message");
        QTest::newRow("test scale with unit") << TestScale << 0 << 0 << UnitItem << QString();
        QTest::newRow("test scale no unit") << TestScale << 0 << 0 << 0 << strtxtManagerCustomScale003;
        QTest::newRow("nothing set") << IndicatorScale << 0 << 0 << 0 << strtxtManagerCustomScale001;
        QTest::newRow("no connection") << IndicatorScale << 5 << 0 << UnitItem << strtxtManagerCustomScale002;
        QTest::newRow("no unit") << IndicatorScale << 5 << 1 << 0 << strtxtManagerCustomScale003;
        QTest::newRow("complete") << IndicatorScale << 5 << 2 << UnitItem << QString();
    }
    void validation()
    {
        QFETCH(int, scaleId);
        QFETCH(int, measurer);
        QFETCH(int, connection);
        QFETCH(int, unit);
        QFETCH(QString, message);
        TCustomScale scale;
        scale.SetId(scaleId);
        scale.SetIdMeasurer(measurer);
        scale.SetIdMeasurerConnection(connection);
        scale.SetIdUnit(unit);
        TResultRec result;
        TManagerCustomScale::ValidateScaleForWeighing(scale, result);
        QCOMPARE(result.Ok, message.isEmpty());
        QCOMPARE(result.Message, message);
    }

    void calibration_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("amount");
        QTest::addColumn<double>("net");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("unitMass");
        QTest::newRow("net") << 1 << 10 << 2.5 << true << 0.25;
        QTest::newRow("gross") << 2 << 10 << 2.5 << true << 0.5;
        QTest::newRow("tare kind uses net") << 3 << 10 << 2.5 << true << 0.25;
        QTest::newRow("other kind") << 4 << 10 << 2.5 << false << 0.0;
        QTest::newRow("amount 0") << 1 << 0 << 2.5 << false << 0.0;
        QTest::newRow("empty scale") << 1 << 10 << 0.0 << false << 0.0;
    }
    void calibration()
    {
        QFETCH(int, kind);
        QFETCH(int, amount);
        QFETCH(double, net);
        QFETCH(bool, ok);
        QFETCH(double, unitMass);
        TCustomScale scale;
        scale.SetIdCountingRound(1);
        TCustomWeighting *weighing = scale.WeightingItem();
        weighing->SetValueNet(net);
        weighing->SetValueGross(net * 2);
        weighing->CountingCalibAmount = amount;
        weighing->IsCalibrated = true;
        TResultRec result;
        TManagerCustomScale::Instance()->CountingCalibration(scale, kind, result);
        QCOMPARE(result.Ok, ok);
        QVERIFY(result.Message.isEmpty());
        QCOMPARE(weighing->IsCalibrated, ok);
        if (ok)
            QCOMPARE(weighing->UnitMass, unitMass);
        if (kind == 1 && ok)
            QCOMPARE(scale.FormatPieceCount(4.9), u"20"_qs);
    }

    // A receipt only for a new weighing on a scale that prints receipts automatically.
    void receiptOfNewWeighingOnly()
    {
        ActiveScale(TestScale)->SetReceiptAutoPrint(true);
        auto window = Open(TestScale);
        window->actDoWeighting->trigger();
        const int id = window->Scale()->WeightingItem()->SavedId;
        QVERIFY(id > 0);
        QCOMPARE(m_printed, QList<int>{id});

        TCustomScale stored;
        stored.WeightingItem()->SetId(id);
        TResultRec result;
        TManagerCustomScale::Instance()->LoadWeighing(stored, result);
        QVERIFY(result.Ok);
        stored.SetReceiptAutoPrint(true);
        stored.WeightingItem()->SetValueNet(41);
        TManagerCustomScale::Instance()->SaveWeighing(0, 1, QString(), stored, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(m_printed, QList<int>{id});
    }
};

QTEST_MAIN(TestFormScale)
#include "TestFormScale.moc"
