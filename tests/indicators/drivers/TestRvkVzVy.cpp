/*
 * Feeds hand-built frames to the drivers of types 31, 32 and 40 and compares the state they end
 * in, written as one line of text, with the expected one. Vz and VzPrintout set signs and values
 * at fixed positions of a blank frame, while the VY lines are spelled out. Both tables go through
 * the same row check, where events counts the reports over all reads of a row. The two tests after
 * them drive a rig by hand, because the order of reports and the passing of time do not show in a
 * final state.
 */
#include "DriverRig.h"

#include <QTest>

namespace {
// Bytes that cannot begin a frame of the replayed types.
const QByteArray kStray("\r\n\x00#*\n", 6);
// A VZ frame (102 characters from "G") or VZ printout (120 characters from "NO."): signs and 6-character values at
// their positions, blanks elsewhere.
QByteArray Vz(const char *grossSign, const QByteArray &gross, const char *netSign, const char *net)
{
    // Counted from 0, the gross sign is at 4 with its value at 5-10, and the net sign is at 55
    // with its value at 56-61. replace() changes the length when the new text is longer or shorter
    // than the part it replaces, so a sign must be exactly 1 character and a value exactly 6, or
    // everything behind it shifts.
    QByteArray frame(102, ' ');
    frame[0] = 'G';
    frame.replace(4, 1, grossSign);
    // The gross comes as a QByteArray because it may hold a NUL, where a plain string like net
    // would end.
    frame.replace(5, 6, gross);
    frame.replace(55, 1, netSign);
    frame.replace(56, 6, net);
    return frame;
}

QByteArray VzPrintout(const char *grossSign, const char *gross, const char *netSign, const char *net)
{
    // Signs and values sit 12 characters further on than in the continuous frame: the gross sign
    // at 16 instead of 4, the net sign at 67 instead of 55.
    QByteArray printout(120, ' ');
    printout.replace(0, 7, "NO.0001");
    printout.replace(16, 1, grossSign);
    printout.replace(17, 6, gross);
    printout.replace(67, 1, netSign);
    printout.replace(68, 6, net);
    return printout;
}

} // namespace

// The RVK frames of their own: VZ continuous (31), VZ printout (32), VY continuous (40).
class TestRvkVzVy : public QObject
{
    Q_OBJECT
private slots:
    // Where a value does not convert, a good frame goes first, so that the expected text can tell
    // kept values from cleared ones.
    void frames_data()
    {
        AddFrameColumns();
        // The frame carries no tare here; the driver takes gross minus net, 12.5 - 10 = 2.5. A
        // blank sign counts as plus.
        const QByteArray vz = Vz(" ", "  12.5", " ", "  10.0");
        QCOMPARE(vz.size(), 102);
        AddFrameRow("VZ gross, net, tare", 31, {vz},
                    "gross=12.5 net=10 tare=2.5 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read events=1");
        // The sign goes before the trimmed value.
        AddFrameRow("VZ signs before padded values", 31, {Vz("-", "  12.5", "+", "  10.0")},
                    "gross=-12.5 net=10 tare=-22.5 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read events=1");
        AddFrameRow("VZ garbage before the G", 31, {"x\r\n12" + vz},
                    "gross=12.5 net=10 tare=2.5 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read events=1");
        // The gross of 13.5 is readable but not taken either: a frame counts as a whole, and only
        // the validity changes.
        AddFrameRow("VZ net not a number keeps the values", 31, {vz, Vz(" ", "  13.5", " ", "  ab.c")},
                    "gross=12.5 net=10 tare=2.5 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=2");
        AddFrameRow("VZ two frames in one read", 31, {vz + Vz(" ", "   1.5", " ", "   0.5")},
                    "gross=1.5 net=0.5 tare=1 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read events=2");
        // One character more than two whole frames of 102.
        AddFrameRow("VZ 205 characters without G", 31, {QByteArray(205, 'x')},
                    "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=0");

        // A printout is stable from the first one on, unlike the continuous frame, which needs
        // time.
        const QByteArray printout = VzPrintout(" ", "  25.0", " ", "  20.0");
        QCOMPARE(printout.size(), 120);
        AddFrameRow("VZ printout gross, net, tare", 32, {printout},
                    "gross=25 net=20 tare=5 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=1");
        // The garbage ends in "NO" right before the real "NO.", so a start mark that breaks off
        // must not cost the printout behind it.
        AddFrameRow("VZ printout garbage before NO.", 32, {"N.O NO" + printout},
                    "gross=25 net=20 tare=5 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=1");
        // Both signs count before the subtraction: -12.5 - (-12.5) = 0.
        AddFrameRow("VZ printout signs before padded values", 32, {VzPrintout("-", "  12.5", "-", "  12.5")},
                    "gross=-12.5 net=-12.5 tare=0 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=1");
        AddFrameRow("VZ printout not a number", 32, {printout, VzPrintout(" ", "  --.-", " ", "  20.0")},
                    "gross=25 net=20 tare=5 valid=0 stable=1 range=0 kind=1 alibi=0 pending=read events=2");
        AddFrameRow("VZ two printouts in one read", 32, {printout + VzPrintout(" ", "  30.0", " ", "  10.0")},
                    "gross=30 net=10 tare=20 valid=1 stable=1 range=0 kind=1 alibi=0 pending=read events=2");

        // A VY line has one value, which goes to gross and net alike with a tare of 0. The second
        // word sets the kind: NT gives 1, GS 2 and TR 3.
        AddFrameRow("VY frame", 40, {"ST,GS,+  12.50 kg\r\n"},
                    "gross=12.5 net=12.5 tare=0 valid=1 stable=1 range=0 kind=2 alibi=0 pending=read events=1");
        // With 16 characters before its CR LF this line is one shorter than the row above and is
        // still read; 15 are too few, as a row below shows.
        AddFrameRow("VY blank sign, net", 40, {"US,NT,   3.25 kg\r\n"},
                    "gross=3.25 net=3.25 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read events=1");
        // Each line is read from its first status word: the current motion frame wins over the older stable one.
        AddFrameRow("VY stable then unstable line", 40, {"ST,GS,+   1.00 kg\r\nUS,NT,-   2.00 kg\r\n"},
                    "gross=-2 net=-2 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read events=2");
        // The overload wins over the ST in front: stable goes to 0 and the last values stay.
        AddFrameRow("VY OL inside the value", 40, {"ST,GS,+  12.50 kg\r\n", "ST,GS,+    OL  kg\r\n"},
                    "gross=12.5 net=12.5 tare=0 valid=0 stable=0 range=1 kind=2 alibi=0 pending=read events=2");
        // The kind stays 1 despite GS, so an overloaded line does not set it.
        AddFrameRow("VY OL at 1-2 and 12-13", 40, {"OL,GS,+    OL  kg\r\n"},
                    "gross=0 net=0 tare=0 valid=0 stable=0 range=1 kind=1 alibi=0 pending=read events=1");
        AddFrameRow("VY UL inside the value", 40, {"US,GS,-    UL  kg\r\n"},
                    "gross=0 net=0 tare=0 valid=0 stable=0 range=1 kind=1 alibi=0 pending=read events=1");
        AddFrameRow("VY line of 15 characters dropped", 40, {"ST,GS,+   1.0kg\r\n"},
                    "gross=0 net=0 tare=0 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=0");
        // Unlike an overload, an unreadable value clears gross and net, while stability and kind
        // are still taken from the line.
        AddFrameRow("VY not a number clears", 40, {"ST,GS,+  12.50 kg\r\n", "ST,GS,+  ab.c  kg\r\n"},
                    "gross=0 net=0 tare=0 valid=0 stable=1 range=0 kind=2 alibi=0 pending=read events=2");
        AddFrameRow("VY other separators", 40, {"ST;GS;-  12.50 kg\r\n"},
                    "gross=-12.5 net=-12.5 tare=0 valid=1 stable=1 range=0 kind=2 alibi=0 pending=read events=1");
        AddFrameRow("VY blank separators", 40, {"US NT +   1.50 kg\r\n"},
                    "gross=1.5 net=1.5 tare=0 valid=1 stable=0 range=0 kind=1 alibi=0 pending=read events=1");
        AddFrameRow("VY stray line before", 40, {"no status here\r\nST,TR,+   2.00 kg\r\n"},
                    "gross=2 net=2 tare=0 valid=1 stable=1 range=0 kind=3 alibi=0 pending=read events=1");
    }

    void frames() { CheckFrameRow(kStray); }

    // Frames damaged on the line after a good one: a sign position holding anything but "+", "-" or a blank, a
    // control character for a digit, a comma lost before the sign. None is a reading: VZ keeps its values, VY
    // clears them as for any value that does not convert.
    void damagedFrames_data()
    {
        AddFrameColumns();
        const QByteArray vz = Vz(" ", "  12.5", " ", "  10.0");
        const char *vzKept = "gross=12.5 net=10 tare=2.5 valid=0 stable=0 range=0 kind=1 alibi=0 pending=read events=2";
        // The sign is put before the trimmed value, so a 1 in its place would turn 12.5 into 112.5
        // if it were let through.
        AddFrameRow("VZ gross sign damaged to a digit", 31, {vz, Vz("1", "  12.5", " ", "  10.0")}, vzKept);
        AddFrameRow("VZ net sign damaged to a digit", 31, {vz, Vz(" ", "  12.5", "1", "  10.0")}, vzKept);
        AddFrameRow("VZ NUL for a digit", 31, {vz, Vz(" ", WithNul("  ~2.5"), " ", "  10.0")}, vzKept);
        // A printout is stored at once.
        const QByteArray printout = VzPrintout(" ", "  25.0", " ", "  20.0");
        // stable=1 remains although the second printout is refused; only valid drops to 0.
        const char *printoutKept =
            "gross=25 net=20 tare=5 valid=0 stable=1 range=0 kind=1 alibi=0 pending=read events=2";
        AddFrameRow("VZ printout gross sign damaged to a digit", 32,
                    {printout, VzPrintout("1", "  25.0", " ", "  20.0")}, printoutKept);

        const QByteArray vy = "ST,GS,-  12.50 kg\r\n";
        const char *vyCleared = "gross=0 net=0 tare=0 valid=0 stable=1 range=0 kind=2 alibi=0 pending=read events=2";
        AddFrameRow("VY sign damaged to a digit", 40, {vy, "ST,GS,1  12.50 kg\r\n"}, vyCleared);
        // The lost comma moves the minus one place forward and leaves a blank where the sign
        // belongs, so the line could pass for +12.50. Its 16 characters are enough for it not to
        // be dropped as short.
        AddFrameRow("VY the comma before the sign lost", 40, {vy, "ST,GS-  12.50 kg\r\n"}, vyCleared);
        AddFrameRow("VY NUL for a digit", 40, {vy, WithNul("ST,GS,-  ~2.50 kg\r\n")}, vyCleared);
    }

    void damagedFrames() { CheckFrameRow(kStray); }

    void twoPrintoutsAreTwoWeighingsInOrder()
    {
        TDriverRig rig(32);
        QList<double> weighings;
        connect(&rig.driver(), &TTransmission::OnChange, this, [&] { weighings << rig.driver().GrossValue; });
        // The cut at 60 falls behind the second gross but before its net sign at 67, so reporting
        // at the gross alone would be too early.
        rig.feed(VzPrintout(" ", "  25.0", " ", "  20.0") + VzPrintout("-", "   1.5", "-", "   1.5").left(60));
        rig.feed(VzPrintout("-", "   1.5", "-", "   1.5").mid(60));
        QCOMPARE(weighings, QList<double>({25.0, -1.5}));
    }

    // VZ continuous judges stability in software: the same values for more than 3000 ms.
    void vzStabilityOverTime()
    {
        TDriverRig rig(31);
        TTransmission &driver = rig.driver();
        const QByteArray same = Vz(" ", "  12.5", " ", "  10.0");
        // Takes the time since the rig's start, not a delay, so the times of successive calls must
        // not go back.
        auto feedAt = [&](qint64 at, const QByteArray &frame) {
            rig.clock.Advance(at - rig.clock.ElapsedMs());
            rig.feed(frame);
            return driver.IsStable;
        };
        QVERIFY(!feedAt(0, same));
        QVERIFY(!feedAt(1000, same));
        QVERIFY(!feedAt(2000, same));
        QVERIFY(!feedAt(3000, same)); // not more than 3000 ms yet
        QVERIFY(feedAt(3001, same));
        // The gross is still 12.5; a change of the net alone starts the 3000 ms again.
        QVERIFY(!feedAt(4000, Vz(" ", "  12.5", " ", "  10.5"))); // the net changed
        QVERIFY(!feedAt(5000, Vz(" ", "  12.5", " ", "  10.5")));
        QVERIFY(!feedAt(6000, Vz(" ", "  12.5", " ", "  10.5")));
        // 7001 - 4000 = 3001 ms since the change, just past the limit.
        QVERIFY(feedAt(7001, Vz(" ", "  12.5", " ", "  10.5")));
        QVERIFY(driver.IsCommunicationOk);
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestRvkVzVy)
#include "TestRvkVzVy.moc"
