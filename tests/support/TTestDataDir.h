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

    // Puts a fresh copy of the template database in as the local database, database/Quarvel.fdb. Unless the
    // environment names one, the embedded engine gets a lock folder that outlives every test's data folder.
    bool InstallDatabase(QString *error = nullptr) const;
    // Creates the empty exception log, which switches logging on, and reads what was logged.
    void EnableExceptionLog() const;
    QString ExceptionLogText() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_hadOld;
};
