/*
 * Creates an empty database from the schema script once, caches it in the temp folder, and gives
 * each TTestDatabase a private copy opened under its own connection name. TemplatePath() and
 * Open() both set up the client and arrange the engine's shutdown before they use the database, so
 * either may come first. The server functions instead read host, port, password and folder from
 * the environment, and start or stop the server through a script.
 */
#include "TTestDatabase.h"

#include "TTestDataDir.h"
#include "uDatabaseSchema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSqlError>
#include <QUuid>

#include <ibase.h>

namespace {
// The embedded engine keeps threads of its own until it is shut down. Stopping it before the process ends keeps
// the leak checker, which runs after static destructors, from walking threads that are still busy.
struct TEngineShutdown
{
    ~TEngineShutdown() { fb_shutdown(0, fb_shutrsn_app_stopped); }
};

void ShutDownEngineAtExit()
{
    // Constructed on the first call only, however often TemplatePath() and Open() come here; its
    // destructor runs at process exit.
    static TEngineShutdown shutdown;
}
} // namespace

QString TTestDatabase::TemplatePath(QString *error)
{
    TTestDataDir::SetUpClient();
    ShutDownEngineAtExit();
    const QByteArray script = TDatabaseSchema::Script();
    // The name carries the first 16 hex digits of the script's hash, so a changed schema gets a
    // new template beside the old one.
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(script, QCryptographicHash::Sha1).toHex().left(16));
    const QString dir = QDir::tempPath() + QStringLiteral("/quarvel-test-templates");
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/schema-") + hash + QStringLiteral(".fdb");
    if (QFile::exists(path))
        return path;

    QLockFile lock(path + QStringLiteral(".lock"));
    // A lock older than two minutes may be treated as left behind, so creating the template has to
    // stay well below that.
    lock.setStaleLockTime(120000);
    if (!lock.lock()) {
        if (error)
            *error = QStringLiteral("cannot lock %1").arg(lock.fileName());
        return {};
    }
    if (QFile::exists(path)) // another test process made it meanwhile
        return path;
    // Built under a unique name in the same folder, so that the final rename needs no copy and
    // other processes, which test only for the final name, do not open a half-made template.
    const QString partial =
        dir + QStringLiteral("/partial-") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".fdb");
    QString createError;
    if (!TDatabaseSchema::CreateDatabase(partial, QStringLiteral("SYSDBA"), QString(), &createError)) {
        if (error)
            *error = createError;
        return {};
    }
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        if (error)
            *error = QStringLiteral("cannot move the template to %1").arg(path);
        return {};
    }
    return path;
}

QSqlDatabase TTestDatabase::Open(const QString &connectionName, const QString &path, const QString &host, int port,
                                 const QString &user, const QString &password, QString *error)
{
    TTestDataDir::SetUpClient();
    ShutDownEngineAtExit();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    db.setDatabaseName(path);
    // Without a host the path is opened as a local file and the port is ignored; a port of 0 or
    // less leaves the driver's default.
    if (!host.isEmpty()) {
        db.setHostName(host);
        if (port > 0)
            db.setPort(port);
    }
    db.setUserName(user);
    db.setPassword(password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    // The handle is returned even when opening failed, so callers have to check isOpen() or the
    // error text.
    if (!db.open() && error)
        *error = db.lastError().text();
    return db;
}

TTestDatabase::TTestDatabase()
    : m_dir(std::make_unique<QTemporaryDir>())
{
    static int counter = 0;
    // The counter gives each instance its own connection name, as addDatabase() would replace an
    // existing connection of the same name.
    m_connectionName = QStringLiteral("testdb-%1").arg(++counter);
    const QString templ = TemplatePath(&m_error);
    if (templ.isEmpty())
        return;
    m_path = m_dir->path() + QStringLiteral("/Quarvel.fdb");
    if (!QFile::copy(templ, m_path)) {
        m_error = QStringLiteral("cannot copy the template database to %1").arg(m_path);
        return;
    }
    // The copy takes over the template's permissions, so owner read and write are set explicitly.
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_db = Open(m_connectionName, m_path, {}, -1, QStringLiteral("SYSDBA"), {}, &m_error);
}

TTestDatabase::~TTestDatabase()
{
    m_db.close();
    // The member must let go of the connection before removeDatabase(), which otherwise warns that
    // it is still in use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void TTestDatabase::Close()
{
    m_db.close();
}

bool TTestDatabase::Reopen()
{
    m_db.close();
    if (!m_db.open()) {
        m_error = m_db.lastError().text();
        return false;
    }
    return true;
}

bool TTestServer::Available()
{
    return !Host().isEmpty();
}

QString TTestServer::Host()
{
    return qEnvironmentVariable("QUARVEL_FB_HOST");
}

int TTestServer::Port()
{
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("QUARVEL_FB_PORT", &ok);
    // Falls back to 3050 when the variable is unset or not a number.
    return ok ? port : 3050;
}

QString TTestServer::Password()
{
    return qEnvironmentVariable("QUARVEL_FB_PASSWORD");
}

QString TTestServer::DataDir()
{
    return qEnvironmentVariable("QUARVEL_FB_DATA_DIR");
}

QString TTestServer::Target(const QString &fileName)
{
    // Host db, port 3050, folder /data and file a.fdb give db/3050:/data/a.fdb.
    return QStringLiteral("%1/%2:%3/%4").arg(Host()).arg(Port()).arg(DataDir(), fileName);
}

QString TTestServer::CreateDatabase(const QString &fileName, QString *error)
{
    // The result is the path as the server sees it, without host and port; only the creation
    // itself goes through Target().
    const QString path = DataDir() + QLatin1Char('/') + fileName;
    if (!TDatabaseSchema::CreateDatabase(Target(fileName), QStringLiteral("SYSDBA"), Password(), error))
        return {};
    return path;
}

static bool RunHarness(const QString &verb, QString *error)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {QStringLiteral(QUARVEL_SCRIPTS_DIR "/fbserver"), verb});
    // Success takes all three: finished within 60 seconds, no crash, and exit code 0. Otherwise
    // error receives the script's output, with stderr merged in.
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok && error)
        *error = QString::fromLocal8Bit(p.readAll());
    return ok;
}

bool TTestServer::Stop(QString *error)
{
    return RunHarness(QStringLiteral("stop"), error);
}

bool TTestServer::Start(QString *error)
{
    return RunHarness(QStringLiteral("start"), error);
}
