#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class TConnectionFb;

// One executable procedure run on the connection's open attachment in a transaction of its own that waits for a row
// another transaction holds at most LockTimeoutSeconds and then fails with a conflict. The Qt driver starts every
// transaction with the client library's defaults, which wait without a time-out (see database/README.md), and takes
// no transaction parameters; so this call goes to the Firebird client itself, on the driver's attachment. The
// transaction reads committed rows (each statement sees what is committed when it runs); autonomous transactions of
// the procedure take its lock time-out over.
//
// The statement is "execute procedure NAME(?, ...)": every value is bound, texts and whole numbers (a null variant
// binds NULL); the procedure's outputs are whole numbers. Main thread only, like the connection.
class TLockTimeoutCall
{
public:
    static constexpr int LockTimeoutSeconds = 1;

    // Runs the statement and commits; outputs gets the first outputCount outputs (null for NULL). False when there
    // is no open connection or the client cannot be reached, or the database refused: error is its text (for the
    // exception log), the transaction is rolled back, a conflict with another transaction (the lock time-out, an
    // update conflict or deadlock, a unique key taken meanwhile) is noted on the connection for
    // TServiceHelper::RetryOnConflict, and any other failure lets the connection check its link.
    static bool Execute(TConnectionFb &connection, const QString &sql, const QVariantList &inputs, int outputCount,
                        QVariantList &outputs, QString &error);
};
