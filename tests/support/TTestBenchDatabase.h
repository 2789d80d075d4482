#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "TTestDataDir.h"

// A big database for the benchmarks: the test template filled by a script, built once per schema and fill script
// (keyed and locked like the test template; the script holds the size) and kept in the temp folder; a benchmark works
// on a copy of it.
class TTestBenchDatabase
{
public:
    // The number of rows a benchmark uses in place of full: full times QUARVEL_BENCH_SCALE (a factor above 0 and at
    // most 1, default 1), at least 100. The test script runs the benchmarks small, scripts/bench at full size.
    static int Rows(int full);
    // The cached file <name>-<key>.fdb, built first when there is none: the fill script runs on a copy of the
    // template with the named indexes switched off, which are built once after the load (faster than row by row,
    // and it gives the optimizer their statistics over the real data). Empty with the reason in error when it
    // cannot be made.
    static QString CachedPath(const QString &name, const char *fillSql, const QStringList &lateIndexes, QString *error);
    // The resident set of this process in KiB.
    static long ResidentKb();
};

// A data folder holding a copy of a cached database, with the program's connection open on it; the connection is
// freed with the session (free the managers that use it before).
class TTestBenchSession
{
public:
    // cachedPath gives the cached file (see TTestBenchDatabase::CachedPath); it is asked once the data folder,
    // which gives the engine its lock folder, is in place.
    explicit TTestBenchSession(const std::function<QString(QString *)> &cachedPath);
    ~TTestBenchSession();
    TTestBenchSession(const TTestBenchSession &) = delete;
    TTestBenchSession &operator=(const TTestBenchSession &) = delete;

    QString Error() const { return m_error; }

private:
    TTestDataDir m_data;
    QString m_error;
};
