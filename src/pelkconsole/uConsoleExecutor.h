#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

// One value of a result row. Only Qt's own types go into the variant: the library leaves no type of its own with Qt.
struct TConsoleCell
{
    enum TKind
    {
        Null,
        Value,
        // A blob that is not text: shown by its size.
        Blob,
    };
    TKind Kind = Null;
    QVariant Data;
    qint64 BlobBytes = 0;
};

// The outcome of one statement run by the console.
struct TConsoleResult
{
    bool Ok = false;
    // Firebird's error text when not Ok.
    QString Error;
    // A statement that gives rows (a select, or a procedure with outputs).
    bool HasRows = false;
    QStringList Columns;
    QList<QList<TConsoleCell>> Rows;
    // More rows were there than MaxRows.
    bool Truncated = false;
    // Rows inserted, updated and deleted by a data statement; -1 for other statements.
    qint64 RowsAffected = -1;
};

// Runs one statement, as typed, on an attachment of the process's Firebird client, in a transaction of its own
// (read committed, record version, no wait): committed when the statement succeeded, rolled back when it failed, so
// no transaction stays open between statements. A lock held by another transaction fails at once. A handle that
// is no longer valid gives Firebird's error.
class TConsoleExecutor
{
public:
    static constexpr int MaxRows = 1000;

    static TConsoleResult Execute(uint32_t databaseHandle, const QString &sql);
};
