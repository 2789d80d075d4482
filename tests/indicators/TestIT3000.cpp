/*
 * Builds a Qt Test program whose class holds no tests.
 */
#include <QTest>
class TestIT3000 : public QObject
{
    Q_OBJECT
};
QTEST_GUILESS_MAIN(TestIT3000)
#include "TestIT3000.moc"
