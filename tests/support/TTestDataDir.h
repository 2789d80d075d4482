#pragma once

#include <QString>
#include <QTemporaryDir>

// A private data folder for one test: sets QUARVEL_DATA_DIR while it lives and restores the old value after.
class TTestDataDir
{
public:
    TTestDataDir();
    ~TTestDataDir();
    QString Path() const { return m_dir.path() + QLatin1Char('/'); }

    // Sets the database client of the test process up, once and before its first use: client settings and lock
    // folder that outlive every test's data folder, which the local databases of all its tests share. A test program
    // that wants the data folder's own pair calls TFirebirdClient::Setup() first.
    static void SetUpClient();
    // Puts a fresh copy of the template database in as the local database, database/Quarvel.fdb (after SetUpClient).
    bool InstallDatabase(QString *error = nullptr) const;
    // Creates the empty exception log, which switches logging on, and reads what was logged.
    void EnableExceptionLog() const;
    QString ExceptionLogText() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_hadOld;
};
