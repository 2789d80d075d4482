// Frames per second of every driver of the registry on one core: the driver on an in-memory line and a manual
// clock, answered by the simulator's model of its indicator, frames fed whole and split at random points.
//   quarvel-indicator-bench [--benchmark_min_time=0.05] [--benchmark_filter=...]

#include "DriverRegistry.h"
#include "InMemoryLinks.h"
#include "SimIndicator.h"
#include "TManualClock.h"
#include "Transmission.h"

#include <QCoreApplication>
#include <QHash>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// One driver talking to one indicator model. Answers are worked out once per request text; the weight does not
// change, so the timed part is the driver's own work: the poll, the request, the received batches and the parser.
class TBenchRig
{
public:
    TBenchRig(const TDriverEntry &entry, const TSimModelRow &model)
        : m_clock(QDateTime(QDate(2026, 1, 15), QTime(10, 0)), false)
        , m_model(model.Create())
        , m_line(entry, &m_clock)
        , m_driver(m_line.Driver())
    {
        QObject::connect(m_driver, &TTransmission::OnChange, [this] { ++m_events; });
        m_model->Scale().Load = 1234.5;
        m_model->Scale().Tare = 234.5;
        m_driver->Connect();
        if (Streams())
            m_frame = m_model->StreamFrame();
    }

    ~TBenchRig() { m_driver->Disconnect(); }

    // One frame from the indicator: the answer to the next poll, or the next streamed frame. split: the frame
    // arrives in two batches cut at splitAt (1 to its length - 1, taken modulo).
    void Frame(bool split, unsigned splitAt)
    {
        if (Streams()) {
            // A driver that keeps its last frame until the poll tick empties the buffer reads the next one after it.
            if (!m_driver->ReceiveBuffer().isEmpty())
                m_clock.Advance(TTransmission::kPollIntervalMs);
            Deliver(m_frame, split, splitAt);
            return;
        }
        m_clock.Advance(TTransmission::kPollIntervalMs);
        const QByteArray request = m_line.takeWritten();
        auto it = m_answers.constFind(request);
        if (it == m_answers.constEnd())
            it = m_answers.insert(request, m_model->Receive(request));
        for (const QByteArray &answer : *it)
            Deliver(answer, split, splitAt);
    }

    int Events() const { return m_events; }

private:
    // A continuous indicator streams its frame; a print-mode one gives a printout per frame.
    bool Streams() const { return m_model->IsContinuous() || m_model->IsPrintMode(); }

    void Deliver(const QByteArray &frame, bool split, unsigned splitAt)
    {
        if (split && frame.size() > 1) {
            const qsizetype cut = 1 + qsizetype(splitAt % unsigned(frame.size() - 1));
            m_line.feed(frame.left(cut));
            m_line.feed(frame.mid(cut));
        } else {
            m_line.feed(frame);
        }
    }

    TManualClock m_clock;
    std::unique_ptr<TSimIndicator> m_model;
    TMemoryDriver m_line;
    TTransmission *m_driver;
    QHash<QByteArray, QList<QByteArray>> m_answers;
    QByteArray m_frame;
    int m_events = 0;
};

void RunFrames(benchmark::State &state, const TDriverEntry &entry, const TSimModelRow &model, bool split)
{
    TBenchRig rig(entry, model);
    std::mt19937 random(20260115);
    std::vector<unsigned> cuts(4096);
    for (unsigned &cut : cuts)
        cut = random();
    // Warm up: the first requests of a polled driver go through its start-up read states.
    for (int i = 0; i < 8; ++i)
        rig.Frame(split, cuts[size_t(i)]);
    const int eventsBefore = rig.Events();

    size_t frames = 0;
    for (auto _ : state) {
        rig.Frame(split, cuts[frames % cuts.size()]);
        ++frames;
    }
    state.SetItemsProcessed(int64_t(frames));
    if (rig.Events() - eventsBefore < int(frames))
        state.SkipWithError("the driver did not read every frame");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const TDriverEntry &entry : TDriverRegistry::Entries()) {
        const TSimModelRow *model = FindSimModel(entry.TypeId);
        const bool served = model && (entry.Transport == TTransport::Serial ? model->Serial : model->Tcp);
        if (!served) {
            std::fprintf(stderr, "%s: no simulated indicator, not measured\n", entry.ClassName);
            continue;
        }
        for (bool split : {false, true}) {
            const std::string name = std::string(entry.ClassName) + (split ? "/split" : "/whole");
            benchmark::RegisterBenchmark(name.c_str(), [&entry, model, split](benchmark::State &state) {
                RunFrames(state, entry, *model, split);
            });
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
