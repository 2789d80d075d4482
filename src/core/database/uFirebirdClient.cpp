#include "uFirebirdClient.h"

#include "uConnectionFb.h"
#include "uExceptionLog.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uProcessEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const char *const ClientVariable = "FIREBIRD";
const char *const LockVariable = "FIREBIRD_LOCK";
const char *const ZoneVariable = "TZ";

struct TSetup
{
    bool Done = false;
    bool Written = false;
    QString Client;
    QString Lock;
};

TSetup &State()
{
    static TSetup state;
    return state;
}

QString Clean(const QString &folder)
{
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

// Whether the variable names the folder: by its text, or as the same existing folder through links.
bool Names(const QString &variable, const QString &folder)
{
    if (variable.isEmpty())
        return false;
    if (Clean(variable) == folder)
        return true;
    const QString canonical = QFileInfo(variable).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(folder).canonicalFilePath();
}

QString ClientConfiguration()
{
    QString text =
        QStringLiteral(
            "# The Firebird client's settings for Quarvel's processes, rewritten at every start: change the system's\n"
            "# settings instead, which follow. The first value of a setting counts.\n"
            "#\n"
            "# The embedded engine shares the local database with every process that uses this folder (FIREBIRD)\n"
            "# together with the lock folder next to it (FIREBIRD_LOCK=../lock); each connection keeps a page cache\n"
            "# of its own. Never use this folder with another lock folder: the processes would not see each other's\n"
            "# changes in progress and damage the database.\n"
            "ServerMode = Classic\n"
            "DefaultDbCachePages = 2048\n"
            "# Seconds to wait for a server that takes the connection to answer it.\n"
            "ConnectionTimeout = %1\n")
            .arg(TConnectionFb::ServerProbeMs / 1000);
    const QString system = QStringLiteral(QUARVEL_FIREBIRD_ROOT "/firebird.conf");
    if (!QStringLiteral(QUARVEL_FIREBIRD_ROOT).isEmpty() && QFileInfo::exists(system))
        text += QStringLiteral("include ") + system + QLatin1Char('\n');
    return text;
}

bool WriteIfChanged(const QString &path, const QByteArray &content)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return true;
    current.close();
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

// What the engine finds through its root folder besides firebird.conf: the character set modules and the plugin
// and database lists, linked to the system's.
bool LinkSystemEntries(const QString &folder)
{
    const QString root = QStringLiteral(QUARVEL_FIREBIRD_ROOT);
    if (root.isEmpty())
        return true;
    bool ok = true;
    for (const QString &name :
         {QStringLiteral("intl"), QStringLiteral("plugins.conf"), QStringLiteral("databases.conf")}) {
        const QString target = root + QLatin1Char('/') + name;
        const QString link = folder + QLatin1Char('/') + name;
        if (!QFileInfo::exists(target) || QFileInfo(link).symLinkTarget() == target)
            continue;
        QFile::remove(link);
        // Another process starting at the same moment may have made it meanwhile.
        ok = (QFile::link(target, link) || QFileInfo(link).symLinkTarget() == target) && ok;
    }
    return ok;
}

// The embedded engine's lock files; owner only, since they tell about the database's use.
bool MakeLockFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

// The driver turns every date it reads into local time, and with TZ unset the C library checks the zone file again
// for each one (a file system call per date, most of a big report's reading time). Naming the system's zone file reads
// it once; a zone the environment names is left alone.
void PinLocalTimeZone()
{
    if (!qEnvironmentVariableIsSet(ZoneVariable))
        qputenv(ZoneVariable, ":/etc/localtime");
}

} // namespace

QString TFirebirdClient::ClientFolder()
{
    return THelpFunctions::GetDatabaseFolder() + QStringLiteral("firebird/");
}

QString TFirebirdClient::LockFolder()
{
    return THelpFunctions::GetDatabaseFolder() + QStringLiteral("lock/");
}

bool TFirebirdClient::Setup()
{
    if (State().Done)
        return State().Written;
    return Setup(ClientFolder(), LockFolder());
}

bool TFirebirdClient::Setup(const QString &clientFolder, const QString &lockFolder)
{
    TSetup &state = State();
    if (state.Done)
        return state.Written;
    state.Done = true;
    state.Client = Clean(clientFolder);
    state.Lock = Clean(lockFolder);
    // They are this process's own: the programs it starts get them as they were.
    TProcessEnvironment::KeepStartValues({ClientVariable, LockVariable, ZoneVariable});

    PinLocalTimeZone();
    state.Written = QDir().mkpath(state.Client) &&
                    WriteIfChanged(state.Client + QStringLiteral("/firebird.conf"), ClientConfiguration().toUtf8()) &&
                    LinkSystemEntries(state.Client);
    if (!state.Written) {
        LogException(QStringLiteral("EDatabaseError"),
                     QStringLiteral("The database client's settings could not be written to %1").arg(state.Client),
                     QStringLiteral("TFirebirdClient"));
        return false;
    }
    qputenv(ClientVariable, QFile::encodeName(state.Client));
    if (!MakeLockFolder(state.Lock))
        LogException(QStringLiteral("EDatabaseError"),
                     QStringLiteral("The local database's lock folder %1 could not be made").arg(state.Lock),
                     QStringLiteral("TFirebirdClient"));
    if (qEnvironmentVariable(LockVariable).isEmpty())
        qputenv(LockVariable, QFile::encodeName(state.Lock));
    return true;
}

bool TFirebirdClient::IsSetUp()
{
    return State().Done;
}

QString TFirebirdClient::SetUpClientFolder()
{
    return State().Client;
}

QString TFirebirdClient::SetUpLockFolder()
{
    return State().Lock;
}

bool TFirebirdClient::LocalPairing(QString *message)
{
    const TSetup &state = State();
    const QString client = qEnvironmentVariable(ClientVariable);
    const QString lock = qEnvironmentVariable(LockVariable);
    const QString wantedClient = state.Done ? state.Client : Clean(ClientFolder());
    const QString wantedLock = state.Done ? state.Lock : Clean(LockFolder());
    if (state.Written && Names(client, wantedClient) && Names(lock, wantedLock))
        return true;
    if (message)
        *message = FormatMessage(strtxtConnectionFb001, wantedClient, wantedLock, client, lock);
    return false;
}

QProcessEnvironment TFirebirdClient::DatabaseToolEnvironment(bool localFile)
{
    QProcessEnvironment environment = TProcessEnvironment::ForPrograms();
    const TSetup &state = State();
    if (localFile && state.Written) {
        environment.insert(QString::fromLatin1(ClientVariable), state.Client);
        environment.insert(QString::fromLatin1(LockVariable), state.Lock);
    }
    return environment;
}
