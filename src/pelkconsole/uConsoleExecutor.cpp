/*
 * Runs one SQL statement through the Firebird client API and turns what comes back into Qt values.
 * Execute starts a transaction, prepares the text, describes the output columns into a TSqlda and
 * picks a path by statement type: fetch many rows, take the single row of a procedure, or execute
 * and count. Column values go through TStatement::Cell, which opens a blob by its id when it meets
 * one, so rows must be read while the transaction is open. A failure on the way leaves through one
 * lambda that drops the statement and rolls back.
 */
#include "uConsoleExecutor.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <ibase.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// Read committed, record version, no wait: a row locked by another transaction fails at once instead of freezing
// the program's only thread.
const char TransactionParameters[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                      isc_tpb_nowait};

// Character set ids of CHAR columns as the client describes them.
constexpr int CharsetOctets = 1;
constexpr int CharsetUnicodeFss = 3;
constexpr int CharsetUtf8 = 4;

// A status vector can hold several messages: a call of fb_interpret writes one and moves the
// cursor to the next, giving 0 after the last. They are joined by line breaks, so the text can
// span several lines. When nothing can be interpreted, the bare code in status[1] is shown.
QString ErrorText(const ISC_STATUS *status)
{
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *cursor = status;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << QString::fromLocal8Bit(buffer);
    return lines.isEmpty() ? QStringLiteral("Firebird error %1").arg(status[1]) : lines.join(QLatin1Char('\n'));
}

// The column descriptors of a statement and the memory its rows are written to. Area holds raw
// pointers into Buffers and Indicators, so the struct is not copyable and both vectors must stay
// as Bind left them while rows are being read.
struct TSqlda
{
    explicit TSqlda(int count) { Resize(count); }
    ~TSqlda() { std::free(Area); }
    TSqlda(const TSqlda &) = delete;
    TSqlda &operator=(const TSqlda &) = delete;

    // Earlier descriptions are lost here, so the statement must be described again and Bind called
    // afterwards. The count is passed by value, which lets Execute pass a field of the very area
    // that is freed. On the first call Area is null, which free accepts.
    void Resize(int count)
    {
        std::free(Area);
        Area = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(count)));
        Area->version = SQLDA_VERSION1;
        // The capacity of the area. The client reports the number of columns the statement really
        // has in sqld, which may be larger.
        Area->sqln = short(count);
    }
    // Buffers for every column the statement describes.
    void Bind()
    {
        Buffers.assign(size_t(Area->sqld), {});
        Indicators.assign(size_t(Area->sqld), 0);
        for (int i = 0; i < Area->sqld; ++i) {
            XSQLVAR &var = Area->sqlvar[i];
            // The extra byte keeps the buffer from being empty for a column of length 0. A varying
            // column also needs room for the length stored before its characters: 10 bytes of text
            // take 10 + 1 + 2 = 13. The lowest bit of sqltype only marks the column as nullable,
            // so it is masked off before comparing.
            size_t length = size_t(var.sqllen) + 1;
            if ((var.sqltype & ~1) == SQL_VARYING)
                length += sizeof(short);
            Buffers[size_t(i)].assign(length, 0);
            var.sqldata = Buffers[size_t(i)].data();
            var.sqlind = &Indicators[size_t(i)];
        }
    }

    XSQLDA *Area = nullptr;
    std::vector<std::vector<char>> Buffers;
    std::vector<short> Indicators;
};

// Writes a scaled integer as exact decimal text, with no detour through floating point. 12345 with
// scale -2 gives "123.45". For -5 with scale -2 the digits "5" are padded to "005", the point goes
// in before the last two, and the sign is put back: "-0.05".
QString Scaled(qint64 value, int scale)
{
    if (scale >= 0) {
        QString text = QString::number(value);
        return scale == 0 ? text : text + QString(scale, QLatin1Char('0'));
    }
    const int decimals = -scale;
    // Negating after the cast to unsigned also works for the smallest qint64, whose positive
    // counterpart does not fit the signed type.
    QString digits = QString::number(value < 0 ? -(quint64(value)) : quint64(value));
    if (digits.size() <= decimals)
        digits = QString(decimals - digits.size() + 1, QLatin1Char('0')) + digits;
    digits.insert(digits.size() - decimals, QLatin1Char('.'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// ISC_TIME counts ten-thousandths of a second. The decoded parts stop at whole seconds, so the
// milliseconds come from the remainder: 12345678 leaves 5678, which gives 567 ms, and the time is
// 00:20:34.567.
QTime TimeOf(ISC_TIME time)
{
    tm parts{};
    isc_decode_sql_time(&time, &parts);
    return QTime(parts.tm_hour, parts.tm_min, parts.tm_sec, int((time % ISC_TIME_SECONDS_PRECISION) / 10));
}

// The tm structure counts years from 1900 and months from 0, while QDate takes the calendar
// numbers.
QDate DateOf(ISC_DATE date)
{
    tm parts{};
    isc_decode_sql_date(&date, &parts);
    return QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

// Converts the column values of the current row. It keeps a pointer to the transaction handle of
// Execute, not a copy, so that variable must outlive the reader.
class TStatement
{
public:
    TStatement(isc_db_handle db, isc_tr_handle *transaction)
        : m_db(db)
        , m_transaction(transaction)
    {}

    // A text blob's text, or the size of any other blob.
    bool ReadBlob(ISC_QUAD id, bool text, TConsoleCell &cell, QString &error)
    {
        ISC_STATUS_ARRAY status{};
        isc_blob_handle blob = 0;
        isc_db_handle db = m_db;
        if (isc_open_blob2(status, &db, m_transaction, &blob, &id, 0, nullptr)) {
            error = ErrorText(status);
            return false;
        }
        bool ok = true;
        if (text) {
            // The bytes are gathered first and decoded once at the end, since a segment boundary
            // may fall inside a multi-byte UTF-8 character.
            QByteArray bytes;
            char segment[8192];
            for (;;) {
                unsigned short length = 0;
                const ISC_STATUS code = isc_get_segment(status, &blob, &length, sizeof segment, segment);
                // isc_segment means the buffer was too small for the whole segment: the part
                // received is valid and the next call continues it. Both cases therefore append
                // and go on.
                if (code == 0 || status[1] == isc_segment) {
                    bytes.append(segment, length);
                    continue;
                }
                // The end of the blob is reported as a status code too, and is the one way out of
                // the loop that is not an error.
                if (status[1] != isc_segstr_eof) {
                    error = ErrorText(status);
                    ok = false;
                }
                break;
            }
            cell.Kind = TConsoleCell::Value;
            cell.Data = QString::fromUtf8(bytes);
        } else {
            const char items[] = {isc_info_blob_total_length};
            char answer[32] = {};
            if (isc_blob_info(status, &blob, sizeof items, items, sizeof answer, answer)) {
                error = ErrorText(status);
                ok = false;
            } else if (answer[0] == isc_info_blob_total_length) {
                // The answer is the item code, a two-byte length and then the number itself, which
                // starts at offset 3.
                const short length = short(isc_vax_integer(answer + 1, 2));
                cell.Kind = TConsoleCell::Blob;
                cell.BlobBytes = isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(answer + 3), length);
            }
        }
        // Closing uses a status vector of its own and its outcome is ignored, so it does not
        // change the result of the read.
        ISC_STATUS_ARRAY closing{};
        isc_close_blob(closing, &blob);
        return ok;
    }

    // Turns one bound column into a cell. False comes only from a blob that could not be read,
    // with the reason in error.
    bool Cell(const XSQLVAR &var, TConsoleCell &cell, QString &error)
    {
        const int type = var.sqltype & ~1;
        // The indicator counts only for a nullable column, where -1 marks NULL. The buffer may
        // still hold the value of an earlier row, so it is not looked at.
        if (((var.sqltype & 1) && *var.sqlind == -1) || type == SQL_NULL) {
            cell.Kind = TConsoleCell::Null;
            return true;
        }
        cell.Kind = TConsoleCell::Value;
        const char *data = var.sqldata;
        switch (type) {
        case SQL_TEXT: {
            // Binary columns are not text and are shown as hexadecimal digits, two for each byte.
            if (var.sqlsubtype == CharsetOctets) {
                cell.Data = QString::fromLatin1(QByteArray(data, var.sqllen).toHex());
                break;
            }
            // CHAR(n) arrives padded to its length in bytes; it holds n characters.
            QString text = QString::fromUtf8(data, var.sqllen);
            // A UTF-8 CHAR(5) is described with 20 bytes. Holding "abc" it arrives as 3 letters
            // and 17 spaces, and the loop below cuts the spaces back until 5 characters are left:
            // "abc" and two spaces. It stops at the first character that is not a space, so no
            // content is cut.
            const int bytesPerChar = var.sqlsubtype == CharsetUtf8 ? 4 : var.sqlsubtype == CharsetUnicodeFss ? 3 : 1;
            const int length = var.sqllen / bytesPerChar;
            while (text.size() > length && text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            cell.Data = text;
            break;
        }
        case SQL_VARYING: {
            short length = 0;
            // The value starts with its length in bytes; what lies behind that many bytes is not
            // part of it.
            std::memcpy(&length, data, sizeof length);
            cell.Data = QString::fromUtf8(data + sizeof(short), length);
            break;
        }
        case SQL_SHORT: {
            short value = 0;
            std::memcpy(&value, data, sizeof value);
            // A scale other than 0 makes the value a decimal, kept as text so that no digit is
            // lost. Without a scale it stays a number in the variant.
            cell.Data = var.sqlscale ? QVariant(Scaled(value, var.sqlscale)) : QVariant(int(value));
            break;
        }
        case SQL_LONG: {
            ISC_LONG value = 0;
            std::memcpy(&value, data, sizeof value);
            cell.Data = var.sqlscale ? QVariant(Scaled(value, var.sqlscale)) : QVariant(int(value));
            break;
        }
        case SQL_INT64: {
            ISC_INT64 value = 0;
            std::memcpy(&value, data, sizeof value);
            cell.Data = var.sqlscale ? QVariant(Scaled(value, var.sqlscale)) : QVariant(qlonglong(value));
            break;
        }
        case SQL_FLOAT: {
            float value = 0;
            std::memcpy(&value, data, sizeof value);
            cell.Data = double(value);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double value = 0;
            std::memcpy(&value, data, sizeof value);
            cell.Data = value;
            break;
        }
        case SQL_BOOLEAN:
            cell.Data = *data != 0;
            break;
        case SQL_TYPE_DATE: {
            ISC_DATE value = 0;
            std::memcpy(&value, data, sizeof value);
            cell.Data = DateOf(value);
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME value = 0;
            std::memcpy(&value, data, sizeof value);
            cell.Data = TimeOf(value);
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP value{};
            std::memcpy(&value, data, sizeof value);
            cell.Data = QDateTime(DateOf(value.timestamp_date), TimeOf(value.timestamp_time));
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id{};
            std::memcpy(&id, data, sizeof id);
            // Subtype 1 is Firebird's text blob. The row itself carries only the blob's id.
            return ReadBlob(id, var.sqlsubtype == 1, cell, error);
        }
        default:
            // A type without a case above is shown by its size in the row, like a binary blob.
            cell.Kind = TConsoleCell::Blob;
            cell.BlobBytes = var.sqllen;
            break;
        }
        return true;
    }

private:
    isc_db_handle m_db;
    isc_tr_handle *m_transaction;
};

// Gives the isc_info_sql_stmt_ code of a prepared statement, -1 when the call fails and 0 when the
// answer holds no type. Execute treats 0 like a statement that returns no rows.
int StatementType(isc_stmt_handle *statement, ISC_STATUS *status)
{
    const char items[] = {isc_info_sql_stmt_type};
    char answer[16] = {};
    if (isc_dsql_sql_info(status, statement, sizeof items, items, sizeof answer, answer))
        return -1;
    if (answer[0] != isc_info_sql_stmt_type)
        return 0;
    const short length = short(isc_vax_integer(answer + 1, 2));
    return int(isc_vax_integer(answer + 3, length));
}

// Adds up the inserted, updated and deleted rows of an executed statement. The answer is a block
// of entries, each a code, a two-byte length and a count, so the walk starts behind the 3-byte
// header of the block. With 3 inserts, 2 updates and 10 selected rows the sum is 5, since the
// select count is passed over. Gives -1 when the counts cannot be had.
qint64 RowsAffected(isc_stmt_handle *statement, ISC_STATUS *status)
{
    const char items[] = {isc_info_sql_records};
    char answer[64] = {};
    if (isc_dsql_sql_info(status, statement, sizeof items, items, sizeof answer, answer) ||
        answer[0] != isc_info_sql_records)
        return -1;
    qint64 total = 0;
    const char *cursor = answer + 3;
    const char *end = answer + sizeof answer;
    while (cursor < end && *cursor != isc_info_end) {
        const char code = *cursor++;
        const short length = short(isc_vax_integer(cursor, 2));
        cursor += 2;
        const qint64 count = isc_vax_integer(cursor, length);
        cursor += length;
        if (code == isc_info_req_insert_count || code == isc_info_req_update_count || code == isc_info_req_delete_count)
            total += count;
    }
    return total;
}

} // namespace

TConsoleResult TConsoleExecutor::Execute(uint32_t databaseHandle, const QString &sql)
{
    TConsoleResult result;
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = databaseHandle;
    isc_tr_handle transaction = 0;
    isc_stmt_handle statement = 0;

    // The way out for every error. Handles that are still 0 were not opened, or are already
    // released, and are skipped. Columns and HasRows may stay set, so a caller must look at Ok
    // first.
    auto fail = [&](const QString &text) {
        result.Ok = false;
        result.Error = text;
        result.Rows.clear();
        ISC_STATUS_ARRAY ignored{};
        if (statement)
            isc_dsql_free_statement(ignored, &statement, DSQL_drop);
        if (transaction)
            isc_rollback_transaction(ignored, &transaction);
        return result;
    };

    if (isc_start_transaction(status, &transaction, 1, &db, short(sizeof TransactionParameters), TransactionParameters))
        return fail(ErrorText(status));
    if (isc_dsql_allocate_statement(status, &db, &statement))
        return fail(ErrorText(status));
    // Starts with room for one column, as the number is not known before the statement is
    // prepared.
    TSqlda output(1);
    const QByteArray text = sql.toUtf8();
    // Length 0 tells the client to read the text up to its terminating null.
    if (isc_dsql_prepare(status, &transaction, &statement, 0, text.constData(), SQL_DIALECT_V6, output.Area))
        return fail(ErrorText(status));
    // With 5 columns, sqld is 5 and sqln 1: the area is enlarged and the statement described
    // again, now for all of them.
    if (output.Area->sqld > output.Area->sqln) {
        output.Resize(output.Area->sqld);
        if (isc_dsql_describe(status, &statement, SQL_DIALECT_V6, output.Area))
            return fail(ErrorText(status));
    }
    // Must follow the last describe, which fills in the lengths, and come before the first row is
    // written.
    output.Bind();
    const int type = StatementType(&statement, status);
    if (type < 0)
        return fail(ErrorText(status));

    for (int i = 0; i < output.Area->sqld; ++i) {
        const XSQLVAR &var = output.Area->sqlvar[i];
        result.Columns << QString::fromUtf8(var.aliasname, var.aliasname_length);
    }
    TStatement reader(db, &transaction);
    QString error;
    // A row joins the result only when all its cells could be read.
    auto readRow = [&]() {
        QList<TConsoleCell> row;
        for (int i = 0; i < output.Area->sqld; ++i) {
            TConsoleCell cell;
            if (!reader.Cell(output.Area->sqlvar[i], cell, error))
                return false;
            row.append(cell);
        }
        result.Rows.append(row);
        return true;
    };

    if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
        result.HasRows = true;
        if (isc_dsql_execute(status, &transaction, &statement, SQL_DIALECT_V6, nullptr))
            return fail(ErrorText(status));
        for (;;) {
            const ISC_STATUS fetched = isc_dsql_fetch(status, &statement, SQL_DIALECT_V6, output.Area);
            if (fetched == 100)
                break;
            if (fetched != 0)
                return fail(ErrorText(status));
            // The limit is tested after a further row was fetched, so exactly 1000 rows do not
            // count as truncated; the 1001st sets the flag and is dropped.
            if (result.Rows.size() == MaxRows) {
                result.Truncated = true;
                break;
            }
            if (!readRow())
                return fail(error);
        }
    } else if (type == isc_info_sql_stmt_exec_procedure && output.Area->sqld > 0) {
        result.HasRows = true;
        // Such a procedure gives its single row with the call itself, written straight into the
        // output buffers, so nothing is fetched.
        if (isc_dsql_execute2(status, &transaction, &statement, SQL_DIALECT_V6, nullptr, output.Area))
            return fail(ErrorText(status));
        if (!readRow())
            return fail(error);
    } else {
        if (isc_dsql_execute(status, &transaction, &statement, SQL_DIALECT_V6, nullptr))
            return fail(ErrorText(status));
        if (type == isc_info_sql_stmt_insert || type == isc_info_sql_stmt_update || type == isc_info_sql_stmt_delete ||
            type == isc_info_sql_stmt_exec_procedure) {
            // The counts belong to the statement handle and must be asked for before it is
            // dropped.
            result.RowsAffected = RowsAffected(&statement, status);
            if (result.RowsAffected < 0)
                return fail(ErrorText(status));
        }
    }
    if (isc_dsql_free_statement(status, &statement, DSQL_drop))
        return fail(ErrorText(status));
    // Keeps the error path from dropping the statement again if the commit fails.
    statement = 0;
    // A COMMIT or ROLLBACK typed in the console ends the transaction itself.
    if (transaction && isc_commit_transaction(status, &transaction))
        return fail(ErrorText(status));
    result.Ok = true;
    return result;
}
