// Every driver of the registry against frames damaged on the line: the simulator's model of its indicator answers
// (or streams) at several weights after an earlier, different reading; the last answer is then replayed with ONE byte
// damaged in every way (a digit, "#", a blank, a sign, a point, a comma, letters, NUL, 0x7F, 0xFF, or deleted). A
// damaged frame counts when the driver reads it as a valid reading in range whose values differ from the intact
// frame's: those whose damaged frame does not hold the values as written, and those it does (the damage made another
// well-formed frame, which no parser without a check character can tell from a real one). A digit damaged into
// another digit is not tried.
//   quarvel-damage-frames [FILE]     FILE (default /tmp/damage-detail.txt) lists every damaged frame counted

#include "DriverRegistry.h"
#include "DriverRig.h"
#include "SimIndicator.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

struct TScaleSetup
{
    const char *Name;
    double Load;
    double Tare;
    bool Motion;
};

// The reading before the damaged one, and the readings that are damaged.
const TScaleSetup kBefore{"before", 7.77, 1.11, false};
const TScaleSetup kSetups[] = {
    {"12.34", 12.34, 0, false}, {"-3.5", -3.5, 0, false},     {"150.25 tare 20.5", 150.25, 20.5, false},
    {"0.05", 0.05, 0, false},   {"motion 8.5", 8.5, 0, true},
};
constexpr int kPollsBefore = 6;

struct TOutcome
{
    int Events = 0; // of the last batch
    bool Valid = false;
    bool Stable = false;
    bool OutOfRange = false;
    double Gross = 0;
    double Net = 0;
    double Tare = 0;
    QString Text;
};

bool Streams(const TSimIndicator &model)
{
    return model.IsContinuous() || model.IsPrintMode();
}

// The batches the indicator gave at each poll: kPollsBefore at the earlier reading, then polls at the setup.
QList<QByteArray> Record(const TDriverEntry &entry, const TSimModelRow &row, const TScaleSetup &setup, int polls)
{
    TDriverRig rig(entry.TypeId, {entry.Transport});
    std::unique_ptr<TSimIndicator> model = row.Create();
    QList<QByteArray> fed;
    auto step = [&](const TScaleSetup &s) {
        model->Scale().Load = s.Load;
        model->Scale().Tare = s.Tare;
        model->Scale().Motion = s.Motion;
        const QByteArray request = rig.poll();
        QByteArray batch;
        if (Streams(*model)) {
            batch = model->StreamFrame();
        } else {
            for (const QByteArray &answer : model->Receive(request))
                batch += answer;
        }
        fed << batch;
        rig.feed(batch);
    };
    for (int i = 0; i < kPollsBefore; ++i)
        step(kBefore);
    for (int i = 0; i < polls; ++i)
        step(setup);
    return fed;
}

// The batches fed to a fresh driver, one per poll; the driver's requests are the recorded ones until the last.
TOutcome Replay(const TDriverEntry &entry, const QList<QByteArray> &fed)
{
    TDriverRig rig(entry.TypeId, {entry.Transport});
    TOutcome outcome;
    for (qsizetype i = 0; i < fed.size(); ++i) {
        rig.poll();
        const qsizetype before = rig.events.size();
        rig.feed(fed[i]);
        outcome.Events = int(rig.events.size() - before);
    }
    const TTransmission &d = rig.driver();
    outcome.Valid = d.IsWeightValid;
    outcome.Stable = d.IsStable;
    outcome.OutOfRange = d.IsOutOfRange;
    outcome.Gross = d.GrossValue;
    outcome.Net = d.NetValue;
    outcome.Tare = d.TareValue;
    outcome.Text = rig.reading();
    return outcome;
}

bool Same(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

QByteArray Printable(const QByteArray &bytes)
{
    QByteArray out;
    for (const char c : bytes) {
        const auto u = quint8(c);
        if (u >= 0x20 && u < 0x7F)
            out += c;
        else
            out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    return out;
}

struct TNumber
{
    double Value;
    bool Count; // without a point
};

// The numbers written in the bytes: maximal runs of digits with at most one point, each with the sign that stands
// before it (blanks between).
QList<TNumber> Numbers(const QByteArray &text)
{
    QList<TNumber> numbers;
    qsizetype i = 0;
    auto inNumber = [&text](qsizetype at) { return IsDigit(text[at]) || text[at] == '.' || text[at] == ','; };
    while (i < text.size()) {
        if (!inNumber(i)) {
            ++i;
            continue;
        }
        const qsizetype begin = i;
        while (i < text.size() && inNumber(i))
            ++i;
        QByteArray run = text.mid(begin, i - begin);
        run.replace(',', '.');
        bool ok = false;
        const double magnitude = run.toDouble(&ok);
        if (!ok || run.count('.') > 1)
            continue;
        qsizetype s = begin - 1;
        while (s >= 0 && text[s] == ' ')
            --s;
        const bool negative = s >= 0 && text[s] == '-';
        numbers << TNumber{negative ? -magnitude : magnitude, !run.contains('.')};
    }
    return numbers;
}

// Whether the value stands in the frame as a number, or as a count of a protocol that scales counts (by the rig's 2
// decimals, or in tens); the Caisun answer carries its value last digit first, and the Laumas ASCII answer its value
// right after the two address digits ("&01" and the value field).
bool Stands(int typeId, double value, const QByteArray &frame)
{
    QList<TNumber> numbers = Numbers(frame);
    if (typeId == 38)
        numbers += Numbers(frame.mid(3));
    if (typeId == 25) {
        QByteArray reversed = frame;
        std::reverse(reversed.begin(), reversed.end());
        numbers += Numbers(reversed);
    }
    double countScale = 1;
    if (typeId == 33 || typeId == 34 || typeId == 35 || typeId == 38)
        countScale = 0.01;
    else if (typeId == 21)
        countScale = 10;
    for (const TNumber &n : numbers)
        for (const double scale : {1.0, countScale})
            if ((scale == 1.0 || n.Count) &&
                std::fabs(n.Value * scale - value) < 1e-9 * std::max(1.0, std::fabs(value)))
                return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QFile detailFile(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/damage-detail.txt"));
    if (!detailFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(detailFile.fileName()));
        return 1;
    }
    QTextStream detail(&detailFile);

    // The ways a byte is damaged; an empty one deletes it.
    const QList<QByteArray> damages = {"1",    "#",    " ",         "+", "-", ".", ",", "X", "k", QByteArray(1, '\0'),
                                       "\x7f", "\xff", QByteArray()};
    long allDamaged = 0;
    long allNotHeld = 0;
    long allNotHeldStable = 0;
    long allWellFormed = 0;
    for (const TDriverEntry &entry : TDriverRegistry::Entries()) {
        const TSimModelRow *row = FindSimModel(entry.TypeId);
        if (!row)
            continue;
        // A polled indicator's answers differ by the request (gross, net, tare, status): each is the damaged one in
        // turn.
        const int cycle = Streams(*row->Create()) ? 1 : 4;
        long damaged = 0;
        long notHeld = 0;
        long notHeldStable = 0;
        long wellFormed = 0;
        for (const TScaleSetup &setup : kSetups) {
            for (int polls = 1; polls <= cycle; ++polls) {
                const QList<QByteArray> fed = Record(entry, *row, setup, polls);
                const QByteArray intactFrame = fed.last();
                if (intactFrame.isEmpty())
                    continue;
                const TOutcome intact = Replay(entry, fed);
                if (!intact.Valid || intact.OutOfRange)
                    std::printf("%2d %s [%s, poll %d]: the intact frame is no valid reading: %s\n", entry.TypeId,
                                entry.ClassName, setup.Name, polls, Printable(intactFrame).constData());
                for (qsizetype at = 0; at < intactFrame.size(); ++at) {
                    for (QByteArray damage : damages) {
                        if (damage == "1" && intactFrame[at] == '1')
                            damage = "2";
                        if (damage.size() == 1 &&
                            (damage[0] == intactFrame[at] || (IsDigit(damage[0]) && IsDigit(intactFrame[at]))))
                            continue;
                        QByteArray frame = intactFrame;
                        frame.replace(at, 1, damage);
                        QList<QByteArray> feed = fed;
                        feed.last() = frame;
                        ++damaged;
                        const TOutcome got = Replay(entry, feed);
                        // What the scale window and the automatic station would take: a valid reading in range.
                        if (got.Events == 0 || !got.Valid || got.OutOfRange)
                            continue;
                        if (Same(got.Gross, intact.Gross) && Same(got.Net, intact.Net) && Same(got.Tare, intact.Tare))
                            continue;
                        bool held = false;
                        for (const auto &[gotValue, intactValue] :
                             {std::pair{got.Gross, intact.Gross}, {got.Net, intact.Net}, {got.Tare, intact.Tare}})
                            held = held || (!Same(gotValue, intactValue) && Stands(entry.TypeId, gotValue, frame));
                        if (held) {
                            ++wellFormed;
                            detail << "well-formed ";
                        } else {
                            ++notHeld;
                            notHeldStable += got.Stable ? 1 : 0;
                        }
                        detail << entry.TypeId << ' ' << entry.ClassName << " [" << setup.Name << ", poll " << polls
                               << "] byte " << at + 1 << " '" << Printable(intactFrame.mid(at, 1)) << "' -> '"
                               << (damage.isEmpty() ? QByteArray("deleted") : Printable(damage))
                               << "': " << Printable(frame) << "\n    intact:  " << intact.Text
                               << "\n    damaged: " << got.Text << '\n';
                    }
                }
            }
        }
        std::printf("%2d %-38s damaged %6ld  not held %5ld (stable %5ld)  well-formed %4ld\n", entry.TypeId,
                    entry.ClassName, damaged, notHeld, notHeldStable, wellFormed);
        allDamaged += damaged;
        allNotHeld += notHeld;
        allNotHeldStable += notHeldStable;
        allWellFormed += wellFormed;
    }
    std::printf("all drivers: %ld damaged frames; read as a valid reading of other values: %ld the damaged frame does "
                "not hold (%ld of them stable), %ld it holds as another well-formed frame\n",
                allDamaged, allNotHeld, allNotHeldStable, allWellFormed);
    return 0;
}
