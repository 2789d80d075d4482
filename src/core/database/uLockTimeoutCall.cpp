/*
 * Runs one procedure through the Firebird C interface in its own short transaction, on the
 * attachment the given connection already has. Inputs are copied into a descriptor area with its
 * own buffers, the statement is executed and committed, and the outputs are read back from a
 * second area. The client functions are looked up once per process and shared by later calls. On
 * failure the status vector gives both the error text and the choice between a conflict and
 * another failure, which is then reported to the connection.
 */
#include "uLockTimeoutCall.h"

#include "uConnectionFb.h"

#include <QLibrary>
#include <QStringList>

#include <ibase.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Read committed (the latest committed version of a row), read-write, waiting for a lock at most the time-out.
const char TransactionParameters[] = {isc_tpb_version3,
                                      isc_tpb_write,
                                      isc_tpb_read_committed,
                                      isc_tpb_rec_version,
                                      isc_tpb_wait,
                                      isc_tpb_lock_timeout,
                                      1,
                                      char(TLockTimeoutCall::LockTimeoutSeconds)};

// Goes into sqlsubtype, where the client expects a text's character set.
constexpr short CharsetUtf8 = 4;

// The client library's calls, taken from the library the Qt driver has loaded: linked into the program, the client
// would be there before the process has set it up (see TFirebirdClient).
struct TClientCalls
{
    // decltype takes the exact signature from ibase.h without calling the function, so no link to
    // the library arises.
    decltype(&isc_start_transaction) StartTransaction = nullptr;
    decltype(&isc_dsql_exec_immed2) ExecImmediate = nullptr;
    decltype(&isc_commit_transaction) Commit = nullptr;
    decltype(&isc_rollback_transaction) Rollback = nullptr;
    decltype(&fb_interpret) Interpret = nullptr;

    bool IsComplete() const { return StartTransaction && ExecImmediate && Commit && Rollback && Interpret; }
};

// The lookup runs on the first call and its result is kept, a failed one too: later calls then
// find the same incomplete set.
const TClientCalls &Client()
{
    static const TClientCalls calls = [] {
        TClientCalls found;
        // The major version 2 picks the file name, libfbclient.so.2 on Linux. The library stays
        // loaded when this object goes out of scope, so the pointers remain valid.
        QLibrary library(QStringLiteral("fbclient"), 2);
        if (!library.load())
            return found;
        found.StartTransaction =
            reinterpret_cast<decltype(found.StartTransaction)>(library.resolve("isc_start_transaction"));
        found.ExecImmediate = reinterpret_cast<decltype(found.ExecImmediate)>(library.resolve("isc_dsql_exec_immed2"));
        found.Commit = reinterpret_cast<decltype(found.Commit)>(library.resolve("isc_commit_transaction"));
        found.Rollback = reinterpret_cast<decltype(found.Rollback)>(library.resolve("isc_rollback_transaction"));
        found.Interpret = reinterpret_cast<decltype(found.Interpret)>(library.resolve("fb_interpret"));
        return found;
    }();
    return calls;
}

// fb_interpret moves the cursor on by one message per call and returns 0 at the end, so the loop
// gathers the whole chain. If it yields nothing, the first error code is shown instead.
QString ErrorText(const TClientCalls &client, const ISC_STATUS *status)
{
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *cursor = status;
    while (client.Interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << QString::fromUtf8(buffer);
    return lines.isEmpty() ? QStringLiteral("Firebird error %1").arg(status[1]) : lines.join(QLatin1Char(' '));
}

// Whether any error code of the status comes from a concurrent writer.
bool IsConflict(const ISC_STATUS *status)
{
    // The vector is a run of tagged arguments. With isc_arg_gds, another code, isc_arg_string, an
    // address, isc_arg_gds, isc_lock_timeout, the walk skips the first code and the address and
    // finds the conflict in the third argument. Testing only the first code would miss it.
    const ISC_STATUS *cursor = status;
    while (*cursor != isc_arg_end) {
        const ISC_STATUS kind = *cursor++;
        if (kind == isc_arg_gds) {
            switch (*cursor++) {
            case isc_deadlock:
            case isc_update_conflict:
            case isc_lock_conflict:
            case isc_lock_timeout:
            case isc_unique_key_violation:
            case isc_no_dup:
                return true;
            default:
                break;
            }
        } else {
            // A counted string has its length and its address; every other argument one slot.
            cursor += kind == isc_arg_cstring ? 2 : 1;
        }
    }
    return false;
}

// A descriptor area of count values with their own buffers.
class TValues
{
public:
    // XSQLDA is declared with one trailing entry, so room for count entries has to be allocated by
    // size. The two vectors get their final length here and never grow, because the area keeps
    // pointers into them.
    explicit TValues(int count)
        : m_area(static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(count))), &std::free)
        , m_indicators(size_t(count), 0)
        , m_buffers(size_t(count))
    {
        m_area->version = SQLDA_VERSION1;
        m_area->sqln = short(count);
        m_area->sqld = short(count);
    }

    XSQLDA *Area() const { return m_area.get(); }

    // A whole number (SQL_INT64), or NULL for a null variant.
    void SetNumber(int i, const QVariant &value)
    {
        XSQLVAR &var = Prepare(i, SQL_INT64, sizeof(ISC_INT64));
        // A null variant converts to 0; the indicator of -1 is what makes it NULL.
        const ISC_INT64 number = value.toLongLong();
        std::memcpy(var.sqldata, &number, sizeof number);
        m_indicators[size_t(i)] = value.isNull() ? -1 : 0;
    }
    // A text as UTF-8 (SQL_TEXT of its length).
    void SetText(int i, const QString &value)
    {
        const QByteArray bytes = value.toUtf8();
        // The length counts bytes, not characters: "é" takes 2. The indicator stays 0, so an empty
        // text is sent as a text and not as NULL.
        XSQLVAR &var = Prepare(i, SQL_TEXT, size_t(bytes.size()));
        var.sqlsubtype = CharsetUtf8;
        std::memcpy(var.sqldata, bytes.constData(), size_t(bytes.size()));
    }
    QVariant Number(int i) const
    {
        if (m_indicators[size_t(i)] < 0)
            return QVariant(QMetaType::fromType<qint64>());
        ISC_INT64 number = 0;
        // Copied bytewise, since a char buffer may not be read as a 64-bit integer directly.
        std::memcpy(&number, m_buffers[size_t(i)].data(), sizeof number);
        return QVariant(qint64(number));
    }

private:
    XSQLVAR &Prepare(int i, short type, size_t length)
    {
        XSQLVAR &var = m_area->sqlvar[i];
        // The extra byte gives even an empty text a real address. The buffer must be sized before
        // data() is taken below, as assigning may move it.
        m_buffers[size_t(i)].assign(length + 1, '\0');
        // An odd type code means that the value may be NULL and that sqlind is looked at:
        // SQL_INT64 is 580 and is sent as 581.
        var.sqltype = short(type + 1);
        var.sqlscale = 0;
        var.sqlsubtype = 0;
        var.sqllen = short(length);
        var.sqldata = m_buffers[size_t(i)].data();
        var.sqlind = &m_indicators[size_t(i)];
        return var;
    }

    std::unique_ptr<XSQLDA, decltype(&std::free)> m_area;
    std::vector<short> m_indicators;
    std::vector<std::vector<char>> m_buffers;
};

} // namespace

// Nothing is left open afterwards: the transaction ends in the commit or in the rollback below.
bool TLockTimeoutCall::Execute(TConnectionFb &connection, const QString &sql, const QVariantList &inputs,
                               int outputCount, QVariantList &outputs, QString &error)
{
    outputs.clear();
    error.clear();
    const TClientCalls &client = Client();
    isc_db_handle db = connection.ClientHandle();
    if (!db || !client.IsComplete()) {
        error = db ? QStringLiteral("The Firebird client library could not be reached.")
                   : QStringLiteral("The database is not open.");
        return false;
    }

    TValues in(int(inputs.size()));
    for (int i = 0; i < inputs.size(); ++i) {
        const QVariant &value = inputs.at(i);
        // The variant's stored type decides: a QString is bound as text, anything else as a whole
        // number, so true becomes 1.
        if (value.metaType() == QMetaType::fromType<QString>())
            in.SetText(i, value.toString());
        else
            in.SetNumber(i, value);
    }
    TValues out(outputCount);
    // The zero is only a filler: the call describes the entry as a 64-bit number and gives it the
    // buffer the client writes into.
    for (int i = 0; i < outputCount; ++i)
        out.SetNumber(i, 0);

    ISC_STATUS_ARRAY status{};
    isc_tr_handle transaction = 0;
    const QByteArray text = sql.toUtf8();
    // The parameter block has no terminator, so its length is passed: 8 bytes, of which the last
    // two are the time-out's length and value.
    bool ok = client.StartTransaction(status, &transaction, 1, &db, short(sizeof TransactionParameters),
                                      TransactionParameters) == 0;
    // Each step runs only if the one before succeeded, so status still holds the first failure
    // when it is read below.
    ok = ok && client.ExecImmediate(status, &db, &transaction, 0, text.constData(), SQL_DIALECT_V6, in.Area(),
                                    outputCount > 0 ? out.Area() : nullptr) == 0;
    ok = ok && client.Commit(status, &transaction) == 0;
    if (ok) {
        // Filled only after the commit, so a failed call leaves the list empty.
        for (int i = 0; i < outputCount; ++i)
            outputs.append(out.Number(i));
        return true;
    }
    error = ErrorText(client, status);
    const bool conflict = IsConflict(status);
    // The handle is still zero when the start itself failed. The rollback writes to a vector of
    // its own, and its result doesn't change the outcome.
    if (transaction) {
        ISC_STATUS_ARRAY ignored{};
        client.Rollback(ignored, &transaction);
    }
    if (conflict)
        connection.NoteOwnTransactionConflict();
    else
        connection.StatementFailed();
    return false;
}
