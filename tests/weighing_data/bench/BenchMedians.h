#pragma once

// The time of every measured round, kept by name, so that a benchmark program can print the medians of two ways
// of doing one job side by side with their ratio once Google Benchmark has run: the wall time, and the processor time
// of the whole process (the embedded database engine works in its threads), which a busy machine disturbs less.

#include <benchmark/benchmark.h>

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

class TBenchMedians
{
public:
    static TBenchMedians &Instance()
    {
        static TBenchMedians medians;
        return medians;
    }

    // Times one round and hands it to the benchmark as its manual time.
    template <typename F> void Measure(benchmark::State &state, const QString &name, F &&round)
    {
        const std::clock_t cpuStart = std::clock();
        const auto start = std::chrono::steady_clock::now();
        round();
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        state.SetIterationTime(seconds.count());
        m_rounds[name].append(seconds.count() * 1000.0);
        m_cpuRounds[name].append(cpuSeconds * 1000.0);
    }

    // The median of a name's rounds in milliseconds (wall or processor time); 0 without rounds.
    double MedianMs(const QString &name, bool cpu = false) const
    {
        QList<double> rounds = (cpu ? m_cpuRounds : m_rounds).value(name);
        if (rounds.isEmpty())
            return 0;
        std::sort(rounds.begin(), rounds.end());
        const qsizetype middle = rounds.size() / 2;
        return rounds.size() % 2 ? rounds.at(middle) : (rounds.at(middle - 1) + rounds.at(middle)) / 2;
    }

    // "label: median subject x ms, baseline y ms, ratio z", for the wall and the processor time.
    void PrintRatio(const char *label, const QString &subject, const QString &baseline) const
    {
        for (bool cpu : {false, true}) {
            const double a = MedianMs(subject, cpu);
            const double b = MedianMs(baseline, cpu);
            std::printf("%s (%s): median %s %.3f ms, %s %.3f ms, ratio %.2f\n", label, cpu ? "processor" : "wall",
                        qPrintable(subject), a, qPrintable(baseline), b, b > 0 ? a / b : 0.0);
        }
    }

private:
    QHash<QString, QList<double>> m_rounds;
    QHash<QString, QList<double>> m_cpuRounds;
};
