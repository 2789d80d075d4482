// The terminal driver: framing and timing on an in-memory line, the dialogue against the simulated terminal on a
// manual clock, and one walk over a pseudo-terminal.

#include "PtyPair.h"
#include "SerialPortLink.h"
#include "TerminalRig.h"
#include "cItemUser.h"
#include "uClock.h"
#include "uTimer.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A frame from hex bytes without its checksum; the checksum is added.
QByteArray Frame(const char *hex)
{
    QByteArray frame = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
    // The zero only holds the place of the checksum, which is the last byte of a frame and covers
    // the bytes before it.
    frame.append('\0');
    return TTrellLCD::WithChecksum(frame);
}

QByteArray Poll()
{
    // Third byte is the number of data bytes, here 2, so the whole frame has 3 + 2 + 1 = 6 bytes.
    // Tests compare against this frame wherever the driver should be in state 2, whose request it
    // is.
    return Frame("10 20 02 03 00");
}

// The handlers a station would install, with what they were asked.
struct TStation : QObject
{
    // Answer to a card: 1 accepts it, 0 means not assigned, -1 inactive, -2 no indicator.
    // cardRefusals() runs the last three.
    int cardResult = 1;
    // 1 makes the driver offer taring, which asks for no numbers; 2 makes it offer weighing, which
    // asks for two.
    int actionResult = 2;
    int productResult = 1;
    int weighResult = 1;
    QStringList cards;
    QList<int> numbers;
    int weighRequests = 0;
    // Clock time of the latest request, -1 until there is one. walkSecondPass() measures the delay
    // before the request with it.
    qint64 weighRequestedAt = -1;
    // After the first value come net, gross and tare, in that order: {77, 1500, 2000, 500} is
    // displayed as Brutto 2000, Tara 500, Netto 1500.
    TWeighingLCD result;
    // When false the request is accepted but left open, and the test hands over the result later
    // through SetWeighingResult().
    bool answerAtOnce = true;

    // The station is passed as the owner of each handler, so deleting it disables them, as
    // goneOwnerAnswersZero() checks. The weighing handler also keeps references to lcd and clock,
    // so both must outlive any call to it.
    void Attach(TTrellLCD &lcd, TClock &clock)
    {
        lcd.SetOnCardRead(this, [this](const QString &card, TCardUser *user) {
            cards << card;
            user->SetSurname(QStringLiteral("Kowalski"));
            user->SetFirstName(QStringLiteral("Jan"));
            return cardResult;
        });
        lcd.SetOnActionChoice(this, [this](TCardUser *) { return actionResult; });
        lcd.SetOnProductNumber(this, [this](int number, TItemLCD *product) {
            numbers << number;
            product->SetName(QStringLiteral("Piasek"));
            return productResult;
        });
        lcd.SetOnWeighRequest(this, [this, &lcd, &clock] {
            ++weighRequests;
            weighRequestedAt = clock.ElapsedMs();
            // The result is delivered from inside the driver's own request, before the handler has
            // returned. The driver must cope with its state moving on during the call;
            // walkFirstPass() takes this path, walkSecondPass() the delayed one.
            if (answerAtOnce && weighResult > 0)
                lcd.SetWeighingResult(result);
            return weighResult;
        });
    }
};

} // namespace

// There is no shared fixture: each test builds its own driver, clock and line, so the tests can
// run alone or in any order. A slot ending in _data supplies the rows for the slot of the same
// name.
class TestTrellLCD : public QObject
{
    Q_OBJECT

private slots:
    void checksumAndNumbers();
    void displayLine_data();
    void displayLine();
    void displayFrameLayout();
    void replyInPieces();
    void overlongReplyWaitsForTimeout();
    void badChecksumResendsState();
    void overflowEmptiesBuffer();
    void silenceRepeatsFrame();
    void lineDrop_data();
    void lineDrop();
    void closeSequence();
    void connectRefusals();
    void endOfUploadResent_data();
    void endOfUploadResent();
    void walkSecondPass_data();
    void walkSecondPass();
    void walkFirstPass();
    void cardRefusals_data();
    void cardRefusals();
    void keyAndNumberTimeouts();
    void statusBitOneRestarts();
    void shortCardReply();
    void goneOwnerAnswersZero();
    void walkOverPty();
};

void TestTrellLCD::checksumAndNumbers()
{
    // The checksum is a plain byte sum: 10 + 20 + 02 + 03 + 00 = 35 in hex. An exclusive or would
    // give 31, so this value tells the two apart.
    QCOMPARE(quint8(Poll().back()), quint8(0x35));
    QCOMPARE(TTrellLCD::HexByte(0x0A), QByteArray("0A"));
    QCOMPARE(TTrellLCD::HexByte(0xF1), QByteArray("F1"));
    // Packed decimal, one digit per half byte: 0x23 stands for 23, not 35. Pack() is the inverse
    // and gives a single digit a leading zero.
    QCOMPARE(TTrellLCD::Unpack(0x23), 23);
    QCOMPARE(TTrellLCD::Pack(23), quint8(0x23));
    QCOMPARE(TTrellLCD::Pack(5), quint8(0x05));
}

void TestTrellLCD::displayLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("19 characters leave the last blank")
        << QStringLiteral("    Aby wykonac    ") << QByteArray("    Aby wykonac     ");
    QTest::newRow("25 characters are cut")
        << QStringLiteral("abcdefghijklmnopqrstuvwxy") << QByteArray("abcdefghijklmnopqrst");
    QTest::newRow("empty is blank") << QString() << QByteArray(20, ' ');
    QTest::newRow("Polish letters replaced") << QStringLiteral("Żółć gęś") << QByteArray("Zolc ges            ");
    QTest::newRow("outside the code page") << QStringLiteral("a日b") << QByteArray("a?b                 ");
}

void TestTrellLCD::displayLine()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const QByteArray frame = TTrellLCD::DisplayFrame(text, text, QString(), text);
    // Line texts start 22 bytes apart (4, 26, 48, 70): 20 characters, an end byte, and the address
    // byte of the next line.
    QCOMPARE(frame.mid(4, 20), bytes);
    QCOMPARE(frame.mid(26, 20), bytes);
    QCOMPARE(frame.mid(48, 20), QByteArray(20, ' '));
    QCOMPARE(frame.mid(70, 20), bytes);
}

void TestTrellLCD::displayFrameLayout()
{
    const QByteArray frame =
        TTrellLCD::DisplayFrame(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"));
    QCOMPARE(frame.size(), 93);
    // 0x59 is 89 data bytes: four lines of 22 (address, 20 characters, 0xFF) make 88, and one more
    // 0xFF closes the list. With 3 header bytes and the checksum that gives 93. The last 00 is the
    // address of the first line.
    QCOMPARE(frame.left(4), QByteArray::fromHex("10295900"));
    for (int byte : {24, 46, 68, 90, 91})
        QCOMPARE(quint8(frame.at(byte)), quint8(0xFF));
    QCOMPARE(quint8(frame.at(25)), quint8(0x40));
    QCOMPARE(quint8(frame.at(47)), quint8(0x80));
    QCOMPARE(quint8(frame.at(69)), quint8(0xC0));
    QCOMPARE(frame.at(48), '3');
    QCOMPARE(quint8(frame.back()), TTrellLCD::Checksum(frame, 92));
}

void TestTrellLCD::replyInPieces()
{
    TTerminalRig rig(false);
    QVERIFY(rig.lcd.Connect());
    QCOMPARE(rig.link->lastSettings().StopBits, TStopBits::sbTwo);
    QCOMPARE(rig.link->lastSettings().BaudRate, TBaudRate::br115200);
    // Connect() writes nothing itself; the first request goes out 250 ms later, and 249 + 1 pins
    // that to the millisecond.
    rig.clock.Advance(249);
    QVERIFY(rig.link->takeWrites().isEmpty());
    rig.clock.Advance(1);
    QCOMPARE(rig.link->takeWrites(), QList<QByteArray>{Poll()});

    const QByteArray reply = Frame("10 00 02 00 00");
    // The pieces stretch over 1500 ms, well beyond the 600 ms response time, yet no gap reaches
    // 600. The request is not repeated, so each arriving piece must start the wait again.
    rig.clock.Advance(500);
    rig.link->feed(reply.left(2));
    rig.clock.Advance(500);
    rig.link->feed(reply.mid(2, 3));
    rig.clock.Advance(500);
    QVERIFY(rig.link->takeWrites().isEmpty());
    QCOMPARE(rig.lcd.State(), 2);
    // The sixth byte completes the frame (3 + 2 + 1). The state changes at once, but the frame of
    // the new state waits for the 250 ms pause.
    rig.link->feed(reply.mid(5));
    QCOMPARE(rig.lcd.State(), 3);
    QVERIFY(rig.lcd.Responding());
    rig.clock.Advance(250);
    QCOMPARE(rig.link->takeWrites(), QList<QByteArray>{Frame("10 22 01 00")});
}

void TestTrellLCD::overlongReplyWaitsForTimeout()
{
    TTerminalRig rig(false);
    rig.lcd.Connect();
    rig.clock.Advance(250);
    rig.link->takeWrites();
    // The length byte promises 6 bytes and 7 arrive in one go. The good frame at the front is not
    // picked out; the whole reply counts as no answer and the request is repeated after 600 ms.
    rig.link->feed(Frame("10 00 02 00 00") + QByteArray(1, '\0'));
    rig.clock.Advance(599);
    QVERIFY(rig.link->takeWrites().isEmpty());
    rig.clock.Advance(1);
    QCOMPARE(rig.link->takeWrites(), QList<QByteArray>{Poll()});
    QCOMPARE(rig.lcd.State(), 2);
    QVERIFY(!rig.lcd.Responding());
}

void TestTrellLCD::badChecksumResendsState()
{
    TTerminalRig rig(false);
    rig.lcd.Connect();
    rig.clock.Advance(250);
    rig.link->takeWrites();
    QByteArray reply = Frame("10 00 00");
    // One more than the right sum, while the length still fits, so only the checksum can reject
    // this reply.
    reply[3] = char(reply.at(3) + 1);
    rig.link->feed(reply);
    QCOMPARE(rig.lcd.State(), 2);
    // A damaged reply still proves that the terminal is there, so Responding() stays true. The
    // repeat also comes after the normal 250 ms pause and not after the 600 ms of silence.
    QVERIFY(rig.lcd.Responding());
    rig.clock.Advance(250);
    QCOMPARE(rig.link->takeWrites(), QList<QByteArray>{Poll()});
}

void TestTrellLCD::overflowEmptiesBuffer()
{
    TTerminalRig rig(false);
    rig.lcd.Connect();
    rig.clock.Advance(250);
    // Length 0xFF allows a frame of at most 3 + 255 + 1 = 259 bytes, and this feeds 261.
    rig.link->feed(QByteArray::fromHex("1000FF") + QByteArray(258, 'x'));
    QCOMPARE(rig.lcd.State(), 2);
    // No time has passed since the overflow, so this reply is accepted only if the buffer is
    // already empty; behind old bytes it would not be recognised as a frame.
    rig.link->feed(Frame("10 00 00"));
    QCOMPARE(rig.lcd.State(), 3);
}

void TestTrellLCD::silenceRepeatsFrame()
{
    TTerminalRig rig(false);
    rig.lcd.Connect();
    rig.clock.Advance(250);
    rig.link->takeWrites();
    // Several rounds show that the repeat starts its own 600 ms wait and that the driver does not
    // give up after the first one.
    for (int i = 0; i < 3; ++i) {
        rig.clock.Advance(599);
        QVERIFY(rig.link->takeWrites().isEmpty());
        rig.clock.Advance(1);
        QCOMPARE(rig.link->takeWrites(), QList<QByteArray>{Poll()});
        QVERIFY(!rig.lcd.Responding());
    }
}

void TestTrellLCD::lineDrop_data()
{
    QTest::addColumn<int>("failedReopens");
    QTest::newRow("back at once") << 0;
    // Five failed tries at 600 ms each make the 3 s.
    QTest::newRow("back after 3 s") << 5;
}

// A lost line is tried again on every response cycle until it opens; the dialogue then starts afresh.
void TestTrellLCD::lineDrop()
{
    QFETCH(int, failedReopens);
    TTerminalRig rig(false);
    rig.lcd.Connect();
    rig.clock.Advance(250);
    // Two good replies take the dialogue from state 2 to 4, so that the return to state 2 after
    // the reopen can be seen.
    rig.link->feed(Frame("10 00 00"));
    rig.clock.Advance(250);
    rig.link->feed(Frame("10 00 00"));
    QCOMPARE(rig.lcd.State(), 4);
    rig.link->takeWrites();
    rig.link->failOpen(failedReopens > 0);
    rig.link->dropLine();
    QCoreApplication::processEvents(); // the loss is reported from the event loop
    for (int i = 1; i <= failedReopens; ++i) {
        rig.clock.Advance(599);
        // Connect() was attempt 1, so before the i-th retry the count is i and after it i + 1.
        QCOMPARE(rig.link->openAttempts(), i);
        rig.clock.Advance(1);
        QCOMPARE(rig.link->openAttempts(), i + 1);
        QVERIFY(!rig.lcd.IsConnected());
        QVERIFY(!rig.lcd.Responding());
    }
    QVERIFY(rig.link->takeWrites().isEmpty());
    rig.link->failOpen(false);
    // Even a line that is back at once is reopened only at the next 600 ms tick. The total is the
    // first open, the failed ones and this one, hence failedReopens + 2.
    rig.clock.Advance(600);
    QCOMPARE(rig.link->openAttempts(), failedReopens + 2);
    QVERIFY(rig.lcd.IsConnected());
    QCOMPARE(rig.lcd.State(), 2);
    rig.clock.Advance(250);
    QCOMPARE(rig.link->takeWrites(), QList<QByteArray>{Poll()});
    // One cycle, not two: the reopen's timer is not left running beside the dialogue's.
    rig.clock.Advance(599);
    QVERIFY(rig.link->takeWrites().isEmpty());

    // Closed while the line is away: the tries stop.
    rig.link->failOpen(true);
    rig.link->dropLine();
    QCoreApplication::processEvents();
    // Lets one retry fail first, so Close() is called while the next one is already scheduled.
    rig.clock.Advance(600);
    rig.lcd.Close();
    const int attempts = rig.link->openAttempts();
    QCOMPARE(rig.clock.PendingTimers(), 0);
    rig.clock.Advance(5000);
    QCOMPARE(rig.link->openAttempts(), attempts);
}

void TestTrellLCD::closeSequence()
{
    TTerminalRig rig(false);
    QSignalSpy finished(&rig.lcd, &TTrellLCD::uploadFinished);
    rig.lcd.Connect();
    rig.clock.Advance(250);
    // Closed in the middle of a hold: its timer stops too.
    rig.lcd.SetState(8);
    rig.lcd.SendState();
    QVERIFY(rig.lcd.HoldTimer()->Enabled());
    rig.link->takeWrites();
    rig.lcd.Close();
    // Close() writes its three frames directly, without waiting for replies. The last one has 12
    // data bytes (0C), four groups of three ending in the line addresses 00, 40, 80 and C0 that
    // display frames also use.
    const QList<QByteArray> expected{Poll(), Frame("10 22 01 00"),
                                     Frame("10 26 0C 00 01 00 01 01 40 02 01 80 03 01 C0")};
    QCOMPARE(rig.link->takeWrites(), expected);
    // One 150 ms pause per frame. They are requested from the link, which records them here, so
    // the manual clock does not have to move during Close().
    QCOMPARE(rig.link->takePauses(), (QList<int>{150, 150, 150}));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!rig.lcd.IsConnected());
    QCOMPARE(rig.clock.PendingTimers(), 0);
    rig.clock.Advance(10000);
    QVERIFY(rig.link->takeWrites().isEmpty());
}

void TestTrellLCD::connectRefusals()
{
    TTerminalRig rig(false);
    rig.lcd.AutoOpen = false;
    QVERIFY(!rig.lcd.Connect());
    // The link comes into being only when a port is really tried, so a null link shows that
    // Connect() refused before that.
    QVERIFY(!rig.link);
    rig.lcd.AutoOpen = true;
    rig.lcd.PortName = QStringLiteral("COM3");
    QVERIFY(!rig.lcd.Connect());
    QVERIFY(!rig.link);
    QVERIFY(rig.lcd.OpenError().contains(QLatin1String("COM3")));
    // A refused Connect() leaves no retry behind, unlike a line lost after a successful open,
    // which lineDrop() covers.
    QCOMPARE(rig.clock.PendingTimers(), 0);
}

void TestTrellLCD::endOfUploadResent_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("product lists") << 27 << Frame("10 26 00");
    QTest::newRow("start screen") << 33 << Poll();
}

void TestTrellLCD::endOfUploadResent()
{
    // The end of an upload goes out again while its answer is missing.
    QFETCH(int, state);
    QFETCH(QByteArray, frame);
    TTerminalRig rig(false);
    rig.lcd.Connect();
    rig.clock.Advance(250);
    rig.link->takeWrites();
    rig.lcd.SetState(state);
    rig.lcd.SendState();
    // Sending moves these states on by one, to a waiting state (28 or 34) that has to remember
    // which frame to repeat.
    QCOMPARE(rig.lcd.State(), state + 1);
    QCOMPARE(rig.link->takeWrites(), QList<QByteArray>{frame});
    rig.clock.Advance(599);
    QVERIFY(rig.link->takeWrites().isEmpty());
    rig.clock.Advance(1);
    QCOMPARE(rig.link->takeWrites(), QList<QByteArray>{frame});
    rig.link->feed(Frame("10 00 00"));
    // The answer leads from 28 on to 29, but from 34 back to 24.
    QCOMPARE(rig.lcd.State(), state == 27 ? 29 : 24);
}

void TestTrellLCD::walkSecondPass_data()
{
    QTest::addColumn<bool>("split");
    QTest::newRow("whole replies") << false;
    QTest::newRow("split replies") << true;
}

void TestTrellLCD::walkSecondPass()
{
    QFETCH(bool, split);
    TTerminalRig rig;
    rig.sim.SetSplit(split);
    TStation station;
    station.result = {77, 1500, 2000, 500};
    station.answerAtOnce = false;
    station.Attach(rig.lcd, rig.clock);
    QVERIFY(rig.lcd.Connect());

    QVERIFY(rig.RunToState(4));
    // A state changes when the reply arrives and its screen is sent 250 ms later, so 300 ms is
    // enough for the simulator to show it.
    rig.clock.Advance(300);
    QCOMPARE(rig.sim.DisplayLines().at(2), QStringLiteral("zbliz karte"));
    rig.sim.Command(QStringLiteral("card 01AB00FF10"));
    QVERIFY(rig.RunToState(6));
    QCOMPARE(station.cards, QStringList{QStringLiteral("01AB00FF10")});
    rig.clock.Advance(300);
    QCOMPARE(rig.sim.DisplayLines(), (QStringList{QStringLiteral("Karta OK"), QStringLiteral("Uzytkownik"),
                                                  QStringLiteral("Kowalski"), QStringLiteral("Jan")}));
    // The greeting is held for 3 s, which needs a longer limit than the default.
    QVERIFY(rig.RunToState(9, 4000));
    QVERIFY(rig.RunToState(11));
    // Read without a further wait: the question is already on the display when state 11 begins.
    QCOMPARE(rig.sim.DisplayLines().at(2), QStringLiteral("wykonac wazenie?"));
    rig.sim.Command(QStringLiteral("yes"));
    QVERIFY(rig.RunToState(12));
    QCOMPARE(rig.lcd.ActionKind(), 3);
    rig.sim.Command(QStringLiteral("num 123"));
    // The first number leads to a second question, told apart by ActionKind() 3 and 4; only after
    // both does the driver go on to state 20.
    QVERIFY(rig.RunToState(13));
    QCOMPARE(rig.lcd.ActionKind(), 4);
    rig.sim.Command(QStringLiteral("num 204"));
    QVERIFY(rig.RunToState(20));
    QCOMPARE(station.numbers, (QList<int>{123, 204}));
    const qint64 entered = rig.clock.ElapsedMs();
    QVERIFY(rig.RunUntil([&] { return station.weighRequests > 0; }, 3000));
    // The request follows more than 2 s after state 20 is entered, not on entry.
    QVERIFY(station.weighRequestedAt - entered > 2000);
    rig.clock.Advance(2000);
    // While the result is open the driver must stay in state 20 and not ask a second time.
    QCOMPARE(station.weighRequests, 1);
    QCOMPARE(rig.lcd.State(), 20);
    rig.lcd.SetWeighingResult(station.result);
    // No clock step in between: the result itself moves the state.
    QCOMPARE(rig.lcd.State(), 21);
    rig.clock.Advance(300);
    QCOMPARE(rig.sim.DisplayLines(), (QStringList{QStringLiteral("Wazenie OK"), QStringLiteral("Brutto: 2000"),
                                                  QStringLiteral("Tara:   500"), QStringLiteral("Netto:  1500")}));
    rig.sim.Command(QStringLiteral("remove"));
    QVERIFY(rig.RunToState(2, 6000));
    QVERIFY(rig.RunToState(4));
}

void TestTrellLCD::walkFirstPass()
{
    TTerminalRig rig;
    TStation station;
    station.actionResult = 1;
    station.result = {5, 0, 0, 12.5};
    station.Attach(rig.lcd, rig.clock);
    rig.lcd.Connect();
    QVERIFY(rig.RunToState(4));
    rig.sim.Command(QStringLiteral("card 0000000001"));
    QVERIFY(rig.RunToState(11, 5000));
    QCOMPARE(rig.sim.DisplayLines().at(2), QStringLiteral("wykonac tarowanie?"));
    rig.sim.Command(QStringLiteral("yes"));
    QVERIFY(rig.RunToState(21, 4000));
    // Taring goes from the key straight to the weighing, without asking for product numbers.
    QVERIFY(station.numbers.isEmpty());
    rig.clock.Advance(300);
    QCOMPARE(rig.sim.DisplayLines(),
             (QStringList{QStringLiteral("Tarowanie OK"), QString(), QStringLiteral("Tara:   12.5"), QString()}));
}

void TestTrellLCD::cardRefusals_data()
{
    QTest::addColumn<int>("cardResult");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("line");
    QTest::newRow("inactive") << -1 << 7 << QStringLiteral("jest nieaktywny");
    QTest::newRow("no indicator") << -2 << 22 << QStringLiteral("z miernikiem wagowym");
    QTest::newRow("not assigned") << 0 << 8 << QStringLiteral("przypisana");
}

void TestTrellLCD::cardRefusals()
{
    QFETCH(int, cardResult);
    QFETCH(int, state);
    QFETCH(QString, line);
    TTerminalRig rig;
    TStation station;
    station.cardResult = cardResult;
    station.Attach(rig.lcd, rig.clock);
    rig.lcd.Connect();
    QVERIFY(rig.RunToState(4));
    rig.sim.Command(QStringLiteral("card 0102030405"));
    QVERIFY(rig.RunToState(state));
    rig.clock.Advance(300);
    QVERIFY(rig.sim.DisplayLines().contains(line));
    // 300 + 4500 = 4800 ms after entry the message must still stand, and within another 1000 ms
    // the driver must be back in state 2.
    rig.clock.Advance(4500);
    QCOMPARE(rig.lcd.State(), state);
    QVERIFY(rig.RunToState(2, 1000));
}

void TestTrellLCD::keyAndNumberTimeouts()
{
    TTerminalRig rig;
    TStation station;
    station.Attach(rig.lcd, rig.clock);
    rig.lcd.Connect();
    QVERIFY(rig.RunToState(4));
    rig.sim.Command(QStringLiteral("card 0102030405"));

    // "no" goes back to idle at once.
    QVERIFY(rig.RunToState(11, 5000));
    rig.sim.Command(QStringLiteral("no"));
    QVERIFY(rig.RunToState(2, 600));

    // No key for 20 s.
    QVERIFY(rig.RunToState(11, 6000));
    QVERIFY(rig.RunUntil([&] { return rig.lcd.State() != 11; }, 21000));
    QCOMPARE(rig.lcd.State(), 2);
    QVERIFY(rig.clock.ElapsedMs() > 20000);

    // A number keyed after 30 s is dropped, though the handler saw it.
    QVERIFY(rig.RunToState(11, 6000));
    rig.sim.Command(QStringLiteral("yes"));
    QVERIFY(rig.RunToState(15));
    // Replies come every 255 ms: the one after 29.9 s is the first past 30 s.
    rig.clock.Advance(29900);
    QCOMPARE(rig.lcd.State(), 15);
    // Counted from entry into state 15, the 117th reply falls at 117 × 255 = 29835 ms and the
    // 118th at 30090 ms. The number is therefore entered before the limit but delivered after it.
    rig.sim.Command(QStringLiteral("num 321"));
    QVERIFY(rig.RunUntil([&] { return rig.lcd.State() != 15; }, 1000));
    QCOMPARE(rig.lcd.State(), 2);
    QCOMPARE(station.numbers, QList<int>{321});
}

void TestTrellLCD::statusBitOneRestarts()
{
    TTerminalRig rig;
    rig.lcd.Connect();
    QVERIFY(rig.RunToState(4));
    rig.sim.Command(QStringLiteral("reset"));
    QVERIFY(rig.RunToState(0, 600));
    QCOMPARE(rig.lcd.StatusBits() & 0x02, 0x02);
    QVERIFY(rig.RunToState(2, 600));
    // Has to be checked as soon as state 2 is reached: its poll follows 250 ms later and would
    // then be the last command in place of F1.
    QVERIFY(rig.sim.Commands().endsWith(char(0xF1)));
}

void TestTrellLCD::shortCardReply()
{
    TTerminalRig rig(false);
    TStation station;
    station.Attach(rig.lcd, rig.clock);
    rig.lcd.Connect();
    rig.lcd.SetState(5);
    rig.lcd.SendState();
    // SendState() writes immediately, without the 250 ms pause, and the single entry shows that
    // Connect() had sent nothing before it.
    QCOMPARE(rig.link->takeWrites(), QList<QByteArray>{Frame("10 25 00")});
    rig.link->feed(Frame("10 20 02 01 02"));
    // A card number has 5 bytes. With only 2 the driver returns to state 4 and does not call the
    // handler, so no partial number reaches the station.
    QCOMPARE(rig.lcd.State(), 4);
    QVERIFY(station.cards.isEmpty());
    rig.lcd.SetState(5);
    rig.lcd.SendState();
    rig.link->feed(Frame("10 20 05 01 AB 00 FF 10"));
    // Each byte becomes two upper-case hex digits, zeros included, so the text has 10 characters.
    QCOMPARE(station.cards, QStringList{QStringLiteral("01AB00FF10")});
    QCOMPARE(rig.lcd.State(), 6);
}

void TestTrellLCD::goneOwnerAnswersZero()
{
    TTerminalRig rig;
    auto *station = new TStation;
    station->Attach(rig.lcd, rig.clock);
    // The handlers capture the station's address; calling one after this would touch freed memory.
    // The driver has to notice that the owner is gone and use 0 as the answer.
    delete station;
    rig.lcd.Connect();
    QVERIFY(rig.RunToState(4));
    rig.sim.Command(QStringLiteral("card 0102030405"));
    QVERIFY(rig.RunToState(8)); // no handler: not assigned
}

void TestTrellLCD::walkOverPty()
{
    // Real time, four times as fast: the 3 s greeting takes 0.75 s, a reply still has 150 ms on a busy machine.
    TSystemClock clock(4);
    TTerminalSim sim(&clock);
    QString error;
    // The pseudo-terminal must be open before the driver is set up, since its path becomes the
    // driver's port name.
    QVERIFY2(sim.OpenPty(QString(), &error), qPrintable(error));
    sim.SetReplyDelayMs(1);
    TTrellLCD lcd(&clock);
    lcd.PortName = sim.SlavePath();
    lcd.AutoOpen = true;
    TStation station;
    station.Attach(lcd, clock);
    QVERIFY2(lcd.Connect(), qPrintable(lcd.OpenError()));
    // These limits are real milliseconds, not scaled by the clock. The state is only sampled from
    // time to time, so the test waits for 4 and 11, which last until a card or a key comes, and
    // not for states that pass quickly.
    QTRY_COMPARE_WITH_TIMEOUT(lcd.State(), 4, 15000);
    QVERIFY(lcd.Responding());
    sim.Command(QStringLiteral("card 01AB00FF10"));
    QTRY_COMPARE_WITH_TIMEOUT(lcd.State(), 11, 20000);
    QCOMPARE(station.cards, QStringList{QStringLiteral("01AB00FF10")});
    QCOMPARE(sim.DisplayLines().at(1), QStringLiteral("Czy chcesz"));
    lcd.Close();
    QVERIFY(!lcd.IsConnected());
}

QTEST_MAIN(TestTrellLCD)
#include "TestTrellLCD.moc"
