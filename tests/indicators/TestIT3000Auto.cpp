/*
 * Builds a Qt Test program whose class declares no test slots.
 */
#include <QTest>
class TestIT3000Auto : public QObject
{
    Q_OBJECT
};
QTEST_GUILESS_MAIN(TestIT3000Auto)
#include "TestIT3000Auto.moc"
