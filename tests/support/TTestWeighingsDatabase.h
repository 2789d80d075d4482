#pragma once

#include <QDateTime>
#include <QString>

// The database of the benchmarks: 1,000,000 weighings spread evenly over three years from FirstWeighing (one every
// ~94.6 s, every 50th deleted, every 10th edited later), ids 301 and up. Built once per schema (keyed and locked like
// the test template, which it starts from) and kept in the temp folder; a benchmark works on a copy of it.
class TTestWeighingsDatabase
{
public:
    static constexpr int WeighingCount = 1000000;
    static const QDateTime FirstWeighing;

    // The cached file, built first when there is none; empty with the reason in error when it cannot be made.
    static QString CachedPath(QString *error);
};
