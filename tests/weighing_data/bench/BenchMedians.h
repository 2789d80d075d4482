#pragma once

// The time of every measured round, kept by name, so that a benchmark program can print the medians of two ways
// of doing one job side by side with their ratio once Google Benchmark has run.

#include <benchmark/benchmark.h>

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>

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
        const auto start = std::chrono::steady_clock::now();
        round();
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(seconds.count());
        m_rounds[name].append(seconds.count() * 1000.0);
    }

    // The median of a name's rounds in milliseconds; 0 without rounds.
    double MedianMs(const QString &name) const
    {
        QList<double> rounds = m_rounds.value(name);
        if (rounds.isEmpty())
            return 0;
        std::sort(rounds.begin(), rounds.end());
        const qsizetype middle = rounds.size() / 2;
        return rounds.size() % 2 ? rounds.at(middle) : (rounds.at(middle - 1) + rounds.at(middle)) / 2;
    }

    // "label: subject x ms, baseline y ms, ratio z".
    void PrintRatio(const char *label, const QString &subject, const QString &baseline) const
    {
        const double a = MedianMs(subject);
        const double b = MedianMs(baseline);
        std::printf("%s: median %s %.3f ms, %s %.3f ms, ratio %.2f\n", label, qPrintable(subject), a,
                    qPrintable(baseline), b, b > 0 ? a / b : 0.0);
    }

private:
    QHash<QString, QList<double>> m_rounds;
};
