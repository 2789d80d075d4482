/*
 * Keeps one named Qt SQL connection and moves it between closed, open and lost. Connect stores the
 * login values as members, and Open works from those members alone, which lets EnsureOpen repeat
 * the same opening later without its caller knowing them. A failed statement leads through
 * StatementFailed to CheckLink, which closes a dead link and sets the lost flag that EnsureOpen
 * looks for. The connection test and the metadata export run beside this state: the test under a
 * connection name of its own, the export in a separate process.
 */
#include "uConnectionFb.h"

#include "cManagerSettings.h"
#include "uDatabaseSchema.h"
#include "uExceptionLog.h"
#include "uFirebirdClient.h"
#include "uHelpFunctions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTimer>
#include <QUuid>

#include <stdexcept>

namespace {

TConnectionFb *g_instance = nullptr;

const QString ErrorClass = QStringLiteral("EDatabaseError");

// Blocks the calling thread until the port accepts or ServerProbeMs has passed. It proves only
// that something listens there; the login and the database are not tried.
bool ServerAnswers(const QString &host, int port)
{
    QTcpSocket socket;
    socket.connectToHost(host, quint16(port));
    const bool answered = socket.waitForConnected(TConnectionFb::ServerProbeMs);
    socket.abort();
    return answered;
}

} // namespace

TConnectionFb *TConnectionFb::AccessInstance(int request)
{
    switch (request) {
    case RequestGet:
        return g_instance;
    case RequestCreate:
        if (!g_instance)
            g_instance = new TConnectionFb();
        return g_instance;
    case RequestForget:
        g_instance = nullptr;
        return nullptr;
    default:
        throw std::invalid_argument(QStringLiteral("Illegal request %1 in AccessInstance").arg(request).toStdString());
    }
}

// Asks with RequestGet because RequestCreate would build an instance just to delete it; deleting
// null does nothing.
void FreeConnectionFb()
{
    delete TConnectionFb::AccessInstance(TConnectionFb::RequestGet);
}

QString TConnectionFb::LocalDatabaseFile()
{
    return THelpFunctions::GetDatabaseFolder() + QStringLiteral("Quarvel.fdb");
}

// "db1/3051" gives host db1 and port 3051; "db1/70000" and "db1/x" keep 3050. "/3051" gives an
// empty host, which Open and TestConnection both turn down before they probe.
void TConnectionFb::SplitServer(const QString &server, QString &host, int &port)
{
    const QString text = THelpFunctions::StripBlanks(server);
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    host = slash < 0 ? text : text.left(slash);
    port = DefaultServerPort;
    if (slash >= 0) {
        bool ok = false;
        const int value = text.mid(slash + 1).toInt(&ok);
        if (ok && value > 0 && value < 65536)
            port = value;
    }
}

TConnectionFb::TConnectionFb()
{
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), ConnectionName());
}

TConnectionFb::~TConnectionFb()
{
    if (g_instance == this)
        g_instance = nullptr;
    {
        // The inner block ends this copy's life before removeDatabase runs: Qt warns about a
        // connection still in use, and its queries stop working, when a copy outlives the removal.
        QSqlDatabase db = Connection();
        db.close();
    }
    QSqlDatabase::removeDatabase(ConnectionName());
}

QSqlDatabase TConnectionFb::Connection() const
{
    // The false matters: by default QSqlDatabase::database opens a closed connection, so even
    // IsOpen would trigger an opening that skips the probe and the schema check.
    return QSqlDatabase::database(ConnectionName(), false);
}

bool TConnectionFb::IsOpen() const
{
    return Connection().isOpen();
}

quint32 TConnectionFb::ClientHandle() const
{
    const QSqlDatabase db = Connection();
    if (!db.isOpen() || !db.driver())
        return 0;
    // The driver hands out its isc_db_handle, a 32-bit unsigned integer on this platform.
    const QVariant handle = db.driver()->handle();
    // A handle of any other type would not convert to a meaningful number, so it counts as having
    // none.
    if (handle.metaType() != QMetaType::fromType<uint>())
        return 0;
    return handle.toUInt();
}

void TConnectionFb::Log(const QString &message) const
{
    LogException(this, ErrorClass, message);
}

// The constant false lets a caller log, store the reason and leave in one return statement.
bool TConnectionFb::Fail(const QString &message)
{
    m_lastError = message;
    Log(message);
    return false;
}

bool TConnectionFb::Connect(const QString &server, const QString &path, const QString &user, const QString &password,
                            bool isLocal)
{
    // While open, the arguments are ignored even when they name another database; switching takes
    // a Disconnect first.
    if (IsOpen())
        return true;
    if (isLocal) {
        const TItemSettings *settings = TManagerSettings::Instance()->Settings;
        // The login name and the password fall back separately: a stored name with an empty
        // password is combined with the default password.
        m_user = settings->DbLocalUser().isEmpty() ? TItemSettings::DefaultLocalUser() : settings->DbLocalUser();
        m_password =
            settings->DbLocalPassword().isEmpty() ? TItemSettings::DefaultLocalPassword() : settings->DbLocalPassword();
        m_path = LocalDatabaseFile();
    } else {
        m_user = user;
        m_password = password;
        m_path = path;
    }
    m_server = server;
    m_isLocal = isLocal;
    // Cleared before the attempt, so that a failed Connect is not repeated by EnsureOpen, which
    // retries lost connections only.
    m_lost = false;
    if (!Open())
        return false;

    // The connection always talks UTF8, so the reported set is only shown.
    QSqlQuery query(Connection());
    if (query.exec(QStringLiteral("select CHARSET from DB_CHARSET_SELECT")) && query.next())
        TManagerSettings::Instance()->Settings->SetDbCharSet(query.value(0).toString().trimmed());
    else
        Log(QStringLiteral("The database's character set could not be read: %1").arg(query.lastError().text()));
    return IsOpen();
}

// Leaves the lost flag set on failure. A reopen that fails is therefore tried again at the next
// EnsureOpen, which for a silent server costs up to ServerProbeMs each time.
bool TConnectionFb::Open()
{
    // Copies of a QSqlDatabase share one connection, so the values set here also hold for what
    // Connection() hands out later.
    QSqlDatabase db = Connection();
    db.setDatabaseName(m_path);
    if (m_isLocal) {
        QString refusal;
        if (!TFirebirdClient::LocalPairing(&refusal))
            return Fail(refusal);
        // Host and port may still be those of an earlier server connection; an empty host and port
        // -1 reset them.
        db.setHostName(QString());
        db.setPort(-1);
    } else {
        QString host;
        int port = DefaultServerPort;
        SplitServer(m_server, host, port);
        if (host.isEmpty())
            return Fail(QStringLiteral("No database server is set for the database %1").arg(m_path));
        if (!ServerAnswers(host, port))
            return Fail(QStringLiteral("The database server %1 does not answer on port %2").arg(host).arg(port));
        db.setHostName(host);
        db.setPort(port);
    }
    db.setUserName(m_user);
    db.setPassword(m_password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        const QString error = db.lastError().text();
        // An engine that opened the file for itself alone: a process without this workstation's client settings.
        if (m_isLocal && error.contains(QLatin1String("incompatible with current"), Qt::CaseInsensitive))
            return Fail(
                QStringLiteral("The local database %1 is held by a program that does not share it (one "
                               "started without FIREBIRD=%2 and FIREBIRD_LOCK=%3, such as isql-fb). Close "
                               "it, or start it with these two variables. %4")
                    .arg(m_path, TFirebirdClient::SetUpClientFolder(), TFirebirdClient::SetUpLockFolder(), error));
        return Fail(QStringLiteral("The database %1 could not be opened: %2")
                        .arg(m_isLocal ? m_path : m_server + QLatin1Char(':') + m_path, error));
    }
    QString message;
    // Runs on the open link, so a refusal has to close it again; otherwise IsOpen would report a
    // database that Open has rejected.
    if (!TDatabaseSchema::CheckVersion(db, &message)) {
        db.close();
        return Fail(message);
    }
    m_lost = false;
    m_lastError.clear();
    return true;
}

void TConnectionFb::Disconnect()
{
    // Comes before the open check because a lost connection is already closed: after the early
    // return the flag would survive and EnsureOpen would reopen it.
    m_lost = false;
    QSqlDatabase db = Connection();
    if (!db.isOpen())
        return;
    db.close();
    if (db.lastError().isValid())
        Log(db.lastError().text());
}

bool TConnectionFb::EnsureOpen()
{
    if (IsOpen())
        return true;
    if (!m_lost)
        return false;
    return Open();
}

bool TConnectionFb::IsConflict(const QSqlError &error)
{
    // The driver gives the SQLCODE as the native code: -913 deadlock or update conflict, -901 among others a lock
    // conflict, -803 a unique key violation. The texts tell a lock conflict from the other -901 errors.
    const QString code = error.nativeErrorCode().trimmed();
    if (code == QLatin1String("-913") || code == QLatin1String("-803"))
        return true;
    // Needed for codes with several causes: a -901 whose text holds "lock conflict" counts, a -901
    // with none of these phrases does not.
    const QString text = error.text();
    return text.contains(QLatin1String("deadlock"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("update conflicts with concurrent update"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("lock time-out"), Qt::CaseInsensitive);
}

bool TConnectionFb::IsTruncation(const QSqlError &error)
{
    return error.text().contains(QLatin1String("string right truncation"), Qt::CaseInsensitive) ||
           error.text().contains(QLatin1String("string truncation"), Qt::CaseInsensitive);
}

void TConnectionFb::NoteConflict()
{
    if (InTransactionScope())
        m_scope.Conflict = true;
}

void TConnectionFb::StatementFailed()
{
    // No probe here: CheckLink could close the connection while the scope still holds its
    // transaction.
    if (InTransactionScope()) {
        m_scope.StatementFailed = true;
        return;
    }
    CheckLink();
}

void TConnectionFb::CheckLink()
{
    if (!IsOpen())
        return;
    {
        // An answer means the link works and the failure belonged to the statement, so the
        // connection stays open. The block destroys the query before the connection is closed
        // below.
        QSqlQuery probe(Connection());
        if (probe.exec(QStringLiteral("select 1 from RDB$DATABASE")) && probe.next())
            return;
        Log(QStringLiteral("The link to the database is lost: %1").arg(probe.lastError().text()));
    }
    QSqlDatabase db = Connection();
    db.close();
    m_lost = true;
}

bool TConnectionFb::TestConnection(const QString &server, const QString &path, const QString &user,
                                   const QString &password)
{
    // addDatabase replaces a connection of the same name, so a random name keeps the test away
    // from the program's own connection.
    const QString name = QStringLiteral("quarvel-test-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        QString host;
        int port = DefaultServerPort;
        SplitServer(server, host, port);
        if (host.isEmpty()) {
            Log(QStringLiteral("Connection test: no database server is given"));
        } else if (!ServerAnswers(host, port)) {
            Log(QStringLiteral("Connection test: the database server %1 does not answer on port %2")
                    .arg(host)
                    .arg(port));
        } else {
            db.setHostName(host);
            db.setPort(port);
            db.setDatabaseName(path);
            db.setUserName(user);
            db.setPassword(password);
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            ok = db.open();
            if (!ok)
                Log(QStringLiteral("Connection test of %1:%2 failed: %3").arg(server, path, db.lastError().text()));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool TConnectionFb::MetadataExportCall(const QString &outputFile, QString &program, QStringList &arguments,
                                       QProcessEnvironment &environment) const
{
    const QFileInfo tool(TDatabaseSchema::IsqlProgram());
    if (!tool.isFile() || !tool.isExecutable())
        return false;
    program = tool.absoluteFilePath();
    // Server "db1/3051" and path "/data/q.fdb" give "db1/3051:/data/q.fdb", the form in which
    // Firebird tools take a remote database.
    const QString database = m_isLocal ? m_path : m_server + QLatin1Char(':') + m_path;
    arguments = {QStringLiteral("-x"), QStringLiteral("-o"), outputFile, database};
    // A local file is shared with the tool through this process's client settings and lock folder.
    environment = TFirebirdClient::DatabaseToolEnvironment(m_isLocal);
    // The Firebird tools read these two variables when no login is passed, which keeps the
    // password out of process listings.
    environment.insert(QStringLiteral("ISC_USER"), m_user);
    environment.insert(QStringLiteral("ISC_PASSWORD"), m_password);
    return true;
}

bool TConnectionFb::ExportMetadata(const QString &outputFile)
{
    if (!IsOpen())
        return false;
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
    if (!MetadataExportCall(outputFile, program, arguments, environment)) {
        Log(QStringLiteral("The database tool %1 was not found").arg(TDatabaseSchema::IsqlProgram()));
        return false;
    }
    // Success is judged by the file's existence, so one left from an earlier export would pass for
    // a new result.
    QFile::remove(outputFile);
    QProcess tool;
    tool.setProgram(program);
    tool.setArguments(arguments);
    tool.setProcessEnvironment(environment);
    tool.setWorkingDirectory(QFileInfo(program).absolutePath());
    // A local event loop keeps the program's events running during the export, so other code,
    // including calls on this object, can run before it returns.
    QEventLoop loop;
    connect(&tool, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(&tool, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    tool.start();
    // A start can fail at once, with the error signal already sent. A quit before exec has no
    // effect, so entering the loop then would wait for a signal that no longer comes.
    if (tool.state() != QProcess::NotRunning)
        loop.exec();
    // Failures are only logged; the result still depends on the file. When the application's
    // quitting ended the wait, the tool is still running and neither branch applies.
    if (tool.error() == QProcess::FailedToStart)
        Log(QStringLiteral("The database tool %1 could not be started: %2").arg(program, tool.errorString()));
    else if (tool.state() == QProcess::NotRunning &&
             (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0))
        Log(QStringLiteral("The metadata export failed: %1")
                .arg(QString::fromLocal8Bit(tool.readAllStandardError()).trimmed()));
    // Let the tool's file settle before looking for it.
    QEventLoop settle;
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();
    return QFileInfo::exists(outputFile);
}
