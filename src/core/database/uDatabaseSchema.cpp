/*
 * Makes a new database by piping one SQL text into the isql command line tool, and tells whether
 * an open database fits this program. The creation text is a CREATE DATABASE statement followed by
 * the compiled-in schema files in name order. The tool runs as a child process with its login in
 * the environment, and its exit code and output decide the result. The version check is separate:
 * it needs an open connection and compares one number read from it with the built-in one.
 */
#include "uDatabaseSchema.h"

#include "uFirebirdClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

// Registers the compiled-in files by hand, since a linker may drop a resource's own start-up
// registration when it sits in a static library. Calling it again does no harm. The macro can't be
// used inside a namespace, hence this free function.
static void InitSchemaResource()
{
    Q_INIT_RESOURCE(database);
}

int TDatabaseSchema::ExpectedVersion()
{
    return QUARVEL_SCHEMA_VERSION;
}

QByteArray TDatabaseSchema::Script()
{
    InitSchemaResource();
    QDir dir(QStringLiteral(":/database"));
    QByteArray script;
    // The order is that of text, not of numbers: "10_b.sql" would come before "9_a.sql", so number
    // prefixes need equal width.
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        script += "\n/* ---- " + name.toUtf8() + " ---- */\n";
        script += f.readAll();
        // Ends a file that lacks a final newline, so that a trailing "--" comment can't swallow
        // the next file's header.
        script += "\n";
    }
    return script;
}

QString TDatabaseSchema::IsqlProgram()
{
    const QString over = qEnvironmentVariable("QUARVEL_ISQL");
    if (!over.isEmpty())
        return over;
    // A tool shipped in the program's folder comes before the system's.
    if (QCoreApplication::instance()) {
        // applicationDirPath() needs an application object; without one the search goes straight
        // to the PATH.
        const QFileInfo shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/isql-fb"));
        if (shipped.isFile() && shipped.isExecutable())
            return shipped.absoluteFilePath();
    }
    const QString found = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    // The bare name is returned when nothing is found, so the start fails later with an error that
    // names the tool.
    return found.isEmpty() ? QStringLiteral("isql-fb") : found;
}

// Doubles each quote inside the text: /data/o'neil.fdb becomes '/data/o''neil.fdb'.
static QString SqlLiteral(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

static bool IsLocalPath(const QString &target)
{
    // "host:path" or "host/port:path" names a server; "/path" and "C:..." style paths never start with a host.
    return target.startsWith(QLatin1Char('/')) || !target.contains(QLatin1Char(':'));
}

// Blocks the caller while the tool runs: up to 10 seconds for its start and 120 for its work.
bool TDatabaseSchema::CreateDatabase(const QString &target, const QString &user, const QString &password,
                                     QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (target.trimmed().isEmpty())
        return fail(tr("No database path was given."));
    const bool local = IsLocalPath(target);
    // Besides refusing to overwrite, this lets the failure paths below delete the local target,
    // which wasn't there when the call began.
    if (local && QFileInfo::exists(target))
        return fail(tr("The database file %1 exists already.").arg(target));

    QByteArray script = "SET SQL DIALECT 3;\nSET NAMES UTF8;\nCREATE DATABASE " + SqlLiteral(target).toUtf8() +
                        " PAGE_SIZE 16384 DEFAULT CHARACTER SET UTF8;\n";
    script += Script();
    script += "\nCOMMIT;\nEXIT;\n";

    QProcess isql;
    // A local file is made with this process's client settings and lock folder, the ones it will be opened with.
    QProcessEnvironment env = TFirebirdClient::DatabaseToolEnvironment(local);
    env.insert(QStringLiteral("ISC_USER"), user.isEmpty() ? QStringLiteral("SYSDBA") : user);
    // A password inherited from this process's environment is taken out, so that the tool doesn't
    // log in with one the caller didn't give.
    if (password.isEmpty())
        env.remove(QStringLiteral("ISC_PASSWORD"));
    else
        env.insert(QStringLiteral("ISC_PASSWORD"), password);
    isql.setProcessEnvironment(env);
    // Error messages then arrive in the same stream as the normal output, so one readAll()
    // collects both for the error text.
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // With -b the tool stops at the first failing statement and exits with a nonzero code, which
    // the check below relies on.
    isql.start(IsqlProgram(),
               {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"), QStringLiteral("UTF8")});
    if (!isql.waitForStarted(10000))
        return fail(tr("The database tool %1 could not be started: %2").arg(IsqlProgram(), isql.errorString()));
    isql.write(script);
    // End of input follows once the buffered script is written, so the tool doesn't wait for more.
    isql.closeWriteChannel();
    if (!isql.waitForFinished(120000)) {
        isql.kill();
        // Waits until the killed tool is gone before its half-made file is removed.
        isql.waitForFinished();
        if (local)
            QFile::remove(target);
        return fail(tr("The database tool did not finish in time."));
    }
    const QString output = QString::fromUtf8(isql.readAll()).trimmed();
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0) {
        if (local)
            QFile::remove(target);
        return fail(tr("The database %1 could not be created:\n%2").arg(target, output));
    }
    if (local)
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                          QFileDevice::WriteGroup);
    return true;
}

bool TDatabaseSchema::CheckVersion(const QSqlDatabase &db, QString *message)
{
    QSqlQuery query(db);
    // Zero stands for a failed query, an empty result and a NULL alike, and selects the second
    // message below; a real version must therefore be above zero.
    int found = 0;
    if (query.exec(QStringLiteral("select VERSION from SCHEMA_VERSION_SELECT")) && query.next())
        found = query.value(0).toInt();
    if (found == ExpectedVersion())
        return true;
    if (message) {
        *message = found > 0 ? tr("The database has schema version %1, but this program needs version %2. "
                                  "Use a database made for this version of the program.")
                                   .arg(found)
                                   .arg(ExpectedVersion())
                             : tr("The database has no schema version this program knows; it is not a database "
                                  "of this program or it is damaged. This program needs version %1.")
                                   .arg(ExpectedVersion());
    }
    return false;
}
