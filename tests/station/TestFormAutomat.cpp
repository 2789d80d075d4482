// The automatic weighing station on a fresh embedded database: the terminal dialogue against the simulated terminal
// on an in-memory line, the indicator through a driver whose reading the test sets, the passes stored through the
// station manager, the refusals, the event list and the shared terminal driver.

#include "CameraKit.h"
#include "IndicatorSim.h"
#include "PtyPair.h"
#include "SerialPortLink.h"
#include "TClockWithEvents.h"
#include "TModelCheck.h"
#include "TTestSession.h"
#include "TerminalRig.h"
#include "Transmission.h"
#include "cItemCustomScale.h"
#include "cItemUser.h"
#include "cManagerCamera.h"
#include "cManagerCustomScale.h"
#include "cManagerCustomTerminal.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerTerminals.h"
#include "cManagerTrellLCD.h"
#include "cServiceCustomTerminal.h"
#include "frmAppMessages.h"
#include "frmAutomat.h"
#include "frmTerminalConfig.h"
#include "frmVideoGrab.h"
#include "uAutomatEvents.h"
#include "uAutomatRegistry.h"
#include "uFormatMessage.h"
#include "uIniXml.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// These ids are repeated as literals in the SQL that init runs, so a change here needs the same
// change in the inserts there.
constexpr int StationScale = 301;
constexpr int TerminalId = 301;
constexpr int CardHolder = 301;
constexpr int InactiveHolder = 302;
constexpr int SecondHolder = 303;
const QString TerminalPort = QStringLiteral("/dev/ttyUSB0");
// TERMINAL_CARDS holds the same bytes as upper-case hex text, so this card is the row
// '01AB00FF10'. The zero byte in the middle makes a card number that would be cut short if handled
// as a C string.
const QByteArray Card = QByteArray::fromHex("01AB00FF10");
const QByteArray InactiveCard = QByteArray::fromHex("0200000001");
const QByteArray SecondCard = QByteArray::fromHex("0300000001");
// Has no row in TERMINAL_CARDS, which is what the "unknown" row of cardRead depends on.
const QByteArray UnknownCard = QByteArray::fromHex("0900000009");

// A driver whose reading the test sets; Push raises the change event as a consumed frame does.
class TSettableDriver : public TTransmission
{
    Q_OBJECT
public:
    using TTransmission::TTransmission;
    bool SendRequest() override { return true; }
    // Counts the attempts so that refusals can check that a station which stays off has not opened
    // its indicator.
    bool Connect() override
    {
        ++Connects;
        return true;
    }
    void Disconnect() override {}
    // Net equals gross and tare is 0, as for a vehicle on an untared platform. Both failure flags
    // are reset too, so one Push is enough to recover from Silence or from an out-of-range
    // reading.
    void Push(double gross, bool stable = true)
    {
        GrossValue = gross;
        NetValue = gross;
        TareValue = 0;
        ValueKind = 2;
        IsStable = stable;
        IsWeightValid = true;
        IsCommunicationOk = true;
        IsOutOfRange = false;
        // Emitted last: a directly connected slot runs inside this call and must find the fields
        // complete. The tests read labels and database rows right after Push returns.
        emit OnChange();
    }
    // The last gross stays in GrossValue; only the two flags say that it no longer counts.
    void Silence()
    {
        IsCommunicationOk = false;
        IsWeightValid = false;
        emit OnChange();
    }
    int Connects = 0;

protected:
    // These overrides cut the base class off from a real line. Nothing is sent or parsed, so a
    // reading can only come in through Push, Silence or a test setting the fields itself.
    bool IsLinkOpen() const override { return true; }
    bool WriteToLink(const QByteArray &) override { return true; }
    void ReportLinkLost(const QString &) override {}
    bool Parse(const QByteArray &) override { return false; }
};

// Has the signature the driver table expects. The link goes unused because the driver has no line,
// and the new object is left to its parent.
TTransmission *CreateSettable(TLink *, TClock *clock, QObject *parent)
{
    return new TSettableDriver(clock, parent);
}

// The leading 5 is the measurer id that init gives the station scale; the two must agree for the
// window to create this driver.
const TDriverEntry SettableRows[] = {{5, TTransport::Serial, "TSettableDriver", &CreateSettable}};

} // namespace

// Qt Test calls init before and cleanup after each test slot, so each test starts with its own
// database, terminal rig and managers, and fixed row ids can be reused. The usual path is Open, a
// reading through Push, a card and keys through the simulator, another reading, and then checks on
// the display, the event list and the tables.
class TestFormAutomat : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // Holds the manual clock, the simulated terminal and the terminal driver. Time passes only
    // when a test advances the clock or runs the rig to a state, so waits of many seconds cost no
    // real time.
    std::unique_ptr<TTerminalRig> m_rig;
    QString m_settings;
    // Texts of the application messages raised during the test, in order; the responder set in
    // init collects them instead of opening a dialog.
    QStringList m_boxes;
    // Weighing ids for which a receipt was requested, in order; nothing is printed.
    QList<int> m_printed;
    // Taken when the test object is constructed, before init replaces the static printer, so
    // cleanup has the original to put back.
    TManagerCustomScale::TReceiptPrinter m_receiptPrinter = TManagerCustomScale::ReceiptPrinter;

    // Also used to read a single id or value. A result that does not convert to a number reads as
    // 0, which is why ids are checked to be above 0 before they are used.
    int Count(const QString &sql, const QVariantList &values = {}) { return m_session->Scalar(sql, values).toInt(); }

    void Exec(const QString &sql, const QVariantList &values = {})
    {
        // On failure QVERIFY2 records it and returns from Exec alone; the caller goes on with its
        // next statement.
        QVERIFY2(m_session->Exec(sql, values), qPrintable(m_session->Failure() + QStringLiteral(": ") + sql));
    }

    std::unique_ptr<TFormAutomat> Open(int scaleId = StationScale, bool printMode = false)
    {
        auto window = std::make_unique<TFormAutomat>(nullptr, QStringLiteral("Automat"), scaleId, SettableRows);
        // The unique_ptr owns the window. If closing it also deleted it, the pointer would free it
        // a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // Set between construction and show because the station decides whether to start when it
        // is shown; a later change would come after the port was opened. There may be no driver,
        // hence the check.
        if (TTransmission *driver = window->Driver())
            driver->IsPrintMode = printMode;
        window->show();
        return window;
    }

    // Gives null when the window has no driver or one of another class, so a caller that is not
    // sure of the driver has to test the result.
    static TSettableDriver *DriverOf(const TFormAutomat &window)
    {
        return qobject_cast<TSettableDriver *>(window.Driver());
    }

    // Row 0 is the newest event; higher rows go back in time.
    static QString Top(const TFormAutomat &window, int row = 0)
    {
        return window.Events()->index(row).data().toString();
    }

    // Walks the rows from last to first, so the list reads in the order in which the events
    // happened and can be compared with an expected sequence.
    static QStringList Texts(const TFormAutomat &window)
    {
        QStringList texts;
        for (int row = window.Events()->rowCount() - 1; row >= 0; --row)
            texts << Top(window, row);
        return texts;
    }

    TTrellLCD &Lcd() { return m_rig->lcd; }
    TTerminalSim &Sim() { return m_rig->sim; }

    // A card held to the reader until the terminal has taken it; the state the card read led to.
    int PresentCard(const QByteArray &card)
    {
        // State 4 is where the terminal waits for a card. The 20 s leave room for an earlier
        // dialogue to run out first; -1 matches no state a test expects.
        if (!m_rig->RunToState(4, 20000))
            return -1;
        Sim().PutCard(card);
        // The card has to stay on the reader until the driver has left both 4 and 5. The result
        // needs no check: after a timeout the state returned is still 4 or 5 and the caller's
        // comparison fails.
        m_rig->RunUntil([this] { return Lcd().State() != 4 && Lcd().State() != 5; }, 5000);
        Sim().RemoveCard();
        return Lcd().State();
    }

    // A card accepted, the question answered yes: the dialogue waits for the first number (second pass) or for the
    // reading (first pass).
    bool StartPass(const QByteArray &card)
    {
        // 6 means the card was accepted; 11 is the question that key 6 answers with yes.
        if (PresentCard(card) != 6 || !m_rig->RunToState(11, 10000))
            return false;
        Sim().PressKey(6);
        // Both ends count as success, since the helper does not know which pass it is starting.
        // Tests that care compare the state with 15 or 20 afterwards.
        return m_rig->RunUntil([this] { return Lcd().State() == 15 || Lcd().State() == 20; }, 5000);
    }

    bool KeyNumber(int number, int expectedState)
    {
        // Waiting for 15 first lets calls follow one another: after the first number the dialogue
        // is in 13 and comes back to 15 by itself for the next one.
        if (!m_rig->RunToState(15, 5000))
            return false;
        Sim().KeyNumber(number);
        return m_rig->RunToState(expectedState, 5000);
    }

    // The terminal asks for the weighing; the reading given then stores the pass.
    bool Weigh(TFormAutomat &window, double gross)
    {
        // A reading pushed before the request would only refresh the display and store no pass, so
        // the flag has to be up first.
        if (!m_rig->RunUntil([&window] { return window.WeighRequested; }, 5000))
            return false;
        DriverOf(window)->Push(gross);
        // State 21 follows a stored pass and a refused one alike, so true means only that the
        // reading was dealt with. The outcome shows in the event list, on the display and in
        // WEIGHTINGS.
        if (!m_rig->RunToState(21, 2000))
            return false;
        // The result display goes out with the next frame.
        m_rig->clock.Advance(300);
        return true;
    }

private slots:
    void init()
    {
        // Comes first: the settings file below lies in its data folder and the inserts go to its
        // database.
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        // The rig hands its clock to this function, and the manager must have it before Driver()
        // is called so that the driver runs on the manual time.
        m_rig = std::make_unique<TTerminalRig>(true, [](TClock *clock) {
            TManagerTrellLCD::Instance()->SetClock(clock);
            return TManagerTrellLCD::Instance()->Driver();
        });
        m_boxes.clear();
        m_printed.clear();
        // Returns 0 as the answer to each message, so a message box cannot block the test run.
        SetAppMessageResponder([this](TAppMessageKind, const QString &text) {
            m_boxes << text;
            return 0;
        });
        TManagerCustomScale::ReceiptPrinter = [this](int id, bool, bool) { m_printed << id; };
        m_settings = m_session->Data->Path() + QStringLiteral("settings.kdx");
        QFile file(m_settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<CONFIGURATION/>\n");
        file.close();
        // Points the terminal settings at the file just written, before the port is stored there
        // and before a window reads it.
        TManagerCustomTerminal::Instance()->SetSettingsFile(m_settings);
        {
            TIniXml settings(m_settings);
            // The port is stored under a key made from the terminal's id. The block ends the
            // TIniXml object before a test opens the same file.
            QVERIFY(settings.WriteString(
                TServiceCustomTerminal::PortKey(TerminalId, QStringLiteral("PORT_COM_TERMINAL")), TerminalPort));
        }

        // Card holders: one active, one inactive, one more for a second vehicle.
        Exec(QStringLiteral("insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN) values (301, 'Jan', 'Nowak', 'jn')"));
        Exec(QStringLiteral("insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN, IS_ENABLED) "
                            "values (302, 'Ewa', 'Lis', 'el', 0)"));
        Exec(QStringLiteral("insert into USERS (ID, FIRST_NAME, SURNAME, LOGIN) values (303, 'Adam', 'Kos', 'ak')"));
        // Weighing type 1 (contractor, product) gains a grade from a dictionary.
        Exec(QStringLiteral("insert into DICTIONARIES (ID, NAME) values (301, 'Grades')"));
        Exec(QStringLiteral("insert into DICTIONARY_ITEMS (ID, NAME, ID_DICTIONARY) values (301, 'Klasa A', 301)"));
        Exec(QStringLiteral("insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND) "
                            "values (301, 'Grade', 16, 301)"));
        // NUMBER_ON_LIST 3 puts the grade behind the two attributes the type already has.
        Exec(QStringLiteral("insert into WEIGHT_ATTR_TYPES (ID, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST) "
                            "values (301, 1, 301, 3)"));
        Exec(QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) values (401, 'Piasek', 2)"));
        // Inactive from the start; number 202 below leads to it and so gives keyedNumbers its
        // refused entry.
        Exec(QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE) values (402, 'Glina', 2, 0)"));
        // The scale with its indicator and the terminal configured for it.
        Exec(QStringLiteral("insert into SCALES (ID, NAME, DESCRIPTION) values (301, 'Automat', '')"));
        Exec(QStringLiteral("insert into SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, IS_DEFAULT, "
                            "IS_SERIES) values (301, 301, 1, 1, 1, 0)"));
        Exec(QStringLiteral("insert into TERMINALS (ID, NAME) values (301, 'Brama')"));
        // Ties the terminal to the station's scale and to weighing type 1, the type the stored
        // passes are checked for.
        Exec(QStringLiteral("insert into TERMINAL_CONFIGS (ID, ID_TERMINAL, ID_SCALE, ID_WEIGHTING_TYPE) "
                            "values (301, 301, 301, 1)"));
        // A dictionary list (grades, numbers 1xx) and an element list (products, 2xx).
        Exec(QStringLiteral("insert into TERMINAL_GROUPS (ID, ID_TERMINAL, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                            "IS_LIST, IS_ACTIVE, MASK) values (301, 301, 1, 301, 1, 1, 1)"));
        Exec(QStringLiteral("insert into TERMINAL_GROUPS (ID, ID_TERMINAL, ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                            "IS_LIST, IS_ACTIVE, MASK) values (302, 301, 1, 2, 1, 1, 2)"));
        // A keyed number is resolved through these rows. 101 is item 301 in group 301, so
        // dictionary entry 301 (Klasa A) is stored under attribute 301; 201 is in group 302, so
        // element 401 (Piasek) is stored under attribute 2.
        Exec(QStringLiteral("insert into TERMINAL_ITEMS (ID, ID_TERMINAL_GROUP, ID_ITEM, NUMBER, IS_ACTIVE) "
                            "values (301, 301, 301, 101, 1)"));
        Exec(QStringLiteral("insert into TERMINAL_ITEMS (ID, ID_TERMINAL_GROUP, ID_ITEM, NUMBER, IS_ACTIVE) "
                            "values (302, 302, 401, 201, 1)"));
        Exec(QStringLiteral("insert into TERMINAL_ITEMS (ID, ID_TERMINAL_GROUP, ID_ITEM, NUMBER, IS_ACTIVE) "
                            "values (303, 302, 402, 202, 1)"));
        // The card leads to the user who becomes the author of the weighing: this one to 301, the
        // next to the disabled 302, the third to 303.
        Exec(QStringLiteral("insert into TERMINAL_CARDS (ID, ID_TERMINAL, ID_CARD_USER, CARD_NBR) "
                            "values (301, 301, 301, '01AB00FF10')"));
        Exec(QStringLiteral("insert into TERMINAL_CARDS (ID, ID_TERMINAL, ID_CARD_USER, CARD_NBR) "
                            "values (302, 301, 302, '0200000001')"));
        Exec(QStringLiteral("insert into TERMINAL_CARDS (ID, ID_TERMINAL, ID_CARD_USER, CARD_NBR) "
                            "values (303, 301, 303, '0300000001')"));

        TManagerScales *scales = TManagerScales::Instance();
        // Fills the list that FindScale searches on the next line.
        scales->GetActiveScales();
        TScale *test = scales->FindScale(2);
        QVERIFY(test);
        auto *station = new TScale();
        // Copies the test scale's settings first; the setters below then replace what differs. In
        // the other order Assign would overwrite them.
        station->Assign(*test);
        station->SetId(StationScale);
        station->SetName(QStringLiteral("Automat"));
        station->SetIsActive(true);
        station->SetIdUnit(23);
        // No decimals, so 12340 appears as "12340" in the labels, the events and on the terminal.
        station->SetAccuracy(0);
        // Selects the row of SettableRows with the same number, and with it the driver the tests
        // control.
        station->SetIdMeasurer(5);
        station->SetIdMeasurerConnection(1);
        station->SetPortCom(QStringLiteral("/dev/ttyS7"));
        scales->ActiveScales.Add(station);
    }

    void cleanup()
    {
        // The replacement printer and the message responder both capture this object, so neither
        // may stay installed after the test.
        TManagerCustomScale::ReceiptPrinter = m_receiptPrinter;
        SetAppMessageResponder({});
        // The driver runs on the rig's clock: it goes first.
        FreeManagerTrellLCD();
        m_rig.reset();
        // The managers outlive a single test unless they are freed. Dropping them here keeps
        // cached scales and settings out of the next test, and it happens while the session they
        // worked with still exists.
        FreeManagerTerminals();
        FreeManagerCustomTerminal();
        FreeManagerCustomScale();
        FreeManagerCamera();
        FreeManagerSettings();
        m_session.reset();
    }

    // Both passes of one vehicle: the first stores the tare on a new row, the second completes that row with the
    // keyed entries, each in the attribute of its own list; both authored by the card's user.
    void twoPassesCompleteOneRow()
    {
        // Comes before Open so that receipts are already on for the first pass.
        ActiveScaleReceipts(true);
        auto window = Open();
        QCOMPARE(window->GetTerminalId(), TerminalId);
        QVERIFY(window->HoldsTerminal());
        QVERIFY(TAutomatRegistry::IsUsedByAutomat(TerminalId));
        // Exactly two lines, oldest first: the indicator's port is opened before the terminal's.
        QCOMPARE(Texts(*window), QStringList({FormatMessage(strtxtFormAutomat_005, QStringLiteral("/dev/ttyS7")),
                                              FormatMessage(strtxtFormAutomat_006, TerminalPort)}));
        DriverOf(*window)->Push(0);
        // The terminal's status is reported after this delay, so its events appear only once the
        // clock has moved.
        m_rig->clock.Advance(TFormAutomat::TrellStatusMs);
        QCOMPARE(Top(*window, 1), strtxtFormAutomat_021);
        QCOMPARE(Top(*window), strtxtFormAutomat_019);

        // First pass at 12 340.
        QVERIFY(StartPass(Card));
        // The card's user has no open weighing yet, so the dialogue skips the numbers and goes
        // straight to waiting for the reading.
        QCOMPARE(Lcd().State(), 20);
        QVERIFY(Weigh(*window, 12340));
        QCOMPARE(Sim().DisplayLines().at(0), QStringLiteral("Tarowanie OK"));
        QCOMPARE(Top(*window), FormatMessage(strtxtFormAutomat_023, QStringLiteral("12340")));
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS")), 1);
        // One query checks the whole row and fetches its id; if a column differs, no row matches
        // and id is 0. A first pass has the weight as tare, with gross and net at 0.
        const int id = Count(QStringLiteral("select ID from WEIGHTINGS where VALUE_TARE = 12340 and VALUE_GROSS = 0 "
                                            "and VALUE_NET = 0 and ACTION_TYPE = 2 and ID_AUTHOR = 301 "
                                            "and ID_SCALE = 301 and ID_WEIGHTING_TYPE = 1"));
        QVERIFY(id > 0);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_ATTR_VALUES")), 0);
        QCOMPARE(m_printed, QList<int>{id});

        // Second pass: a grade and a product keyed in, then 32 340.
        QVERIFY(StartPass(Card));
        // The row of the first pass is still open, so the terminal asks for a number this time.
        QCOMPARE(Lcd().State(), 15);
        // After the first number the dialogue stops at 13, as one list is still to be filled; the
        // second number completes the entries and leads to 20.
        QVERIFY(KeyNumber(101, 13));
        QCOMPARE(Top(*window), FormatMessage(strtxtFormAutomat_010, QStringLiteral("Klasa A")));
        QVERIFY(KeyNumber(201, 20));
        QCOMPARE(Top(*window), FormatMessage(strtxtFormAutomat_010, QStringLiteral("Piasek")));
        QVERIFY(Weigh(*window, 32340));
        // Net is the new gross less the stored tare: 32340 - 12340 = 20000.
        QCOMPARE(Sim().DisplayLines(), QStringList({QStringLiteral("Wazenie OK"), QStringLiteral("Brutto: 32340"),
                                                    QStringLiteral("Tara:   12340"), QStringLiteral("Netto:  20000")}));
        QCOMPARE(Top(*window), FormatMessage(strtxtFormAutomat_016, QStringLiteral("32340"), QStringLiteral("12340"),
                                             QStringLiteral("20000")));
        // Still one row: the second pass must update the first one's row, not insert another.
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS")), 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS where ID = ? and VALUE_GROSS = 32340 and "
                                      "VALUE_NET = 20000 and VALUE_TARE = 12340 and ID_AUTHOR = 301"),
                       {id}),
                 1);
        // The product goes to the product attribute, not to the contractor that comes first with the same data type.
        QCOMPARE(Count(QStringLiteral("select VALUE_ID_DICT_ITEM from WEIGHT_ATTR_VALUES where ID_WEIGHTING = ? "
                                      "and ID_ATTRIBUTE_TYPE = 301"),
                       {id}),
                 301);
        QCOMPARE(Count(QStringLiteral("select VALUE_ID_ELEMENT from WEIGHT_ATTR_VALUES where ID_WEIGHTING = ? "
                                      "and ID_ATTRIBUTE_TYPE = 2"),
                       {id}),
                 401);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_ATTR_VALUES")), 2);
        // The completing pass is an edit: no second receipt.
        QCOMPARE(m_printed, QList<int>{id});
        // The dialogue has to return to the card wait by itself, ready for the next vehicle.
        QVERIFY(m_rig->RunToState(4, 10000));
        QVERIFY(m_boxes.isEmpty());
    }

    // Without saving pictures the user may close the station's camera window, which frees itself; closing the
    // station afterwards leaves it alone.
    void cameraWindowClosedByTheUser()
    {
        // Declared before the window so that it is destroyed after it; the camera sources must not
        // lose their factory while a window is using them.
        TTestSourceFactory sources;
        const QString cameras = m_session->Data->Path() + QStringLiteral("cameras.kdx");
        QFile file(cameras);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<CONFIGURATION><CAMERAS><CAMERA_1><IS_ENABLED>1</IS_ENABLED>"
                   "<CAMERA_TYPE>1</CAMERA_TYPE></CAMERA_1></CAMERAS></CONFIGURATION>\n");
        file.close();
        // The camera settings have to be in place before Open, because the station opens its
        // camera window while starting.
        TManagerSettings::Instance()->SetFileName(cameras);
        for (TScale *scale : TManagerScales::Instance()->ActiveScales) {
            if (scale->Id() == StationScale) {
                scale->SetCameraHandlingEnabled(true);
                scale->SetCameraAutoOpenWindow(true);
                scale->SetCamera1Enabled(true);
            }
        }
        auto window = Open();
        // A QPointer turns null when its object is destroyed, so the test can see the window free
        // itself without touching freed memory.
        QPointer<TFormVideoGrab> camera = window->CameraWindow;
        QVERIFY(camera);
        QVERIFY(QTest::qWaitForWindowExposed(camera));
        // As its title bar's close button does.
        QVERIFY(camera->windowHandle()->close());
        // The close only posts the deletion, and no event loop runs here to carry it out, so the
        // posted delete is sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!camera);
        // The station's own pointer must be cleared as well; otherwise its teardown would reach
        // for a window that is gone.
        QVERIFY(!window->CameraWindow);
        // Closes the station inside the test, after the camera window has gone, which is the order
        // under test.
        window.reset();
    }

    // What keeps the station off: the test scale and a print-mode indicator log their message and open nothing.
    void refusals_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("printMode");
        QTest::addColumn<QString>("message");
        QTest::newRow("test scale") << 2 << false << strtxtFormAutomat_002;
        QTest::newRow("print mode") << StationScale << true << strtxtFormAutomat_001;
    }

    void refusals()
    {
        QFETCH(int, scale);
        QFETCH(bool, printMode);
        QFETCH(QString, message);
        auto window = Open(scale, printMode);
        // The refusal must be the only event: a second line would mean that the station had gone
        // on to open a port.
        QCOMPARE(Texts(*window), QStringList{message});
        // The test scale need not have the settable driver, so the connect count is checked only
        // where there is one.
        if (TSettableDriver *driver = DriverOf(*window))
            QCOMPARE(driver->Connects, 0);
        QVERIFY(!window->HoldsTerminal());
        QVERIFY(!Lcd().IsConnected());
        // No link was even created, so the refusal came before the terminal's port was touched.
        QVERIFY(!m_rig->link);
        window.reset();
        QVERIFY(!TManagerTrellLCD::Instance()->IsDriverClaimed());
    }

    // A card on the reader: the holder's state decides the terminal's next screen and the event line.
    void cardRead_data()
    {
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("event");
        QTest::newRow("enabled") << Card << false << 6
                                 << FormatMessage(strtxtFormAutomat_007, QStringLiteral("Nowak Jan"));
        QTest::newRow("disabled") << InactiveCard << false << 7
                                  << FormatMessage(strtxtFormAutomat_008, QStringLiteral("Lis Ewa"));
        QTest::newRow("unknown") << UnknownCard << false << 8
                                 << FormatMessage(strtxtFormAutomat_009, QStringLiteral("0900000009"));
        // The same card as in the "enabled" row; only the missing reading changes the result from
        // 6 to 22.
        QTest::newRow("indicator silent") << Card << true << 22 << strtxtFormAutomat_018;
    }

    void cardRead()
    {
        QFETCH(QByteArray, card);
        QFETCH(bool, silent);
        QFETCH(int, state);
        QFETCH(QString, event);
        auto window = Open();
        // The indicator's condition has to be set before the card is presented, since it helps
        // decide how the card is answered.
        if (silent)
            DriverOf(*window)->Silence();
        else
            DriverOf(*window)->Push(0);
        QCOMPARE(PresentCard(card), state);
        QCOMPARE(Top(*window), event);
        // The user is kept only for an accepted card. A known but disabled holder leaves the id at
        // 0 just as an unknown card does.
        QCOMPARE(window->CardUser()->Id(), state == 6 ? CardHolder : 0);
    }

    // A number that is in no list, and an entry that is inactive: logged, and the terminal says so.
    void keyedNumbers_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("event");
        QTest::newRow("not in the lists") << 999 << 18 << FormatMessage(strtxtFormAutomat_012, 999);
        // 202 is in the product list but leads to element 402, which is inactive, so it ends in 17
        // with the element's name in the event, not in 18.
        QTest::newRow("inactive element") << 202 << 17 << FormatMessage(strtxtFormAutomat_011, QStringLiteral("Glina"));
    }

    void keyedNumbers()
    {
        QFETCH(int, number);
        QFETCH(int, state);
        QFETCH(QString, event);
        // An open first pass of the card's user: tare 640, gross 0. Without it the card would lead
        // to state 20 and no number would be asked for.
        Exec(QStringLiteral("insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_WEIGHTING_TYPE, ID_SCALE, VALUE_GROSS, "
                            "VALUE_TARE, ACTION_TYPE, ID_AUTHOR) values (501, '1/2026', 1, 301, 0, 640, 2, 301)"));
        auto window = Open();
        DriverOf(*window)->Push(0);
        QVERIFY(StartPass(Card));
        QCOMPARE(Lcd().State(), 15);
        QVERIFY(KeyNumber(number, state));
        QCOMPARE(Top(*window), event);
        // A refused number ends the dialogue; the terminal shows the message for a while and then
        // starts over at 2.
        QVERIFY(m_rig->RunToState(2, 6000));
    }

    // Abandoned dialogues leave nothing behind: a number keyed before the terminal gave up is not stored with the
    // next vehicle's pass.
    void abandonedNumberIsNotStored()
    {
        Exec(QStringLiteral("insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_WEIGHTING_TYPE, ID_SCALE, VALUE_GROSS, "
                            "VALUE_TARE, ACTION_TYPE, ID_AUTHOR) values (501, '1/2026', 1, 301, 0, 640, 2, 301)"));
        auto window = Open();
        DriverOf(*window)->Push(0);
        QVERIFY(StartPass(Card));
        // The number is accepted and held by the station, but no weighing has been stored with it
        // yet.
        QVERIFY(KeyNumber(201, 13));
        // No second number: the terminal gives up after 30 s.
        QVERIFY(m_rig->RunToState(2, 31000));
        // The second holder has no open weighing, so this is a first pass and the held number 201
        // must not become one of its attributes.
        QVERIFY(StartPass(SecondCard));
        QCOMPARE(Lcd().State(), 20);
        QVERIFY(Weigh(*window, 15000));
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS where ID_AUTHOR = 303 and VALUE_TARE = 15000")),
                 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_ATTR_VALUES")), 0);
        // The weighing the abandoned dialogue was about keeps its tare of 640 and is still open.
        QCOMPARE(Count(QStringLiteral("select VALUE_TARE from WEIGHTINGS where ID = 501")), 640);
    }

    // The terminal's type deactivated (unticked, or deleted while weighings use it): a vehicle's first pass stores
    // nothing and says why, while a weighing opened before completes with the type it has.
    void deactivatedTypeOpensNoNewWeighing()
    {
        Exec(QStringLiteral("insert into WEIGHTINGS (ID, WEIGHT_NBR, ID_WEIGHTING_TYPE, ID_SCALE, VALUE_GROSS, "
                            "VALUE_TARE, ACTION_TYPE, ID_AUTHOR) values (501, '1/2026', 1, 301, 0, 640, 2, 301)"));
        // Done after the open weighing is inserted and before the station opens, so row 501 has a
        // type that has since become inactive.
        Exec(QStringLiteral("update WEIGHT_TYPES set IS_ACTIVE = 0 where ID = 1"));
        auto window = Open();
        DriverOf(*window)->Push(0);
        QVERIFY(StartPass(SecondCard));
        QCOMPARE(Lcd().State(), 20);
        // Succeeds although nothing is stored, because the terminal reaches 21 on a refusal too;
        // the event and the unchanged row count show the refusal.
        QVERIFY(Weigh(*window, 15000));
        QCOMPARE(Top(*window), strtxtManagerCustomScale004);
        QVERIFY(
            m_rig->RunUntil([this] { return Sim().DisplayLines().at(2) == QStringLiteral("wystapil blad!"); }, 1000));
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS")), 1);
        QVERIFY(m_rig->RunToState(2, 6000));

        // The first card's user owns row 501, so this pass completes it: 32340 - 640 gives the net
        // of 31700 checked below.
        QVERIFY(StartPass(Card));
        QCOMPARE(Lcd().State(), 15);
        QVERIFY(KeyNumber(101, 13));
        QVERIFY(KeyNumber(201, 20));
        QVERIFY(Weigh(*window, 32340));
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS where ID = 501 and VALUE_GROSS = 32340 and "
                                      "VALUE_NET = 31700")),
                 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS")), 1);
    }

    // The indicator falls silent while the terminal waits for the reading: the terminal shows its error and idles,
    // and once readings come back the next card weighs.
    void silentIndicatorReleasesTheTerminal()
    {
        auto window = Open();
        TSettableDriver *driver = DriverOf(*window);
        driver->Push(0);
        QVERIFY(StartPass(Card));
        QVERIFY(m_rig->RunUntil([&window] { return window->WeighRequested; }, 5000));
        driver->Silence();
        // The request must fall within the Silence call itself. If it stayed up, the first reading
        // after the recovery would be stored for a dialogue that had already ended.
        QVERIFY(!window->WeighRequested);
        QCOMPARE(window->lblGrossNet->text(), strtxtFormAutomat_003);
        // The same state as after a reading was dealt with, but the display then shows the error
        // text.
        QCOMPARE(Lcd().State(), 21);
        QVERIFY(
            m_rig->RunUntil([this] { return Sim().DisplayLines().at(2) == QStringLiteral("wystapil blad!"); }, 1000));
        QVERIFY(m_rig->RunToState(2, 6000));
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS")), 0);

        driver->Push(0);
        // Goes through the whole dialogue again, which proves that the failed attempt left neither
        // a request nor a user behind.
        QVERIFY(StartPass(Card));
        QVERIFY(Weigh(*window, 9000));
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS where VALUE_TARE = 9000")), 1);
    }

    // One driver for every window: a station holds it, so a second station and an upload stay off it; closing the
    // configuration window leaves the dialogue running, closing the station closes the terminal and lets go.
    void stationHoldsTheDriver()
    {
        auto window = Open();
        DriverOf(*window)->Push(0);
        QVERIFY(m_rig->RunToState(4, 2000));

        // The same scale and terminal again, while the first window still holds the one shared
        // driver.
        auto second = Open();
        QVERIFY(!second->HoldsTerminal());
        QCOMPARE(Top(*second), FormatMessage(strtxtCOM_Open_Error, TerminalPort));

        std::unique_ptr<TFormTerminalConfig> config(TFormTerminalConfig::Create(TerminalId));
        config->pcMain->setCurrentWidget(config->tsAddParams);
        config->actSendTerminal->trigger();
        // The upload reports the busy port in a message, while the second station reports it in
        // its event list with the same text.
        QCOMPARE(m_boxes, QStringList{FormatMessage(strtxtCOM_Open_Error, TerminalPort)});
        config.reset();
        // The configuration window did not own the driver, so its closing must not disconnect it.
        // The card that follows shows that the dialogue is still being answered.
        QVERIFY(Lcd().IsConnected());
        QCOMPARE(PresentCard(Card), 6);

        second.reset();
        // The second station had no claim, so closing it must not release the first one's.
        QVERIFY(TManagerTrellLCD::Instance()->IsDriverClaimed());
        window.reset();
        QVERIFY(!TManagerTrellLCD::Instance()->IsDriverClaimed());
        QVERIFY(!Lcd().IsConnected());
        QVERIFY(!TAutomatRegistry::IsUsedByAutomat(TerminalId));
        // The terminal is left on the start screen when the station closes.
        QCOMPARE(Lcd().State(), 24);
    }

    // A driver an upload left on the start screen: the station restarts the dialogue.
    void uploadLeftTheStartScreen()
    {
        // Stands in for an upload: the driver is connected on the station's own port and left in
        // state 24 before the window exists.
        Lcd().AutoOpen = true;
        Lcd().PortName = TerminalPort;
        QVERIFY(Lcd().Connect());
        Lcd().SetState(24);
        auto window = Open();
        QVERIFY(window->HoldsTerminal());
        // Checked without advancing the clock: the station resets the dialogue while it opens and
        // does not wait for the terminal.
        QCOMPARE(Lcd().State(), 2);
        DriverOf(*window)->Push(0);
        QCOMPARE(PresentCard(Card), 6);
    }

    // The live reading: the gross in white on blue with its label and the stable mark; out of range or no reading
    // in red, the weighing's reading untouched.
    void display()
    {
        auto window = Open();
        TSettableDriver *driver = DriverOf(*window);
        driver->Push(12340, false);
        QCOMPARE(window->LblMeasure->text(), QStringLiteral("12340"));
        QCOMPARE(window->lblGrossNet->text(), strtxtFormScale004);
        QVERIFY(window->lblGrossNet->isVisible());
        QVERIFY(!window->LblStable->isVisible());
        QCOMPARE(window->LblMeasure->palette().color(QPalette::Window), QColor(Qt::blue));
        // The reading is copied to the weighing even while it is unstable; only the stable mark is
        // held back.
        QCOMPARE(window->Scale()->WeightingItem()->ValueReal(), 12340.0);
        driver->Push(12340, true);
        QVERIFY(window->LblStable->isVisible());

        // The fields are set by hand because Push would clear IsOutOfRange. The 99999 must not
        // reach the weighing, which keeps 12340.
        driver->GrossValue = 99999;
        driver->IsOutOfRange = true;
        emit driver->OnChange();
        QCOMPARE(window->lblGrossNet->text(), strtxtFormAutomat_004);
        QVERIFY(window->lblGrossNet->isVisible());
        QVERIFY(!window->LblStable->isVisible());
        QCOMPARE(window->LblMeasure->palette().color(QPalette::Window), QColor(Qt::red));
        QCOMPARE(window->Scale()->WeightingItem()->ValueReal(), 12340.0);
        // IsOutOfRange is still set here, so the text also shows that a missing reading takes
        // precedence over one that is out of range.
        driver->Silence();
        QCOMPARE(window->lblGrossNet->text(), strtxtFormAutomat_003);
        QVERIFY(!window->lblGrossNet->isVisible());
        // Push resets the flags, and one good reading is enough to bring back the blue display.
        driver->Push(500, true);
        QCOMPARE(window->LblMeasure->palette().color(QPalette::Window), QColor(Qt::blue));
        QCOMPARE(window->LblMeasure->text(), QStringLiteral("500"));
    }

    // The event list keeps at most 500 lines: the next one starts it afresh after a dotted line.
    void eventListIsCapped()
    {
        // Scale 2 is refused, so the list starts with exactly one known event.
        auto window = Open(2);
        TAutomatEventModel *events = window->Events();
        CheckModels({events});
        for (int i = 1; i <= TAutomatEventModel::MaxEntries; ++i)
            window->AddEvent(i % 4, QString::number(i));
        // One refusal and 500 added events make 501 rows: the list is not emptied on reaching the
        // limit but by the first event added after it has been passed.
        QCOMPARE(events->rowCount(), TAutomatEventModel::MaxEntries + 1);
        QCOMPARE(Top(*window), QStringLiteral("500"));
        // Row 500 is the oldest, so nothing has been dropped yet.
        QCOMPARE(Top(*window, TAutomatEventModel::MaxEntries), strtxtFormAutomat_002);
        window->AddEvent(TAutomatEventModel::KindSuccess, QStringLiteral("next"));
        // The dotted line and the new event; the 501 earlier rows are gone.
        QCOMPARE(events->rowCount(), 2);
        QCOMPARE(Top(*window), QStringLiteral("next"));
        QVERIFY(events->index(0).data(TAutomatEventModel::DateRole).toDateTime().isValid());
        QCOMPARE(Top(*window, 1), QStringLiteral(".........................."));
        // The separator is not an event, so it has neither an icon nor a date, unlike the line
        // above it.
        QVERIFY(events->index(1).data(Qt::DecorationRole).isNull());
        QVERIFY(!events->index(1).data(TAutomatEventModel::DateRole).toDateTime().isValid());
    }

    // Both simulators on pseudo-terminals, the serial ports real, the time the test's: a vehicle's two passes.
    void endToEndWithSimulators()
    {
        QString error;
        // Runs on the rig's clock like the driver and the second simulator, so that they share one
        // time.
        std::unique_ptr<TIndicatorSim> indicator = TIndicatorSim::Create(22, false, &error, &m_rig->clock);
        QVERIFY2(indicator, qPrintable(error));
        QVERIFY2(indicator->OpenPty(QString(), &error), qPrintable(error));
        indicator->SetRateMs(100);
        TSimScale &platform = indicator->Model().Scale();
        platform.Decimals = 0;
        TTerminalSim terminal(&m_rig->clock);
        QVERIFY2(terminal.OpenPty(QString(), &error), qPrintable(error));
        {
            TIniXml settings(m_settings);
            // Replaces the port init stored; it has to happen before the window opens and reads
            // it.
            QVERIFY(
                settings.WriteString(TServiceCustomTerminal::PortKey(TerminalId, QStringLiteral("PORT_COM_TERMINAL")),
                                     terminal.SlavePath()));
        }
        for (TScale *scale : TManagerScales::Instance()->ActiveScales) {
            if (scale->Id() == StationScale) {
                // Switches the scale from the settable driver to number 22, the number the
                // indicator simulator was created with.
                scale->SetIdMeasurer(22);
                scale->SetPortCom(indicator->SlavePath());
            }
        }
        // Replaces the in-memory link with real serial ports. It must be set before the station
        // connects, as the link is made then.
        Lcd().SetLinkFactory([](QObject *parent) -> TSerialLink * { return new TSerialPortLink(parent); });
        TManualClock &clock = m_rig->clock;

        // Not built through Open, which would pass SettableRows: here the window has to use its
        // standard driver table.
        auto window = std::make_unique<TFormAutomat>(nullptr, QStringLiteral("Automat"), StationScale);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QVERIFY(window->HoldsTerminal());
        // Bytes on a pseudo-terminal reach the program through the event loop, so the manual clock
        // has to be advanced with events handled in between.
        QVERIFY(RunClockWithEvents(
            clock, [&] { return Lcd().State() == 4; }, 5000));
        QCOMPARE(Top(*window), strtxtFormAutomat_019);

        // Plays one vehicle from card to result and gives up at the first step that times out. An
        // empty number list is a first pass, which asks for none.
        const auto pass = [&](const QList<int> &numbers, double load, const QString &firstLine) {
            terminal.PutCard(Card);
            if (!RunClockWithEvents(
                    clock, [&] { return Lcd().State() == 6; }, 5000))
                return false;
            terminal.RemoveCard();
            if (!RunClockWithEvents(
                    clock, [&] { return Lcd().State() == 11; }, 10000))
                return false;
            terminal.PressKey(6);
            for (int number : numbers) {
                if (!RunClockWithEvents(
                        clock, [&] { return Lcd().State() == 15; }, 5000))
                    return false;
                terminal.KeyNumber(number);
                // Waits until the number has been taken. Without this the next round could still
                // see the old 15 and key its number into the same question.
                if (!RunClockWithEvents(
                        clock, [&] { return Lcd().State() == 13 || Lcd().State() == 19 || Lcd().State() == 20; }, 5000))
                    return false;
            }
            // The indicator sends by itself, so a changed load is enough; no reading is pushed.
            // The load stays on the platform until the next pass changes it.
            platform.Load = load;
            // The result is shown only briefly, so its first line is awaited before the return to
            // 4, which lets the next pass start at once.
            return RunClockWithEvents(
                       clock, [&] { return terminal.DisplayLines().at(0) == firstLine; }, 10000) &&
                   RunClockWithEvents(
                       clock, [&] { return Lcd().State() == 4; }, 10000);
        };
        QVERIFY(pass({}, 12340, QStringLiteral("Tarowanie OK")));
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS where VALUE_TARE = 12340 and VALUE_GROSS = 0 "
                                      "and ACTION_TYPE = 2 and ID_AUTHOR = 301")),
                 1);
        QVERIFY(pass({101, 201}, 32340, QStringLiteral("Wazenie OK")));
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS")), 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHTINGS where VALUE_TARE = 12340 and "
                                      "VALUE_GROSS = 32340 and VALUE_NET = 20000 and ID_AUTHOR = 301")),
                 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from WEIGHT_ATTR_VALUES")), 2);
        window.reset();
        QVERIFY(!Lcd().IsConnected());
    }

    // The terminal unplugged and plugged in again (its port a link to a fresh pseudo-terminal 3 s later): the
    // station takes it up again by itself and greets the next driver.
    void terminalComesBackAfterReplug()
    {
        // The configured port is this fixed path. Each simulator gets a new pseudo-terminal, but
        // the path stays the same, so the setting remains valid after the replug.
        const QString link = m_session->Data->Path() + QStringLiteral("terminal-sim");
        auto terminal = std::make_unique<TTerminalSim>(&m_rig->clock);
        QString error;
        QVERIFY2(terminal->OpenPty(link, &error), qPrintable(error));
        {
            TIniXml settings(m_settings);
            QVERIFY(settings.WriteString(
                TServiceCustomTerminal::PortKey(TerminalId, QStringLiteral("PORT_COM_TERMINAL")), link));
        }
        Lcd().SetLinkFactory([](QObject *parent) -> TSerialLink * { return new TSerialPortLink(parent); });
        TManualClock &clock = m_rig->clock;

        // The indicator is the settable driver here; only the terminal runs on a real port.
        auto window = Open();
        QVERIFY(window->HoldsTerminal());
        QVERIFY(RunClockWithEvents(
            clock, [&] { return Lcd().State() == 4; }, 5000));

        // Destroying the simulator closes its side of the pseudo-terminal, which to the driver is
        // the cable being pulled.
        terminal.reset();
        QVERIFY(RunClockWithEvents(
            clock, [&] { return !Lcd().IsConnected() && !Lcd().Responding(); }, 3000));
        // The condition is never met, so the full 3 s pass with the station trying in vain; the
        // result is of no interest.
        RunClockWithEvents(
            clock, [] { return false; }, 3000);
        QVERIFY(!Lcd().IsConnected());

        terminal = std::make_unique<TTerminalSim>(&m_rig->clock);
        QVERIFY2(terminal->OpenPty(link, &error), qPrintable(error));
        // Responding is required as well, because the state alone would not prove that the new
        // terminal has answered.
        QVERIFY(RunClockWithEvents(
            clock, [&] { return Lcd().State() == 4 && Lcd().Responding(); }, 5000));
        // The new simulator starts without the old screen, so the greeting shows that the station
        // wrote it again. value(0) gives an empty string where the list has no line yet.
        QVERIFY(RunClockWithEvents(
            clock, [&] { return terminal->DisplayLines().value(0) == QStringLiteral("Aby wykonac"); }, 2000));
        // A reading is needed before the card, or the card would end in the silent-indicator
        // state.
        DriverOf(*window)->Push(0);
        terminal->PutCard(Card);
        QVERIFY(RunClockWithEvents(
            clock, [&] { return Lcd().State() == 6; }, 5000));
        QCOMPARE(Top(*window), FormatMessage(strtxtFormAutomat_007, QStringLiteral("Nowak Jan")));
        window.reset();
        QVERIFY(!Lcd().IsConnected());
    }

private:
    // Changes the scale object init added to the active list, so it works only after init and
    // should be called before the window opens.
    void ActiveScaleReceipts(bool on)
    {
        for (TScale *scale : TManagerScales::Instance()->ActiveScales)
            if (scale->Id() == StationScale)
                scale->SetReceiptAutoPrint(on);
    }
};

// Supplies main with an application object, which the windows need. The moc file is included below
// because the classes with Q_OBJECT are defined in this source file, not in a header.
QTEST_MAIN(TestFormAutomat)
#include "TestFormAutomat.moc"
