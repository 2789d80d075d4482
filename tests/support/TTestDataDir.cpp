#include "TTestDataDir.h"

#include "TTestDatabase.h"
#include "uHelpFunctions.h"

#include <QDir>
#include <QFile>

TTestDataDir::TTestDataDir()
    : m_old(qgetenv("QUARVEL_DATA_DIR"))
    , m_hadOld(qEnvironmentVariableIsSet("QUARVEL_DATA_DIR"))
{
    qputenv("QUARVEL_DATA_DIR", m_dir.path().toLocal8Bit());
}

TTestDataDir::~TTestDataDir()
{
    if (m_hadOld)
        qputenv("QUARVEL_DATA_DIR", m_old);
    else
        qunsetenv("QUARVEL_DATA_DIR");
}

bool TTestDataDir::InstallDatabase(QString *error) const
{
    // The engine takes its lock folder once per process; a test's data folder goes away before the process ends.
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        const QString lock = QDir::tempPath() + QStringLiteral("/quarvel-test-templates/lock");
        QDir().mkpath(lock);
        QFile::setPermissions(lock, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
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
