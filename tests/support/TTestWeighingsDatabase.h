#pragma once

#include <QDateTime>
#include <QString>

// The database of the benchmarks: 1,000,000 weighings (TTestBenchDatabase::Rows of it) spread evenly over three years
// from FirstWeighing (one every ~94.6 s at full size, every 50th deleted, every 10th edited later), ids 301 and up;
// each weighing from PhotosFrom on (the last 30 days) has two photos, cameras 1 and 2, with a small JPEG picture stored
// in the database. Built once per schema and size (keyed and locked like the test template, which it starts from) and
// kept in the temp folder; a benchmark works on a copy of it.
class TTestWeighingsDatabase
{
public:
    static int WeighingCount();
    static const QDateTime FirstWeighing;
    // The first moment of the last 30 days, whose weighings have photos.
    static const QDateTime PhotosFrom;
    static QDateTime LastWeighing();

    // The cached file, built first when there is none; empty with the reason in error when it cannot be made.
    static QString CachedPath(QString *error);
};
