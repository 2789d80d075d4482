#pragma once

#include <QTemporaryDir>

// A private data folder for one test: sets QUARVEL_DATA_DIR while it lives and restores the old value after.
class TTestDataDir
{
public:
    TTestDataDir();
    ~TTestDataDir();
    QString Path() const { return m_dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_hadOld;
};
