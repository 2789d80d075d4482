#include "TTestDataDir.h"

#include "TTestDatabase.h"
#include "uFirebirdClient.h"
#include "uHelpFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The data folder the test run gave the program, as it was before the first test's own data folder replaced it.
QString ProcessDataFolder()
{
    static const QString folder = qEnvironmentVariable("QUARVEL_DATA_DIR");
    return folder;
}

// Whether two paths name the same existing folder (through links as well).
bool SameFolder(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

TTestDataDir::TTestDataDir()
    : m_old(qgetenv("QUARVEL_DATA_DIR"))
    , m_hadOld(qEnvironmentVariableIsSet("QUARVEL_DATA_DIR"))
{
    ProcessDataFolder();
    qputenv("QUARVEL_DATA_DIR", m_dir.path().toLocal8Bit());
}

TTestDataDir::~TTestDataDir()
{
    if (m_hadOld)
        qputenv("QUARVEL_DATA_DIR", m_old);
    else
        qunsetenv("QUARVEL_DATA_DIR");
}

void TTestDataDir::SetUpClient()
{
    if (TFirebirdClient::IsSetUp())
        return;
    // Once per process, on a folder that outlives every test's data folder: the one the test run gives the program,
    // else one in the temporary folder (never the user's own data folder).
    QString folder = ProcessDataFolder();
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/quarvel-test-templates");
    folder = QDir::cleanPath(folder) + QStringLiteral("/database/");
    // The tests' lock folder is their own, whatever the shell they run from names.
    qunsetenv("FIREBIRD_LOCK");
    TFirebirdClient::Setup(folder + QStringLiteral("firebird"), folder + QStringLiteral("lock"));
}

bool TTestDataDir::InstallDatabase(QString *error) const
{
    SetUpClient();
    // The data folder's client settings and lock folder are the process's (links to them), so that a tool started on
    // this data folder shares its local database with this process as the program's tools do.
    const QString database = THelpFunctions::GetDatabaseFolder();
    const QList<std::pair<QString, QString>> pair = {{QStringLiteral("firebird"), TFirebirdClient::SetUpClientFolder()},
                                                     {QStringLiteral("lock"), TFirebirdClient::SetUpLockFolder()}};
    for (const auto &[name, target] : pair) {
        if (!SameFolder(database + name, target) && !QFile::link(target, database + name)) {
            if (error)
                *error = QStringLiteral("cannot link %1 to %2").arg(database + name, target);
            return false;
        }
    }
    const QString templ = TTestDatabase::TemplatePath(error);
    if (templ.isEmpty())
        return false;
    const QString target = THelpFunctions::GetDatabaseFolder() + QStringLiteral("Quarvel.fdb");
    if (!THelpFunctions::CopyFileOverwrite(templ, target)) {
        if (error)
            *error = QStringLiteral("cannot copy the template database to %1").arg(target);
        return false;
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void TTestDataDir::EnableExceptionLog() const
{
    QFile file(THelpFunctions::GetExceptionLogFile());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

QString TTestDataDir::ExceptionLogText() const
{
    QFile file(THelpFunctions::GetExceptionLogFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll());
}
