#include "CameraKit.h"
#include "InMemoryLinks.h"
#include "IndicatorSim.h"
#include "ProbeSaveScale.h"
#include "SimIndicator.h"
#include "TManualClock.h"
#include "TTestSession.h"
#include "Transmission.h"
#include "cItemCustomScale.h"
#include "cManagerCamera.h"
#include "cManagerCustomScale.h"
#include "cManagerReceipt.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerWeightingSeries.h"
#include "cManagerWeightingTypes.h"
#include "frmAppMessages.h"
#include "frmAttributeComboBox.h"
#include "frmAttributeSeriesID.h"
#include "frmAttributeTextEdit.h"
#include "frmAttributeWeight.h"
#include "frmMainQuarvel.h"
#include "frmScale.h"
#include "frmVideoGrab.h"
#include "frmWeightingList.h"
#include "frmWeightingSeries.h"
#include "uClock.h"
#include "uConnectionFb.h"
#include "uElidingComboBox.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uRibbon.h"
#include "uTimer.h"
#include "uTypes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <memory>
#include <utility>

namespace {

constexpr int TestScale = 2;
// Above the ids the sequences give, so that a scale saved by the test gets its own.
constexpr int IndicatorScale = 390;
constexpr int UnitItem = 23;

// A driver whose reading the test sets; Push raises the change event as a consumed frame does and then lets the
// events posted meanwhile run, as the event loop does once the port's event has returned.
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
        QCoreApplication::sendPostedEvents();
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

// The program's driver of a print-mode type on an in-memory serial line that the test writes the indicator's bytes
// into, on the test's clock.
QPointer<TMemorySerialLink> MemoryLine;
TClock *MemoryLineClock = nullptr;
template <int TypeId> TTransmission *CreateOnMemoryLine(TLink *, TClock *, QObject *parent)
{
    auto *line = new TMemorySerialLink;
    MemoryLine = line;
    return TDriverRegistry::Create(TypeId, TTransport::Serial, line, MemoryLineClock, parent);
}

const TDriverEntry MemoryLineRows[] = {
    {5, TTransport::Serial, "RVK line frame, print mode", &CreateOnMemoryLine<5>},
    {16, TTransport::Serial, "RVK three-value printout", &CreateOnMemoryLine<16>},
    {39, TTransport::Serial, "Axis LONG printout", &CreateOnMemoryLine<39>},
};

// What the indicator of the type sends for one press of PRINT at the gross (tare 0); unreadable: a letter among the
// value's digits.
QByteArray Printout(int typeId, int gross, bool readable = true)
{
    QByteArray value = QByteArray::number(gross) + ".0";
    if (!readable)
        value[1] = 'x';
    switch (typeId) {
    case 5:
        return "ST,GS,+" + value.rightJustified(7) + " kg\r\n";
    case 16: {
        QByteArray printout(69, ' ');
        printout.replace(17, 12, value.rightJustified(12));
        printout.replace(34, 12, QByteArray("0.0").rightJustified(12));
        printout.replace(51, 12, value.rightJustified(12));
        return printout;
    }
    case 39:
        return "+ " + value.rightJustified(8) + "kg  \r\n";
    }
    return {};
}

// The print-mode types of MemoryLineRows as a column typeId.
void AddPrintModeTypes()
{
    QTest::addColumn<int>("typeId");
    QTest::newRow("line frame") << 5;
    QTest::newRow("three-value printout") << 16;
    QTest::newRow("Axis line") << 39;
}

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

    // The grosses of the stored weighings in the order they were stored.
    QString Grosses()
    {
        return m_session
            ->Scalar(
                u"select list(G, ',') from (select cast(VALUE_GROSS as integer) as G from WEIGHTINGS order by ID)"_qs)
            .toString();
    }

    std::unique_ptr<TFormScale> Open(int scaleId, bool printMode = false,
                                     std::span<const TDriverEntry> drivers = SettableRows)
    {
        auto window = std::make_unique<TFormScale>(nullptr, scaleId, u"Scale"_qs, drivers, m_clock.get());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        if (TTransmission *driver = window->Driver())
            driver->IsPrintMode = printMode;
        window->show();
        QApplication::setActiveWindow(window.get());
        return window;
    }

    // The indicator scale's window with the program's driver of the print-mode type on MemoryLine.
    std::unique_ptr<TFormScale> OpenOnMemoryLine(int typeId)
    {
        TScale *scale = ActiveScale(IndicatorScale);
        scale->SetIdMeasurer(typeId);
        scale->SetPortCom(u"/dev/ttyMEMORY"_qs);
        MemoryLineClock = m_clock.get();
        return Open(IndicatorScale, true, MemoryLineRows);
    }

    static TSettableDriver *DriverOf(const TFormScale &window)
    {
        return qobject_cast<TSettableDriver *>(window.Driver());
    }

    // A weighing type with one attribute per attribute type given, linked to the test scale; the default there
    // when isDefault.
    void AddWeighingType(int id, const QList<int> &attributeTypes, bool isDefault)
    {
        QVERIFY(m_session->Exec(u"insert into WEIGHT_TYPES (ID, NAME) values (?, ?)"_qs,
                                {id, QStringLiteral("Type %1").arg(id)}));
        for (int i = 0; i < attributeTypes.size(); ++i)
            QVERIFY(m_session->Exec(u"insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                                    "NUMBER_ON_LIST) values (?, ?, ?, ?)"_qs,
                                    {id * 100 + i, id, attributeTypes.at(i), i + 1}));
        if (isDefault)
            QVERIFY(
                m_session->Exec(u"update SCALE_WEIGHT_TYPES set IS_DEFAULT = 0 where ID_SCALE = ?"_qs, {TestScale}));
        QVERIFY(m_session->Exec(u"insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, "
                                "IS_DEFAULT, IS_SERIES) values (?, ?, ?, 1, ?, 0)"_qs,
                                {id, TestScale, id, isDefault ? 1 : 0}));
    }

    // The workstation's settings file in the session's data folder, with the body inside CONFIGURATION.
    QString WriteSettings(const QByteArray &body = {})
    {
        const QString path = m_session->Data->Path() + u"settings.kdx"_qs;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION>" + body + "</CONFIGURATION>\n");
        return path;
    }

    // The simulated indicator of type 2 on a pseudo-terminal and a scale saved for it as
    // quarvel-indicator-probe --save-scale saves it.
    struct TSimulated
    {
        std::unique_ptr<TIndicatorSim> Sim;
        TProbeScale Request;
        int ScaleId = 0;
    };
    void SimulatedScale(TSimulated &simulated)
    {
        const QString settings = WriteSettings();
        QVERIFY(!settings.isEmpty());
        TManagerScales::Instance()->SetSettingsFile(settings);
        QString error;
        simulated.Sim = TIndicatorSim::Create(2, false, &error, TClock::System());
        QVERIFY2(simulated.Sim, qPrintable(error));
        simulated.Sim->SetRateMs(50);
        const QString link = m_session->Data->Path() + u"indicator-sim"_qs;
        QVERIFY2(simulated.Sim->OpenPty(link, &error), qPrintable(error));
        simulated.Request.Name = u"Simulator"_qs;
        simulated.Request.TypeId = 2;
        simulated.Request.SerialPort = link;
        simulated.Request.Decimals = 2;
        TResultRec saved;
        SaveProbeScale(simulated.Request, saved);
        QVERIFY2(saved.Ok, qPrintable(saved.Message));
        simulated.ScaleId = saved.Code;
        QVERIFY(simulated.ScaleId > 300);
    }

    // The scale window of a scale with the program's drivers, active; null when it did not become active.
    std::unique_ptr<TFormScale> OpenSimulated(int scaleId)
    {
        auto window =
            std::make_unique<TFormScale>(nullptr, scaleId, u"Simulator"_qs, TDriverRegistry::Entries(), m_clock.get());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()) || !window->Driver())
            window.reset();
        return window;
    }

    // A box showing a long name: elided, whole in its tool tip and in its entry's.
    static void VerifyElided(QComboBox *combo, const QString &text)
    {
        auto *box = qobject_cast<TElidingComboBox *>(combo);
        QVERIFY2(box, qPrintable(combo->objectName()));
        QCOMPARE(box->toolTip(), text);
        QCOMPARE(box->itemData(box->currentIndex(), Qt::ToolTipRole).toString(), text);
        QVERIFY2(box->ShownText().endsWith(QChar(0x2026)), qPrintable(box->ShownText()));
        QVERIFY(box->fontMetrics().horizontalAdvance(box->ShownText()) < box->width());
    }

    // The weighing series window or the weighings list window with the long names chosen in its bar, merged into a
    // main window of 1024 pixels: every command and box of the merged tab whole, inside the window and apart from the
    // others; the boxes elide their names. names: the scale, the weighing type and the numeric attribute.
    void BarNamesStayInsideTheMainWindow(const QString &which, const QStringList &names, const QString &seriesName)
    {
        auto main = std::make_unique<TFormMainQuarvel>();
        main->resize(1024, 768);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QList<QComboBox *> boxes;
        QStringList shown;
        if (which == u"weighing series"_qs) {
            TFormWeightingSeries *series = TFormWeightingSeries::Instance();
            series->show();
            series->pcMainWeightings->setCurrentIndex(TFormWeightingSeries::PageCharts);
            QCOMPARE(series->cmbWeightingType->currentData().toInt(), 302);
            series->cmbAxisX->setCurrentIndex(series->cmbAxisX->findData(402));
            QVERIFY(series->cmbAxisX->currentIndex() >= 0);
            QStandardItemModel *items = series->chCmbSeries->Items();
            for (int row = 0; row < items->rowCount(); ++row)
                series->chCmbSeries->SetChecked(row, items->item(row)->text() == seriesName);
            boxes = {series->cmbWeightingType, series->cmbAxisX, series->chCmbSeries};
            shown = {names.at(1), names.at(2), seriesName};
        } else {
            TManagerScales::Instance()->FindScale(TestScale)->SetName(names.at(0));
            TFormWeightingList *list = TFormWeightingList::Instance();
            list->show();
            list->pcMainWeightings->setCurrentIndex(TFormWeightingList::PageChart);
            list->cmbChartScale->setCurrentIndex(list->cmbChartScale->findData(TestScale));
            list->cmbWeightingType->setCurrentIndex(list->cmbWeightingType->findData(302));
            QVERIFY(list->cmbWeightingType->currentIndex() > 0);
            boxes = {list->cmbChartScale, list->cmbWeightingType};
            shown = {names.at(0), names.at(1)};
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();

        TRibbonPage *tab = main->Ribbon->ActiveTab();
        QVERIFY(tab && tab->objectName() == u"rtMergedChild"_qs);
        // What a user aims at: the buttons, boxes and their labels, each placed in a column of its group.
        const auto isCommand = [](const QWidget *widget) {
            return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget) ||
                   qobject_cast<const QAbstractSpinBox *>(widget) ||
                   (qobject_cast<const QLabel *>(widget) && widget->objectName() != u"RibbonGroupCaption"_qs);
        };
        QList<QPair<QString, QRect>> places;
        for (QWidget *widget : tab->findChildren<QWidget *>()) {
            if (!isCommand(widget) || !widget->isVisibleTo(main.get()))
                continue;
            bool inner = false;
            for (const QWidget *up = widget->parentWidget(); up && up != tab; up = up->parentWidget())
                inner = inner || isCommand(up);
            if (inner)
                continue;
            QString what = widget->objectName();
            if (auto *button = qobject_cast<QAbstractButton *>(widget); button && what.isEmpty())
                what = button->text();
            if (auto *label = qobject_cast<QLabel *>(widget))
                what = label->text();
            const QRect place(widget->mapTo(main.get(), QPoint()), widget->size());
            QVERIFY2(main->rect().contains(place), qPrintable(what));
            if (auto *button = qobject_cast<QToolButton *>(widget))
                QVERIFY2(button->width() >= button->sizeHint().boundedTo(button->maximumSize()).width(),
                         qPrintable(what));
            for (const auto &[other, otherPlace] : std::as_const(places))
                QVERIFY2(!place.intersects(otherPlace), qPrintable(what + u" over "_qs + other));
            places.append({what, place});
        }
        QVERIFY(places.size() >= 5);
        for (int i = 0; i < boxes.size(); ++i) {
            QVERIFY2(tab->isAncestorOf(boxes.at(i)), qPrintable(boxes.at(i)->objectName()));
            if (boxes.at(i)->isEditable()) {
                // The ticked names scroll in the box's own edit, shown from their start.
                QCOMPARE(boxes.at(i)->toolTip(), shown.at(i));
                QCOMPARE(boxes.at(i)->lineEdit()->text(), shown.at(i));
                QCOMPARE(boxes.at(i)->lineEdit()->cursorPosition(), 0);
                continue;
            }
            VerifyElided(boxes.at(i), shown.at(i));
        }
        main.reset();
        QVERIFY(!TFormWeightingSeries::Existing() && !TFormWeightingList::Existing());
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
                                "IS_DEFAULT, IS_SERIES) values (390, ?, 1, 1, 1, 0)"_qs,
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
        FreeManagerCamera();
        FreeManagerReceipt();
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
        // A value that may not be stored is no stable measurement.
        driver->IsWeightValid = false;
        emit driver->OnChange();
        QVERIFY(!window->lblStable->isVisibleTo(window.get()));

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

    // The stable readings that keep coming while a store runs an event loop of its own (the saved notice, a receipt
    // print) store nothing more: one weighing, one notice and a true status line per load. A load that leaves and a
    // new one that arrives while the notice is open are weighed after it. In print mode each printout is a weighing
    // of its own: the first that comes meanwhile is stored after it with its own values; a further one is not
    // stored, and the status line says so.
    void oneWeighingWhileTheStoreWaits_data()
    {
        QTest::addColumn<bool>("printMode");
        QTest::addColumn<bool>("duringReceipt");
        QTest::newRow("saved notice") << false << false;
        QTest::newRow("receipt print") << false << true;
        QTest::newRow("print mode, saved notice") << true << false;
        QTest::newRow("print mode, receipt print") << true << true;
    }
    void oneWeighingWhileTheStoreWaits()
    {
        QFETCH(bool, printMode);
        QFETCH(bool, duringReceipt);
        TScale *scale = ActiveScale(IndicatorScale);
        scale->SetIsAutoStableWeighing(!printMode);
        scale->SetIsThresholdWeighing(!printMode);
        scale->SetWeighingThresholdValue(50);
        scale->SetReceiptAutoPrint(duringReceipt);
        auto window = Open(IndicatorScale, printMode);
        TSettableDriver *driver = DriverOf(*window);
        QList<double> meanwhile;
        QString statusAfterMeanwhile;
        const auto feed = [&] {
            if (meanwhile.isEmpty())
                return;
            for (double gross : std::exchange(meanwhile, {}))
                driver->Push(gross, gross);
            statusAfterMeanwhile = window->StatusText;
        };
        int notices = 0;
        SetAppMessageResponder([&](TAppMessageKind kind, const QString &) {
            if (kind == TAppMessageKind::Saved) {
                ++notices;
                if (!duringReceipt)
                    feed();
            }
            return TFormAppMessages::ResultOk;
        });
        TManagerCustomScale::ReceiptPrinter = [&](int, bool, bool) {
            if (duringReceipt)
                feed();
        };
        const auto rows = [this] { return Count(u"select count(*) from WEIGHTINGS"_qs); };

        if (printMode) {
            meanwhile = {130, 140};
            driver->Push(120, 120);
            QCOMPARE(Grosses(), u"120,130"_qs);
            QCOMPARE(notices, 2);
            QCOMPARE(statusAfterMeanwhile, strtxtFormScale030);
            // Still said when the stores are over.
            QCOMPARE(window->StatusText, strtxtFormScale030);
            QVERIFY(window->lblStatusText->text().endsWith(strtxtFormScale029));
            return;
        }
        driver->Push(0, 0);
        meanwhile = {120, 120};
        driver->Push(120, 120);
        QCOMPARE(rows(), 1);
        QCOMPARE(notices, 1);
        QCOMPARE(window->StatusKind, 1);
        QCOMPARE(window->StatusText, strtxtFormScale001);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS where VALUE_GROSS = 120 and ID_EDITOR is null"_qs), 1);
        driver->Push(120, 120);
        QCOMPARE(rows(), 1);

        if (duringReceipt)
            return;
        driver->Push(0, 0);
        meanwhile = {0, 130};
        driver->Push(120, 120);
        QCOMPARE(rows(), 2);
        driver->Push(130, 130);
        QCOMPARE(rows(), 3);
        QCOMPARE(notices, 3);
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
        QVERIFY(m_session->Exec(u"delete from SCALE_WEIGHT_TYPES where ID = 390"_qs));
        auto window = Open(IndicatorScale, true);
        QCOMPARE(window->Scale()->WeightingItem()->IdWeightingType(), 0);
        DriverOf(*window)->Push(100, 100);
        QCOMPARE(window->lblDisplayValue->text(), u"100"_qs);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), 0);
    }

    // Printouts that reach the program in one read (the port was read late, while a store held the window) are each
    // a weighing, in their order and with their own values.
    void printoutsOfOneReadAreEachStored_data() { AddPrintModeTypes(); }
    void printoutsOfOneReadAreEachStored()
    {
        QFETCH(int, typeId);
        auto window = OpenOnMemoryLine(typeId);
        QVERIFY(MemoryLine && window->Driver()->IsCommunicationOk);
        int notices = 0;
        SetAppMessageResponder([&](TAppMessageKind kind, const QString &) {
            notices += kind == TAppMessageKind::Saved;
            return TFormAppMessages::ResultOk;
        });
        MemoryLine->feed(Printout(typeId, 120) + Printout(typeId, 130));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(Grosses(), u"120,130"_qs);
        QCOMPARE(notices, 2);
        QCOMPARE(window->StatusText, strtxtFormScale001);
    }

    // A printout the driver could not read is not stored: the status line says so and the display shows no weight
    // and no stable mark. The port coming back after a lost line is no printout; the next good printout is stored.
    void unreadablePrintoutIsReported_data() { AddPrintModeTypes(); }
    void unreadablePrintoutIsReported()
    {
        QFETCH(int, typeId);
        auto window = OpenOnMemoryLine(typeId);
        QVERIFY(MemoryLine && window->Driver()->IsCommunicationOk);
        MemoryLine->feed(Printout(typeId, 120));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(window->StatusText, strtxtFormScale001);

        MemoryLine->feed(Printout(typeId, 130, false));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(Grosses(), u"120"_qs);
        QCOMPARE(window->StatusKind, 2);
        QCOMPARE(window->StatusText, strtxtFormScale028);
        QVERIFY(window->lblStatusText->text().endsWith(strtxtFormScale027));
        QCOMPARE(window->lblDisplayValue->text(), u"---"_qs);
        QVERIFY(!window->lblStable->isVisibleTo(window.get()));

        MemoryLine->feed(Printout(typeId, 140));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(Grosses(), u"120,140"_qs);
        QCOMPARE(window->StatusText, strtxtFormScale001);
        QCOMPARE(window->lblDisplayValue->text(), u"140"_qs);
        QVERIFY(window->lblStable->isVisibleTo(window.get()));

        MemoryLine->dropLine();
        QCOMPARE(window->lblScaleInfo->text(), strtxtNoTransmissionWithScale);
        m_clock->Advance(TTransmission::kResponseIntervalMs);
        QVERIFY(window->Driver()->IsCommunicationOk);
        QCOMPARE(window->lblScaleInfo->text(), strtxtFormScale006);
        QCOMPARE(window->lblDisplayValue->text(), u"---"_qs);
        QCOMPARE(window->StatusText, strtxtFormScale001);
    }

    // A continuous indicator on a print-mode type streams frames that each look like a printout. While a store runs
    // one of them waits and the others are refused, each said in the status line; when the stream stops, so do the
    // stores: one more for the frame that waited.
    void streamOnAPrintModeTypeStopsWithIt()
    {
        auto window = OpenOnMemoryLine(5);
        QVERIFY(MemoryLine && window->Driver()->IsCommunicationOk);
        constexpr int streamingNotices = 5;
        int notices = 0;
        QStringList duringNotices;
        SetAppMessageResponder([&](TAppMessageKind kind, const QString &) {
            if (kind == TAppMessageKind::Saved && ++notices <= streamingNotices) {
                // The 2 seconds of the notice at 10 frames a second, the load rising by one meanwhile.
                for (int frame = 0; frame < 20; ++frame)
                    MemoryLine->feed(Printout(5, 100 + notices));
                duringNotices << QStringLiteral("%1 %2").arg(window->StatusKind).arg(window->StatusText);
            }
            return TFormAppMessages::ResultOk;
        });
        MemoryLine->feed(Printout(5, 100));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(Grosses(), u"100,101,102,103,104,105"_qs);
        QCOMPARE(notices, streamingNotices + 1);
        QCOMPARE(duringNotices, QStringList(streamingNotices, u"2 "_qs + strtxtFormScale030));
        QCOMPARE(window->StatusText, strtxtFormScale030);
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
    // A New that cannot get the next identifier (the database away) says so in the status line.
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
        TResultRec named;
        TManagerWeightingSeries::Instance()->GetNextSeriesName(next, named, TestScale);
        QCOMPARE(picker->SeriesText(), next);
        QCOMPARE(window->StatusText, strtxtFormScale001);

        TConnectionFb::Instance()->Disconnect();
        picker->actNew->trigger();
        QVERIFY(picker->SeriesText().isEmpty());
        QCOMPARE(window->StatusKind, 2);
        QVERIFY(window->lblStatusText->text().endsWith(strtxtFormScale025));
        QVERIFY2(window->StatusText.startsWith(strtxtFormScale026.section(u"%s"_qs, 0, 0)),
                 qPrintable(window->StatusText));
        TManagerSettings::Instance()->Settings->SetIsSeriesAutoPrint(false);
    }

    // Two scale windows of the workstation are two requesters: New in both before either weighs gives each a name
    // of its own, and New again gives each its own name back.
    void twoWindowsStartTwoSeries()
    {
        QVERIFY(m_session->Exec(u"update SCALE_WEIGHT_TYPES set IS_SERIES = 1 where ID_SCALE in (2, ?)"_qs,
                                {IndicatorScale}));
        auto first = Open(TestScale);
        auto second = Open(IndicatorScale);
        QStringList names;
        for (const auto *window : {first.get(), second.get(), first.get(), second.get()}) {
            TFormAttributeSeriesID *picker = window->SeriesPicker();
            QVERIFY(picker);
            picker->actNew->trigger();
            names << picker->SeriesText();
        }
        const QString prefix = THelpFunctions::GetSeriesNumberPrefix(0);
        QCOMPARE(names, QStringList({prefix + u"1"_qs, prefix + u"2"_qs, prefix + u"1"_qs, prefix + u"2"_qs}));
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

        // The automatic station's two passes: the first stores a new row and prints, the completing one is an edit.
        TCustomScale station;
        station.SetId(TestScale);
        TManagerCustomScale::Instance()->LoadScale(station, result);
        station.SetReceiptAutoPrint(true);
        station.WeightingItem()->SetIdWeightingType(1);
        station.WeightingItem()->SetValueGross(30);
        TManagerCustomScale::Instance()->SaveWeighing(2, 1, QString(), station, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        const int first = station.WeightingItem()->Id();
        QVERIFY(first > id);
        QCOMPARE(m_printed, (QList<int>{id, first}));
        station.WeightingItem()->SetValueGross(50);
        TManagerCustomScale::Instance()->SaveWeighing(2, 1, QString(), station, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(station.WeightingItem()->Id(), first);
        QCOMPARE(m_printed, (QList<int>{id, first}));
    }

    // With the program's own receipt printing, a new weighing on a scale with automatic receipts comes out of the
    // scale's receipt printer.
    void receiptIsPrinted()
    {
        TManagerCustomScale::ReceiptPrinter = m_receiptPrinter;
        const QString pdf = m_session->Data->Path() + u"receipt.pdf"_qs;
        TManagerReceipt *receipts = TManagerReceipt::Instance();
        receipts->SetReportsFolder(QStringLiteral(QUARVEL_SOURCE_REPORTS_DIR "/"));
        QStringList printers;
        receipts->Output().SetPrinterFactory([&printers, pdf](const QString &name, int copies) {
            printers << QStringLiteral("%1 x%2").arg(name).arg(copies);
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        TScale *scale = TManagerScales::Instance()->FindScale(TestScale);
        scale->SetReceiptDefaultPrinter(false);
        scale->SetReceiptPrinterName(u"Receipts"_qs);
        scale->SetReceiptCopyNbr(1);
        ActiveScale(TestScale)->SetReceiptAutoPrint(true);
        auto window = Open(TestScale);
        window->actDoWeighting->trigger();
        QCOMPARE(window->StatusText, strtxtFormScale001);
        QCOMPARE(printers, QStringList{u"Receipts x1"_qs});
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(4) == "%PDF");
    }

    // A scale that counts only shows the counting tab without a tab bar; the calibration takes the pieces typed
    // and the present net, and the count follows the net.
    void countingOnly()
    {
        TScale *scale = ActiveScale(TestScale);
        scale->SetCountingWeighing(true);
        scale->SetNormalWeighing(false);
        scale->SetAccuracy(1);
        scale->SetIdCountingRound(1);
        auto window = Open(TestScale);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(!window->pcMain->tabBar()->isVisibleTo(window.get()));
        QCOMPARE(window->pcMain->currentWidget(), window->tsCountingMode);
        window->trbNetValue->setValue(25);
        QCOMPARE(window->lblDisplayValueCount->text(), u"---"_qs);
        window->seCalibItemAmount->setValue(10);
        window->actCountingCalibration->trigger();
        QCOMPARE(window->StatusText, strtxtFormScale009);
        QCOMPARE(window->lblDisplayValue1Item->text(), u"2.5"_qs);
        QCOMPARE(window->lblDisplayValueCount->text(), u"10"_qs);
        window->trbNetValue->setValue(49);
        QCOMPARE(window->lblDisplayValueCount->text(), u"20"_qs);
    }

    // Automatic weighing without a threshold hides the weighing button and never stores; with a threshold the
    // button refuses a request while the gross is not above it.
    void requestRules()
    {
        TScale *scale = ActiveScale(IndicatorScale);
        scale->SetIsAutoStableWeighing(true);
        {
            auto window = Open(IndicatorScale);
            QVERIFY(!window->PnlMeasure->isVisibleTo(window.get()));
            QVERIFY(!window->actDoWeighting->isEnabled());
            DriverOf(*window)->Push(120, 120);
            DriverOf(*window)->Push(0, 0);
            DriverOf(*window)->Push(120, 120);
            QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), 0);
        }
        scale->SetIsAutoStableWeighing(false);
        scale->SetIsThresholdWeighing(true);
        scale->SetWeighingThresholdValue(50);
        auto window = Open(IndicatorScale);
        TSettableDriver *driver = DriverOf(*window);
        driver->Push(50, 50);
        window->actDoWeighting->trigger();
        QVERIFY(!window->WeighingRequested);
        QCOMPARE(window->StatusText, strtxtFormScale024);
        driver->Push(120, 120);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), 0);
        window->actDoWeighting->trigger();
        QVERIFY(window->WeighingRequested);
        driver->Push(120, 120);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), 1);
    }

    // With an alibi number required the first stable reading only asks the indicator for it; the reading that
    // brings the number stores the weighing with it.
    void alibiNumberFirst()
    {
        auto window = Open(IndicatorScale);
        TSettableDriver *driver = DriverOf(*window);
        driver->IsAlibiRequired = true;
        window->actDoWeighting->trigger();
        driver->Push(100, 100);
        QVERIFY(driver->AlibiRequested);
        QVERIFY(window->WeighingRequested);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), 0);
        driver->AlibiNbr = 17;
        driver->AlibiRequested = false;
        driver->Push(100, 100);
        QCOMPARE(window->StatusText, strtxtFormScale001);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS where ALIBI_NBR = 17"_qs), 1);
    }

    // Without a manual tare the tare of the element chosen in a tare-carrying attribute counts, as a hand tare.
    void elementTare()
    {
        QVERIFY(m_session->Exec(u"insert into ELEM_ATTR_TYPES (ID, ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
                                "values (401, 1, 13, 1)"_qs));
        QVERIFY(m_session->Exec(u"insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (401, 'Truck', 1)"_qs));
        QVERIFY(m_session->Exec(u"insert into ELEM_ATTR_VALUES (ID, ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_FLOAT) "
                                "values (401, 401, 13, 15)"_qs));
        ActiveScale(IndicatorScale)->SetIsHandTareEnabled(true);
        ActiveScale(IndicatorScale)->SetAccuracy(1);
        auto window = Open(IndicatorScale);
        auto *contractor = qobject_cast<TFormAttributeComboBox *>(window->StackForms().value(1));
        QVERIFY(contractor);
        const int index = contractor->comboBox->findData(401);
        QVERIFY(index > 0);
        contractor->comboBox->setCurrentIndex(index);
        emit contractor->comboBox->activated(index);
        QCOMPARE(window->ElementTare, 15.0);
        QCOMPARE(window->GetManualTare(), 15.0);
        window->WeighingPanel()->seTare->setValue(12.5);
        QCOMPARE(window->GetManualTare(), 12.5);
        window->WeighingPanel()->seTare->setValue(0);
        window->actDoWeighting->trigger();
        DriverOf(*window)->Push(100, 100);
        QCOMPARE(window->StatusText, strtxtFormScale001);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS where VALUE_TARE = 15 and VALUE_NET = 85 and "
                       "IS_HAND_TARE = 1"_qs),
                 1);
    }

    // Names of the longest kind (a weighing type, an attribute and an element of 255 characters, a scale and a series
    // of 100) keep every editor and command inside the window that shows them. In the scale window's stack a closed
    // combo elides its text, its tool tip and its drop-down entries hold it whole, a long attribute name is cut at the
    // form's edge. The windows with the names in their bars (merged into the main window's ribbon) keep every command
    // whole, apart and inside the main window, and their boxes elide the names the same way.
    void longNamesStayInsideTheWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("scale window") << u"scale"_qs;
        QTest::newRow("weighing series window") << u"weighing series"_qs;
        QTest::newRow("weighings list window") << u"weighings list"_qs;
    }

    void longNamesStayInsideTheWindow()
    {
        QFETCH(QString, window);
        const auto name = [](const QString &word, int length) { return word.repeated(length).left(length); };
        const QString typeName = name(u"Weighing type "_qs, 255);
        const QString attributeName = name(u"Attribute "_qs, 255);
        const QString numberName = name(u"Axle load "_qs, 255);
        const QString elementName = name(u"Product with a long name "_qs, 255);
        const QString scaleName = name(u"Weighbridge "_qs, 100);
        const QString seriesName = name(u"Series "_qs, 100);
        QVERIFY(m_session->Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND) "
                                "values (401, ?, 21, 1)"_qs,
                                {attributeName}));
        QVERIFY(m_session->Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND) "
                                "values (402, ?, 12, 1)"_qs,
                                {numberName}));
        AddWeighingType(302, {401, 402}, true);
        QVERIFY(m_session->Exec(u"update WEIGHT_TYPES set NAME = ? where ID = 302"_qs, {typeName}));
        QVERIFY(m_session->Exec(u"update SCALE_WEIGHT_TYPES set IS_SERIES = 1 where ID = 302"_qs));
        QVERIFY(m_session->Exec(u"update SCALES set NAME = ? where ID = ?"_qs, {scaleName, TestScale}));
        QVERIFY(
            m_session->Exec(u"insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (401, ?, 1)"_qs, {elementName}));
        QVERIFY(m_session->Exec(u"insert into WEIGHT_SERIES (ID, NAME) values (401, ?)"_qs, {seriesName}));
        if (window != u"scale"_qs) {
            BarNamesStayInsideTheMainWindow(window, {{scaleName, typeName, numberName}}, seriesName);
            return;
        }

        auto scaleWindow = Open(TestScale);
        QVERIFY(QTest::qWaitForWindowExposed(scaleWindow.get()));
        QCOMPARE(scaleWindow->Scale()->WeightingItem()->IdWeightingType(), 302);
        TFormAttributeWeight *panel = scaleWindow->WeighingPanel();
        TFormAttributeSeriesID *picker = scaleWindow->SeriesPicker();
        auto *form = qobject_cast<TFormAttributeComboBox *>(scaleWindow->StackForms().value(2));
        QVERIFY(panel && picker && form);
        const int index = form->comboBox->findData(401);
        QVERIFY(index > 0);
        form->comboBox->setCurrentIndex(index);
        picker->comboBox->setCurrentIndex(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        const QWidget *viewport = scaleWindow->scrollBoxData->viewport();
        QVERIFY(scaleWindow->scrollBoxData->widget()->width() <= viewport->width());
        for (const QWidget *widget : std::initializer_list<const QWidget *>{
                 panel->cmbElemType, panel->btnRefeshData, picker->comboBox, picker->btnNew, form->lblAttrName,
                 form->comboBox, form->btnSearch, form->btnAdd}) {
            const QRect place(widget->mapTo(viewport, QPoint()), widget->size());
            QVERIFY2(viewport->rect().contains(place), qPrintable(widget->objectName()));
        }
        auto *combo = qobject_cast<TElidingComboBox *>(form->comboBox);
        for (auto [box, text] :
             {std::pair{combo, elementName}, std::pair{qobject_cast<TElidingComboBox *>(panel->cmbElemType), typeName}})
            VerifyElided(box, text);
        QCOMPARE(form->lblAttrName->toolTip(), attributeName);
        combo->showPopup();
        QVERIFY(combo->view()->isVisible());
        QVERIFY(combo->view()->window()->width() > combo->width());
        combo->hidePopup();
    }

    // The first eleven combos get F2 to F12 and Shift+F2 to Shift+F12 as shortcuts and captions, the twelfth none.
    // Enter in the type combo goes to the manual tare; choosing another type rebuilds the editors below the panel,
    // which keeps its tare.
    void comboShortcutsAndTypeChange()
    {
        QList<int> attributes;
        for (int i = 0; i < 12; ++i) {
            QVERIFY(m_session->Exec(u"insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND) "
                                    "values (?, ?, 21, 1)"_qs,
                                    {401 + i, QStringLiteral("Party %1").arg(i + 1)}));
            attributes << 401 + i;
        }
        AddWeighingType(302, attributes, false);
        ActiveScale(TestScale)->SetIsHandTareEnabled(true);
        auto window = Open(TestScale);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        TFormAttributeWeight *panel = window->WeighingPanel();
        QCOMPARE(window->StackForms().size(), 3); // the built-in type: panel, contractor, product
        panel->cmbElemType->setFocus();
        QTest::keyClick(panel->cmbElemType, Qt::Key_Return);
        QVERIFY(panel->seTare->hasFocus());
        panel->seTare->setValue(7);

        QVERIFY(panel->ChooseWeightingType(302));
        const QList<TFormAncestorForAttribute *> forms = window->StackForms();
        QCOMPARE(forms.size(), 13);
        QCOMPARE(forms.first(), panel);
        QCOMPARE(panel->seTare->value(), 7.0);
        for (int i = 1; i < forms.size(); ++i) {
            auto *combo = qobject_cast<TFormAttributeComboBox *>(forms.at(i));
            QVERIFY(combo);
            const QString key = i <= 11 ? QStringLiteral("F%1").arg(i + 1) : QString();
            QCOMPARE(combo->actSearch->shortcut(), QKeySequence(key));
            QCOMPARE(combo->AddAction()->shortcut(), QKeySequence(key.isEmpty() ? key : u"Shift+"_qs + key));
            if (!key.isEmpty()) {
                QCOMPARE(combo->actSearch->text(), key);
                QCOMPARE(combo->AddAction()->text(), u"Shift+"_qs + key);
            }
        }
    }

    // Picking the type that is already chosen keeps the editors and what was typed in them; the weighing stores it.
    void sameTypeKeepsTypedValues()
    {
        AddWeighingType(303, {3}, true);
        auto window = Open(TestScale);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QPointer<TFormAttributeTextEdit> text = qobject_cast<TFormAttributeTextEdit *>(window->StackForms().value(1));
        QVERIFY(text);
        text->FocusEditor();
        QTest::keyClicks(text->edtValue, u"Gate 3"_qs);
        QComboBox *types = window->WeighingPanel()->cmbElemType;
        types->setFocus();
        types->showPopup();
        QTest::keyClick(types->view(), Qt::Key_Return);
        QCOMPARE(types->currentData().toInt(), 303);
        QVERIFY2(text, "the editors were made again");
        QCOMPARE(text->edtValue->text(), u"Gate 3"_qs);
        window->actDoWeighting->trigger();
        QCOMPARE(window->StatusText, strtxtFormScale001);
        QCOMPARE(Count(u"select count(*) from WEIGHT_ATTR_VALUES where VALUE_TEXT_100 = 'Gate 3'"_qs), 1);
    }

    // A type deleted in the weighing types window while weighings use it is kept, deactivated: a scale window opened
    // afterwards neither offers nor preselects it although its link is still the default, and a window that still
    // has it chosen stores no new weighing with it.
    void typeDeletedInUseStoresNoNewWeighing()
    {
        AddWeighingType(305, {}, true);
        auto before = Open(TestScale);
        QCOMPARE(before->Scale()->WeightingItem()->IdWeightingType(), 305);
        before->actDoWeighting->trigger();
        QCOMPARE(before->StatusText, strtxtFormScale001);

        TManagerWeightingTypes *types = TManagerWeightingTypes::Instance();
        types->NeedsLoadWeightingTypes = true;
        types->GetWeightingTypesDataSource();
        int row = 0;
        while (row < types->EditWeightingTypes.Count() && types->EditWeightingTypes.At(row)->Id() != 305)
            ++row;
        TResultRec result;
        types->DeleteWeightingType(row, result);
        QVERIFY(result.Ok);
        types->Save(SaveWeightingTypesOnly, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(result.Notice, strtxtDeactivationMessage001);
        types->NeedsLoadWeightingTypes = true;
        types->GetWeightingTypesDataSource();

        auto after = Open(TestScale);
        QComboBox *offered = after->WeighingPanel()->cmbElemType;
        QCOMPARE(offered->count(), 1);
        QCOMPARE(offered->itemData(0).toInt(), 1);
        QCOMPARE(after->Scale()->WeightingItem()->IdWeightingType(), 1);

        before->actDoWeighting->trigger();
        QCOMPARE(before->StatusText, strtxtManagerCustomScale004);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), 1);
        after->actDoWeighting->trigger();
        QCOMPARE(after->StatusText, strtxtFormScale001);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS where ID_WEIGHTING_TYPE = 1"_qs), 1);
    }

    // With ClearValuesAfterWeight off the values stay in the editors and are stored again with the next weighing as
    // rows of their own; with it on the editors are emptied and the next weighing stores no value.
    void keptValuesAfterWeighing_data()
    {
        QTest::addColumn<bool>("clear");
        QTest::addColumn<int>("rows");
        QTest::newRow("kept") << false << 2;
        QTest::newRow("cleared") << true << 1;
    }
    void keptValuesAfterWeighing()
    {
        QFETCH(bool, clear);
        QFETCH(int, rows);
        AddWeighingType(303, {3}, true);
        ActiveScale(TestScale)->SetClearValuesAfterWeight(clear);
        auto window = Open(TestScale);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(window->Scale()->WeightingItem()->IdWeightingType(), 303);
        auto *text = qobject_cast<TFormAttributeTextEdit *>(window->StackForms().value(1));
        QVERIFY(text);
        text->FocusEditor();
        QTest::keyClicks(text->edtValue, u"Gate 3"_qs);
        window->actDoWeighting->trigger();
        QCOMPARE(window->StatusText, strtxtFormScale001);
        QCOMPARE(text->edtValue->text(), clear ? QString() : u"Gate 3"_qs);
        window->actDoWeighting->trigger();
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), 2);
        QCOMPARE(Count(u"select count(*) from WEIGHT_ATTR_VALUES where VALUE_TEXT_100 = 'Gate 3'"_qs), rows);
        QCOMPARE(Count(u"select count(distinct ID_WEIGHTING) from WEIGHT_ATTR_VALUES"_qs), rows);
    }

    // A scale that saves pictures takes the camera's snapshot with the weighing. A refused weighing keeps the
    // snapshot for the next attempt, which stores it instead of taking another; a stored weighing lets it go.
    void snapshotGoesWithTheWeighing()
    {
        TTestSourceFactory sources;
        TManagerSettings::Instance()->SetFileName(WriteSettings(
            "<CAMERAS><CAMERA_1><IS_ENABLED>1</IS_ENABLED><CAMERA_TYPE>1</CAMERA_TYPE></CAMERA_1></CAMERAS>"));
        TScale *scale = ActiveScale(TestScale);
        scale->SetCameraHandlingEnabled(true);
        scale->SetCameraSavePictures(true);
        scale->SetCameraSavePictureToDB(true);
        scale->SetCamera1Enabled(true);
        scale->SetIdUnit(0);
        auto window = Open(TestScale);
        QVERIFY(window->CameraWindow);
        m_clock->Advance(500);
        window->actDoWeighting->trigger();
        QCOMPARE(window->StatusText, strtxtManagerCustomScale003);
        QCOMPARE(window->Scale()->WeightingItem()->Photos.Count(), 1);

        window->Scale()->SetIdUnit(UnitItem);
        window->actDoWeighting->trigger();
        QCOMPARE(window->StatusText, strtxtFormScale001);
        QCOMPARE(Count(u"select count(*) from WEIGHTING_PHOTOS P join WEIGHTINGS W on W.ID = P.ID_WEIGHTING "
                       "where P.CAMERA_NBR = 1 and P.PHOTO_TYPE = 0 and P.FILE_PHOTO is not null"_qs),
                 1);
        QCOMPARE(window->Scale()->WeightingItem()->Photos.Count(), 0);
    }

    // Without saving pictures the user may close the camera window, which frees itself: the scale window then
    // weighs without snapshots and closes without touching it again.
    void cameraWindowClosedByTheUser()
    {
        TTestSourceFactory sources;
        TManagerSettings::Instance()->SetFileName(WriteSettings(
            "<CAMERAS><CAMERA_1><IS_ENABLED>1</IS_ENABLED><CAMERA_TYPE>1</CAMERA_TYPE></CAMERA_1></CAMERAS>"));
        TScale *scale = ActiveScale(TestScale);
        scale->SetCameraHandlingEnabled(true);
        scale->SetCameraAutoOpenWindow(true);
        scale->SetCamera1Enabled(true);
        auto window = Open(TestScale);
        QPointer<TFormVideoGrab> camera = window->CameraWindow;
        QVERIFY(camera);
        m_clock->Advance(500);
        QVERIFY(QTest::qWaitForWindowExposed(camera));
        // As its title bar's close button does.
        QVERIFY(camera->windowHandle()->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!camera);
        QVERIFY(!window->CameraWindow);
        window->actDoWeighting->trigger();
        QCOMPARE(window->StatusText, strtxtFormScale001);
        QCOMPARE(Count(u"select count(*) from WEIGHTING_PHOTOS"_qs), 0);
        window.reset();
    }

    // The main window's scale button opens the scale window as a sub-window under the rule for sub-window sizes; a
    // second click brings the same window to the front.
    void scaleButtonOpensOneWindow()
    {
        TFormMainQuarvel main;
        main.resize(1200, 900);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        int made = 0;
        main.ScaleWindowFactory = [this, &made](int id, const QString &caption, bool) -> TFormAncestorForScale * {
            ++made;
            return new TFormScale(nullptr, id, caption, SettableRows, m_clock.get());
        };
        main.OpenScaleWindow(TestScale, u"Test"_qs, false);
        main.OpenScaleWindow(TestScale, u"Test"_qs, false);
        QCOMPARE(made, 1);
        QCOMPARE(main.MDIChildren().size(), 1);
        QPointer<TFormScale> window = qobject_cast<TFormScale *>(main.MDIChildren().first());
        QVERIFY(window);
        auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        QVERIFY(frame);
        QVERIFY(main.HasResizeCheck(frame));
        frame->resize(500, 400);
        main.MDIClient->setActiveSubWindow(frame);
        frame->resize(390, 400);
        QCOMPARE(frame->size(), QSize(500, 400));
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    // The real driver over a pseudo-terminal with the simulated indicator, on a scale saved as
    // quarvel-indicator-probe --save-scale saves it: the weight shows, -T- reaches the indicator, Ctrl+Space stores
    // at the next stable reading, an overload shows the range message and a silent indicator the lost connection.
    void simulatedIndicatorOnAPty()
    {
        TSimulated simulated;
        SimulatedScale(simulated);
        if (QTest::currentTestFailed())
            return;
        // Saving again updates the same scale.
        TResultRec saved;
        SaveProbeScale(simulated.Request, saved);
        QVERIFY2(saved.Ok, qPrintable(saved.Message));
        QCOMPARE(saved.Code, simulated.ScaleId);
        QCOMPARE(Count(u"select count(*) from SCALES where NAME = 'Simulator'"_qs), 1);
        QCOMPARE(m_session
                     ->Scalar(u"select count(*) from SCALE_WEIGHT_TYPES where ID_SCALE = ? and ID_WEIGHTING_TYPE = 1 "
                              "and IS_DEFAULT = 1 and IS_ACTIVE = 1"_qs,
                              {simulated.ScaleId})
                     .toInt(),
                 1);

        auto window = OpenSimulated(simulated.ScaleId);
        QVERIFY(window);
        QCOMPARE(window->Scale()->WeightingItem()->IdWeightingType(), 1);
        QVERIFY(window->Scale()->IdUnit() > 0);

        simulated.Sim->Command(u"w 120"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(window->lblDisplayValue->text(), u"120.00"_qs, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(window->lblStable->isVisibleTo(window.get()), 10000);
        QVERIFY(window->btnTare->isVisibleTo(window.get()));
        window->actDoTare->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(simulated.Sim->Model().Scale().Tare, 120.0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window->lblDisplayValue->text(), u"0.00"_qs, 10000);
        simulated.Sim->Command(u"w 200"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(window->lblDisplayValue->text(), u"80.00"_qs, 10000);

        QVERIFY(window->focusWidget());
        QTest::keyClick(window->focusWidget(), Qt::Key_Space, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(window->StatusText, strtxtFormScale001, 10000);
        QCOMPARE(m_session
                     ->Scalar(u"select count(*) from WEIGHTINGS where VALUE_NET = 80 and VALUE_TARE = 120 and "
                              "VALUE_GROSS = 200 and ID_WEIGHTING_TYPE = 1 and IS_HAND_TARE = 0 and ID_SCALE = ?"_qs,
                              {simulated.ScaleId})
                     .toInt(),
                 1);

        simulated.Sim->Command(u"o"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(window->lblScaleInfo->text(), strtxtBeyondRangeInfo, 10000);
        QCOMPARE(window->lblDisplayValue->text(), u"---"_qs);
        simulated.Sim->Command(u"o"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(window->lblDisplayValue->text(), u"80.00"_qs, 10000);
        simulated.Sim->Command(u"s"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(window->lblScaleInfo->text(), strtxtNoTransmissionWithScale, 15000);
        QCOMPARE(window->lblDisplayValue->text(), u"---"_qs);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The store and its saved notice run outside the port's event: while the notice is open the display follows
    // the indicator within a second, as between weighings, and nothing more is stored.
    void displayFollowsWhileTheNoticeIsOpen()
    {
        TSimulated simulated;
        SimulatedScale(simulated);
        if (QTest::currentTestFailed())
            return;
        auto window = OpenSimulated(simulated.ScaleId);
        QVERIFY(window);
        int notices = 0;
        bool followed = false;
        SetAppMessageResponder([&](TAppMessageKind kind, const QString &) {
            if (kind == TAppMessageKind::Saved && ++notices == 1) {
                simulated.Sim->Command(u"w 150"_qs);
                simulated.Sim->Command(u"m"_qs);
                followed = QTest::qWaitFor(
                    [&] {
                        return window->lblDisplayValue->text() == u"150.00"_qs &&
                               !window->lblStable->isVisibleTo(window.get());
                    },
                    1000);
            }
            return TFormAppMessages::ResultOk;
        });
        simulated.Sim->Command(u"w 120"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(window->lblDisplayValue->text(), u"120.00"_qs, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(window->lblStable->isVisibleTo(window.get()), 10000);
        window->actDoWeighting->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(notices, 1, 10000);
        QVERIFY(followed);
        simulated.Sim->Command(u"m"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(window->lblStable->isVisibleTo(window.get()), 10000);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS"_qs), 1);
        QCOMPARE(Count(u"select count(*) from WEIGHTINGS where VALUE_GROSS = 120"_qs), 1);
        QCOMPARE(notices, 1);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestFormScale)
#include "TestFormScale.moc"
