#include "TTestDataDir.h"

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
